/*
 * Holds one list of the members of each of MotorState, CubicCurve and SimulationState, and uses
 * those lists twice: once to check at compile time that each list covers its record, and once to
 * name the members of a SimulationState that hold an infinity or a non-number. The counting side
 * expands every entry, NUMBER and OTHER alike, into a term that adds one, and compares the sum
 * with fieldCount of the record. The checking side expands only NUMBER entries into calls of the
 * addIfNotFinite overloads, which pick by the member's type how to walk it: a single value, a 3 by
 * 3 matrix, a curve, or a motor with its own list. nonFiniteMembers starts the walk and is the
 * only function meant to be called from outside.
 */
#pragma once

#include "fieldcount.h"
#include "simulationstate.h"

#include <QByteArray>
#include <QStringList>

#include <cmath>

// Every member of the records, in declaration order. NUMBER names a member that holds real
// numbers (a double, a float, or a struct of them) and so can be non-finite; OTHER one that
// cannot: the clocks, the integers, the flags and the mouse position. The static_asserts below
// stop the build when a record gains or loses a member that these lists do not follow.

#define MOTOR_STATE_MEMBERS(NUMBER, OTHER)                                                         \
    NUMBER(targetDuty)                                                                             \
    NUMBER(duty)                                                                                   \
    OTHER(enabled)                                                                                 \
    NUMBER(rotorSpeed)                                                                             \
    NUMBER(rotorAngle)                                                                             \
    NUMBER(thrust)                                                                                 \
    NUMBER(torque)                                                                                 \
    NUMBER(energyPerTick)                                                                          \
    NUMBER(energyUsed)

// A curve holds real numbers only, so its list takes a single parameter and has no OTHER entries;
// its four entries must match fieldCount<CubicCurve>(), which is 4.
#define CUBIC_CURVE_MEMBERS(NUMBER) NUMBER(a) NUMBER(b) NUMBER(c) NUMBER(d)

// The count check below proves each name exists and that the number of entries equals the number
// of fields. It does not prove the order, nor that an entry is sorted into the right kind. A
// real-number member marked OTHER is never checked. An OTHER member marked NUMBER fails to build
// if its type has no addIfNotFinite overload it converts to, such as a pointer. An arithmetic one
// converts to double, builds, and is always reported finite. The order of the entries is the order
// of the names that nonFiniteMembers returns.
#define SIMULATION_STATE_MEMBERS(NUMBER, OTHER)                                                    \
    OTHER(simulationTime)                                                                          \
    OTHER(enduranceEstimate)                                                                       \
    OTHER(previousPhysicsRate)                                                                     \
    OTHER(physicsRate)                                                                             \
    NUMBER(cameraAngleX)                                                                           \
    NUMBER(cameraAngleY)                                                                           \
    NUMBER(cameraAngleZ)                                                                           \
    NUMBER(cameraTranslationX)                                                                     \
    NUMBER(cameraTranslationY)                                                                     \
    NUMBER(cameraTranslationZ)                                                                     \
    NUMBER(cameraOffsetX)                                                                          \
    NUMBER(cameraOffsetY)                                                                          \
    NUMBER(cameraOffsetZ)                                                                          \
    OTHER(livePositionDisplay)                                                                     \
    NUMBER(positionX)                                                                              \
    NUMBER(positionY)                                                                              \
    NUMBER(positionZ)                                                                              \
    NUMBER(bodyAccelerationX)                                                                      \
    NUMBER(bodyAccelerationY)                                                                      \
    NUMBER(bodyAccelerationZ)                                                                      \
    NUMBER(extraAccelerationX)                                                                     \
    NUMBER(extraAccelerationY)                                                                     \
    NUMBER(extraAccelerationZ)                                                                     \
    NUMBER(angularRateX)                                                                           \
    NUMBER(angularRateY)                                                                           \
    NUMBER(angularRateZ)                                                                           \
    NUMBER(heading)                                                                                \
    NUMBER(attitude)                                                                               \
    NUMBER(angularAccelerationX)                                                                   \
    NUMBER(angularAccelerationY)                                                                   \
    NUMBER(angularAccelerationZ)                                                                   \
    NUMBER(extraAngularAccelerationX)                                                              \
    NUMBER(extraAngularAccelerationY)                                                              \
    NUMBER(extraAngularAccelerationZ)                                                              \
    OTHER(groundContactX)                                                                          \
    OTHER(groundContactY)                                                                          \
    NUMBER(tiltStepperPosition)                                                                    \
    NUMBER(tiltStepsPer90Deg)                                                                      \
    NUMBER(tiltResponseTime)                                                                       \
    NUMBER(tiltDeflection)                                                                         \
    NUMBER(sphereDetail)                                                                           \
    NUMBER(bodyRadius)                                                                             \
    NUMBER(coaxialMotorMass)                                                                       \
    NUMBER(tiltMotorMass)                                                                          \
    NUMBER(armTubeRadius)                                                                          \
    NUMBER(bodyMass)                                                                               \
    NUMBER(payloadMass)                                                                            \
    NUMBER(batteryMass)                                                                            \
    NUMBER(batteryGramsPerWh)                                                                      \
    NUMBER(coaxialMotorRadius)                                                                     \
    NUMBER(tiltMotorRadius)                                                                        \
    OTHER(cameraFollow)                                                                            \
    NUMBER(tiltAngle)                                                                              \
    OTHER(gravityEnabled)                                                                          \
    NUMBER(gravity)                                                                                \
    NUMBER(pitchAngle)                                                                             \
    NUMBER(rollAngle)                                                                              \
    NUMBER(uprightAngle)                                                                           \
    NUMBER(velocityX)                                                                              \
    NUMBER(velocityY)                                                                              \
    NUMBER(velocityZ)                                                                              \
    NUMBER(bodyVelocityX)                                                                          \
    NUMBER(bodyVelocityY)                                                                          \
    NUMBER(bodyVelocityZ)                                                                          \
    NUMBER(inverseAttitude)                                                                        \
    NUMBER(armLength)                                                                              \
    NUMBER(bladeLength)                                                                            \
    NUMBER(totalMass)                                                                              \
    NUMBER(reactionTorqueLever)                                                                    \
    NUMBER(inertiaX)                                                                               \
    NUMBER(inertiaY)                                                                               \
    NUMBER(inertiaZ)                                                                               \
    NUMBER(totalEnergyUsed)                                                                        \
    NUMBER(distanceX)                                                                              \
    NUMBER(minDuty)                                                                                \
    NUMBER(maxDuty)                                                                                \
    NUMBER(dutyStep)                                                                               \
    NUMBER(escSlewRate)                                                                            \
    NUMBER(tiltMotor2)                                                                             \
    NUMBER(tiltMotor1)                                                                             \
    NUMBER(coaxialMotor11)                                                                         \
    NUMBER(coaxialMotor12)                                                                         \
    NUMBER(coaxialMotor21)                                                                         \
    NUMBER(coaxialMotor22)                                                                         \
    OTHER(stabilizationEnabled)                                                                    \
    OTHER(airDragEnabled)                                                                          \
    NUMBER(targetAltitude)                                                                         \
    NUMBER(targetHeading)                                                                          \
    NUMBER(targetSpeed)                                                                            \
    NUMBER(headingDifferential)                                                                    \
    NUMBER(pitchDifferential)                                                                      \
    NUMBER(collectiveDuty)                                                                         \
    NUMBER(rollDifferential)                                                                       \
    NUMBER(headingDutyRange)                                                                       \
    NUMBER(pitchDutyRange)                                                                         \
    NUMBER(rollDutyRange)                                                                          \
    NUMBER(maxCollectiveDuty)                                                                      \
    NUMBER(tiltDutyReduction)                                                                      \
    NUMBER(dragFactorTop)                                                                          \
    NUMBER(dragFactorBottom)                                                                       \
    NUMBER(dragFactorSide)                                                                         \
    NUMBER(dragCoefficientTop)                                                                     \
    NUMBER(dragCoefficientBottom)                                                                  \
    NUMBER(dragCoefficientSide)                                                                    \
    NUMBER(airDensity)                                                                             \
    NUMBER(angleThreshold)                                                                         \
    NUMBER(pitchGain)                                                                              \
    NUMBER(rollGain)                                                                               \
    NUMBER(headingGain)                                                                            \
    NUMBER(altitudeGain)                                                                           \
    NUMBER(speedGain)                                                                              \
    NUMBER(thrustCurve)                                                                            \
    NUMBER(torqueCurve)                                                                            \
    NUMBER(rotorSpeedCurve)                                                                        \
    NUMBER(powerCurve)                                                                             \
    OTHER(cableConnected)                                                                          \
    NUMBER(cableHorizontalDistance)                                                                \
    NUMBER(poleX)                                                                                  \
    NUMBER(poleY)                                                                                  \
    NUMBER(cableVertexDistance)                                                                    \
    NUMBER(cableSag)                                                                               \
    NUMBER(cableLinearDensity)                                                                     \
    NUMBER(catenaryParameter)                                                                      \
    NUMBER(cableHorizontalTension)                                                                 \
    NUMBER(cableWeightPerMetre)                                                                    \
    NUMBER(cableLength)                                                                            \
    NUMBER(cableHeightDifference)                                                                  \
    NUMBER(cableEndTension)                                                                        \
    NUMBER(cableVerticalPull)                                                                      \
    NUMBER(cableBeadRadius)                                                                        \
    NUMBER(cableBeadsPerMetre)                                                                     \
    NUMBER(cableBeadStretch)                                                                       \
    NUMBER(poleRadius)                                                                             \
    NUMBER(poleHeight)                                                                             \
    NUMBER(catenarySearchStep)                                                                     \
    NUMBER(cableBearing)                                                                           \
    NUMBER(cableDirectionX)                                                                        \
    NUMBER(cableDirectionY)                                                                        \
    NUMBER(catenarySearchLimit)                                                                    \
    NUMBER(powerAccumulator)                                                                       \
    NUMBER(powerTickCount)                                                                         \
    NUMBER(meanPower)                                                                              \
    OTHER(lastMousePos)                                                                            \
    OTHER(rotationPending)                                                                         \
    OTHER(movePending)                                                                             \
    NUMBER(mouseYawDelta)                                                                          \
    NUMBER(mousePitchDelta)                                                                        \
    NUMBER(forwardInput)                                                                           \
    NUMBER(strafeInput)                                                                            \
    OTHER(groundDisplayList)

// Each entry counts one, and only compiles if the record has a member of that name.
#define COUNT_MOTOR_STATE_MEMBER(member) +int(sizeof(MotorState::member) > 0)
// sizeof of any member is at least 1, so each term is exactly +1. After the leading 0 the terms
// add up to the number of entries; the four curve entries expand to 0 +1 +1 +1 +1, which is 4.
#define COUNT_CUBIC_CURVE_MEMBER(member) +int(sizeof(CubicCurve::member) > 0)
// Each SimulationState entry expands through this counter regardless of whether it was listed as
// NUMBER or OTHER, because the assert passes it as both parameters.
#define COUNT_SIMULATION_STATE_MEMBER(member) +int(sizeof(SimulationState::member) > 0)
// Passing the counter for both parameters counts the skipped OTHER entry enabled too, so the sum
// is 9, and MotorState must have 9 fields. A field added to the record but not to the list raises
// fieldCount and fails here. A list entry naming no field fails inside its sizeof.
static_assert(0 MOTOR_STATE_MEMBERS(COUNT_MOTOR_STATE_MEMBER, COUNT_MOTOR_STATE_MEMBER) ==
                  fieldCount<MotorState>(),
              "MotorState changed: list every member in MOTOR_STATE_MEMBERS");
// This holds only as long as fieldCount counts correctly, which it does for aggregates without
// array members.
static_assert(0 CUBIC_CURVE_MEMBERS(COUNT_CUBIC_CURVE_MEMBER) == fieldCount<CubicCurve>(),
              "CubicCurve changed: list every member in CUBIC_CURVE_MEMBERS");
// Besides the count, each of the entries is compiled as SimulationState::member, so a renamed
// field stops the build at its entry's sizeof even when the total still matches.
static_assert(0 SIMULATION_STATE_MEMBERS(COUNT_SIMULATION_STATE_MEMBER,
                                         COUNT_SIMULATION_STATE_MEMBER) ==
                  fieldCount<SimulationState>(),
              "SimulationState changed: list every member in SIMULATION_STATE_MEMBERS");
#undef COUNT_MOTOR_STATE_MEMBER
#undef COUNT_CUBIC_CURVE_MEMBER
#undef COUNT_SIMULATION_STATE_MEMBER

namespace finitemembers_detail {

// The leaf every other overload ends in. A float member converts to double exactly, so a float
// infinity or NaN is still caught here. The name is read as Latin-1, which covers the identifiers,
// dots, brackets and digits the callers build.
inline void addIfNotFinite(QStringList &names, const QByteArray &name, double value)
{
    // isfinite is false for both infinities and for every NaN, quiet or signalling, and true for
    // zeros and subnormals.
    if (!std::isfinite(value))
        names << QString::fromLatin1(name);
}

// Chosen for a Matrix3 member such as attitude or inverseAttitude. It checks the nine elements row
// by row and names each one apart, so one bad element is reported alone rather than the whole
// matrix.
inline void addIfNotFinite(QStringList &names, const QByteArray &name, const Matrix3 &matrix)
{
    // The element name is built before each check, whether or not the value is bad. For row 2,
    // column 1 of attitude, the parts join to attitude, [2, then ][, then 1, then ], which gives
    // "attitude[2][1]". Elements are read as matrix[row][column], and each must convert to double
    // to reach the leaf overload.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            addIfNotFinite(names,
                           name + '[' + QByteArray::number(row) + "][" +
                               QByteArray::number(column) + ']',
                           matrix[row][column]);
}

// Chosen for the four curve members, thrustCurve, torqueCurve, rotorSpeedCurve and powerCurve;
// each coefficient is checked under its own dotted name.
inline void addIfNotFinite(QStringList &names, const QByteArray &name, const CubicCurve &curve)
{
// "." and #member are adjacent string literals, so they join into one before the addition; for
// member a it is ".a", and thrustCurve becomes "thrustCurve.a". The trailing semicolon makes each
// expansion a whole statement, so the list can be expanded with nothing between its entries.
#define CHECK_PART(member) addIfNotFinite(names, name + "." #member, curve.member);
    // Expands to four checks, for a, b, c and d, in that order.
    CUBIC_CURVE_MEMBERS(CHECK_PART)
#undef CHECK_PART
}

// Chosen for the six motor members, tiltMotor1, tiltMotor2 and the four coaxialMotor ones. It
// walks the motor's own list, so a bad duty reads as "tiltMotor1.duty".
inline void addIfNotFinite(QStringList &names, const QByteArray &name, const MotorState &motor)
{
// Each function defines its own CHECK_PART and undefines it at its end. Defining it again with a
// different body while the old one was still in force would be an ill-formed redefinition.
#define CHECK_PART(member) addIfNotFinite(names, name + "." #member, motor.member);
// Expands to nothing, so the OTHER entry enabled produces no code and is never converted or
// checked.
#define SKIP_PART(member)
    // The eight NUMBER entries each become a call whose overload is chosen by that member's type.
    // A motor member that is itself a struct would need an overload of its own declared above this
    // one.
    MOTOR_STATE_MEMBERS(CHECK_PART, SKIP_PART)
#undef CHECK_PART
#undef SKIP_PART
}

}  // namespace finitemembers_detail

// Names every member of the record that holds an infinity or a non-number; a motor's member as
// "tiltMotor1.duty", a curve's as "thrustCurve.a", a matrix element as "attitude[2][1]".
inline QStringList nonFiniteMembers(const SimulationState &s)
{
    // Stays empty when every checked member is finite; the names are then added in the order of
    // the SimulationState entries.
    QStringList names;
// #member yields a string literal that converts to the QByteArray parameter. Overload resolution
// on s.member then picks the walker: a motor, a curve, a Matrix3, or the double leaf for a plain
// double or float. The three struct overloads are declared above, so every call here can see them.
#define CHECK_MEMBER(member) finitemembers_detail::addIfNotFinite(names, #member, s.member);
// OTHER entries expand to nothing, so the clocks, the counters, the flags, the mouse position and
// the display list are never read by this walk.
#define SKIP_MEMBER(member)
    // One call per NUMBER entry, so reading every real-number member costs no more than this one
    // expansion; the record is read as passed in, with no lock taken here.
    SIMULATION_STATE_MEMBERS(CHECK_MEMBER, SKIP_MEMBER)
#undef CHECK_MEMBER
#undef SKIP_MEMBER
    return names;
}

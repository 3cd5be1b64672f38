/*
 * Collects the names of non-finite floating-point members of a SimulationState, so that a test can
 * assert the list is empty and still see which values went wrong. A local check lambda appends a
 * name whenever its value is an infinity or a NaN. The CHECK macro supplies both the member's text
 * and its value. Two further lambdas expand each motor and each 3×3 matrix into one name per
 * element. Names appear in the order of the calls below, and a member that is not named here is
 * never checked.
 */
#pragma once

#include "simulationstate.h"

#include <QStringList>

#include <cmath>

// Names every floating-point member of the record that holds an infinity or a non-number.
inline QStringList nonFiniteMembers(const SimulationState &s)
{
    QStringList names;
    // The name arrives as const char *. The QByteArray temporaries built in checkMotor and
    // checkMatrix convert to it implicitly and live until the end of the call, and fromLatin1
    // copies the text before that.
    const auto check = [&names](const char *name, double value) {
        if (!std::isfinite(value))
            names << QString::fromLatin1(name);
    };
// #member turns the argument into its own spelling, so a reported name is exactly the member
// written in the call.
#define CHECK(member) check(#member, s.member)
    const auto checkMotor = [&check](const char *name, const MotorState &motor) {
        // The prefix gives names such as "tiltMotor1.duty", which tell the six motors apart.
        const QByteArray prefix = QByteArray(name) + '.';
        check(prefix + "targetDuty", motor.targetDuty);
        check(prefix + "duty", motor.duty);
        check(prefix + "rotorSpeed", motor.rotorSpeed);
        check(prefix + "rotorAngle", motor.rotorAngle);
        check(prefix + "thrust", motor.thrust);
        check(prefix + "torque", motor.torque);
        check(prefix + "energyPerTick", motor.energyPerTick);
        check(prefix + "energyUsed", motor.energyUsed);
    };
    // The indices produce names from "attitude[0][0]" to "attitude[2][2]", nine entries per
    // matrix.
    const auto checkMatrix = [&check](const char *name, const Matrix3 &matrix) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                check(QByteArray(name) + '[' + QByteArray::number(row) + "][" +
                          QByteArray::number(column) + ']',
                      matrix[row][column]);
    };

    CHECK(cameraAngleX);
    CHECK(cameraAngleY);
    CHECK(cameraAngleZ);
    CHECK(cameraTranslationX);
    CHECK(cameraTranslationY);
    CHECK(cameraTranslationZ);
    CHECK(cameraOffsetX);
    CHECK(cameraOffsetY);
    CHECK(cameraOffsetZ);
    CHECK(positionX);
    CHECK(positionY);
    CHECK(positionZ);
    CHECK(bodyAccelerationX);
    CHECK(bodyAccelerationY);
    CHECK(bodyAccelerationZ);
    CHECK(extraAccelerationX);
    CHECK(extraAccelerationY);
    CHECK(extraAccelerationZ);
    CHECK(angularRateX);
    CHECK(angularRateY);
    CHECK(angularRateZ);
    CHECK(heading);
    checkMatrix("attitude", s.attitude);
    CHECK(angularAccelerationX);
    CHECK(angularAccelerationY);
    CHECK(angularAccelerationZ);
    CHECK(extraAngularAccelerationX);
    CHECK(extraAngularAccelerationY);
    CHECK(extraAngularAccelerationZ);
    CHECK(tiltStepperPosition);
    CHECK(tiltStepsPer90Deg);
    CHECK(tiltResponseTime);
    CHECK(tiltDeflection);
    CHECK(sphereDetail);
    CHECK(bodyRadius);
    CHECK(coaxialMotorMass);
    CHECK(tiltMotorMass);
    CHECK(armTubeRadius);
    CHECK(bodyMass);
    CHECK(payloadMass);
    CHECK(batteryMass);
    CHECK(batteryGramsPerWh);
    CHECK(coaxialMotorRadius);
    CHECK(tiltMotorRadius);
    CHECK(tiltAngle);
    CHECK(gravity);
    CHECK(pitchAngle);
    CHECK(rollAngle);
    CHECK(uprightAngle);
    CHECK(velocityX);
    CHECK(velocityY);
    CHECK(velocityZ);
    CHECK(bodyVelocityX);
    CHECK(bodyVelocityY);
    CHECK(bodyVelocityZ);
    checkMatrix("inverseAttitude", s.inverseAttitude);
    CHECK(armLength);
    CHECK(bladeLength);
    CHECK(totalMass);
    CHECK(reactionTorqueLever);
    CHECK(inertiaX);
    CHECK(inertiaY);
    CHECK(inertiaZ);
    CHECK(totalEnergyUsed);
    CHECK(distanceX);
    CHECK(minDuty);
    CHECK(maxDuty);
    CHECK(dutyStep);
    CHECK(escSlewRate);
    // tiltMotor2 is checked before tiltMotor1. That affects only where their names fall in the
    // list.
    checkMotor("tiltMotor2", s.tiltMotor2);
    checkMotor("tiltMotor1", s.tiltMotor1);
    checkMotor("coaxialMotor11", s.coaxialMotor11);
    checkMotor("coaxialMotor12", s.coaxialMotor12);
    checkMotor("coaxialMotor21", s.coaxialMotor21);
    checkMotor("coaxialMotor22", s.coaxialMotor22);
    CHECK(targetAltitude);
    CHECK(targetHeading);
    CHECK(targetSpeed);
    CHECK(headingDifferential);
    CHECK(pitchDifferential);
    CHECK(collectiveDuty);
    CHECK(rollDifferential);
    CHECK(headingDutyRange);
    CHECK(pitchDutyRange);
    CHECK(rollDutyRange);
    CHECK(maxCollectiveDuty);
    CHECK(tiltDutyReduction);
    CHECK(dragFactorTop);
    CHECK(dragFactorBottom);
    CHECK(dragFactorSide);
    CHECK(dragCoefficientTop);
    CHECK(dragCoefficientBottom);
    CHECK(dragCoefficientSide);
    CHECK(airDensity);
    CHECK(angleThreshold);
    CHECK(pitchGain);
    CHECK(rollGain);
    CHECK(headingGain);
    CHECK(altitudeGain);
    CHECK(speedGain);
    // All four curves report under the same names, "curve.a" to "curve.d", so a non-finite
    // coefficient here does not say which curve it came from.
    for (const CubicCurve *curve :
         {&s.thrustCurve, &s.torqueCurve, &s.rotorSpeedCurve, &s.powerCurve}) {
        check("curve.a", curve->a);
        check("curve.b", curve->b);
        check("curve.c", curve->c);
        check("curve.d", curve->d);
    }
    CHECK(cableHorizontalDistance);
    CHECK(poleX);
    CHECK(poleY);
    CHECK(cableVertexDistance);
    CHECK(cableSag);
    CHECK(cableLinearDensity);
    CHECK(catenaryParameter);
    CHECK(cableHorizontalTension);
    CHECK(cableWeightPerMetre);
    CHECK(cableLength);
    CHECK(cableHeightDifference);
    CHECK(cableEndTension);
    CHECK(cableVerticalPull);
    CHECK(cableBeadRadius);
    CHECK(cableBeadsPerMetre);
    CHECK(cableBeadStretch);
    CHECK(poleRadius);
    CHECK(poleHeight);
    CHECK(catenarySearchStep);
    CHECK(cableBearing);
    CHECK(cableDirectionX);
    CHECK(cableDirectionY);
    CHECK(catenarySearchLimit);
    CHECK(powerAccumulator);
    CHECK(powerTickCount);
    CHECK(meanPower);
    CHECK(mouseYawDelta);
    CHECK(mousePitchDelta);
    CHECK(forwardInput);
    CHECK(strafeInput);
#undef CHECK
    // An empty list means that every listed value was finite.
    return names;
}

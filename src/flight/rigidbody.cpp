#include "flightmath.h"
#include "flightmodel.h"
#include "simulationstate.h"
#include "translation.h"

#include <cmath>

namespace flight {

namespace {

// The angle only turns the drawn blades, which use its sine and cosine: one turn is enough. A
// speed that was not finite leaves no angle to reduce, and the blades start again from 0.
void turnRotors(SimulationState &state)
{
    for (MotorState *motor : allMotors(state)) {
        const double angle = std::fmod(motor->rotorAngle + motor->rotorSpeed, twoPi);
        motor->rotorAngle = std::isnan(angle) ? 0.0 : angle;
    }
}

// The simulated clock moves by one step period whatever the wall time; it wraps at midnight.
void advanceClock(SimulationState &state)
{
    *state.simulationTime = state.simulationTime->addMSecs(1000 / state.physicsRate);
}

struct Tilt {
    double cos;
    double sin;
};

void accelerateBody(SimulationState &state, const Tilt &tilt)
{
    const double m = state.totalMass;
    const double tiltThrust = state.tiltMotor1.thrust + state.tiltMotor2.thrust;
    const double coaxialThrust = state.coaxialMotor11.thrust + state.coaxialMotor12.thrust +
                                 state.coaxialMotor21.thrust + state.coaxialMotor22.thrust;

    const double forward = tiltThrust * tilt.cos / m + state.extraAccelerationX;
    const double up = (coaxialThrust + tiltThrust * tilt.sin) / m + state.extraAccelerationZ;
    state.bodyAccelerationX = forward;
    state.bodyAccelerationY = -state.extraAccelerationY;
    state.bodyAccelerationZ = -up;
}

// A reaction torque acts as the force Q/λ at the arm's end.
void accelerateRotation(SimulationState &state, const Tilt &tilt)
{
    const double arm = state.armLength;
    const double lever = state.reactionTorqueLever;
    const double tiltThrustDifference = state.tiltMotor1.thrust - state.tiltMotor2.thrust;
    const double tiltTorqueDifference = state.tiltMotor1.torque - state.tiltMotor2.torque;
    const double pitchThrust = state.coaxialMotor11.thrust + state.coaxialMotor12.thrust -
                               state.coaxialMotor21.thrust - state.coaxialMotor22.thrust;
    const double yawTorque = state.coaxialMotor11.torque - state.coaxialMotor12.torque -
                             state.coaxialMotor21.torque + state.coaxialMotor22.torque;

    const double x = quotientOrZero(tiltThrustDifference * tilt.sin * arm, state.inertiaX) +
                     quotientOrZero(tiltTorqueDifference * tilt.cos * arm, state.inertiaX * lever) +
                     state.extraAngularAccelerationX;
    const double y =
        quotientOrZero(pitchThrust * arm, state.inertiaY) + state.extraAngularAccelerationY;
    const double z =
        quotientOrZero((quotientOrZero(yawTorque + tiltTorqueDifference * tilt.sin, lever) +
                        tiltThrustDifference * tilt.cos) *
                           arm,
                       state.inertiaZ) +
        state.extraAngularAccelerationZ;

    state.angularAccelerationX = x;
    state.angularAccelerationY = y;
    state.angularAccelerationZ = z;
    state.angularRateX += x;
    state.angularRateY += y;
    state.angularRateZ += z;
}

// Whether the lower end of an arm tilted by angleDegrees reaches its clearance; if so, the rate
// that turns the body back past the touching angle.
bool armTouches(const SimulationState &state, double angleDegrees, double clearance,
                double angularAcceleration, double &rate)
{
    const double arm = state.armLength;
    const double angle = angleDegrees / degreesPerRadian;
    const double height = state.positionZ - clearance;
    if (!(std::fabs(arm * std::sin(angle)) >= height))
        return false;
    rate = std::fabs(angle) - std::asin(limitedToUnit(height / arm)) + angularAcceleration + 0.001;
    return true;
}

void touchGround(SimulationState &state)
{
    const double upright = state.uprightAngle;
    if (std::isnan(upright))
        return;
    double rate;
    if (armTouches(state, state.rollAngle, state.tiltMotorRadius, state.angularAccelerationX,
                   rate)) {
        state.angularRateX = (state.rollAngle >= 0) == (upright >= 0) ? -rate : rate;
        state.groundContactX = true;
    }
    if (armTouches(state, state.pitchAngle, state.coaxialMotorRadius, state.angularAccelerationY,
                   rate)) {
        state.angularRateY = (state.pitchAngle >= 0) == (upright >= 0) ? rate : -rate;
        state.groundContactY = true;
    }
}

// After the contacts, so that a rate they replaced from a broken angular acceleration is
// caught too: turned by a non-number, the attitude would be lost until the window sets it.
void restartLostRates(SimulationState &state)
{
    restartIfNotANumber(state.angularRateX);
    restartIfNotANumber(state.angularRateY);
    restartIfNotANumber(state.angularRateZ);
}

// Turns every row's pair of elements (first, second) by the angle; the three turns of the
// attitude are this about X (1, 2), Y (2, 0) and Z (0, 1).
void turnColumns(Matrix3 &a, int first, int second, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (auto &row : a.m) {
        const double p = row[first], q = row[second];
        row[first] = p * c - q * s;
        row[second] = p * s + q * c;
    }
}

void rotateAttitude(SimulationState &state)
{
    if (state.angularRateX != 0)
        turnColumns(state.attitude, 1, 2, state.angularRateX);
    if (state.angularRateY != 0)
        turnColumns(state.attitude, 2, 0, state.angularRateY);
    if (state.angularRateZ != 0)
        turnColumns(state.attitude, 0, 1, state.angularRateZ);
}

// The bound replaces the stored value rather than wrapping it by a full turn. A heading that a
// yaw rate made not a number starts again from 0 once the rate is finite: nothing else writes
// it, so it would stay lost for good.
void advanceHeading(SimulationState &state)
{
    double heading = state.heading;
    if (heading < -179)
        heading = 180;
    else if (heading > 180)
        heading = -179;
    else if (std::isnan(heading))
        heading = 0;
    state.heading = heading + 180 * state.angularRateZ / pi;
}

// A contact's replaced rate served this step's rotation only.
void endGroundContact(SimulationState &state)
{
    if (state.groundContactX) {
        state.angularRateX = 0;
        state.groundContactX = false;
    }
    if (state.groundContactY) {
        state.angularRateY = 0;
        state.groundContactY = false;
    }
}

// An attitude typed into the window can be singular; its transpose, the inverse of every true
// rotation, then stands in so that the motion stays finite.
Matrix3 inverseOf(const Matrix3 &a)
{
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    const Matrix3 inverse = {{{(a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det,
                               (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det,
                               (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det},
                              {(a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det,
                               (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det,
                               (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det},
                              {(a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det,
                               (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det,
                               (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det}}};
    for (const auto &row : inverse.m)
        for (double element : row)
            if (!std::isfinite(element))
                return {{{a[0][0], a[1][0], a[2][0]},
                         {a[0][1], a[1][1], a[2][1]},
                         {a[0][2], a[1][2], a[2][2]}}};
    return inverse;
}

void updateInverseAndAngles(SimulationState &state)
{
    state.inverseAttitude = inverseOf(state.attitude);
    const Matrix3 &inverse = state.inverseAttitude;
    state.pitchAngle = -(halfPi - std::acos(limitedToUnit(inverse[0][2]))) * degreesPerRadian;
    state.rollAngle = -(halfPi - std::acos(limitedToUnit(inverse[1][2]))) * degreesPerRadian;
    state.uprightAngle = (halfPi - std::acos(limitedToUnit(inverse[2][2]))) * degreesPerRadian;
}

}  // namespace

void solveQuadroPosition(SimulationState &state)
{
    turnRotors(state);
    detail::countEnergy(state);
    advanceClock(state);

    const Tilt tilt{std::cos(state.tiltAngle), std::sin(state.tiltAngle)};
    accelerateBody(state, tilt);
    accelerateRotation(state, tilt);
    touchGround(state);
    restartLostRates(state);
    rotateAttitude(state);
    advanceHeading(state);
    endGroundContact(state);
    updateInverseAndAngles(state);

    const bool cableConnected = state.cableConnected;
    detail::accelerateInWorld(state, cableConnected);
    detail::moveWithinTether(state, cableConnected);
    detail::updateBodyVelocity(state);
    detail::keepAboveGround(state);
    detail::followWithCamera(state);
    detail::averagePower(state);
}

}  // namespace flight

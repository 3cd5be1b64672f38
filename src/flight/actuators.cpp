#include "flightmath.h"
#include "flightmodel.h"
#include "simulationstate.h"

#include <cmath>

namespace flight {

namespace {

void updateMassAndInertia(SimulationState &state)
{
    state.totalMass = state.coaxialMotorMass + state.tiltMotorMass + state.bodyMass +
                      state.payloadMass + state.batteryMass;

    const double armSquared = state.armLength * state.armLength;
    const double bodyInertia = 0.4 * state.bodyMass * (state.bodyRadius * state.bodyRadius);
    state.inertiaX = 2 * (state.tiltMotorMass * armSquared) + bodyInertia;
    state.inertiaY = 2 * (state.coaxialMotorMass * armSquared) + bodyInertia;
    state.inertiaZ = 4 * (state.coaxialMotorMass + state.tiltMotorMass) * armSquared + bodyInertia;
}

// The stepper turns both tilting motors toward the commanded angle at its limited speed.
void turnTiltStepper(SimulationState &state, int rate)
{
    const double target = halfPi - halfPi / state.tiltStepsPer90Deg * state.tiltStepperPosition;
    const double maxChange = halfPi / (state.tiltResponseTime * rate / 1000);

    const double angle = state.tiltAngle;
    double next = angle;
    if (std::fabs(angle - target) <= maxChange)
        next = target;
    else if (angle < target)
        next = angle + maxChange;
    else if (angle > target)
        next = angle - maxChange;

    if (next >= pi)
        next = pi;
    else if (next <= 0)
        next = 0;

    state.tiltDeflection += angle - next;
    state.tiltAngle = next;
}

// The slew's size counts, not its sign: inverted duty limits give a negative rate. A rate that
// is not a number comes from a 0 ms response with equal limits and acts at once, as the
// infinite rate of any other 0 ms response does.
void slewDuty(MotorState &motor, double maxChange)
{
    if (!(std::fabs(motor.duty - motor.targetDuty) > maxChange))
        motor.duty = motor.targetDuty;
    else if (motor.duty > motor.targetDuty)
        motor.duty -= maxChange;
    else
        motor.duty += maxChange;
}

double valueAt(const CubicCurve &curve, double x)
{
    const double squared = x * x;
    const double cubed = x * x * x;
    return curve.a * cubed + curve.b * squared + curve.c * x + curve.d;
}

void applyMotorCurves(const SimulationState &state, MotorState &motor)
{
    if (!motor.enabled) {
        motor.rotorSpeed = 0;
        motor.thrust = 0;
        motor.torque = 0;
        motor.energyPerTick = 0;
        return;
    }
    const double rate = stepsPerSecond(state);
    const double rateSquared = stepsPerSecondSquared(state);
    const double x = motor.duty;
    motor.rotorSpeed = valueAt(state.rotorSpeedCurve, x) / rate;
    // The curve gives kilograms-force.
    motor.thrust = valueAt(state.thrustCurve, x) * 9.8 / rateSquared;
    motor.torque = valueAt(state.torqueCurve, x) / rateSquared;
    motor.energyPerTick = valueAt(state.powerCurve, x) / rate;
}

}  // namespace

void solveInertnost(SimulationState &state)
{
    const int rate = state.physicsRate;
    const double maxDutyChange = std::fabs(state.escSlewRate) / rate;

    updateMassAndInertia(state);
    turnTiltStepper(state, rate);
    for (MotorState *motor : allMotors(state)) {
        slewDuty(*motor, maxDutyChange);
        applyMotorCurves(state, *motor);
    }
}

}  // namespace flight

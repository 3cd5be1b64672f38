#include "flightmath.h"
#include "flightmodel.h"
#include "simulationstate.h"

#include <cmath>

namespace flight {

namespace {

// A demanded rate grows with the square root of the remaining error.
double demand(double gain, int rate, double error, bool positive)
{
    const double magnitude = gain / rate * std::sqrt(std::fabs(error));
    return positive ? magnitude : -magnitude;
}

// Moves the output one increment toward the demand. The bound is tested before the move, so
// the output may pass it by less than one increment. Returns whether the upper bound stopped a
// raise that the demand asked for.
bool stepOutput(double &output, double demanded, double measured, double lower, double upper,
                double increment)
{
    if (demanded > measured) {
        if (output < upper) {
            output += increment;
            return false;
        }
        return true;
    }
    if (demanded < measured && output > lower)
        output -= increment;
    return false;
}

bool beyondThreshold(const SimulationState &state, double angle)
{
    return angle > state.angleThreshold || angle < -state.angleThreshold;
}

// Wide bound beyond the angle threshold, the duty step inside it.
double attitudeBound(const SimulationState &state, double angle, double dutyRange)
{
    return beyondThreshold(state, angle) ? 0.5 * dutyRange : state.dutyStep;
}

void controlSpeed(SimulationState &state, int rate)
{
    const double error = state.targetSpeed - state.bodyVelocityX;
    const double demanded =
        demand(state.speedGain, rate, error, state.targetSpeed >= state.bodyVelocityX);
    stepOutput(state.tiltStepperPosition, demanded, state.tiltDeflection, -state.tiltStepsPer90Deg,
               state.tiltStepsPer90Deg, 1);
}

void controlPitch(SimulationState &state, int rate)
{
    const double pitch = state.pitchAngle;
    const double bound = attitudeBound(state, pitch, state.pitchDutyRange);
    stepOutput(state.pitchDifferential, demand(state.pitchGain, rate, pitch, pitch >= 0),
               state.angularRateY, -bound, bound, state.dutyStep);
}

// A large roll wants the tilting motors' full lift: their thrust goes back to vertical.
void controlRoll(SimulationState &state, int rate)
{
    const double roll = state.rollAngle;
    const double bound = attitudeBound(state, roll, state.rollDutyRange);
    if (beyondThreshold(state, roll))
        state.tiltStepperPosition = 0;
    stepOutput(state.rollDifferential, demand(state.rollGain, rate, roll, roll < 0),
               state.angularRateX, -bound, bound, state.dutyStep);
}

// The heading turns the shorter way, through ±180 when that is shorter.
void controlHeading(SimulationState &state, int rate)
{
    const double target = state.targetHeading;
    const double heading = state.heading;
    const double error = std::fabs(target - heading);
    const bool direct = error <= 360 - error;
    const double demanded = direct ? demand(state.headingGain, rate, error, target >= heading)
                                   : demand(state.headingGain, rate, 360 - error, target < heading);
    const double bound = attitudeBound(state, heading, state.headingDutyRange);
    stepOutput(state.headingDifferential, demanded, state.angularRateZ, -bound, bound,
               state.dutyStep);
}

// When the collective is spent, the tilting motors' thrust goes back to vertical instead.
void controlAltitude(SimulationState &state, int rate)
{
    const double target = state.targetAltitude;
    const double demanded =
        demand(state.altitudeGain, rate, target - state.positionZ, target >= state.positionZ);
    if (stepOutput(state.collectiveDuty, demanded, state.bodyVelocityZ, 0, state.maxCollectiveDuty,
                   state.dutyStep))
        state.tiltStepperPosition = 0;
}

void mixDuties(SimulationState &state)
{
    const double heading = state.headingDifferential;
    const double pitch = state.pitchDifferential;
    const double roll = state.rollDifferential;
    const double coaxialBase = 0.5 * state.headingDutyRange + 0.5 * state.pitchDutyRange +
                               state.minDuty + state.collectiveDuty;
    const double tiltBase = state.maxDuty - 0.5 * state.rollDutyRange;

    state.coaxialMotor11.targetDuty = coaxialBase + heading + pitch;
    state.coaxialMotor12.targetDuty = coaxialBase - heading + pitch;
    state.coaxialMotor21.targetDuty = coaxialBase - heading - pitch;
    state.coaxialMotor22.targetDuty = coaxialBase + heading - pitch;
    state.tiltMotor1.targetDuty = tiltBase + roll - state.tiltDutyReduction;
    state.tiltMotor2.targetDuty = tiltBase - roll - state.tiltDutyReduction;
}

}  // namespace

void ypravlenieDvizheniem(SimulationState &state)
{
    if (!state.stabilizationEnabled)
        return;
    for (MotorState *motor : allMotors(state))
        motor->enabled = true;

    const int rate = state.physicsRate;
    controlSpeed(state, rate);
    controlPitch(state, rate);
    controlRoll(state, rate);
    controlHeading(state, rate);
    controlAltitude(state, rate);
    mixDuties(state);
}

}  // namespace flight

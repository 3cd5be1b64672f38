#pragma once

#include "simulationstate.h"

#include <array>
#include <cmath>

// Constants and small helpers shared by the stages of a step.
namespace flight {

inline constexpr double pi = 3.141592653589793;
inline constexpr double halfPi = 1.5707963267948966;
inline constexpr double twoPi = 6.283185307179586;
inline constexpr double degreesPerRadian = 57.29577951308232;

// n (power 1) or n² (power 2) for converting between per-second values and the record's
// per-step units; the square is taken as an integer product, as the record's units define it.
inline double rateToThe(int ratePower, int physicsRate)
{
    return ratePower == 2 ? double(physicsRate * physicsRate) : double(physicsRate);
}

inline double stepsPerSecond(const SimulationState &state)
{
    return rateToThe(1, state.physicsRate);
}

inline double stepsPerSecondSquared(const SimulationState &state)
{
    return rateToThe(2, state.physicsRate);
}

// The six motors in the record's order.
inline std::array<MotorState *, 6> allMotors(SimulationState &state)
{
    return {&state.tiltMotor2,     &state.tiltMotor1,     &state.coaxialMotor11,
            &state.coaxialMotor12, &state.coaxialMotor21, &state.coaxialMotor22};
}

// A parameter box can hold 0 where the model divides by it; such a term then adds nothing
// instead of turning the motion into infinities for good.
inline double quotientOrZero(double numerator, double divisor)
{
    return divisor == 0 ? 0.0 : numerator / divisor;
}

// Velocities and angular rates are carried from step to step, so one that a broken input made
// not a number would stay one for good; it starts again from 0 instead. Finite values pass as
// they are.
inline void restartIfNotANumber(double &value)
{
    if (std::isnan(value))
        value = 0;
}

// Rounding and a non-orthonormal attitude push acos and asin arguments past ±1; a 0/0 (a zero
// arm resting exactly on its clearance) counts as 0.
inline double limitedToUnit(double x)
{
    if (x > 1)
        return 1;
    if (x < -1)
        return -1;
    return x == x ? x : 0.0;
}

}  // namespace flight

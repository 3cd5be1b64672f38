/*
 * Computes the members the parameter slots derive: three drag factors written back into the
 * record, the decimals a duty step needs, and an ESC slew rate. Each drag update reads bodyRadius,
 * airDensity and one coefficient. A slot that changes any of them calls the matching update inside
 * the same locked access.
 */
#include "derivedparameters.h"

#include "flightmath.h"
#include "simulationstate.h"

#include <cmath>
#include <limits>

namespace {

double topArea(const SimulationState &state)
{
    return state.bodyRadius * state.bodyRadius * flight::pi;
}

double sideArea(const SimulationState &state)
{
    return flight::pi * state.bodyRadius * (state.bodyRadius / 5);
}

}  // namespace

void updateDragFactorTop(SimulationState &state)
{
    state.dragFactorTop = state.dragCoefficientTop * state.airDensity * 0.5 * topArea(state);
}

void updateDragFactorBottom(SimulationState &state)
{
    // The bottom reuses the top's disc area; only its coefficient differs.
    state.dragFactorBottom = state.dragCoefficientBottom * state.airDensity * 0.5 * topArea(state);
}

void updateDragFactorSide(SimulationState &state)
{
    state.dragFactorSide = state.dragCoefficientSide * state.airDensity * 0.5 * sideArea(state);
}

void updateDragFactors(SimulationState &state)
{
    updateDragFactorTop(state);
    updateDragFactorBottom(state);
    updateDragFactorSide(state);
}

int dutyStepDecimals(double dutyStep)
{
    // The box stops at 0.0001; the bound only keeps a value at or below zero from looping.
    const int mostDecimals = 16;
    int decimals = 0;
    // Example: 0.05 becomes 0.5 and then 5, giving 2. Any step of 1 or more gives 0.
    while (1.0 > dutyStep && decimals < mostDecimals) {
        dutyStep *= 10.0;
        ++decimals;
    }
    return decimals;
}

double escSlewRateFor(double minDuty, double maxDuty, int responseMilliseconds)
{
    if (responseMilliseconds == 0)
        return std::numeric_limits<double>::infinity();
    // Example: a duty range of 0 to 1 over 200 ms gives 5 per second.
    return (maxDuty - minDuty) * 1000.0 / responseMilliseconds;
}

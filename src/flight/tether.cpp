#include "catenarysearch.h"
#include "flightmath.h"
#include "flightmodel.h"
#include "simulationstate.h"

#include <cmath>

namespace flight {

namespace {

struct Catenary {
    double parameter;
    double vertexDistance;
    double sag;
};

Catenary catenaryThrough(double height, double distance, double length, double step, double limit,
                         HalfSpanSearch search)
{
    // At least a cable's length above or below the mast top the cable cannot hang: it is taken
    // as the straight line to the mast top, whose lower end is its lowest point.
    if (!(std::fabs(height) < length)) {
        const double parameter = distance / (2 * step);
        return height > 0 ? Catenary{parameter, distance, height} : Catenary{parameter, 0, 0};
    }
    // On the mast's axis the curve narrows to two vertical legs; the sag takes its limit there.
    if (distance == 0)
        return {0, 0, (length + height) / 2};

    const double ratio = std::sqrt(length * length - height * height) / distance;
    // A taut cable takes the first grid point, as a cable stretched past its length does.
    const double halfSpan = ratio == 1 ? step : search(ratio, step, limit);
    const double parameter = distance / (2 * halfSpan);
    const double vertexDistance = (2 * parameter * std::atanh(height / length) + distance) / 2;
    const double sag = parameter * (std::cosh(vertexDistance / parameter) - 1);
    return {parameter, vertexDistance, sag};
}

// The mast stands at the origin. Straight above or below it the bearing is undefined, and the
// last one stays.
void pointFromMast(SimulationState &state)
{
    const double quotient = state.positionX / state.positionY;
    if (std::isnan(quotient))
        return;
    state.cableBearing = std::atan(quotient);
    state.cableDirectionX = std::sin(state.cableBearing);
    state.cableDirectionY = std::cos(state.cableBearing);
    if (state.positionY < 0) {
        state.cableDirectionX = -state.cableDirectionX;
        state.cableDirectionY = -state.cableDirectionY;
    }
}

}  // namespace

void postroenieKabelya(SimulationState &state)
{
    postroenieKabelyaWith(state, searchHalfSpan);
}

void postroenieKabelyaWith(SimulationState &state, HalfSpanSearch search)
{
    const double height = state.positionZ - state.poleHeight;
    const double dy = state.positionY - state.poleY;
    const double dx = state.positionX - state.poleX;
    const double distance = std::sqrt(dy * dy + dx * dx);
    const Catenary curve =
        catenaryThrough(height, distance, state.cableLength, state.catenarySearchStep,
                        state.catenarySearchLimit, search);

    const double weightPerMetre =
        state.cableLinearDensity * state.gravity * stepsPerSecondSquared(state);
    const double horizontalTension = curve.parameter * weightPerMetre;
    const double endTension = (curve.parameter + curve.sag) * weightPerMetre;

    state.cableHeightDifference = height;
    state.cableHorizontalDistance = distance;
    state.catenaryParameter = curve.parameter;
    state.cableWeightPerMetre = weightPerMetre;
    state.cableHorizontalTension = horizontalTension;
    state.cableVertexDistance = curve.vertexDistance;
    state.cableSag = curve.sag;
    state.cableEndTension = endTension;
    state.cableVerticalPull = endTension - horizontalTension;
    pointFromMast(state);

    // On the cable the motors draw nothing from the battery.
    for (MotorState *motor : allMotors(state))
        motor->energyUsed = 0;
}

void clearBrokenCableValues(SimulationState &state)
{
    for (double SimulationState::*value :
         {&SimulationState::cableHeightDifference, &SimulationState::cableHorizontalDistance,
          &SimulationState::catenaryParameter, &SimulationState::cableWeightPerMetre,
          &SimulationState::cableHorizontalTension, &SimulationState::cableVertexDistance,
          &SimulationState::cableSag, &SimulationState::cableEndTension,
          &SimulationState::cableVerticalPull, &SimulationState::cableBearing,
          &SimulationState::cableDirectionX, &SimulationState::cableDirectionY}) {
        if (!std::isfinite(state.*value))
            state.*value = 0.0;
    }
}

}  // namespace flight

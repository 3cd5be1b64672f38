#include "flightmodel.h"
#include "simulationstate.h"

namespace flight {

namespace {

// The simulated clock moves by one step period whatever the wall time; it wraps at midnight.
void advanceClock(SimulationState &state)
{
    *state.simulationTime = state.simulationTime->addMSecs(1000 / state.physicsRate);
}

}  // namespace

void solveQuadroPosition(SimulationState &state)
{
    advanceClock(state);
}

}  // namespace flight

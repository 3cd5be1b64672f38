#include "flightmodel.h"
#include "simulationstate.h"

namespace flight {

void solveInertnost(SimulationState &)
{
}

}  // namespace flight

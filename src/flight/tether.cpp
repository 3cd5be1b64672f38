#include "flightmodel.h"
#include "simulationstate.h"

namespace flight {

void postroenieKabelya(SimulationState &)
{
}

}  // namespace flight

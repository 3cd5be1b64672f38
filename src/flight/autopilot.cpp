#include "flightmodel.h"
#include "simulationstate.h"

namespace flight {

void ypravlenieDvizheniem(SimulationState &)
{
}

}  // namespace flight

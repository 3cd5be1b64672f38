/*
 * Runs one step's stages in a fixed order, with the tether stage only while the cable is
 * connected.
 */
#include "flightmodel.h"
#include "simulationstate.h"

namespace flight {

void step(SimulationState &state)
{
    solveInertnost(state);
    solveQuadroPosition(state);
    ypravlenieDvizheniem(state);
    // The tether is worked out from the position just moved, so its pull acts from the next step
    // on.
    if (state.cableConnected)
        postroenieKabelya(state);
}

}  // namespace flight

#pragma once

#include "flightmodel.h"
#include "simulationstate.h"

// The vehicle where it stands on the connected cable, with the catenary that the tether stage
// leaves in the record.
inline void connectCableAt(SimulationState &state, double x, double y, double z)
{
    state.cableConnected = true;
    state.positionX = x;
    state.positionY = y;
    state.positionZ = z;
    flight::postroenieKabelya(state);
}

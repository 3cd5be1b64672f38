#pragma once

struct SimulationState;

// The rigid-body step's translation and bookkeeping, in the order the step calls them.
namespace flight::detail {

// Each motor's energy of this step into its watt-hour counter, and their total.
void countEnergy(SimulationState &state);

// World velocities from the body accelerations, gravity, air drag and the tether's pull.
void accelerateInWorld(SimulationState &state, bool cableConnected);

// Positions; a connected tether takes back any move that ends beyond its length.
void moveWithinTether(SimulationState &state, bool cableConnected);

// Body-frame velocities and the distance flown along body X.
void updateBodyVelocity(SimulationState &state);

void keepAboveGround(SimulationState &state);

// Keeps a point just ahead of the body centre at the camera's offset.
void followWithCamera(SimulationState &state);

// Publishes the mean electrical power of each simulated second.
void averagePower(SimulationState &state);

}  // namespace flight::detail

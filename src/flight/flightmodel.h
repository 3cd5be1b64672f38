#pragma once

struct SimulationState;

// The stages of one simulation step. Each acts on the record alone: no thread, no GUI.
namespace flight {

// Masses and inertia, the tilt stepper, the ESC slew and the motor curves.
void solveInertnost(SimulationState &state);

// Forces, torques, attitude, translation, ground contact and energy.
void solveQuadroPosition(SimulationState &state);

// The motion control law: the five controllers and the duty mixer.
void ypravlenieDvizheniem(SimulationState &state);

// The tether's catenary: its tensions and the pull on the vehicle.
void postroenieKabelya(SimulationState &state);

// For a cable being disconnected: its values stay as they were, apart from those that are not
// finite, which go back to 0, since no step will write them again until it is reconnected.
void clearBrokenCableValues(SimulationState &state);

// One whole step: the first three stages, then the tether while it is connected.
void step(SimulationState &state);

}  // namespace flight

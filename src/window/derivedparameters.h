#pragma once

// Members that the parameter slots derive from the ones they store.

struct SimulationState;

// The body's quadratic drag factors, ½ · C · ρ · area, from the stored coefficients, density
// and body radius: π·R² on top and bottom, π·R·(R/5) at the side.
void updateDragFactorTop(SimulationState &state);
void updateDragFactorBottom(SimulationState &state);
void updateDragFactorSide(SimulationState &state);
void updateDragFactors(SimulationState &state);

// Decimals needed to show a multiple of the duty step.
int dutyStepDecimals(double dutyStep);

// The ESC slew, duty per second, that crosses the duty range in the given response time; a
// response time of 0 ms means no lag.
double escSlewRateFor(double minDuty, double maxDuty, int responseMilliseconds);

#pragma once

#include <array>

struct SimulationState;

// The twelve values of the page "Положение": the position, then the attitude's columns A, B, C
// (the body axes in world coordinates) with their x and y components negated.
using PoseValues = std::array<double, 12>;

PoseValues poseOf(const SimulationState &state);
void setPose(SimulationState &state, const PoseValues &pose);

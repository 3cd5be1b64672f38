/*
 * Maps the record's position and attitude to the twelve page values and back. The same sign flips
 * on rows 0 and 1 make setPose undo poseOf exactly.
 */
#include "pose.h"

#include "simulationstate.h"

PoseValues poseOf(const SimulationState &state)
{
    const Matrix3 &a = state.attitude;
    return {state.positionX, state.positionY, state.positionZ, -a[0][0], -a[1][0], a[2][0],
            -a[0][1],        -a[1][1],        a[2][1],         -a[0][2], -a[1][2], a[2][2]};
}

void setPose(SimulationState &state, const PoseValues &pose)
{
    state.positionX = pose[0];
    state.positionY = pose[1];
    state.positionZ = pose[2];
    // Example: attitude column 1 comes from pose[6], pose[7] and pose[8].
    for (int column = 0; column < 3; ++column) {
        state.attitude[0][column] = -pose[3 + 3 * column];
        state.attitude[1][column] = -pose[4 + 3 * column];
        state.attitude[2][column] = pose[5 + 3 * column];
    }
}

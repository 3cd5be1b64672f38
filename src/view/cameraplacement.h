#pragma once

#include <optional>

struct SimulationState;

// Brings a camera angle into [-180, 180) by steps of 360. An infinite angle becomes 0; one from
// 2^33 up, where a float minus 360 is the float itself, is reduced by its remainder instead.
// An angle that is not a number stays as it is.
float wrapCameraAngle(float degrees);

struct CameraStep {
    float x, y;
};

// The free camera's step for the forward and strafe inputs, by the yaw's 45-degree sector;
// none for a yaw that is not a number.
std::optional<CameraStep> cameraStepForYaw(float yaw, float forward, float strafe);

// Applies the pending rotation and step, then copies the free camera into the applied
// translation unless the camera follows the vehicle.
void placeCamera(SimulationState &state);

#include "cameraplacement.h"

#include "simulationstate.h"

#include <cmath>

float wrapCameraAngle(float degrees)
{
    if (std::isinf(degrees))
        return 0.0f;
    // Below 2^33 every subtraction changes the angle, so the loops end (within some 2·10⁷
    // turns for the largest); above, they would run for ever.
    if (std::fabs(degrees) >= 0x1p33f)
        degrees = std::fmod(degrees, 360.0f);
    while (degrees >= 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

std::optional<CameraStep> cameraStepForYaw(float a, float f, float s)
{
    // In the diagonal sectors one axis takes the forward term alone while it is not zero.
    if (a >= -22.5f && a < 22.5f)
        return CameraStep{s, -f};
    if (a >= 22.5f && a < 67.5f)
        return CameraStep{-f + s, f != 0 ? -f : -s};
    if (a >= 67.5f && a < 112.5f)
        return CameraStep{-f, -s};
    if (a >= 112.5f && a < 157.5f)
        return CameraStep{f != 0 ? -f : -s, f - s};
    if (a >= 157.5f || a < -157.5f)
        return CameraStep{-s, f};
    if (a >= -157.5f && a < -112.5f)
        return CameraStep{f != 0 ? f : -s, f + s};
    if (a >= -112.5f && a < -67.5f)
        return CameraStep{f, s};
    if (a >= -67.5f && a < -22.5f)
        return CameraStep{f + s, f != 0 ? -f : s};
    return std::nullopt;
}

void placeCamera(SimulationState &s)
{
    if (s.rotationPending) {
        s.cameraAngleZ += s.mouseYawDelta;
        s.cameraAngleX += s.mousePitchDelta;
        s.cameraAngleX = wrapCameraAngle(s.cameraAngleX);
        s.cameraAngleY = wrapCameraAngle(s.cameraAngleY);
        s.cameraAngleZ = wrapCameraAngle(s.cameraAngleZ);
        s.rotationPending = false;
    }
    if (s.movePending) {
        // The yaw as it stands, even outside [-180, 180) when the window has set it.
        if (const auto step = cameraStepForYaw(s.cameraAngleZ, s.forwardInput, s.strafeInput)) {
            s.cameraOffsetX += step->x;
            s.cameraOffsetY += step->y;
        }
        s.movePending = false;
    }
    // While following, the worker writes the translation at every step.
    if (!s.cameraFollow) {
        s.cameraTranslationX = s.cameraOffsetX;
        s.cameraTranslationY = s.cameraOffsetY;
        s.cameraTranslationZ = s.cameraOffsetZ;
    }
}

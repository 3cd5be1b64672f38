#pragma once

// The camera that a frame applies: rotations about x, then y, then z (degrees, as glRotatef
// takes them), after a translation that acts in world axes, so that the eye stands at minus the
// translation.
struct CameraView {
    float angleX, angleY, angleZ;
    float translationX, translationY, translationZ;
};

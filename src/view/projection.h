#pragma once

// The view's perspective: 60 degrees vertically, from 0.1 m to 500 m.
struct Frustum {
    double left, right, bottom, top, nearPlane, farPlane;
};

Frustum viewFrustum(int width, int height);

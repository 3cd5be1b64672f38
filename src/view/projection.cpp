#include "projection.h"

Frustum viewFrustum(int width, int height)
{
    // 0.1 · tan(60 / 360 · 3.14159): the half-height at the near plane, with π taken as 3.14159.
    const double top = 0.057734967950315554;
    const double right = (double(width) / double(height)) * top;
    return {-right, right, -top, top, 0.1, 500.0};
}

#pragma once

#include "cameraview.h"
#include "geometrytypes.h"
#include "projection.h"

struct TileBounds;

// What a frame's camera can see, in world coordinates: the frustum's six planes, and the reach
// of its far corners from the eye.
class ViewVolume {
public:
    ViewVolume(const CameraView &camera, const Frustum &frustum);

    // False only for a ground tile (at z = 0) that no pixel can show: wholly beyond the reach,
    // or with all four corners outside one plane. GL works in single precision, so both tests
    // leave a margin; for a camera whose values are not finite, or whose angles lie far outside
    // a turn (only the window's boxes set such), every tile may show.
    bool mayShow(const TileBounds &tile) const;

private:
    struct Plane {
        Vec3 normal;  // unit, pointing inside
        double offset;
        double distance(double x, double y) const { return normal.x * x + normal.y * y + offset; }
    };

    bool culls = false;
    Plane planes[6] = {};
    Vec3 eye = {};
    double reach = 0;
    double margin = 0;
};

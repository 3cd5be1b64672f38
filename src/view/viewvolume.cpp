/*
 * Turns a camera's angles and translation plus a Frustum into world-space planes, an eye point, a
 * reach and a float-precision margin, which mayShow then uses to reject ground tiles at z = 0.
 * Tests run cheapest first: the reach sphere, then each plane in turn. A constructor that gives up
 * early leaves culls false, and every tile then passes.
 */
#include "viewvolume.h"

#include "flightmath.h"
#include "groundtiles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using Matrix = double[3][3];

// product must be a different matrix from a and b, as it is written while they are still being
// read.
void multiply(const Matrix &a, const Matrix &b, Matrix &product)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

// The rotation part of the model-view matrix, world to eye.
void cameraRotation(const CameraView &camera, Matrix &r)
{
    const double toRadians = flight::pi / 180;
    const double ax = camera.angleX * toRadians, ay = camera.angleY * toRadians,
                 az = camera.angleZ * toRadians;
    const double cx = std::cos(ax), sx = std::sin(ax);
    const double cy = std::cos(ay), sy = std::sin(ay);
    const double cz = std::cos(az), sz = std::sin(az);
    const Matrix rx = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    const Matrix ry = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    const Matrix rz = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    Matrix rxy;
    multiply(rx, ry, rxy);
    multiply(rxy, rz, r);
}

// Beyond this many degrees GL's single-precision angle loses more than the margin allows for.
constexpr double maxCullingAngle = 720.0;

}  // namespace

ViewVolume::ViewVolume(const CameraView &camera, const Frustum &f)
{
    for (float v : {camera.angleX, camera.angleY, camera.angleZ, camera.translationX,
                    camera.translationY, camera.translationZ})
        if (!std::isfinite(v))
            return;
    for (float angle : {camera.angleX, camera.angleY, camera.angleZ})
        if (std::fabs(angle) > maxCullingAngle)
            return;
    for (double v : {f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane})
        if (!std::isfinite(v))
            return;

    Matrix r;
    cameraRotation(camera, r);
    const Vec3 t{camera.translationX, camera.translationY, camera.translationZ};
    // Eye space is e = R (w + t), so the eye at e = 0 sits at w = −t.
    eye = {-t.x, -t.y, -t.z};

    // Eye-space planes of glFrustum, inside where n · e + d ≥ 0.
    const double n = f.nearPlane;
    // The eye looks down −z: the near row keeps z ≤ −n, the far row z ≥ −far, and each side row is
    // zero on the edge from the eye through that near-plane corner, e.g. n·left + left·(−n) = 0.
    const double eyePlanes[6][4] = {
        {0, 0, -1, -n},       {0, 0, 1, f.farPlane}, {n, 0, f.left, 0},
        {-n, 0, -f.right, 0}, {0, n, f.bottom, 0},   {0, -n, -f.top, 0},
    };
    for (int k = 0; k < 6; ++k) {
        const double *p = eyePlanes[k];
        // Normalising makes distance() give metres, so the margin compares like for like.
        const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // e = R (w + t), so n · e = (Rᵀ n) · w + (Rᵀ n) · t.
        const Vec3 normal{(r[0][0] * p[0] + r[1][0] * p[1] + r[2][0] * p[2]) / length,
                          (r[0][1] * p[0] + r[1][1] * p[1] + r[2][1] * p[2]) / length,
                          (r[0][2] * p[0] + r[1][2] * p[1] + r[2][2] * p[2]) / length};
        const double offset = normal.x * t.x + normal.y * t.y + normal.z * t.z + p[3] / length;
        planes[k] = {normal, offset};
    }

    const double scale = f.farPlane / n;
    const double halfWidth = std::max(std::fabs(f.left), std::fabs(f.right)) * scale;
    const double halfHeight = std::max(std::fabs(f.bottom), std::fabs(f.top)) * scale;
    // Eye to far corner: viewFrustum's top of 0.0577 at 0.1 to 500 m scales by 5000 to 288.7, and
    // a square window gives √(500² + 2·288.7²) ≈ 645.5 m.
    reach = std::sqrt(f.farPlane * f.farPlane + halfWidth * halfWidth + halfHeight * halfHeight);

    // Single precision carries some 10⁻⁷ of the coordinates' size; this is a hundred times that,
    // and never less than half a metre.
    const double size = std::max({std::fabs(t.x), std::fabs(t.y), std::fabs(t.z)}) + 2000;
    // A translation of (0, 0, −10) gives size 2010 and a margin of 0.5201 m.
    margin = 0.5 + 1e-5 * size;
    culls = true;
}

bool ViewVolume::mayShow(const TileBounds &tile) const
{
    if (!culls)
        return true;

    const double nearestX = std::clamp(eye.x, tile.minX, tile.maxX);
    const double nearestY = std::clamp(eye.y, tile.minY, tile.maxY);
    // Tiles lie at z = 0, so the eye's height is the whole vertical gap to the nearest point.
    const double dx = nearestX - eye.x, dy = nearestY - eye.y, dz = eye.z;
    const double farthest = reach + margin;
    if (dx * dx + dy * dy + dz * dz > farthest * farthest)
        return false;

    const double corners[4][2] = {{tile.minX, tile.minY},
                                  {tile.maxX, tile.minY},
                                  {tile.maxX, tile.maxY},
                                  {tile.minX, tile.maxY}};
    for (const Plane &plane : planes) {
        bool allOutside = true;
        for (const auto &corner : corners)
            allOutside = allOutside && plane.distance(corner[0], corner[1]) < -margin;
        if (allOutside)
            return false;
    }
    return true;
}

/*
 * Emits one batch of lines: the body axes and two tilting-rotor disc markers mapped through the
 * pose, then a yellow plumb line placed straight in world coordinates.
 */
#include "markers.h"

#include "bodypose.h"
#include "geometrysink.h"

#include <cmath>

namespace {

void bodySegment(GeometrySink &sink, const BodyPose &pose, const Rgba &colour, const Vec3 &from,
                 const Vec3 &to)
{
    sink.color(colour.r, colour.g, colour.b, colour.a);
    const Vec3 a = pose.toWorld(from), b = pose.toWorld(to);
    sink.vertex(a.x, a.y, a.z);
    sink.vertex(b.x, b.y, b.z);
}

}  // namespace

void emitMarkerLines(GeometrySink &sink, const BodyPose &pose, const MarkerSizes &sizes)
{
    const Rgba red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    const double L = sizes.armLength;
    // The ends sit ±0.25 along the tilt direction in the x-z plane, so a tilt of 0 gives s = 0, c
    // = 0.25: an upright marker.
    const double s = 0.25 * std::sin(sizes.tiltAngle), c = 0.25 * std::cos(sizes.tiltAngle);

    sink.begin(Primitive::Lines);
    bodySegment(sink, pose, red, {-1, 0, 0}, {1, 0, 0});
    bodySegment(sink, pose, green, {0, -1, 0}, {0, 1, 0});
    bodySegment(sink, pose, blue, {0, 0, -0.25}, {0, 0, 0.25});
    bodySegment(sink, pose, blue, {-s, L, -c}, {s, L, c});
    bodySegment(sink, pose, blue, {-s, -L, -c}, {s, -L, c});

    // Hangs in world axes, whether gravity acts or not.
    const double rate = sizes.physicsRate;
    sink.color(1, 1, 0, 1);
    sink.vertex(pose.positionX, pose.positionY, pose.positionZ);
    sink.vertex(pose.positionX, pose.positionY, pose.positionZ - sizes.gravity * rate * rate / 10);
    sink.end();
}

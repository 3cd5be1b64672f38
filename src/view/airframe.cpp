/*
 * Builds the vehicle as seven ellipsoids given in body coordinates, each mapped into the world
 * through the pose's attitude and position. The frame's shared pass carries the colour toggle from
 * one shape into the next, so the alternation runs on across the whole airframe.
 */
#include "airframe.h"

#include "bodypose.h"
#include "ellipsoid.h"

namespace {

class BodyPlacement final : public VertexPlacement {
public:
    explicit BodyPlacement(const BodyPose &pose) : pose(pose) {}
    Vec3 place(const Vec3 &point) const override { return pose.toWorld(point); }

private:
    // A reference only, so the pose must outlive the placement, as it does within one emitAirframe
    // call.
    const BodyPose &pose;
};

const Rgba white{1.0f, 1.0f, 1.0f, 1.0f};
const Rgba lightGrey{0.834f, 0.834f, 0.834f, 1.0f};
const Rgba lilac{0.834f, 0.557f, 1.0f, 1.0f};
const Rgba violet{0.625f, 0.0f, 1.0f, 1.0f};

}  // namespace

void emitAirframe(GeometrySink &sink, EllipsoidPass &pass, const BodyPose &pose,
                  const AirframeSize &size)
{
    const double L = size.armLength;
    const double body = size.bodyRadius, coaxial = size.coaxialMotorRadius;
    const double tilt = size.tiltMotorRadius, tube = size.armTubeRadius;
    // The body is flattened to a fifth of its radius in z. Each arm tube has its two centres at
    // opposite arm ends, so every vertex pair spans the arm.
    const Ellipsoid shapes[] = {
        {{0, 0, 0}, {0, 0, 0}, {body, body, body / 5}, white, lightGrey},
        {{L, 0, 0},
         {L, 0, 0},
         {coaxial, coaxial, coaxial},
         {0.0f, 0.0f, 1.0f, 1.0f},
         {0.55f, 0.55f, 1.0f, 1.0f}},
        {{-L, 0, 0},
         {-L, 0, 0},
         {coaxial, coaxial, coaxial},
         {1.0f, 0.0f, 0.0f, 1.0f},
         {1.0f, 0.55f, 0.55f, 1.0f}},
        {{0, L, 0}, {0, L, 0}, {tilt, tilt, tilt}, lilac, violet},
        {{0, -L, 0}, {0, -L, 0}, {tilt, tilt, tilt}, lilac, violet},
        {{-L, 0, 0}, {L, 0, 0}, {tube, tube, tube}, white, lightGrey},
        {{0, L, 0}, {0, -L, 0}, {tube, tube, tube}, white, lightGrey},
    };
    const BodyPlacement placement(pose);
    for (const Ellipsoid &shape : shapes)
        emitEllipsoid(sink, pass, shape, placement);
}

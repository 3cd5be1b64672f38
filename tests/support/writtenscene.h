#pragma once

#include "geometrysink.h"
#include "geometrytypes.h"
#include "markers.h"
#include "rotors.h"
#include "scene.h"
#include "simulationstate.h"
#include "tetherdrawing.h"

#include <cmath>
#include <cstdint>
#include <vector>

// A frame of the vehicle and its cable drawn by the rules themselves, loop for loop: no table
// of angles, no budget, no bound on beads per metre, size or stretch, and h = 1.57 / detail.
// What the program draws is compared against it. The rotors, the marker lines and the mast
// are the program's own; their tests are elsewhere.
namespace written {

// Where an ellipsoid's point is sent: through the body-to-world transform or the cable's
// height limit.
struct BodyToWorld {
    const SimulationState &s;
    void send(GeometrySink &sink, double x, double y, double z) const
    {
        const Matrix3 &m = s.attitude;
        sink.vertex(m[0][0] * x + m[0][1] * y + m[0][2] * z + s.positionX,
                    m[1][0] * x + m[1][1] * y + m[1][2] * z + s.positionY,
                    m[2][0] * x + m[2][1] * y + m[2][2] * z + s.positionZ);
    }
};

// A vertex at a world x of d − 1 or more is lowered to the vehicle's height if it is higher.
struct HeightLimit {
    const SimulationState &s;
    void send(GeometrySink &sink, double x, double y, double z) const
    {
        if (x >= s.cableHorizontalDistance - 1 && z > s.positionZ)
            z = s.positionZ;
        sink.vertex(x, y, z);
    }
};

// cos φ and sin φ, worked out once for each φ that the loops reach: the strips of a shape
// share their angles, pair by pair.
class PhiTrig {
public:
    // Of the pair-th φ of a strip.
    void at(std::size_t pair, double phi, double &cosPhi, double &sinPhi)
    {
        if (pair == entries.size())
            entries.push_back({phi, std::cos(phi), std::sin(phi)});
        if (entries[pair].phi == phi) {
            cosPhi = entries[pair].cos;
            sinPhi = entries[pair].sin;
        } else {
            cosPhi = std::cos(phi);
            sinPhi = std::sin(phi);
        }
    }

private:
    struct Entry {
        double phi, cos, sin;
    };
    std::vector<Entry> entries;
};

// θ from 0 in steps of h, a strip per step, until θ′ is no longer below 6.28; φ from 0 in steps
// of h while at most 6.28, a pair per step; the toggle picks the colour and flips per pair.
template <class Placement>
void ellipsoid(GeometrySink &sink, bool &toggle, double h, Vec3 c1, Vec3 c2, Vec3 r, Rgba on,
               Rgba off, const Placement &placement)
{
    PhiTrig trig;
    double theta = 0;
    while (true) {
        sink.begin(Primitive::TriangleStrip);
        const double thetaNext = theta + h;
        const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
        const double cosNext = std::cos(thetaNext), sinNext = std::sin(thetaNext);
        double phi = 0;
        std::size_t pair = 0;
        do {
            const Rgba &c = toggle ? on : off;
            sink.color(c.r, c.g, c.b, c.a);
            toggle = !toggle;
            double cosPhi, sinPhi;
            trig.at(pair++, phi, cosPhi, sinPhi);
            placement.send(sink, c1.x + r.x * cosTheta * cosPhi, c1.y + r.y * sinTheta * cosPhi,
                           c1.z + r.z * sinPhi);
            placement.send(sink, c2.x + r.x * cosNext * cosPhi, c2.y + r.y * sinNext * cosPhi,
                           c2.z + r.z * sinPhi);
            phi = phi + h;
        } while (phi <= 6.28);
        sink.end();
        if (!(thetaNext < 6.28))
            return;
        theta = thetaNext;
    }
}

// The body, the motor spheres at +x, −x, +y and −y, the arm tubes along x and y.
inline void airframe(GeometrySink &sink, bool &toggle, double h, const SimulationState &s)
{
    const double L = s.armLength, b = s.bodyRadius, c = s.coaxialMotorRadius;
    const double t = s.tiltMotorRadius, tube = s.armTubeRadius;
    const Rgba white{1, 1, 1, 1}, grey{0.834f, 0.834f, 0.834f, 1};
    const Rgba lilac{0.834f, 0.557f, 1, 1}, violet{0.625f, 0, 1, 1};
    const BodyToWorld body{s};
    ellipsoid(sink, toggle, h, {0, 0, 0}, {0, 0, 0}, {b, b, b / 5}, white, grey, body);
    ellipsoid(sink, toggle, h, {L, 0, 0}, {L, 0, 0}, {c, c, c}, {0, 0, 1, 1}, {0.55f, 0.55f, 1, 1},
              body);
    ellipsoid(sink, toggle, h, {-L, 0, 0}, {-L, 0, 0}, {c, c, c}, {1, 0, 0, 1},
              {1, 0.55f, 0.55f, 1}, body);
    ellipsoid(sink, toggle, h, {0, L, 0}, {0, L, 0}, {t, t, t}, lilac, violet, body);
    ellipsoid(sink, toggle, h, {0, -L, 0}, {0, -L, 0}, {t, t, t}, lilac, violet, body);
    ellipsoid(sink, toggle, h, {-L, 0, 0}, {L, 0, 0}, {tube, tube, tube}, white, grey, body);
    ellipsoid(sink, toggle, h, {0, L, 0}, {0, -L, 0}, {tube, tube, tube}, white, grey, body);
}

// The samples i from (δ − d)·N, truncated, while i ≤ N·δ, then the end bead; each bead spans
// the gap to the last where that exceeds R. Returns how many beads there are; with no sink it
// only counts them.
inline std::int64_t cable(GeometrySink *sink, bool &toggle, double h, const SimulationState &s)
{
    const double d = s.cableHorizontalDistance, delta = s.cableVertexDistance;
    const double a = s.catenaryParameter, f = s.cableSag;
    const double N = s.cableBeadsPerMetre, R = s.cableBeadRadius, K = s.cableBeadStretch;
    double tp = 0, zp = s.poleHeight;
    std::int64_t beads = 0;
    const auto bead = [&](double t, double z) {
        ++beads;
        if (!sink)
            return;
        const double rx = std::fabs(t - tp) > R ? std::fabs(t - tp) / K : R;
        const double rz = std::fabs(z - zp) > R ? std::fabs(z - zp) / K : R;
        const Vec3 centre{t * s.cableDirectionX, t * s.cableDirectionY, z};
        ellipsoid(*sink, toggle, h, centre, centre, {rx, R, rz}, {0, 0, 0, 1},
                  {0.525f, 0.525f, 0.525f, 1}, HeightLimit{s});
        tp = t;
        zp = z;
    };
    const std::int32_t i0 = std::int32_t((delta - d) * N);
    for (std::int32_t i = i0; i <= N * delta; ++i) {
        const double sample = i / N;
        double z = s.positionZ - f + a * (std::cosh(sample / a) - 1);
        if (z < 0)
            z = 0;
        bead(d - delta + sample, z);
    }
    bead(d, s.positionZ < 0 ? 0 : s.positionZ);
    return beads;
}

// What the frame draws before the cable: the airframe, the rotors and the marker lines.
inline void vehicle(GeometrySink &sink, bool &toggle, double h, const SimulationState &s)
{
    airframe(sink, toggle, h, s);
    const SceneSnapshot scene = takeSceneSnapshot(s);
    emitRotors(sink, scene.pose, scene.rotors);
    emitMarkerLines(sink, scene.pose, scene.markers);
}

// The cable and the mast after the vehicle, as the frame draws them while the cable is
// connected; returns the beads.
inline std::int64_t cableAndMast(GeometrySink &sink, bool &toggle, double h,
                                 const SimulationState &s)
{
    const std::int64_t beads = cable(&sink, toggle, h, s);
    emitMast(sink, takeSceneSnapshot(s).tether);
    return beads;
}

}  // namespace written

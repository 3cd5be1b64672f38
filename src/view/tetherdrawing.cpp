#include "tetherdrawing.h"

#include "ellipsoid.h"
#include "geometrysink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Keeps the vertices at a world x of d − 1 or more from rising above the vehicle. It is judged
// by world x alone, whatever the cable's direction.
class HeightLimit final : public VertexPlacement {
public:
    HeightLimit(double fromX, double ceiling) : fromX(fromX), ceiling(ceiling) {}
    Vec3 place(const Vec3 &p) const override
    {
        if (p.x >= fromX && p.z > ceiling)
            return {p.x, p.y, ceiling};
        return p;
    }

private:
    double fromX, ceiling;
};

bool isDrawable(const TetherShape &c, double vehicleHeight)
{
    for (double v :
         {c.horizontalDistance, c.vertexDistance, c.catenaryParameter, c.sag, c.directionX,
          c.directionY, c.beadRadius, c.beadStretch, c.poleHeight, vehicleHeight})
        if (!std::isfinite(v))
            return false;
    return c.catenaryParameter != 0.0;
}

double effectiveStretch(double stretch)
{
    return std::fabs(stretch) < minBeadStretch ? minBeadStretch : stretch;
}

double effectiveRadius(double radius)
{
    return std::clamp(radius, -maxBeadRadius, maxBeadRadius);
}

// The control's beads per metre, thinned where the cable would pass either bound. At most
// n·d + 2 samples lie between the mast and the vehicle; the budget leaves out the end bead.
double effectiveBeadsPerMetre(double perMetre, double distance, double sampleBudget,
                              double verticesPerBead)
{
    double n = std::min(perMetre, maxCableVerticesPerMetre / verticesPerBead);
    if (n * distance + 2 > sampleBudget)
        n = std::max(0.0, sampleBudget - 2) / distance;
    return n;
}

class BeadChain {
public:
    BeadChain(GeometrySink &sink, EllipsoidPass &pass, const TetherShape &c, double vehicleHeight)
        : sink(sink), pass(pass), c(c), radius(effectiveRadius(c.beadRadius)),
          stretch(effectiveStretch(c.beadStretch)), limit(c.horizontalDistance - 1, vehicleHeight),
          previousT(0.0), previousZ(c.poleHeight)
    {
    }

    // A bead spans the gap to the previous one where that exceeds R, so the chain stays closed.
    void add(double t, double z)
    {
        const double R = radius;
        const double dt = std::fabs(t - previousT), dz = std::fabs(z - previousZ);
        const double rx = dt > R ? dt / stretch : R;
        const double rz = dz > R ? dz / stretch : R;
        const Vec3 centre{t * c.directionX, t * c.directionY, z};
        emitEllipsoid(
            sink, pass,
            {centre, centre, {rx, R, rz}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.525f, 0.525f, 0.525f, 1.0f}},
            limit);
        previousT = t;
        previousZ = z;
    }

private:
    GeometrySink &sink;
    EllipsoidPass &pass;
    const TetherShape &c;
    double radius, stretch;
    HeightLimit limit;
    double previousT, previousZ;
};

}  // namespace

void emitCableBeads(GeometrySink &sink, EllipsoidPass &pass, const TetherShape &c,
                    double vehicleHeight)
{
    if (!isDrawable(c, vehicleHeight))
        return;
    const double d = c.horizontalDistance, delta = c.vertexDistance;
    const double a = c.catenaryParameter, f = c.sag;
    BeadChain chain(sink, pass, c, vehicleHeight);

    const double verticesPerBead = double(pass.verticesPerEllipsoid());
    const double sampleBudget = std::floor(maxCableVertices / verticesPerBead) - 1;
    const double n = effectiveBeadsPerMetre(c.beadsPerMetre, d, sampleBudget, verticesPerBead);
    // Samples at every multiple of 1/n from the lowest point, from the mast to the vehicle.
    const double first = (delta - d) * n;
    if (std::isfinite(n) && n != 0.0 && std::fabs(first) < 0x1p53) {
        double drawn = 0;
        for (std::int64_t i = std::int64_t(first); double(i) <= n * delta && drawn < sampleBudget;
             ++i, ++drawn) {
            const double s = double(i) / n;
            double z = vehicleHeight - f + a * (std::cosh(s / a) - 1);
            if (z < 0)
                z = 0;
            // Far from a steep catenary's lowest point the height overflows: no bead there.
            if (std::isfinite(z))
                chain.add(d - delta + s, z);
        }
    }
    chain.add(d, vehicleHeight < 0 ? 0 : vehicleHeight);
}

void emitMast(GeometrySink &sink, const TetherShape &c)
{
    sink.color(0.514f, 0.514f, 0.514f, 1.0f);
    sink.begin(Primitive::QuadStrip);
    // 73 steps of 0.1 rad, about 1.15 turns.
    double alpha = 0.0;
    for (int k = 0; k < 73; ++k, alpha = alpha + 0.1) {
        const double x = c.poleX + c.poleRadius * std::cos(alpha);
        const double y = c.poleY + c.poleRadius * std::sin(alpha);
        sink.vertex(x, y, c.poleHeight);
        sink.vertex(x, y, 0.0);
    }
    sink.end();
}

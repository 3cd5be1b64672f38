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

// Where the samples run: i from (δ − d)·n, truncated toward zero, while i ≤ n·δ. Past 2⁵³ the
// indices are no longer whole numbers apart, so such a catenary gets no samples.
struct SampleRange {
    double first, last;  // (δ − d)·n and n·δ

    SampleRange(double n, double vertexDistance, double horizontalDistance)
        : first((vertexDistance - horizontalDistance) * n), last(n * vertexDistance)
    {
    }
    bool usable() const { return std::fabs(first) < 0x1p53; }
    std::int64_t firstIndex() const { return std::int64_t(first); }

    // How many samples the loop takes, worked out without taking them. Beyond 2⁵³ the count
    // is not exact, but then it is far past any budget.
    double count() const
    {
        if (!usable())
            return 0;
        const double i0 = double(firstIndex());
        if (!(last >= i0))
            return 0;
        if (!(last < 0x1p53))
            return INFINITY;
        return std::floor(last) - i0 + 1;
    }
};

class BeadChain {
public:
    BeadChain(GeometrySink &sink, EllipsoidPass &pass, const TetherShape &c, double vehicleHeight)
        : sink(sink), pass(pass), c(c), radius(c.beadRadius),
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

    // Every sample and the end bead, unless they pass the budget: then as many as fit.
    const double verticesPerBead = double(pass.verticesPerEllipsoid());
    const double sampleBudget = std::floor(maxCableVertices / verticesPerBead) - 1;
    double n = std::min(c.beadsPerMetre, maxBeadsPerMetre);
    SampleRange range(n, delta, d);
    if ((range.count() + 1) * verticesPerBead > maxCableVertices) {
        // At most n·d + 2 samples lie between the mast and the vehicle.
        n = std::max(0.0, sampleBudget - 2) / d;
        range = SampleRange(n, delta, d);
    }

    // Samples at every multiple of 1/n from the lowest point, from the mast to the vehicle.
    if (range.usable()) {
        double drawn = 0;
        for (std::int64_t i = range.firstIndex(); double(i) <= range.last && drawn < sampleBudget;
             ++i, ++drawn) {
            const double s = double(i) / n;
            double z = vehicleHeight - f + a * (std::cosh(s / a) - 1);
            if (z < 0)
                z = 0;
            // Far from a steep catenary's lowest point the height overflows, and with no beads
            // per metre s has no value: no bead there.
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

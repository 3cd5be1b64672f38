/*
 * Tessellates ellipsoids from the cosine and sine tables that EllipsoidPass builds once. Strip i
 * joins θ sample i to sample i + 1, with one vertex pair per φ sample and the colour chosen per
 * pair.
 */
#include "ellipsoid.h"

#include "geometrysink.h"

#include <algorithm>
#include <cmath>

double effectiveSphereDetail(double sphereDetail)
{
    // The negated test also catches NaN, which fails every comparison, so 0.5 and NaN both give 1.
    if (!(sphereDetail >= 1.0))
        return 1.0;
    return std::min(sphereDetail, maxSphereDetail);
}

EllipsoidPass::EllipsoidPass(double sphereDetail)
    : step_(1.57 / effectiveSphereDetail(sphereDetail))
{
    // 1.57 and 6.28, not π/2 and 2π: both loops compare the accumulated sums with 6.28.
    double theta = 0.0;
    thetaCos.push_back(std::cos(theta));
    thetaSin.push_back(std::sin(theta));
    // The do-while pushes at least one sum, so the θ table holds at least two entries and
    // stripCount is never zero.
    do {
        theta = theta + step_;
        thetaCos.push_back(std::cos(theta));
        thetaSin.push_back(std::sin(theta));
    } while (theta < 6.28);
    for (double phi = 0.0; phi <= 6.28; phi = phi + step_) {
        phiCos.push_back(std::cos(phi));
        phiSin.push_back(std::sin(phi));
    }
}

void emitEllipsoid(GeometrySink &sink, EllipsoidPass &pass, const Ellipsoid &shape,
                   const VertexPlacement &placement)
{
    const Vec3 &c1 = shape.firstCentre, &c2 = shape.secondCentre, &r = shape.semiAxes;
    for (std::size_t strip = 0; strip < pass.stripCount(); ++strip) {
        const double cosTheta = pass.thetaCos[strip], sinTheta = pass.thetaSin[strip];
        const double cosNext = pass.thetaCos[strip + 1], sinNext = pass.thetaSin[strip + 1];
        sink.begin(Primitive::TriangleStrip);
        for (std::size_t k = 0; k < pass.pairsPerStrip(); ++k) {
            const double cosPhi = pass.phiCos[k], sinPhi = pass.phiSin[k];
            // Picked before the flip, so a pass's first pair takes offColour, since the toggle
            // starts false.
            const Rgba &c = pass.colourToggle ? shape.onColour : shape.offColour;
            sink.color(c.r, c.g, c.b, c.a);
            pass.colourToggle = !pass.colourToggle;

            // The first vertex lies on θ_i about firstCentre, the second on θ_{i+1} about
            // secondCentre.
            const Vec3 first =
                placement.place({c1.x + r.x * cosTheta * cosPhi, c1.y + r.y * sinTheta * cosPhi,
                                 c1.z + r.z * sinPhi});
            sink.vertex(first.x, first.y, first.z);
            const Vec3 second =
                placement.place({c2.x + r.x * cosNext * cosPhi, c2.y + r.y * sinNext * cosPhi,
                                 c2.z + r.z * sinPhi});
            sink.vertex(second.x, second.y, second.z);
        }
        sink.end();
    }
}

#pragma once

#include "geometrytypes.h"

#include <cstddef>
#include <vector>

class GeometrySink;

// Detail above this draws as this: an ellipsoid is then 65 strips of 65 pairs, 8,450 vertices,
// and the seven of the airframe about 59,000. That is as fine as a bead or a motor sphere can
// usefully get at the view's size; the control goes up to 10⁹, which would mean some 10¹⁹
// vertices per frame.
constexpr double maxSphereDetail = 16.0;

// The detail that the frame draws with: the control's value, kept within 1 to maxSphereDetail
// (a value that is not a number draws as 1).
double effectiveSphereDetail(double sphereDetail);

// Turns the routine's points into the vertices it sends.
class VertexPlacement {
public:
    virtual ~VertexPlacement() = default;
    virtual Vec3 place(const Vec3 &point) const = 0;
};

// Every pair's first vertex lies about firstCentre, its second about secondCentre: equal centres
// give a closed ellipsoid, the two ends of an arm give a tube with rounded ends.
struct Ellipsoid {
    Vec3 firstCentre;
    Vec3 secondCentre;
    Vec3 semiAxes;
    Rgba onColour;
    Rgba offColour;
};

// What the ellipsoids of one frame share: the angles of the step h = 1.57 / detail, accumulated
// as sums of h, and the colour toggle, which flips once per vertex pair across all of them.
class EllipsoidPass {
public:
    explicit EllipsoidPass(double sphereDetail);

    double step() const { return step_; }
    std::size_t stripCount() const { return thetaCos.size() - 1; }
    std::size_t pairsPerStrip() const { return phiCos.size(); }
    std::size_t verticesPerEllipsoid() const { return 2 * stripCount() * pairsPerStrip(); }

    bool colourToggle = false;

private:
    friend void emitEllipsoid(GeometrySink &, EllipsoidPass &, const Ellipsoid &,
                              const VertexPlacement &);

    double step_;
    // θ runs 0, h, 2h, … up to the first sum not below 6.28; φ runs 0, h, … while at most 6.28.
    std::vector<double> thetaCos, thetaSin, phiCos, phiSin;
};

// One triangle strip per θ step, one vertex pair per φ step.
void emitEllipsoid(GeometrySink &sink, EllipsoidPass &pass, const Ellipsoid &shape,
                   const VertexPlacement &placement);

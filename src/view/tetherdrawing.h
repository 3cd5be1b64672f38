#pragma once

class EllipsoidPass;
class GeometrySink;

// The catenary of the last tether step and how its beads and the mast are drawn.
struct TetherShape {
    double horizontalDistance;  // d, mast to vehicle
    double vertexDistance;      // δ, lowest point to vehicle
    double catenaryParameter;   // a
    double sag;                 // f, vehicle end above the lowest point
    double directionX, directionY;
    double beadsPerMetre;  // N
    double beadRadius;     // R
    double beadStretch;    // K
    double poleX, poleY, poleHeight, poleRadius;
};

// A frame's cable sends at most this many vertices: 843 beads of the finest detail (8,450
// vertices each), enough for the whole 70 m tether at the default 12 beads per metre
// (12 · 70 + 3 beads at most). Every cable that fits is drawn bead for bead; one that would not
// fit has its beads spread thinner, evenly from the mast to the vehicle, each stretching to
// close the gap to the last. On a software renderer a cable that fills it makes a frame about
// twelve times as dear as the default tether 50 m out; without a bound, a vehicle far out at
// many beads per metre would make a frame without end.
constexpr double maxCableVertices = 843 * 8450.0;

// The control's beads per metre above this draw as this. Beads crowded closer only overlap
// ever more, and each costs a full ellipsoid.
constexpr double maxBeadsPerMetre = 48.0;

// The beads' base half-size R is drawn as set, however large: it adds no vertex, but beads
// many metres across cover the picture many times over. At 20 m and 48 beads a metre, 50 m
// out, a frame costs three to four times one whose cable fills the budget.

// A stretch divisor nearer to 0 than this counts as this; at 0 the beads would be infinite,
// and near it each would overlap its neighbours many times over.
constexpr double minBeadStretch = 0.1;

// Dark beads along the catenary from the mast to the vehicle, then the end bead at the
// vehicle. Nothing while the catenary has no finite shape (the cable switched on before any
// step has solved it).
void emitCableBeads(GeometrySink &sink, EllipsoidPass &pass, const TetherShape &tether,
                    double vehicleHeight);

// An open grey cylinder wrapped a little more than once around.
void emitMast(GeometrySink &sink, const TetherShape &tether);

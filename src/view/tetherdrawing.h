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

// A frame's cable sends at most this many vertices: 845 beads at the default detail, enough for
// the whole default 70 m tether at the default 12 beads per metre (12 · 70 + 3 beads at most).
constexpr double maxCableVertices = 460000.0;

// And at most this many per metre of horizontal distance: 48 beads a metre at the default
// detail. Beads crowded closer overlap ever more; where they pass near the eye, a software
// renderer pays for every covered triangle of every one of them.
constexpr double maxCableVerticesPerMetre = 48 * 544.0;

// Past either bound the beads are spread thinner (and stretch to close the gaps) rather than
// cut off.

// A bead's base half-size is kept within this many metres either side of 0: a thousand beads
// of a few metres each fill the picture many times over.
constexpr double maxBeadRadius = 1.0;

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

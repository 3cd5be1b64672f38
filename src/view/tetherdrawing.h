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

// A frame's cable sends at most this many vertices: 1102 beads at the default detail, enough
// for the whole default 70 m tether at the default 12 beads per metre, and within twice the
// default tether 50 m out, the heaviest frame that default settings give. Past it the beads
// are spread thinner (and stretch to close the gaps) rather than cut off.
constexpr double maxCableVertices = 600000.0;

// A stretch divisor nearer to 0 than this counts as this; at 0 the beads would be infinite.
constexpr double minBeadStretch = 0.01;

// Dark beads along the catenary from the mast to the vehicle, then the end bead at the
// vehicle. Nothing while the catenary has no finite shape (the cable switched on before any
// step has solved it).
void emitCableBeads(GeometrySink &sink, EllipsoidPass &pass, const TetherShape &tether,
                    double vehicleHeight);

// An open grey cylinder wrapped a little more than once around.
void emitMast(GeometrySink &sink, const TetherShape &tether);

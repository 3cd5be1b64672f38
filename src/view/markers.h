#pragma once

class GeometrySink;
struct BodyPose;

struct MarkerSizes {
    double armLength;
    double tiltAngle;
    double gravity;  // m/step²
    int physicsRate;
};

// The body axes, the tilt of the tilting rotors' discs, and a plumb line g/10 long (g in m/s²)
// below the vehicle, in one batch of lines.
void emitMarkerLines(GeometrySink &sink, const BodyPose &pose, const MarkerSizes &sizes);

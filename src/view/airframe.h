#pragma once

class EllipsoidPass;
class GeometrySink;
struct BodyPose;

struct AirframeSize {
    double bodyRadius;
    double armLength;
    double coaxialMotorRadius;
    double tiltMotorRadius;
    double armTubeRadius;
};

// The flat body, the four motor spheres and the two arm tubes, in this order.
void emitAirframe(GeometrySink &sink, EllipsoidPass &pass, const BodyPose &pose,
                  const AirframeSize &size);

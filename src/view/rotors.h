#pragma once

class GeometrySink;
struct BodyPose;

struct RotorSet {
    double armLength;
    double tiltMotorRadius;
    double coaxialMotorRadius;
    double tiltAngle;
    double bladeLength;
    // rotorAngle of each motor, radians
    double tiltMotor2Angle;
    double tiltMotor1Angle;
    double coaxialMotor11Angle;
    double coaxialMotor12Angle;
    double coaxialMotor21Angle;
    double coaxialMotor22Angle;
};

// Six rotors of two blades, one triangle strip of eight vertices per blade.
void emitRotors(GeometrySink &sink, const BodyPose &pose, const RotorSet &rotors);

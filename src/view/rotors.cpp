#include "rotors.h"

#include "bodypose.h"
#include "geometrysink.h"

#include <cmath>

namespace {

// A blade vertex in blade units (bladeLength / 30): along the blade, across it, and below the
// disc. The wide corner hangs below the disc, which gives the blade its pitch.
struct BladeVertex {
    double along, across, drop;
    const Rgba *colour;  // null: keeps the colour sent before
};

// The lighter grey's alpha of 1.9 has no effect, blending being off.
const Rgba lighter{0.9f, 0.9f, 0.9f, 1.9f};
const Rgba darker{0.7f, 0.7f, 0.7f, 1.0f};

const BladeVertex bladeProfile[8] = {
    {0, -1, 0, &lighter},  {0, 1, 0, nullptr},  {4, -1, 0, nullptr},   {4, 1, 0, &darker},
    {11, -5, 2, &lighter}, {11, 2, 0, &darker}, {30, -1, 0, &lighter}, {29, 1, 0, &darker},
};

// A blade at angle 0 lies along e1; a growing angle turns it toward e2; n is the disc's normal.
struct Rotor {
    double angle;
    Vec3 centre, e1, e2, n;
};

void emitBlade(GeometrySink &sink, const BodyPose &pose, const Rotor &rotor, double unit,
               double side)
{
    const double c = std::cos(rotor.angle), s = std::sin(rotor.angle);
    sink.begin(Primitive::TriangleStrip);
    for (const BladeVertex &v : bladeProfile) {
        if (v.colour)
            sink.color(v.colour->r, v.colour->g, v.colour->b, v.colour->a);
        const double along = v.along * unit, across = v.across * unit, drop = v.drop * unit;
        const double a = side * (along * c - across * s);
        const double b = side * (along * s + across * c);
        const Vec3 &o = rotor.centre, &e1 = rotor.e1, &e2 = rotor.e2, &n = rotor.n;
        const Vec3 world = pose.toWorld({o.x + a * e1.x + b * e2.x - drop * n.x,
                                         o.y + a * e1.y + b * e2.y - drop * n.y,
                                         o.z + a * e1.z + b * e2.z - drop * n.z});
        sink.vertex(world.x, world.y, world.z);
    }
    sink.end();
}

}  // namespace

void emitRotors(GeometrySink &sink, const BodyPose &pose, const RotorSet &rotors)
{
    const double L = rotors.armLength, r = rotors.tiltMotorRadius, c = rotors.coaxialMotorRadius;
    const double sinTilt = std::sin(rotors.tiltAngle), cosTilt = std::cos(rotors.tiltAngle);
    const Vec3 tiltAxis{-cosTilt, 0, sinTilt};
    const Vec3 tiltE1{sinTilt, 0, cosTilt};
    const Vec3 up{0, 0, 1}, alongX{1, 0, 0}, alongY{0, 1, 0};

    // Each clockwise rotor is its neighbour mirrored (e1 and e2 swapped, or e2 reversed), so the
    // two rotors of a pair turn against each other.
    const Rotor table[6] = {
        {rotors.tiltMotor2Angle,
         {r * tiltAxis.x, L + r * tiltAxis.y, r * tiltAxis.z},
         tiltE1,
         alongY,
         tiltAxis},
        {rotors.tiltMotor1Angle,
         {r * tiltAxis.x, -L + r * tiltAxis.y, r * tiltAxis.z},
         tiltE1,
         {0, -1, 0},
         tiltAxis},
        {rotors.coaxialMotor12Angle, {L, 0, -c}, alongY, alongX, up},
        {rotors.coaxialMotor11Angle, {L, 0, c}, alongX, alongY, up},
        {rotors.coaxialMotor21Angle, {-L, 0, c}, alongY, alongX, up},
        {rotors.coaxialMotor22Angle, {-L, 0, -c}, alongX, alongY, up},
    };
    const double unit = rotors.bladeLength / 30;
    for (const Rotor &rotor : table) {
        emitBlade(sink, pose, rotor, unit, 1.0);
        emitBlade(sink, pose, rotor, unit, -1.0);
    }
}

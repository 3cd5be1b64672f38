#pragma once

#include "geometrytypes.h"
#include "simulationstate.h"

// Where the vehicle stands: a body-frame point lands in the world at attitude · point + position.
// The attitude is used as it is, not orthonormalised.
struct BodyPose {
    Matrix3 attitude;
    double positionX, positionY, positionZ;

    Vec3 toWorld(const Vec3 &p) const
    {
        const Matrix3 &m = attitude;
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + positionX,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + positionY,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + positionZ};
    }
};

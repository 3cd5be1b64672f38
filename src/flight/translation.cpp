#include "translation.h"

#include "flightmath.h"
#include "simulationstate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flight::detail {

namespace {

// One step of the quadratic drag toward zero; a velocity that crosses zero on the climbing side
// meets the other face's drag too. A velocity that is not a number passes unchanged.
double dragged(double velocity, double climbingFactor, double fallingFactor, double mass)
{
    double v = velocity;
    if (v <= 0) {
        v += v * v * climbingFactor / mass;
        if (v > 0)
            v -= v * v * fallingFactor / mass;
    } else if (v > 0) {
        v -= v * v * fallingFactor / mass;
    }
    return v;
}

double distanceFromMastTop(const SimulationState &state)
{
    const double dx = state.positionX - state.poleX;
    const double dy = state.positionY - state.poleY;
    const double dz = state.positionZ - state.poleHeight;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Moves one coordinate; the move is undone when it would stretch the tether.
void moveHeldByTether(SimulationState &state, double &position, double velocity)
{
    position -= velocity;
    if (distanceFromMastTop(state) > state.cableLength)
        position += velocity;
}

// The tether's pull was worked out from the last step's position. One that is not finite came
// from a position that was not, and would put the vehicle back there at every step for as long
// as the cable is on, however often it is set back in place; it is left out.
void addFinitePull(double &velocity, double pull)
{
    if (std::isfinite(pull))
        velocity += pull;
}

bool fitsFloat(double x)
{
    return std::fabs(x) <= std::numeric_limits<float>::max();
}

}  // namespace

void countEnergy(SimulationState &state)
{
    double total = 0;
    for (MotorState *motor : allMotors(state)) {
        motor->energyUsed += motor->energyPerTick / 3600;
        total += motor->energyUsed;
    }
    state.totalEnergyUsed = total;
}

void accelerateInWorld(SimulationState &state, bool cableConnected)
{
    const Matrix3 &inverse = state.inverseAttitude;
    const double ax = state.bodyAccelerationX;
    const double ay = state.bodyAccelerationY;
    const double az = state.bodyAccelerationZ;
    state.velocityX += ax * inverse[0][0] - ay * inverse[1][0] + az * inverse[2][0];
    state.velocityY += ax * inverse[0][1] - ay * inverse[1][1] + az * inverse[2][1];
    state.velocityZ += ax * inverse[0][2] - ay * inverse[1][2] + az * inverse[2][2];

    if (state.gravityEnabled)
        state.velocityZ += state.gravity;

    const double m = state.totalMass;
    if (state.airDragEnabled) {
        state.velocityX = dragged(state.velocityX, state.dragFactorSide, state.dragFactorSide, m);
        state.velocityY = dragged(state.velocityY, state.dragFactorSide, state.dragFactorSide, m);
        state.velocityZ = dragged(state.velocityZ, state.dragFactorTop, state.dragFactorBottom, m);
    }

    if (cableConnected) {
        const double rateSquared = stepsPerSecondSquared(state);
        addFinitePull(state.velocityZ, state.cableVerticalPull / m / rateSquared);
        addFinitePull(state.velocityX,
                      state.cableHorizontalTension * state.cableDirectionX / m / rateSquared);
        addFinitePull(state.velocityY,
                      state.cableHorizontalTension * state.cableDirectionY / m / rateSquared);
    }

    // A broken attitude or acceleration then leaves the vehicle where it is, and a speed reset
    // in the window holds, instead of the next step moving the position to non-numbers.
    restartIfNotANumber(state.velocityX);
    restartIfNotANumber(state.velocityY);
    restartIfNotANumber(state.velocityZ);
}

void moveWithinTether(SimulationState &state, bool cableConnected)
{
    if (!cableConnected) {
        state.positionX -= state.velocityX;
        state.positionY -= state.velocityY;
        state.positionZ -= state.velocityZ;
        return;
    }
    moveHeldByTether(state, state.positionX, state.velocityX);
    moveHeldByTether(state, state.positionY, state.velocityY);
    moveHeldByTether(state, state.positionZ, state.velocityZ);
}

void updateBodyVelocity(SimulationState &state)
{
    const Matrix3 &inverse = state.inverseAttitude;
    const double vx = state.velocityX;
    const double vy = state.velocityY;
    const double vz = state.velocityZ;
    state.bodyVelocityX = inverse[0][0] * vx - inverse[1][0] * vy - inverse[2][0] * vz;
    state.bodyVelocityY = inverse[0][1] * vx - inverse[1][1] * vy - inverse[2][1] * vz;
    state.bodyVelocityZ = inverse[0][2] * vx - inverse[1][2] * vy - inverse[2][2] * vz;
    state.distanceX += state.bodyVelocityX;
}

// No ground friction: only the side drag slows a vehicle that slides on the ground.
void keepAboveGround(SimulationState &state)
{
    const double floor =
        std::max({state.coaxialMotorRadius, state.tiltMotorRadius, state.bodyRadius / 5});
    if (state.positionZ <= floor) {
        state.velocityZ = 0;
        state.positionZ = floor;
    }
}

// While the vehicle is somewhere no float can hold, the camera stays where it last saw it, so
// that unbinding it then hands a finite place to the free camera.
void followWithCamera(SimulationState &state)
{
    if (!state.cameraFollow)
        return;
    const Matrix3 &a = state.attitude;
    const double x = state.positionX + 0.001 * a[0][0];
    const double y = state.positionY + 0.001 * a[1][0];
    const double z = state.positionZ + 0.001 * a[2][0];
    if (!(fitsFloat(x) && fitsFloat(y) && fitsFloat(z)))
        return;
    state.cameraTranslationX = state.cameraOffsetX - float(x);
    state.cameraTranslationY = state.cameraOffsetY - float(y);
    state.cameraTranslationZ = state.cameraOffsetZ - float(z);
}

void averagePower(SimulationState &state)
{
    double energy = 0;
    for (MotorState *motor : allMotors(state))
        energy += motor->energyPerTick;
    state.powerAccumulator += energy;
    state.powerTickCount += 1;
    if (state.powerTickCount >= state.physicsRate) {
        state.meanPower = state.powerAccumulator;
        state.powerAccumulator = 0;
        state.powerTickCount = 0;
    }
}

}  // namespace flight::detail

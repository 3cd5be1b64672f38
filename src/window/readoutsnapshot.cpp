/*
 * Builds a ReadoutSnapshot from the simulation record by copying the read-out fields and rescaling
 * per-step quantities to per-second values with the step rate. It only reads the record. time_HZ
 * calls it inside withState, so the copy is made while the record's lock is held.
 */
#include "readoutsnapshot.h"

#include "flightmath.h"
#include "simulationstate.h"

ReadoutSnapshot takeReadoutSnapshot(const SimulationState &s)
{
    // Velocities and rates are multiplied by n and accelerations by n2. For example, at 50 steps a
    // second a body velocity of 0.02 per step reads 1 per second. Angles, heading and meanPower
    // are copied unscaled.
    const double n = flight::stepsPerSecond(s);
    const double n2 = flight::stepsPerSecondSquared(s);

    ReadoutSnapshot r;
    // The X and Z translations are turned into double before the sign is flipped. The order
    // matches the six camera edits in time_HZ.
    r.camera = {s.cameraAngleX,       s.cameraAngleY,
                s.cameraAngleZ,       -double(s.cameraTranslationX),
                s.cameraTranslationY, -double(s.cameraTranslationZ)};
    r.livePositionDisplay = s.livePositionDisplay;
    r.pose = poseOf(s);
    // The element order must stay in step with the motion box list in time_HZ, because the boxes
    // are matched by index. Only the Z acceleration has its sign flipped.
    r.motion = {n * s.bodyVelocityX,
                n * s.bodyVelocityY,
                n * s.bodyVelocityZ,
                n2 * s.bodyAccelerationX,
                n2 * s.bodyAccelerationY,
                -s.bodyAccelerationZ * n2,
                n * s.angularRateX,
                n * s.angularRateY,
                n * s.angularRateZ,
                n2 * s.angularAccelerationX,
                n2 * s.angularAccelerationY,
                n2 * s.angularAccelerationZ,
                n2 * s.gravity,
                s.pitchAngle,
                s.rollAngle,
                s.uprightAngle,
                s.heading,
                n * s.tiltDeflection,
                s.meanPower};
    r.energy = {s.tiltMotor1.energyUsed,
                s.tiltMotor2.energyUsed,
                s.coaxialMotor11.energyUsed,
                s.coaxialMotor12.energyUsed,
                s.coaxialMotor21.energyUsed,
                s.coaxialMotor22.energyUsed,
                s.totalEnergyUsed};
    // Both times are taken by dereferencing, so simulationTime and enduranceEstimate must refer to
    // valid QTime objects whenever a snapshot is taken.
    r.simulationTime = *s.simulationTime;
    r.distanceX = s.distanceX;
    r.batteryMass = s.batteryMass;
    r.batteryGramsPerWh = s.batteryGramsPerWh;
    r.enduranceEstimate = *s.enduranceEstimate;
    r.cableConnected = s.cableConnected;
    r.cable = {s.cableHeightDifference,  s.cableHorizontalDistance, s.catenaryParameter,
               s.cableHorizontalTension, s.cableVertexDistance,     s.cableSag,
               s.cableEndTension,        s.cableVerticalPull};
    return r;
}

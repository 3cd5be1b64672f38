/*
 * Copies the drawing inputs out of the simulation record into a snapshot, then emits the vehicle,
 * and the tether while connected, from that snapshot alone.
 */
#include "scene.h"

#include "ellipsoid.h"
#include "simulationstate.h"

// Every brace is positional aggregate initialisation, so each list must follow its struct's field
// order; the rotor angles go tilt 2, tilt 1, then coaxial 11, 12, 21, 22.
SceneSnapshot takeSceneSnapshot(const SimulationState &s)
{
    return {
        {s.attitude, s.positionX, s.positionY, s.positionZ},
        s.sphereDetail,
        {s.bodyRadius, s.armLength, s.coaxialMotorRadius, s.tiltMotorRadius, s.armTubeRadius},
        {s.armLength, s.tiltMotorRadius, s.coaxialMotorRadius, s.tiltAngle, s.bladeLength,
         s.tiltMotor2.rotorAngle, s.tiltMotor1.rotorAngle, s.coaxialMotor11.rotorAngle,
         s.coaxialMotor12.rotorAngle, s.coaxialMotor21.rotorAngle, s.coaxialMotor22.rotorAngle},
        {s.armLength, s.tiltAngle, s.gravity, s.physicsRate},
        s.cableConnected,
        {s.cableHorizontalDistance, s.cableVertexDistance, s.catenaryParameter, s.cableSag,
         s.cableDirectionX, s.cableDirectionY, s.cableBeadsPerMetre, s.cableBeadRadius,
         s.cableBeadStretch, s.poleX, s.poleY, s.poleHeight, s.poleRadius},
    };
}

void emitScene(GeometrySink &sink, const SceneSnapshot &scene)
{
    // One angular step and one colour toggle for every ellipsoid of the frame, beads included.
    EllipsoidPass pass(scene.sphereDetail);
    emitAirframe(sink, pass, scene.pose, scene.airframe);
    emitRotors(sink, scene.pose, scene.rotors);
    emitMarkerLines(sink, scene.pose, scene.markers);
    if (scene.cableConnected) {
        // The vehicle's height sets where the beads end and is the ceiling that stops them rising
        // above it.
        emitCableBeads(sink, pass, scene.tether, scene.pose.positionZ);
        emitMast(sink, scene.tether);
    }
}

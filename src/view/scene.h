#pragma once

#include "airframe.h"
#include "bodypose.h"
#include "markers.h"
#include "rotors.h"
#include "tetherdrawing.h"

class GeometrySink;
struct SimulationState;

// What one frame draws of the vehicle, its tether and the mast, copied out of the record so
// that the drawing needs no lock.
struct SceneSnapshot {
    BodyPose pose;
    double sphereDetail;
    AirframeSize airframe;
    RotorSet rotors;
    MarkerSizes markers;
    bool cableConnected;
    TetherShape tether;
};

SceneSnapshot takeSceneSnapshot(const SimulationState &state);

// The airframe, the rotors, the marker lines and, while the cable is connected, the beads and
// the mast, in this order. The ground is not part of it.
void emitScene(GeometrySink &sink, const SceneSnapshot &scene);

#pragma once

#include "pose.h"

#include <QTime>

#include <array>

struct SimulationState;

// Everything the read-out refresh shows, converted to the units of its boxes, copied out of the
// record in one go so that the widgets are written with the record unlocked.
struct ReadoutSnapshot {
    // ∠X, ∠Y, ∠Z, then the applied translation with x and z negated.
    std::array<double, 6> camera;
    bool livePositionDisplay;
    PoseValues pose;
    // In the order of the motion block's read-outs: ϑX..Z, aX..Z, ωX..Z, εX..Z, g, ∠α, ∠β,
    // ∠γ, ∠k, ϑК, the mean power.
    std::array<double, 19> motion;
    // Atk1, Atk2, Aтс11, Aтс12, Aтс21, Aтс22, then the total.
    std::array<double, 7> energy;
    QTime simulationTime;
    double distanceX;
    double batteryMass;
    double batteryGramsPerWh;
    QTime enduranceEstimate;
    bool cableConnected;
    // h, l, a, Ha, δ, f, Тa, Va.
    std::array<double, 8> cable;
};

ReadoutSnapshot takeReadoutSnapshot(const SimulationState &state);

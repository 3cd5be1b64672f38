#pragma once

#include "construct3d.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <mutex>

inline Construct3D *MainWindow::view() const
{
    return ui->openGLWidget_2;
}

template <typename Access> auto MainWindow::withState(Access &&access)
{
    Construct3D *sceneView = view();
    std::lock_guard lock(sceneView->stateMutex);
    return access(sceneView->state);
}

// n and n² for converting between per-second values and the record's per-step units; the
// square is taken as an integer product.
inline double stepsPerSecond(const SimulationState &state)
{
    return double(state.physicsRate);
}

inline double stepsPerSecondSquared(const SimulationState &state)
{
    return double(state.physicsRate * state.physicsRate);
}

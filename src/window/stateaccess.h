/*
 * Runs a callable on the scene view's simulation record while holding that view's stateMutex, and
 * returns the callable's result.
 */
#pragma once

#include "construct3d.h"
#include "flightmath.h"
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

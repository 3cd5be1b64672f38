#pragma once

#include "simulationstate.h"

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <mutex>

// The 3D view. It holds the simulation's one state record; stateMutex guards it against the
// worker thread. Hold the lock only to copy values in or out, never across a widget call.
class Construct3D : public QOpenGLWidget, public QOpenGLFunctions {
    Q_OBJECT

public:
    explicit Construct3D(QWidget *parent = nullptr);

    unsigned int createPoverhnost(float axisLength);
    void setCameraPosition();

    SimulationState state;
    std::mutex stateMutex;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
};

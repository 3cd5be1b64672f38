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
    ~Construct3D() override;

    unsigned int createPoverhnost(float axisLength);
    // Applies the pending camera input; paintGL calls it once per frame with stateMutex held.
    void setCameraPosition();

    SimulationState state;
    std::mutex stateMutex;

protected:
    // Right drag turns the camera, the wheel raises and lowers it, W A S D (or the Russian
    // layout's letters on those keys) step it. All but the press pass the event on.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
};

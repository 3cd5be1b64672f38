#pragma once

#include "cameraview.h"
#include "groundtiles.h"
#include "projection.h"
#include "simulationstate.h"

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <mutex>
#include <optional>
#include <vector>

// The 3D view. It holds the simulation's one state record; stateMutex guards it against the
// worker thread. Hold the lock only to copy values in or out, never across a widget call.
//
// The record's groundDisplayList names the first of consecutive lists: the axes, then one list
// per ground tile in drawing order (groundTiles()).
class Construct3D : public QOpenGLWidget, public QOpenGLFunctions {
    Q_OBJECT

public:
    explicit Construct3D(QWidget *parent = nullptr);
    ~Construct3D() override;

    // Compiles the axes and the ground's tiles into consecutive lists; returns the first name.
    unsigned int createPoverhnost(float axisLength);
    // Applies the pending camera input; paintGL calls it once per frame with stateMutex held.
    void setCameraPosition();

    SimulationState state;
    std::mutex stateMutex;

    // Draws every cell of the ground from one list, as the ground was drawn before it was cut
    // into tiles, instead of the tiles that the frame's camera can see. Not offered to the user:
    // it is there to compare pictures and frame times.
    bool drawWholeGround = false;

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

private:
    void drawGround(unsigned int firstList, const CameraView &camera);

    std::vector<TileBounds> groundTileBounds;
    std::optional<Frustum> projection;
    unsigned int wholeGroundList = 0;
};

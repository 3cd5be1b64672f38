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
// The record's groundDisplayList draws the ground with its axes: it calls the lists that follow
// it, the axes' list and then one list per ground tile in drawing order (groundTiles()). A
// frame calls the axes' list and only the tiles that its camera can see.
class Construct3D : public QOpenGLWidget, public QOpenGLFunctions {
    Q_OBJECT

public:
    explicit Construct3D(QWidget *parent = nullptr);
    ~Construct3D() override;

    // Compiles the list of the ground and its axes, and under the names that follow it the lists
    // that it calls: the axes, then the ground's tiles. Returns the ground's list.
    unsigned int createPoverhnost(float axisLength);
    // Applies the pending camera input; paintGL calls it once per frame with stateMutex held.
    void setCameraPosition();

    SimulationState state;
    std::mutex stateMutex;

    // What a frame draws of the ground. Only the visible tiles are offered to the user; the
    // others are there to compare pictures and frame times.
    enum class GroundDrawing {
        VisibleTiles,       // the axes and the tiles that the frame's camera can see
        GroundDisplayList,  // the record's groundDisplayList: the axes and every tile
        WholeGround,        // every cell from one list, as before the ground was cut into tiles
    };
    GroundDrawing groundDrawing = GroundDrawing::VisibleTiles;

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
    void drawGround(unsigned int groundList, const CameraView &camera);

    std::vector<TileBounds> groundTileBounds;
    std::optional<Frustum> projection;
    unsigned int wholeGroundList = 0;
};

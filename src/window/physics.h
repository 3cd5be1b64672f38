#pragma once

#include <QObject>

#include <atomic>

class Construct3D;
class QWidget;
struct SimulationState;

// The worker: lives on its own thread and, once started, steps the state record held by
// sceneView at its rate until running is cleared.
class Physics : public QObject {
    Q_OBJECT

public:
    explicit Physics(QWidget *parent = nullptr);

    Construct3D *sceneView = nullptr;
    std::atomic<bool> running{false};

    // Single stages, each under the record's lock.
    void solveInertnost();
    void solveQuadroPosition();
    void ypravlenieDvizheniem();
    void postroenieKabelya();

signals:
    void time_HZ(int);

private slots:
    void Dinamika();

private:
    void runLocked(void (*stage)(SimulationState &));
};

#include "physics.h"

#include "construct3d.h"
#include "flightmodel.h"
#include "steppacing.h"

#include <QElapsedTimer>
#include <QWidget>

#include <chrono>
#include <thread>

Physics::Physics(QWidget *parent) : QObject(parent)
{
}

void Physics::runLocked(void (*stage)(SimulationState &))
{
    std::lock_guard lock(sceneView->stateMutex);
    stage(sceneView->state);
}

void Physics::solveInertnost()
{
    runLocked(flight::solveInertnost);
}

void Physics::solveQuadroPosition()
{
    runLocked(flight::solveQuadroPosition);
}

void Physics::ypravlenieDvizheniem()
{
    runLocked(flight::ypravlenieDvizheniem);
}

void Physics::postroenieKabelya()
{
    runLocked(flight::postroenieKabelya);
}

void Physics::Dinamika()
{
    while (running) {
        QElapsedTimer stepTimer;
        stepTimer.start();

        int physicsRate;
        {
            std::lock_guard lock(sceneView->stateMutex);
            flight::step(sceneView->state);
            physicsRate = sceneView->state.physicsRate;
        }
        QMetaObject::invokeMethod(sceneView, qOverload<>(&QWidget::update), Qt::QueuedConnection);

        const int wait = stepWaitMilliseconds(physicsRate, int(stepTimer.elapsed()));
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        emit time_HZ(int(stepTimer.elapsed()));
    }
}

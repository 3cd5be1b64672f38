#include "physics.h"

#include "construct3d.h"
#include "flightmodel.h"
#include "steppacing.h"

#include <QWidget>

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
    StepClock::time_point stepStart = StepClock::now();
    while (running) {
        int physicsRate;
        {
            std::lock_guard lock(sceneView->stateMutex);
            flight::step(sceneView->state);
            physicsRate = sceneView->state.physicsRate;
        }
        QMetaObject::invokeMethod(sceneView, qOverload<>(&QWidget::update), Qt::QueuedConnection);

        const StepDeadline next = nextStepDeadline(stepStart, physicsRate, StepClock::now());
        std::this_thread::sleep_until(next.deadline);
        stepStart = next.deadline;
        emit time_HZ(next.milliseconds);
    }
}

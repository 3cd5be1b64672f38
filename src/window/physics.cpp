#include "physics.h"

#include "construct3d.h"
#include "flightmodel.h"
#include "steppacing.h"

#include <QWidget>

#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// A thread starts with the vector registers of the thread that created it, and the GUI libraries
// leave the upper halves of the AVX registers in use on the GUI thread. Until those are cleared,
// every SSE instruction of the maths library pays for a transition: on this machine the worker's
// sinh runs some fifteen times slower. Nothing in the worker's own loop dirties them again, so one
// clearing as the loop starts is enough (realtime_pace shows both).
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperVectorHalves()
{
    _mm256_zeroupper();
}

void clearInheritedVectorState()
{
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        clearUpperVectorHalves();
}
#else
void clearInheritedVectorState()
{
}
#endif

}  // namespace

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
    clearInheritedVectorState();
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

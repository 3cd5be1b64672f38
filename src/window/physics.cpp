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

// Something in the GUI libraries leaves the upper halves of the AVX registers in use, and a
// thread started afterwards inherits that. Every SSE instruction of the maths library then pays
// a transition penalty: on some processors the tether's search runs ten times slower. Clearing
// the state before each step's stages costs nothing.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperVectorHalves()
{
    _mm256_zeroupper();
}

void leaveVectorStateClean()
{
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        clearUpperVectorHalves();
}
#else
void leaveVectorStateClean()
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
    StepClock::time_point stepStart = StepClock::now();
    while (running) {
        leaveVectorStateClean();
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

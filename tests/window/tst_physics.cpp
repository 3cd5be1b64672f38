#include "construct3d.h"
#include "physics.h"
#include "steppacing.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Visits the worker's thread through its event queue, that is once the step loop has returned,
// and passes through the record's lock there. Only atomics and the lock carry the news back, so
// ThreadSanitizer, blind to Qt's own synchronisation, sees the order too.
class IdleProbe : public QObject {
    Q_OBJECT

public:
    explicit IdleProbe(std::mutex &stateMutex) : stateMutex(stateMutex) {}

    std::atomic<int> visits{0};

public slots:
    void visit()
    {
        std::lock_guard lock(stateMutex);
        ++visits;
    }

private:
    std::mutex &stateMutex;
};

// A worker on its own thread, stepping a view's record, as the window sets it up.
struct Worker {
    Worker()
    {
        physics.moveToThread(&thread);
        probe.moveToThread(&thread);
        thread.start();
        physics.sceneView = &view;
        // Queued into this thread, as the window receives them.
        QObject::connect(&physics, &Physics::time_HZ, &receiver,
                         [this](int ms) { reports.push_back(ms); });
    }
    ~Worker()
    {
        physics.running = false;
        waitUntilIdle();
        thread.quit();
        thread.wait();
    }

    void start()
    {
        physics.running = true;
        QMetaObject::invokeMethod(&physics, "Dinamika", Qt::QueuedConnection);
    }

    // Returns once the step loop has returned and its reports have arrived here.
    void waitUntilIdle()
    {
        const int visited = probe.visits;
        QMetaObject::invokeMethod(&probe, "visit", Qt::QueuedConnection);
        while (probe.visits == visited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
            std::lock_guard lock(view.stateMutex);
        }
        QCoreApplication::processEvents();
    }

    int simulatedMilliseconds()
    {
        std::lock_guard lock(view.stateMutex);
        return view.state.simulationTime->msecsSinceStartOfDay();
    }

    Construct3D view;
    QThread thread;
    Physics physics;
    IdleProbe probe{view.stateMutex};
    QObject receiver;
    std::vector<int> reports;
};

}  // namespace

class TestPhysics : public QObject {
    Q_OBJECT

private slots:
    void waitFillsTheStepPeriod_data();
    void waitFillsTheStepPeriod();
    void reportsCarryTheStepPeriod();
    void slowStepIsFollowedByOneMillisecond();
    void stopLetsTheStepInProgressFinish();
    void loopDeliveredWhileStoppedReturnsAtOnce();
    void clockAdvancesOnePeriodPerStep_data();
    void clockAdvancesOnePeriodPerStep();
    void startStopWhileTheGuiUsesTheRecord();
};

void TestPhysics::waitFillsTheStepPeriod_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("wait");

    QTest::newRow("50/s, 3 ms of stages") << 50 << 3 << 17;
    QTest::newRow("50/s, nothing spent") << 50 << 0 << 20;
    QTest::newRow("50/s, exactly one period") << 50 << 20 << 1;
    QTest::newRow("50/s, 25 ms of stages") << 50 << 25 << 1;
    QTest::newRow("1/s") << 1 << 0 << 1000;
    QTest::newRow("40/s") << 40 << 5 << 20;
}

void TestPhysics::waitFillsTheStepPeriod()
{
    QFETCH(int, rate);
    QFETCH(int, elapsed);
    QFETCH(int, wait);
    QCOMPARE(stepWaitMilliseconds(rate, elapsed), wait);
}

void TestPhysics::reportsCarryTheStepPeriod()
{
    Worker worker;
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(int(worker.reports.size()) >= 5, 5000);
    worker.physics.running = false;
    worker.waitUntilIdle();

    for (int duration : worker.reports) {
        // The wait is never shorter than asked; the upper bound only catches a wrong period.
        QVERIFY2(duration >= 20 && duration < 40, qPrintable(QString::number(duration)));
    }
}

// Holding the record's lock for 40 ms stalls the first step's stages past its 20 ms period:
// the step then waits 1 ms, not another period.
void TestPhysics::slowStepIsFollowedByOneMillisecond()
{
    Worker worker;
    {
        std::lock_guard lock(worker.view.stateMutex);
        worker.start();
        QThread::msleep(40);
        worker.physics.running = false;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!worker.reports.empty(), 5000);
    const int duration = worker.reports.front();
    QVERIFY2(duration >= 35 && duration < 58, qPrintable(QString::number(duration)));
}

void TestPhysics::stopLetsTheStepInProgressFinish()
{
    Worker worker;
    {
        std::lock_guard lock(worker.view.stateMutex);
        worker.start();
        QThread::msleep(10);  // the worker is inside its first step, waiting for the record
        worker.physics.running = false;
    }
    worker.waitUntilIdle();
    QCOMPARE(int(worker.reports.size()), 1);
    QCOMPARE(worker.simulatedMilliseconds(), 20);
}

void TestPhysics::loopDeliveredWhileStoppedReturnsAtOnce()
{
    Worker worker;
    QMetaObject::invokeMethod(&worker.physics, "Dinamika", Qt::QueuedConnection);
    worker.waitUntilIdle();
    QCOMPARE(int(worker.reports.size()), 0);
    QCOMPARE(worker.simulatedMilliseconds(), 0);
}

void TestPhysics::clockAdvancesOnePeriodPerStep_data()
{
    QTest::addColumn<int>("rate");
    QTest::newRow("50/s") << 50;
    QTest::newRow("25/s") << 25;
}

void TestPhysics::clockAdvancesOnePeriodPerStep()
{
    QFETCH(int, rate);
    Worker worker;
    worker.view.state.physicsRate = rate;
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(int(worker.reports.size()) >= 3, 5000);
    worker.physics.running = false;
    worker.waitUntilIdle();
    QCOMPARE(worker.simulatedMilliseconds(), int(worker.reports.size()) * (1000 / rate));
}

// Run under ThreadSanitizer by scripts/tsan.sh: the GUI side touches the record only under the
// lock while the loop starts and stops.
void TestPhysics::startStopWhileTheGuiUsesTheRecord()
{
    Worker worker;
    for (int round = 0; round < 30; ++round) {
        worker.start();
        for (int i = 0; i < 5; ++i) {
            {
                std::lock_guard lock(worker.view.stateMutex);
                worker.view.state.extraAccelerationX = round * 0.001;
                worker.view.state.cameraOffsetZ -= 0.01f;
                QVERIFY(worker.view.state.positionZ >= 0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        worker.physics.running = false;
        if (round % 3 == 0)
            worker.waitUntilIdle();
    }
    worker.waitUntilIdle();
    QVERIFY(int(worker.reports.size()) >= 10);
    QCOMPARE(worker.simulatedMilliseconds(), int(worker.reports.size()) * 20);
}

QTEST_MAIN(TestPhysics)
#include "tst_physics.moc"

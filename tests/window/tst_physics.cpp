#include "construct3d.h"
#include "physics.h"
#include "steppacing.h"

#include <QElapsedTimer>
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
    void deadlines_data();
    void deadlines();
    void reportsNeverExceedTheTimeThatPassed();
    void stallIsReportedWholeAndNotCaughtUp();
    void stopLetsTheStepInProgressFinish();
    void loopDeliveredWhileStoppedReturnsAtOnce();
    void clockAdvancesOnePeriodPerStep_data();
    void clockAdvancesOnePeriodPerStep();
    void startStopWhileTheGuiUsesTheRecord();
};

// Each row is a run of steps: the rate each step reads, when its stages are done (microseconds
// after the step's start, a late wake-up included), and the deadlines (microseconds after the
// first start) and durations that follow.
void TestPhysics::deadlines_data()
{
    QTest::addColumn<QList<int>>("rates");
    QTest::addColumn<QList<int>>("stagesDone");
    QTest::addColumn<QList<int>>("deadlines");
    QTest::addColumn<QList<int>>("reported");

    QTest::newRow("on time") << QList{50} << QList{3000} << QList{20000} << QList{20};
    QTest::newRow("late wake-ups keep the grid") << QList{50, 50, 50} << QList{15400, 3000, 19900}
                                                 << QList{20000, 40000, 60000} << QList{20, 20, 20};
    QTest::newRow("stages reach the deadline")
        << QList{50} << QList{20000} << QList{21000} << QList{21};
    QTest::newRow("overrun") << QList{50} << QList{25000} << QList{26000} << QList{26};
    QTest::newRow("overruns are rounded")
        << QList{50, 50} << QList{20400, 20600} << QList{21400, 43000} << QList{21, 22};
    QTest::newRow("a stall is not caught up") << QList{50, 50, 50} << QList{3000, 45000, 3000}
                                              << QList{20000, 66000, 86000} << QList{20, 46, 20};
    QTest::newRow("rate changes") << QList{50, 10, 1, 40} << QList{1000, 1000, 1000, 1000}
                                  << QList{20000, 120000, 1120000, 1145000}
                                  << QList{20, 100, 1000, 25};
}

void TestPhysics::deadlines()
{
    QFETCH(QList<int>, rates);
    QFETCH(QList<int>, stagesDone);
    QFETCH(QList<int>, deadlines);
    QFETCH(QList<int>, reported);

    using std::chrono::microseconds;
    const StepClock::time_point origin;
    StepClock::time_point stepStart = origin;
    for (int i = 0; i < rates.size(); ++i) {
        const StepDeadline next =
            nextStepDeadline(stepStart, rates[i], stepStart + microseconds(stagesDone[i]));
        QCOMPARE(std::chrono::duration_cast<microseconds>(next.deadline - origin).count(),
                 qint64(deadlines[i]));
        QCOMPARE(next.milliseconds, reported[i]);
        stepStart = next.deadline;
    }
}

// The loop reports the time from deadline to deadline: never less than the period, and in sum
// never more than the time that passed (up to the rounding of an overrun to whole ms).
void TestPhysics::reportsNeverExceedTheTimeThatPassed()
{
    Worker worker;
    QElapsedTimer wall;
    wall.start();
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(int(worker.reports.size()) >= 5, 5000);
    worker.physics.running = false;
    worker.waitUntilIdle();
    const double passed = wall.nsecsElapsed() / 1e6;

    double reported = 0;
    for (int duration : worker.reports) {
        QVERIFY2(duration >= 20, qPrintable(QString::number(duration)));
        reported += duration - 0.5;
    }
    QVERIFY2(reported <= passed, qPrintable(QString("%1 > %2").arg(reported).arg(passed)));
}

// Holding the record's lock for 50 ms stalls a step that started at most one period before:
// its stages end past its deadline, it waits 1 ms and reports all of it. The next period counts
// from there, so the stalled step does not report just its period and leave the rest to a
// burst of quick steps.
void TestPhysics::stallIsReportedWholeAndNotCaughtUp()
{
    Worker worker;
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(!worker.reports.empty(), 5000);
    int stalledStep;
    {
        std::lock_guard lock(worker.view.stateMutex);
        stalledStep = worker.view.state.simulationTime->msecsSinceStartOfDay() / 20;
        QThread::msleep(50);
    }
    QTRY_VERIFY_WITH_TIMEOUT(int(worker.reports.size()) > stalledStep, 5000);
    worker.physics.running = false;
    worker.waitUntilIdle();

    const int duration = worker.reports[stalledStep];
    QVERIFY2(duration >= 50 - 20 + 1, qPrintable(QString::number(duration)));
}

// Cleared while the worker sleeps or waits for the lock, the flag lets that one step finish and
// report; no stage runs after it.
void TestPhysics::stopLetsTheStepInProgressFinish()
{
    Worker worker;
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(!worker.reports.empty(), 5000);
    int stepsAtStop;
    {
        std::lock_guard lock(worker.view.stateMutex);
        worker.physics.running = false;
        stepsAtStop = worker.view.state.simulationTime->msecsSinceStartOfDay() / 20;
    }
    worker.waitUntilIdle();
    const int steps = worker.simulatedMilliseconds() / 20;
    QVERIFY2(steps == stepsAtStop || steps == stepsAtStop + 1,
             qPrintable(QString("%1 steps, %2 at the stop").arg(steps).arg(stepsAtStop)));
    QCOMPARE(int(worker.reports.size()), steps);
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

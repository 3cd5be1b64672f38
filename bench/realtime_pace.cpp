// Runs the real worker on its thread for a while and prints how well the simulated clock kept up
// with the wall clock, and the achieved steps per second. It also times a fixed piece of maths
// library work on the worker's thread before its first step and after its last, beside the same
// work on a thread started before the GUI: the thread inherits the GUI thread's vector state,
// which the worker clears as its loop starts.
//
//   realtime_pace [--seconds S] [--rate N] [--tethered] [--search-step H]

#include "construct3d.h"
#include "physics.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Setup {
    int rate = 50;
    bool tethered = false;
    double searchStep = 0.00001;
};

void prepare(SimulationState &state, const Setup &setup)
{
    state.physicsRate = setup.rate;
    if (setup.tethered) {
        state.cableConnected = true;
        state.positionX = 2.0;
        state.positionY = 0.0;
        state.positionZ = 0.0;
        state.catenarySearchStep = setup.searchStep;
    }
}

// Filled on the worker's thread as each step reports.
struct Reports {
    std::mutex mutex;
    int count = 0;
    int atThePeriod = 0;
    int shortest = INT_MAX;
    int longest = 0;
    Clock::time_point last;
};

// SSE code of the maths library, whose speed shows the vector state of the thread it runs on.
double mathsLibraryMilliseconds()
{
    volatile double sum = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 200000; ++i)
        sum = sum + std::sinh(1e-6 * i);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    double cleanThread = 0;
    std::thread([&] { cleanThread = mathsLibraryMilliseconds(); }).join();
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption secondsOption("seconds", "Wall time to run.", "S", "10");
    const QCommandLineOption rateOption("rate", "Steps per second (divides 1000).", "N", "50");
    const QCommandLineOption tetheredOption("tethered", "Start connected beside the mast.");
    const QCommandLineOption searchStepOption("search-step", "Tether search step.", "H", "0.00001");
    parser.addOptions({secondsOption, rateOption, tetheredOption, searchStepOption});
    parser.process(app);

    Setup setup;
    setup.rate = parser.value(rateOption).toInt();
    setup.tethered = parser.isSet(tetheredOption);
    setup.searchStep = parser.value(searchStepOption).toDouble();
    const double seconds = parser.value(secondsOption).toDouble();
    if (setup.rate < 1 || 1000 % setup.rate != 0 || !(seconds > 0)) {
        std::fprintf(stderr, "the rate must divide 1000 and the time be positive\n");
        return 2;
    }

    Construct3D view;  // holds the record; never shown
    prepare(view.state, setup);

    QThread thread;
    Physics physics;
    physics.moveToThread(&thread);
    thread.start();
    physics.sceneView = &view;

    double beforeFirstStep = 0, afterLastStep = 0;
    QMetaObject::invokeMethod(
        &physics, [&] { beforeFirstStep = mathsLibraryMilliseconds(); },
        Qt::BlockingQueuedConnection);

    const int period = 1000 / setup.rate;
    Reports reports;
    QObject::connect(
        &physics, &Physics::time_HZ, &physics,
        [&](int ms) {
            std::lock_guard lock(reports.mutex);
            reports.last = Clock::now();
            ++reports.count;
            reports.atThePeriod += ms == period;
            reports.shortest = std::min(reports.shortest, ms);
            reports.longest = std::max(reports.longest, ms);
        },
        Qt::DirectConnection);

    const Clock::time_point start = Clock::now();
    physics.running = true;
    QMetaObject::invokeMethod(&physics, "Dinamika", Qt::QueuedConnection);
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &app, [&] {
        physics.running = false;
        // Runs once the loop has returned, after its last report.
        QMetaObject::invokeMethod(
            &physics,
            [&] {
                afterLastStep = mathsLibraryMilliseconds();
                app.quit();
            },
            Qt::QueuedConnection);
    });
    app.exec();
    thread.quit();
    thread.wait();

    const double simulated = view.state.simulationTime->msecsSinceStartOfDay() / 1000.0;
    const double wall = std::chrono::duration<double>(reports.last - start).count();
    const QString setting = setup.tethered
                                ? QString("tethered at search step %1").arg(setup.searchStep)
                                : QString("free");
    std::printf("%d steps per second, %s\n", setup.rate, qPrintable(setting));
    std::printf("steps: %d in %.3f s of wall time, %.2f per second\n", reports.count, wall,
                reports.count / wall);
    std::printf("simulated / wall: %.4f (%.3f s / %.3f s)\n", simulated / wall, simulated, wall);
    std::printf("reported durations: %d to %d ms, %d of %d at the period\n", reports.shortest,
                reports.longest, reports.atThePeriod, reports.count);
    std::printf("maths library on the worker's thread: %.2f ms before its first step, %.2f ms "
                "after its last; %.2f ms on a thread started before the GUI\n",
                beforeFirstStep, afterLastStep, cleanThread);
    return 0;
}

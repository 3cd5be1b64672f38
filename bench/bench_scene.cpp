#include "connectedcable.h"
#include "construct3d.h"
#include "geometrysink.h"
#include "glgeometrysink.h"
#include "ground.h"
#include "groundtiles.h"
#include "scene.h"
#include "simulationstate.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts what a frame sends, at the cost of a call per primitive, colour and vertex, as the
// GL sink has.
class CountingSink final : public GeometrySink {
public:
    void begin(Primitive) override { ++batches; }
    void color(float r, float, float, float) override { sum += r; }
    void vertex(double x, double y, double z) override
    {
        ++vertices;
        sum += x + y + z;
    }
    void end() override {}

    long batches = 0, vertices = 0;
    double sum = 0;
};

// The vehicle at (30, 40, 20): 50 m from the mast, 5 m above its top.
void connectFiftyMetresOut(SimulationState &state)
{
    connectCableAt(state, 30, 40, 20);
}

// Where the window connects the cable: 2 m from the mast, a few metres from the eye.
void connectBesideTheMast(SimulationState &state)
{
    connectCableAt(state, 2, 0, 0);
}

void emitFrames(benchmark::State &bench, const SimulationState &state)
{
    const SceneSnapshot scene = takeSceneSnapshot(state);
    long vertices = 0;
    for (auto _ : bench) {
        CountingSink sink;
        emitScene(sink, scene);
        benchmark::DoNotOptimize(sink.sum);
        vertices = sink.vertices;
    }
    bench.counters["vertices/frame"] = double(vertices);
}

void defaultFrame(benchmark::State &bench)
{
    SimulationState state;
    emitFrames(bench, state);
}

void cableFiftyMetresOut(benchmark::State &bench)
{
    SimulationState state;
    connectFiftyMetresOut(state);
    emitFrames(bench, state);
}

// Real frames through the view, each finished before the next. The software renderer's own
// threads do most of the work, so these time the wall clock.
class BenchView final : public Construct3D {
public:
    void drawFrame()
    {
        makeCurrent();
        paintGL();
        QOpenGLContext::currentContext()->functions()->glFinish();
        doneCurrent();
    }

    // What start-up compiles, or the single list of the whole ground as it was compiled before
    // it was cut into tiles.
    void compileGround(bool whole)
    {
        makeCurrent();
        if (whole) {
            const GLuint list = glGenLists(1);
            glNewList(list, GL_COMPILE);
            GlGeometrySink sink;
            emitGround(sink, 1.0f);
            glEndList();
            glDeleteLists(list, 1);
        } else {
            static const GLsizei lists = GLsizei(2 + groundTiles().size());
            glDeleteLists(createPoverhnost(1.0f), lists);
        }
        QOpenGLContext::currentContext()->functions()->glFinish();
        doneCurrent();
    }
};

BenchView *view = nullptr;

using Setup = std::function<void(SimulationState &)>;

// Back to the defaults in what the set-ups change; the record keeps its list names.
void resetScene(SimulationState &s)
{
    const SimulationState defaults;
    s.positionX = defaults.positionX;
    s.positionY = defaults.positionY;
    s.positionZ = defaults.positionZ;
    s.cableConnected = defaults.cableConnected;
    s.cableBeadsPerMetre = defaults.cableBeadsPerMetre;
    s.cableBeadRadius = defaults.cableBeadRadius;
    s.cableBeadStretch = defaults.cableBeadStretch;
    s.sphereDetail = defaults.sphereDetail;
}

void glFrames(benchmark::State &bench, const Setup &setup, bool wholeGround)
{
    {
        std::lock_guard lock(view->stateMutex);
        resetScene(view->state);
        setup(view->state);
    }
    view->groundDrawing = wholeGround ? Construct3D::GroundDrawing::WholeGround
                                      : Construct3D::GroundDrawing::VisibleTiles;
    view->drawFrame();
    for (auto _ : bench)
        view->drawFrame();
    view->groundDrawing = Construct3D::GroundDrawing::VisibleTiles;
}

// After a frame at the default detail, the first frame at the finest (the time reported)
// and the two after it (the counter), timed in the same run.
void glFramesAfterDetailChange(benchmark::State &bench)
{
    const auto setDetail = [](double detail) {
        std::lock_guard lock(view->stateMutex);
        view->state.sphereDetail = detail;
    };
    const auto timedFrame = [] {
        const auto start = std::chrono::steady_clock::now();
        view->drawFrame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    {
        std::lock_guard lock(view->stateMutex);
        resetScene(view->state);
    }
    double later = 0;
    for (auto _ : bench) {
        setDetail(4);
        view->drawFrame();
        setDetail(16);
        bench.SetIterationTime(timedFrame());
        later += timedFrame() + timedFrame();
    }
    bench.counters["laterFrame_ms"] = 1000 * later / (2 * double(bench.iterations()));
}

void glCompile(benchmark::State &bench, bool whole)
{
    for (auto _ : bench)
        view->compileGround(whole);
}

// A setting on top of a set-up: the set-up runs last, so that the tether stage sees the
// setting.
Setup with(const Setup &setting, const Setup &setup)
{
    return [=](SimulationState &s) {
        setting(s);
        setup(s);
    };
}

void registerGlBenchmarks()
{
    const Setup defaults = [](SimulationState &) {};
    const auto finestDetail = [](SimulationState &s) { s.sphereDetail = 16; };
    const auto beadsPerMetre = [](double n) {
        return [n](SimulationState &s) { s.cableBeadsPerMetre = n; };
    };
    const auto beadRadius = [](double r) {
        return [r](SimulationState &s) { s.cableBeadRadius = r; };
    };
    const auto nearZeroStretch = [](SimulationState &s) { s.cableBeadStretch = 1e-6; };
    // At the finest detail and 48 beads a metre, 50 m out the cable would be 2402 beads: it
    // fills its budget of vertices and thins.
    const auto fillTheBudget = [=](SimulationState &s) {
        finestDetail(s);
        beadsPerMetre(48)(s);
    };
    struct Frame {
        const char *name;
        Setup setup;
        bool whole;
    };
    const Frame frames[] = {
        {"glFrame/default", defaults, false},
        {"glFrame/default/wholeGround", defaults, true},
        {"glFrame/cableFiftyMetresOut", connectFiftyMetresOut, false},
        {"glFrame/cableFiftyMetresOut/wholeGround", connectFiftyMetresOut, true},
        {"glFrame/cableBesideTheMast", connectBesideTheMast, false},
        {"glFrame/finestDetail", finestDetail, false},
        {"glFrame/finestDetail/cableFiftyMetresOut", with(finestDetail, connectFiftyMetresOut),
         false},
        {"glFrame/finestDetail/48PerMetre/fiftyMetresOut",
         with(fillTheBudget, connectFiftyMetresOut), false},
        // The control's top draws 48 a metre.
        {"glFrame/beadsPerMetreAtTheTop/besideTheMast",
         with(beadsPerMetre(1e6), connectBesideTheMast), false},
        {"glFrame/beadsPerMetreAtTheTop/fiftyMetresOut",
         with(beadsPerMetre(1e6), connectFiftyMetresOut), false},
        // Wide beads cover the picture many times over; a million metres leaves the eye inside
        // every one of them, with little to draw.
        {"glFrame/beadRadius5/fiftyMetresOut", with(beadRadius(5), connectFiftyMetresOut), false},
        {"glFrame/beadRadius20/fiftyMetresOut", with(beadRadius(20), connectFiftyMetresOut), false},
        {"glFrame/beadRadiusAtTheTop/fiftyMetresOut", with(beadRadius(1e6), connectFiftyMetresOut),
         false},
        {"glFrame/beadStretchNearZero/fiftyMetresOut", with(nearZeroStretch, connectFiftyMetresOut),
         false},
        {"glFrame/beadsPerMetreAtTheTop/beadRadius20/fiftyMetresOut",
         with(beadsPerMetre(48), with(beadRadius(20), connectFiftyMetresOut)), false},
        // The same on a cable that fills its budget.
        {"glFrame/finestDetail/48PerMetre/beadRadius20/fiftyMetresOut",
         with(fillTheBudget, with(beadRadius(20), connectFiftyMetresOut)), false},
        {"glFrame/finestDetail/48PerMetre/beadRadiusAtTheTop/fiftyMetresOut",
         with(fillTheBudget, with(beadRadius(1e6), connectFiftyMetresOut)), false},
        {"glFrame/finestDetail/48PerMetre/beadStretchNearZero/fiftyMetresOut",
         with(fillTheBudget, with(nearZeroStretch, connectFiftyMetresOut)), false},
    };
    for (const Frame &frame : frames)
        benchmark::RegisterBenchmark(frame.name, glFrames, frame.setup, frame.whole)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("glFrame/finestDetail/firstAfterChange", glFramesAfterDetailChange)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("glCompileGround/tiles", glCompile, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("glCompileGround/wholeGround", glCompile, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Shows the runs as the console does, and keeps each one's real time per frame for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                realTime[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> realTime;
};

// Each frame beside the one it is judged by: the default frame must stay at or below 0.6 of
// the whole ground's, and no setting should cost more than a cable that fills its budget.
void printRatios(const std::map<std::string, double> &realTime)
{
    const char *const defaultCable = "glFrame/cableFiftyMetresOut";
    const char *const fullCable = "glFrame/finestDetail/48PerMetre/fiftyMetresOut";
    const std::pair<const char *, const char *> ratios[] = {
        {"glFrame/default", "glFrame/default/wholeGround"},
        {defaultCable, "glFrame/cableFiftyMetresOut/wholeGround"},
        {"glFrame/finestDetail/cableFiftyMetresOut", defaultCable},
        {fullCable, defaultCable},
        {"glFrame/beadsPerMetreAtTheTop/fiftyMetresOut", fullCable},
        {"glFrame/beadRadius5/fiftyMetresOut", fullCable},
        {"glFrame/beadRadius20/fiftyMetresOut", fullCable},
        {"glFrame/beadRadiusAtTheTop/fiftyMetresOut", fullCable},
        {"glFrame/beadStretchNearZero/fiftyMetresOut", fullCable},
        {"glFrame/beadsPerMetreAtTheTop/beadRadius20/fiftyMetresOut", fullCable},
        {"glFrame/finestDetail/48PerMetre/beadRadius20/fiftyMetresOut", fullCable},
        {"glFrame/finestDetail/48PerMetre/beadRadiusAtTheTop/fiftyMetresOut", fullCable},
        {"glFrame/finestDetail/48PerMetre/beadStretchNearZero/fiftyMetresOut", fullCable},
    };
    bool header = false;
    for (const auto &[frame, base] : ratios) {
        const auto f = realTime.find(frame), b = realTime.find(base);
        if (f == realTime.end() || b == realTime.end())
            continue;
        if (!header)
            std::printf("\nReal time of a frame over that of another:\n");
        header = true;
        std::printf("%s\n    over %s: %.2f (%.1f ms / %.1f ms)\n", frame, base,
                    f->second / b->second, f->second, b->second);
    }
}

}  // namespace

BENCHMARK(defaultFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(cableFiftyMetresOut)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The GL frames need a display (xvfb-run gives one); without, only the geometry runs.
    const bool display =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    std::unique_ptr<QApplication> application;
    std::unique_ptr<BenchView> glView;
    if (display) {
        application = std::make_unique<QApplication>(argc, argv);
        glView = std::make_unique<BenchView>();
        // The window's opening size of the view.
        glView->resize(840, 853);
        glView->show();
        if (QTest::qWaitForWindowExposed(glView.get())) {
            view = glView.get();
            registerGlBenchmarks();
        }
    }
    if (!view)
        std::fprintf(stderr, "No display: GL frames left out.\n");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.realTime);
    benchmark::Shutdown();
    return 0;
}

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
#include <memory>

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

// After a frame at the default detail, the first frame at the top detail (the time reported)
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
        setDetail(1e9);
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

void registerGlBenchmarks()
{
    const Setup defaults = [](SimulationState &) {};
    const Setup beadsAtTheirTop = [](SimulationState &s) {
        s.cableBeadsPerMetre = 1e6;
        connectBesideTheMast(s);
    };
    const Setup beadsAtTheirTopFarOut = [](SimulationState &s) {
        s.cableBeadsPerMetre = 1e6;
        connectFiftyMetresOut(s);
    };
    const Setup widestBeads = [](SimulationState &s) {
        s.cableBeadRadius = 1e6;
        connectFiftyMetresOut(s);
    };
    const Setup longestBeads = [](SimulationState &s) {
        s.cableBeadStretch = 1e-6;
        connectFiftyMetresOut(s);
    };
    const Setup finestCable = [](SimulationState &s) {
        s.sphereDetail = 1e9;
        connectFiftyMetresOut(s);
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
        {"glFrame/beadsPerMetreAtTheTop/besideTheMast", beadsAtTheirTop, false},
        {"glFrame/beadsPerMetreAtTheTop/fiftyMetresOut", beadsAtTheirTopFarOut, false},
        {"glFrame/beadRadiusAtTheTop/fiftyMetresOut", widestBeads, false},
        {"glFrame/beadStretchNearZero/fiftyMetresOut", longestBeads, false},
        {"glFrame/detailAtTheTop/fiftyMetresOut", finestCable, false},
        {"glFrame/detailAtTheTop", [](SimulationState &s) { s.sphereDetail = 1e9; }, false},
    };
    for (const Frame &frame : frames)
        benchmark::RegisterBenchmark(frame.name, glFrames, frame.setup, frame.whole)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("glFrame/detailAtTheTop/firstAfterChange",
                                 glFramesAfterDetailChange)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("glCompileGround/tiles", glCompile, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("glCompileGround/wholeGround", glCompile, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

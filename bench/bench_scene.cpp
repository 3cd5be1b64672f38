#include "geometrysink.h"
#include "handcatenary.h"
#include "scene.h"
#include "simulationstate.h"

#include <benchmark/benchmark.h>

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

// The vehicle at (30, 40, 20): 50 m from the mast, 5 m above its top.
void cableFiftyMetresOut(benchmark::State &bench)
{
    SimulationState state;
    state.cableConnected = true;
    state.positionX = 30;
    state.positionY = 40;
    state.positionZ = 20;
    solveCatenaryByHand(state);
    emitFrames(bench, state);
}

}  // namespace

BENCHMARK(defaultFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(cableFiftyMetresOut)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

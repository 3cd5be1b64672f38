#include "flightmodel.h"
#include "simulationstate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void tetheredAtTheConnectionPoint(SimulationState &state)
{
    state.cableConnected = true;
    state.positionX = 2;
    state.positionY = 0;
    state.positionZ = 0;
}

// Every timed step starts from a freshly prepared record. They are built in batches outside
// the timing, so that neither building nor the pause is counted in a step.
template <void (*prepare)(SimulationState &), int batch> void BM_Step(benchmark::State &bench)
{
    std::vector<std::unique_ptr<SimulationState>> records(batch);
    int next = batch;
    for (auto _ : bench) {
        if (next == batch) {
            bench.PauseTiming();
            for (auto &record : records) {
                record = std::make_unique<SimulationState>();
                prepare(*record);
            }
            next = 0;
            bench.ResumeTiming();
        }
        flight::step(*records[next++]);
    }
    benchmark::ClobberMemory();
}

void atTheDefaults(SimulationState &)
{
}

}  // namespace

BENCHMARK(BM_Step<atTheDefaults, 64>)->Name("step at the defaults");
BENCHMARK(BM_Step<tetheredAtTheConnectionPoint, 8>)
    ->Name("step tethered at (2, 0, 0)")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

#include "flightmodel.h"
#include "simulationstate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void tetheredAt(SimulationState &state, double x, double cableLength, double searchStep)
{
    state.cableConnected = true;
    state.positionX = x;
    state.positionY = 0;
    state.positionZ = 0;
    state.cableLength = cableLength;
    state.catenarySearchStep = searchStep;
}

void atTheConnectionPoint(SimulationState &state)
{
    tetheredAt(state, 2, 70, 0.0001);
}

void atTheConnectionPointFinest(SimulationState &state)
{
    tetheredAt(state, 2, 70, 0.00001);
}

void thirtyMetresOut(SimulationState &state)
{
    tetheredAt(state, 30, 50, 0.0001);
}

void thirtyMetresOutFinest(SimulationState &state)
{
    tetheredAt(state, 30, 50, 0.00001);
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

// The tethered steps beside the free one: the search's cost should not grow as its step shrinks.
BENCHMARK(BM_Step<atTheDefaults, 64>)->Name("step at the defaults");
BENCHMARK(BM_Step<atTheConnectionPoint, 64>)->Name("tethered at (2, 0, 0), search step 0.0001");
BENCHMARK(BM_Step<atTheConnectionPointFinest, 64>)
    ->Name("tethered at (2, 0, 0), search step 0.00001");
BENCHMARK(BM_Step<thirtyMetresOut, 64>)->Name("30 m out on 50 m, search step 0.0001");
BENCHMARK(BM_Step<thirtyMetresOutFinest, 64>)->Name("30 m out on 50 m, search step 0.00001");

BENCHMARK_MAIN();

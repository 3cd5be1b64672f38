#pragma once

#include <array>
#include <cstdint>

struct SimulationState;

namespace flight {

// The points u(0) = step, u(k + 1) = u(k) + step, each sum rounded as double addition rounds
// it, reached without the additions. Inside one binade every point is a multiple of that
// binade's ulp, so every sum there rounds by the same increment; only the binade's first step
// may differ, where the step lies halfway between two multiples and the tie goes to the even
// sum. The grid is therefore held as runs of equal increments, at most two per binade, and the
// sums stop growing at the latest 54 binades above the step's own.
class AccumulatedGrid {
public:
    // The points from the first one to the first at or above reach, or to the point that adding
    // the step leaves unchanged (a stall). The step must be positive and finite.
    AccumulatedGrid(double step, double reach);

    std::uint64_t lastIndex() const { return last; }
    // The last point is not at or above reach but the one where the sums stop growing.
    bool stalls() const { return stalled; }
    // k must not exceed lastIndex().
    double point(std::uint64_t k) const;

private:
    struct Run {
        std::uint64_t firstIndex;
        double first;
        double increment;
    };
    void append(std::uint64_t firstIndex, double first, double increment);

    // 55 binades, two runs each, and the first point at or above reach.
    static constexpr int maxRuns = 2 * 55 + 1;
    std::array<Run, maxRuns> runs{};
    int runCount = 0;
    std::uint64_t last = 0;
    bool stalled = false;
};

// Half the catenary's span in units of its parameter: the first grid point u where
// ratio · u > sinh(u) fails, or the first not below limit; the same point, to the last bit, as
// the walk that tests every grid point in turn. A step that is not a positive number gives the
// grid's first point, the step itself.
double searchHalfSpan(double ratio, double step, double limit);

// The tether stage with another search in place of searchHalfSpan, to hold one against the other.
using HalfSpanSearch = double (*)(double ratio, double step, double limit);
void postroenieKabelyaWith(SimulationState &state, HalfSpanSearch search);

}  // namespace flight

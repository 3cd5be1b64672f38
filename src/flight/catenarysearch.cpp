#include "catenarysearch.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace flight {

namespace {

// The exponent of the ulp of the doubles in the binade [2^binade, 2^(binade + 1)).
int ulpExponent(int binade)
{
    return std::max(binade - 52, -1074);
}

}  // namespace

AccumulatedGrid::AccumulatedGrid(double step, double reach)
{
    std::uint64_t index = 0;
    double entry = step;  // the first point in its binade
    for (;;) {
        if (entry >= reach) {
            append(index, entry, 0);
            break;
        }
        const double second = entry + step;
        if (second == entry) {
            append(index, entry, 0);
            stalled = true;
            break;
        }
        append(index++, entry, 0);
        const int binade = std::ilogb(entry);
        if (second >= std::ldexp(1.0, binade + 1)) {
            entry = second;
            continue;
        }

        // Adding the step to a multiple of the ulp rounds it to the same number of ulps each
        // time. Only a step halfway between two multiples depends on the sum: the tie goes to
        // the even sum, so from the binade's second point on every sum is even and the tie
        // rounds the same way, half to even as nearbyint rounds.
        const int ulp = ulpExponent(binade);
        const double units = std::nearbyint(std::ldexp(step, -ulp));
        if (units == 0) {
            append(index, second, 0);
            stalled = true;
            break;
        }
        const double increment = std::ldexp(units, ulp);
        const std::uint64_t secondUnits = std::uint64_t(std::ldexp(second, -ulp));
        const std::uint64_t topUnits = std::uint64_t(1) << (binade + 1 - ulp);
        const std::uint64_t count = (topUnits - secondUnits - 1) / std::uint64_t(units) + 1;
        const double lastInBinade = second + double(count - 1) * increment;
        append(index, second, increment);
        if (lastInBinade >= reach) {
            const auto at = [&](std::uint64_t i) { return second + double(i) * increment; };
            const double guess = std::ceil((reach - second) / increment);
            std::uint64_t i = guess > 0 ? std::min(std::uint64_t(guess), count - 1) : 0;
            while (i > 0 && at(i - 1) >= reach)
                --i;
            while (at(i) < reach)
                ++i;
            last = index + i;
            return;
        }
        index += count;
        entry = lastInBinade + step;
    }
    last = index;
}

void AccumulatedGrid::append(std::uint64_t firstIndex, double first, double increment)
{
    assert(runCount < maxRuns);
    runs[runCount++] = {firstIndex, first, increment};
}

double AccumulatedGrid::point(std::uint64_t k) const
{
    const Run *run = std::upper_bound(runs.data(), runs.data() + runCount, k,
                                      [](std::uint64_t index, const Run &candidate) {
                                          return index < candidate.firstIndex;
                                      }) -
                     1;
    return run->first + double(k - run->firstIndex) * run->increment;
}

namespace {

// From about 710.48 on sinh overflows, and no product can exceed an infinite sine.
constexpr double sinhOverflows = 711;

// A point that passes the test with this much room proves every earlier point passes too,
// whatever rounding does to the product and to the sine, as long as libm's sinh is accurate
// to within 2^-42 (it is to a few ulps). Below the smallest normal step the products and
// sines lose relative accuracy, and nothing is proved.
constexpr double provingRoom = 0x1p-40;
constexpr double smallestProvingStep = 0x1p-1000;

// Rechecking the points before the found one costs a sine each; only absurdly fine steps
// can need more than a few.
constexpr std::uint64_t mostRechecked = std::uint64_t(1) << 20;

}  // namespace

double searchHalfSpan(double ratio, double step, double limit)
{
    const auto walksOn = [ratio, limit](double u) { return ratio * u > std::sinh(u) && u < limit; };
    // A step that is not a positive number never takes the walk toward the limit: the first
    // point stands, where the walk either stops too or would run for ever.
    if (!(step > 0) || !walksOn(step))
        return step;

    const AccumulatedGrid grid(step, std::fmin(limit, sinhOverflows));
    const std::uint64_t end = grid.lastIndex();
    // Where the sums stop growing the walk would stay for ever; the search ends there.
    if (grid.stalls() && walksOn(grid.point(end)))
        return grid.point(end);

    // sinh(u) / u grows along the grid, so the test passes up to the walk's stop and fails
    // from there on.
    std::uint64_t passing = 0;
    std::uint64_t failing = end;
    while (failing - passing > 1) {
        const std::uint64_t middle = passing + (failing - passing) / 2;
        (walksOn(grid.point(middle)) ? passing : failing) = middle;
    }

    // Rounding could break that order only where sinh(u) / u is within rounding of the ratio:
    // recheck back from the found point until one passes with room, and stop at the first
    // failing point among them, as the walk does. Every point there is below the limit.
    const bool roomProves = step >= smallestProvingStep;
    for (std::uint64_t k = failing - 1, rechecked = 0; k > 0 && rechecked < mostRechecked;
         --k, ++rechecked) {
        const double u = grid.point(k);
        const double product = ratio * u;
        const double sine = std::sinh(u);
        if (!(product > sine))
            failing = k;
        else if (roomProves && product > sine * (1 + provingRoom))
            break;
    }
    return grid.point(failing);
}

}  // namespace flight

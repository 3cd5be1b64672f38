/*
 * Tests flight::searchHalfSpan and its AccumulatedGrid against walkHalfSpan, the loop that keeps
 * adding the step while ratio·u exceeds sinh(u) and u stays below the limit. The grid must hold,
 * at index k, exactly the double the walk reaches after k additions to the first step. That
 * includes binades where adding the step rounds two different ways. The grid must also report a
 * stall once further additions leave the sum unchanged. Search results are compared with the walk
 * bit for bit over chosen edge cases, seeded random cases, and cases where the test passes again
 * after the walk's stop. Where the walk never ends, the search's own stopping point is checked
 * instead.
 */
#include "catenarysearch.h"
#include "exactcompare.h"
#include "halfspanwalk.h"

#include <QSet>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using flight::AccumulatedGrid;
using flight::searchHalfSpan;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// This is the walk's test for going on, without the limit.
bool walksOn(double ratio, double u)
{
    return ratio * u > std::sinh(u);
}

// The grid rises, so a bisection finds the first point at or above a value.
std::uint64_t firstAtOrAbove(const AccumulatedGrid &grid, double value)
{
    // After the early return, point(below) < value ≤ point(above) holds, provided the last point
    // reaches value. If it does not, lastIndex is returned, and with lastIndex 0 the loop never
    // runs.
    std::uint64_t below = 0;
    std::uint64_t above = grid.lastIndex();
    if (grid.point(0) >= value)
        return 0;
    while (above - below > 1) {
        // The midpoint is taken from the difference, so below + above cannot overflow.
        const std::uint64_t middle = below + (above - below) / 2;
        (grid.point(middle) < value ? below : above) = middle;
    }
    return above;
}

// Empty where every point is the sum of as many additions of the step.
QString differenceFromTheSums(const AccumulatedGrid &grid, double step)
{
    // u follows the walk exactly. It starts at the step itself, which is point 0, and gains one
    // addition per index.
    double u = step;
    for (std::uint64_t k = 0;; ++k) {
        // Comparing bit patterns also tells apart a −0 or a NaN, which == would not.
        if (bitsOf(grid.point(k)) != bitsOf(u))
            return QStringLiteral("step %1: point %2 is %3, the sums give %4")
                .arg(exactText(step))
                .arg(k)
                .arg(exactText(grid.point(k)), exactText(u));
        if (k == grid.lastIndex())
            return {};
        u += step;
    }
}

// Empty where point(k) + step gives point(k + 1): next to every power of two the grid crosses,
// over its first points and at random ones.
QString brokenRule(const AccumulatedGrid &grid, double step, std::mt19937_64 &random)
{
    // An index at or past the last one has no following point to check, so it passes.
    const auto check = [&](std::uint64_t k) {
        if (k >= grid.lastIndex() || bitsOf(grid.point(k) + step) == bitsOf(grid.point(k + 1)))
            return QString();
        return QStringLiteral("point %1 %2 plus the step is not point %3 %4")
            .arg(k)
            .arg(exactText(grid.point(k)))
            .arg(k + 1)
            .arg(exactText(grid.point(k + 1)));
    };
    QString broken;
    // Each power of two from the step's binade up to the last point's binade is examined, since
    // that is where the ulp grows and the rounding of an addition changes. For a step of 0.1 and a
    // reach of 711, those binades run from −4 to 9.
    const int top = std::ilogb(grid.point(grid.lastIndex()));
    for (int binade = std::ilogb(step); binade <= top && broken.isEmpty(); ++binade) {
        const std::uint64_t k = firstAtOrAbove(grid, std::ldexp(1.0, binade));
        // The five points around each crossing are checked, starting at 0 when the crossing point
        // is 0 or 1.
        for (std::uint64_t near = k < 2 ? 0 : k - 2; near <= k + 2 && broken.isEmpty(); ++near)
            broken = check(near);
    }
    // The opening points are checked one by one before the random sample below.
    for (std::uint64_t k = 0; k < 20000 && broken.isEmpty(); ++k)
        broken = check(k);
    for (int i = 0; i < 2000 && broken.isEmpty(); ++i)
        broken = check(random() % grid.lastIndex());
    return broken;
}

}  // namespace

class TestCatenarySearch : public QObject {
    Q_OBJECT

private slots:
    void gridIsTheAccumulatedSum_data();
    void gridIsTheAccumulatedSum();
    void gridMatchesSeededSums();
    void gridKeepsItsRuleOverLongRanges_data();
    void gridKeepsItsRuleOverLongRanges();
    void searchMatchesTheWalk_data();
    void searchMatchesTheWalk();
    void searchMatchesSeededWalks();
    void roundingThatPassesAgainAfterTheStop();
    void walksThatWouldNotEnd_data();
    void walksThatWouldNotEnd();
    void stepTooFineToWalk();
};

void TestCatenarySearch::gridIsTheAccumulatedSum_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("reach");
    QTest::addColumn<int>("tieBinade");

    QTest::newRow("0.1") << 0.1 << 711.0 << 0;
    QTest::newRow("1/3") << 1.0 / 3 << 711.0 << 0;
    // 3 · 0.00001 lies halfway between two multiples of the ulp of [2^-16, 2^-15).
    QTest::newRow("0.00001") << 0.00001 << 2.0 << 0;
    // Halfway in [16, 32): the binade's first sum is exact and odd, so its step rounds up and
    // every later one down.
    QTest::newRow("halfway in [16, 32)") << 0.17968750000000178 << 711.0 << 4;
    QTest::newRow("halfway in [32, 64)") << 0.023437500000003553 << 711.0 << 5;
    QTest::newRow("exact sums") << std::ldexp(3.0, -10) << 711.0 << 0;
    QTest::newRow("7") << 7.0 << 711.0 << 0;
    QTest::newRow("250, a binade or more a step") << 250.0 << 711.0 << 0;
    // A step of 1000 passes 711 with its first point, so the grid has just index 0, which the last
    // check of the test allows.
    QTest::newRow("the first point beyond reach") << 1000.0 << 711.0 << 0;
    QTest::newRow("reach below the first point") << 5.0 << 1.0 << 0;
    QTest::newRow("reach on a point") << 0.5 << 3.0 << 0;
    QTest::newRow("reach between points") << 0.3 << 2.0 << 0;
    // With an infinite reach, the last point can reach it only by overflowing to infinity. For a
    // step of 1e308 the second sum already does.
    QTest::newRow("up to the overflow") << 1e307 << infinity << 0;
    QTest::newRow("the second point overflows") << 1e308 << infinity << 0;
}

void TestCatenarySearch::gridIsTheAccumulatedSum()
{
    QFETCH(double, step);
    QFETCH(double, reach);
    QFETCH(int, tieBinade);

    const AccumulatedGrid grid(step, reach);
    QVERIFY(!grid.stalls());
    const QString difference = differenceFromTheSums(grid, step);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(grid.point(grid.lastIndex()) >= reach);
    // Together with the line above, this makes the last point the first one at or above the reach.
    QVERIFY(grid.lastIndex() == 0 || grid.point(grid.lastIndex() - 1) < reach);

    // The difference u + step − u records which way each addition rounded inside the tie binade.
    // Exactly two distinct differences show that both directions occur, as the row comments
    // describe.
    if (tieBinade != 0) {
        QSet<std::uint64_t> increments;
        for (double u = step; u < std::ldexp(1.0, tieBinade + 1); u += step) {
            if (std::ilogb(u) == tieBinade && std::ilogb(u + step) == tieBinade)
                increments << bitsOf(u + step - u);
        }
        QCOMPARE(increments.size(), 2);
    }
}

void TestCatenarySearch::gridMatchesSeededSums()
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 60; ++trial) {
        // Half of them with few bits and one far below, as steps that round halfway do.
        const double step =
            trial % 2 == 0 ? std::pow(10.0, -2 + 3.6 * unit(random))
                           : std::ldexp(double(2 * (random() % 32) + 1), -int(3 + random() % 7)) +
                                 std::ldexp(1.0, -int(40 + random() % 11));
        // A third of the trials use the full reach of 711. The rest reach from the step itself up
        // to 711 beyond it.
        const double reach = trial % 3 == 0 ? 711.0 : step + 711 * unit(random);
        const AccumulatedGrid grid(step, reach);
        const QString difference = differenceFromTheSums(grid, step);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(grid.point(grid.lastIndex()) >= reach);
        QVERIFY(grid.point(grid.lastIndex() - 1) < reach);
    }
}

void TestCatenarySearch::gridKeepsItsRuleOverLongRanges_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("stalls");

    QTest::newRow("0.00001") << 0.00001 << false;
    QTest::newRow("3e-7") << 3e-7 << false;
    // Fine enough that the sums stop growing below the reach: adding the step there rounds
    // back to the same sum, and the walk, if the test still passed, would stay for ever.
    QTest::newRow("1e-15") << 1e-15 << true;
    QTest::newRow("1e-20") << 1e-20 << true;
    QTest::newRow("1e-300") << 1e-300 << true;
    QTest::newRow("the smallest normal") << DBL_MIN << true;
    QTest::newRow("the smallest subnormal") << DBL_TRUE_MIN << true;
    QTest::newRow("three subnormal ulps") << 3 * DBL_TRUE_MIN << true;
}

void TestCatenarySearch::gridKeepsItsRuleOverLongRanges()
{
    QFETCH(double, step);
    QFETCH(bool, stalls);

    std::mt19937_64 random(7);
    const AccumulatedGrid grid(step, 711);
    // The first point is the step itself, before any addition.
    VERIFY_EXACT(grid.point(0), step);
    const QString broken = brokenRule(grid, step, random);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    QCOMPARE(grid.stalls(), stalls);
    const double last = grid.point(grid.lastIndex());
    if (stalls) {
        // In a stall, adding the step no longer changes the last point, while the point before it
        // still grew into it. The grid ends at the first sum that repeats.
        VERIFY_EXACT(last + step, last);
        VERIFY_EXACT(grid.point(grid.lastIndex() - 1) + step, last);
        QVERIFY(last < 711);
    } else {
        QVERIFY(last >= 711);
        QVERIFY(grid.point(grid.lastIndex() - 1) < 711);
    }
}

void TestCatenarySearch::searchMatchesTheWalk_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("limit");

    // These give ratios of √4675 / 2 ≈ 34.19 and √2275 / 30 ≈ 1.59.
    const double connectionPoint = std::sqrt(70.0 * 70 - 15.0 * 15) / 2;
    const double thirtyOutOnFifty = std::sqrt(50.0 * 50 - 15.0 * 15) / 30;
    // The walk stops at 6.0201099999412602 here, where 602,011 · 0.00001 is 6.02011.
    QTest::newRow("(2, 0, 0) at 0.00001") << connectionPoint << 0.00001 << 100.0;
    QTest::newRow("(2, 0, 0) at 0.0001") << connectionPoint << 0.0001 << 100.0;
    QTest::newRow("(2, 0, 0) at 0.1") << connectionPoint << 0.1 << 100.0;
    QTest::newRow("30 m out on 50 m at 0.00001") << thirtyOutOnFifty << 0.00001 << 100.0;
    QTest::newRow("level with the mast top") << 7.0 / 6 << 0.0001 << 100.0;

    // Because sinh(u) ≈ u + u³/6, the first point passes only if ratio − 1 exceeds step²/6. With a
    // step of 0.00001 that is about 1.7e−11, which 1e−9 exceeds and 1e−12 does not.
    QTest::newRow("nearly taut") << 1 + 1e-9 << 0.00001 << 100.0;
    QTest::newRow("nearly taut, the first point fails") << 1 + 1e-12 << 0.00001 << 100.0;
    QTest::newRow("just above 1") << std::nextafter(1.0, 2.0) << 0.00001 << 100.0;
    QTest::newRow("taut") << 1.0 << 0.0001 << 100.0;
    QTest::newRow("just below 1") << std::nextafter(1.0, 0.0) << 0.0001 << 100.0;
    QTest::newRow("stretched") << 0.5 << 0.0001 << 100.0;
    // A ratio of 0 or NaN fails at the first point, so the walk returns the step.
    QTest::newRow("zero") << 0.0 << 0.0001 << 100.0;
    QTest::newRow("not a number") << notANumber << 0.0001 << 100.0;

    // An infinite product passes until u reaches the limit. With no limit it passes until sinh
    // overflows, because ∞ > ∞ is false.
    QTest::newRow("infinite ratio, to the limit") << infinity << 0.01 << 100.0;
    QTest::newRow("infinite ratio, up to sinh's overflow") << infinity << 0.5 << infinity;
    QTest::newRow("the product overflows") << 1e308 << 0.01 << infinity;
    QTest::newRow("slack on the axis, to the limit") << 1e30 << 0.01 << 100.0;
    QTest::newRow("limit 3.7") << 1e6 << 0.1 << 3.7;
    QTest::newRow("limit on a grid point") << 1e30 << 0.5 << 3.0;
    QTest::newRow("limit below the first point") << connectionPoint << 0.5 << 0.25;
    // Both a NaN limit and a negative limit make u < limit false, so the walk stops at its first
    // point.
    QTest::newRow("limit not a number") << connectionPoint << 0.01 << notANumber;
    QTest::newRow("negative limit") << connectionPoint << 0.01 << -1.0;
    QTest::newRow("limit beyond sinh's overflow") << 1e300 << 1.0 << 1000.0;

    // With a step of 5 and ratio ≈ 34.19: 170.9 > sinh 5 ≈ 74.2 passes, while 341.9 < sinh 10 ≈
    // 11013 fails, so the walk stops at 10.
    QTest::newRow("step 5") << connectionPoint << 5.0 << 100.0;
    QTest::newRow("step 50") << 1e30 << 50.0 << 100.0;
    QTest::newRow("step 99.99999") << 1e30 << 99.99999 << 100.0;
    QTest::newRow("step 100") << 1e30 << 100.0 << 100.0;
    QTest::newRow("step 150") << 1e30 << 150.0 << 100.0;
    QTest::newRow("step 1000000") << connectionPoint << 1000000.0 << 100.0;

    // A step no box accepts, but where the walk stops at once.
    QTest::newRow("step 0") << connectionPoint << 0.0 << 100.0;
    QTest::newRow("step -0") << connectionPoint << -0.0 << 100.0;
    QTest::newRow("step not a number") << connectionPoint << notANumber << 100.0;
    QTest::newRow("infinite step") << connectionPoint << infinity << 100.0;
    QTest::newRow("negative step, failing at once") << connectionPoint << -0.01 << 100.0;
}

void TestCatenarySearch::searchMatchesTheWalk()
{
    QFETCH(double, ratio);
    QFETCH(double, step);
    QFETCH(double, limit);

    VERIFY_EXACT(searchHalfSpan(ratio, step, limit), walkHalfSpan(ratio, step, limit));
}

void TestCatenarySearch::searchMatchesSeededWalks()
{
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> unit(0, 1);
    const double steps[] = {0.002, 0.005, 0.01, 0.03, 0.1, 0.25, 1, 3};
    for (int trial = 0; trial < 1500; ++trial) {
        double ratio = 0;
        // The five families are: 1 to 1e6; 1 plus 1e−14 to 1e−1; 0 to 1.2; up to 1e300; and 1 plus
        // 0 to 199 multiples of DBL_EPSILON.
        switch (trial % 5) {
        case 0:
            ratio = std::pow(10.0, 6 * unit(random));
            break;
        case 1:
            ratio = 1 + std::pow(10.0, -14 + 13 * unit(random));
            break;
        case 2:
            ratio = 1.2 * unit(random);
            break;
        case 3:
            ratio = std::pow(10.0, 300 * unit(random));
            break;
        default:
            ratio = 1 + std::ldexp(double(random() % 200), -52);
            break;
        }
        // A third of the trials draw the step logarithmically from about 0.002 to 2. The rest take
        // one of the eight listed steps.
        const double step =
            trial % 3 == 0 ? std::pow(10.0, -2.7 + 3 * unit(random)) : steps[random() % 8];
        // The limit is 100, a random value up to about 300, infinity, or a value below 10.
        const double limits[] = {100, 0.05 + 300 * unit(random), infinity, 10 * unit(random)};
        const double limit = limits[random() % 4];
        const double walked = walkHalfSpan(ratio, step, limit);
        const double found = searchHalfSpan(ratio, step, limit);
        QVERIFY2(bitsOf(found) == bitsOf(walked),
                 qPrintable(QStringLiteral("ratio %1, step %2, limit %3: %4, the walk %5")
                                .arg(exactText(ratio), exactText(step), exactText(limit),
                                     exactText(found), exactText(walked))));
    }
}

void TestCatenarySearch::roundingThatPassesAgainAfterTheStop()
{
    // Near 1 and with a step this fine, the rounded product and sine swap places more than
    // once: the test passes again at the point after the walk's stop, so a bisection alone
    // can land on a later stop.
    const double ratio = 1 + 210 * DBL_EPSILON;
    const double step = 0x1.1fa8f36a6d05fp-34;
    const double walked = walkHalfSpan(ratio, step, 100);
    // This confirms the case is real: the point after the walk's stop passes the test again.
    QVERIFY(walksOn(ratio, walked + step));
    VERIFY_EXACT(searchHalfSpan(ratio, step, 100), walked);

    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    int passingAgain = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // Each trial uses a ratio between 1 and 4000 ulps of 1 above 1.
        const double nearOne = 1 + double(1 + random() % 4000) * DBL_EPSILON;
        // A few thousand points to the stop, which lies near √(6 (ratio − 1)).
        const double fine = std::sqrt(6 * (nearOne - 1)) / (200 + 5000 * unit(random));
        const double stop = walkHalfSpan(nearOne, fine, 100);
        passingAgain += walksOn(nearOne, stop + fine);
        QVERIFY2(bitsOf(searchHalfSpan(nearOne, fine, 100)) == bitsOf(stop),
                 qPrintable(
                     QStringLiteral("ratio %1, step %2").arg(exactText(nearOne), exactText(fine))));
    }
    // At least one random trial must show the test passing again, so that the seeded set really
    // exercises this case.
    QVERIFY(passingAgain > 0);
}

void TestCatenarySearch::walksThatWouldNotEnd_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");

    // Going down, a stretched cable passes the test for ever: the search gives the first point.
    QTest::newRow("negative step, stretched") << 0.5 << -0.01 << -0.01;
    QTest::newRow("negative step, passing at first") << 1.2 << -5.0 << -5.0;
    // The sums stop growing while the test still passes: the search ends where they stop.
    QTest::newRow("subnormal step") << 34.0 << DBL_TRUE_MIN << 0x1p-1021;
    QTest::newRow("1e-20") << 34.0 << 1e-20 << 0x1p-13;
}

void TestCatenarySearch::walksThatWouldNotEnd()
{
    QFETCH(double, ratio);
    QFETCH(double, step);
    QFETCH(double, expected);

    const double found = searchHalfSpan(ratio, step, 100);
    VERIFY_EXACT(found, expected);
    // For a positive step, the result must be a sum that adding the step no longer changes, yet
    // still passes the test, which is exactly where the walk would loop.
    if (step > 0) {
        VERIFY_EXACT(found + step, found);
        QVERIFY(walksOn(ratio, found));
    }
}

void TestCatenarySearch::stepTooFineToWalk()
{
    // 6e15 points to walk to the connection point's stop; there the points lie one ulp apart.
    const double ratio = std::sqrt(70.0 * 70 - 15.0 * 15) / 2;
    // Near the stop each addition of 1e−15 moves the sum by one ulp. The two checks then pin the
    // result to the first double that fails, with the double just below it still passing.
    const double found = searchHalfSpan(ratio, 1e-15, 100);
    QVERIFY(!walksOn(ratio, found));
    QVERIFY(walksOn(ratio, std::nextafter(found, 0.0)));
}

QTEST_APPLESS_MAIN(TestCatenarySearch)
#include "tst_catenarysearch.moc"

/*
 * Tests the tether model. postroenieKabelya fits a catenary between the mast top, at height
 * poleHeight 15 above the origin, and the vehicle position; it fills the cable members named in
 * cableMembers and resets each motor's energy counter. Data rows pin exact results at chosen
 * positions. Placements on the axis, or at or past the cable's length, must stay finite and fall
 * back to fixed values. step must run the calculation only while cableConnected is set, and a
 * seeded sweep requires the same results as postroenieKabelyaWith given walkHalfSpan.
 */
#include "catenarysearch.h"
#include "exactcompare.h"
#include "finitemembers.h"
#include "flightmath.h"
#include "flightmodel.h"
#include "halfspanwalk.h"
#include "simulationstate.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <map>
#include <random>

namespace {

using Member = double SimulationState::*;

// Maps the short names used in data rows and failure messages to SimulationState members, so one
// test body can read any of them through s.*member; at() throws std::out_of_range for a name not
// listed, and matchesTheWalkingSearch visits the members in the map's key order.
const std::map<QString, Member> cableMembers = {
    {"h", &SimulationState::cableHeightDifference},
    {"d", &SimulationState::cableHorizontalDistance},
    {"a", &SimulationState::catenaryParameter},
    {"w", &SimulationState::cableWeightPerMetre},
    {"H", &SimulationState::cableHorizontalTension},
    {"delta", &SimulationState::cableVertexDistance},
    {"f", &SimulationState::cableSag},
    {"Ta", &SimulationState::cableEndTension},
    {"Va", &SimulationState::cableVerticalPull},
    {"bearing", &SimulationState::cableBearing},
    {"directionX", &SimulationState::cableDirectionX},
    {"directionY", &SimulationState::cableDirectionY},
};

// Moves only the vehicle; velocity, attitude and cable results from an earlier call stay as they
// were.
void placeAt(SimulationState &s, double x, double y, double z)
{
    s.positionX = x;
    s.positionY = y;
    s.positionZ = z;
}

}  // namespace

class TestTether : public QObject {
    Q_OBJECT

private slots:
    // catenary runs once per row and checks one member of the cable solution at one vehicle
    // position.
    void catenary_data();
    void catenary();
    void zeroesTheMotorsEnergyCounters();
    void openCases_data();
    void openCases();
    void runsThroughTheStepOnlyWhileConnected();
    void matchesTheWalkingSearch_data();
    void matchesTheWalkingSearch();
};

void TestTether::catenary_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<double>("tolerance");

    // Each value exactly as the doubles give it, and as a rounded figure to check it by.
    const auto row = [](const char *name, double x, double y, double z, const char *member,
                        double value, double rounded, double tolerance) {
        QTest::newRow(name) << x << y << z << QString::fromLatin1(member) << value << rounded
                            << tolerance;
    };
    // The connection point. The search stops at u ≈ 6.0202, doubled 12.0404.
    row("(2,0,0) h", 2, 0, 0, "h", -15, -15, 0);
    row("(2,0,0) d", 2, 0, 0, "d", 2, 2, 0);
    // a = d / 12.0404 = 2 / 12.0404 ≈ 0.16611.
    row("(2,0,0) a", 2, 0, 0, "a", 0.16610743829110577, 0.16611, 0.000005);
    // w equals cableLinearDensity · 9.8164 = 0.0864 · 9.8164 = 0.84813696; then H = a · w ≈
    // 0.16611 · 0.84814 ≈ 0.14088.
    row("(2,0,0) w", 2, 0, 0, "w", 0.84813696000000005, 0.84813696, 1e-15);
    row("(2,0,0) H", 2, 0, 0, "H", 0.14088185774560605, 0.14088, 0.000005);
    row("(2,0,0) delta", 2, 0, 0, "delta", 0.96384521517076716, 0.96385, 0.000005);
    // f = a · (cosh(δ / a) − 1) = 0.16611 · (cosh(5.8025) − 1) ≈ 27.337.
    row("(2,0,0) f", 2, 0, 0, "f", 27.33654416695661, 27.337, 0.0005);
    // Ta = (a + f) · w ≈ 27.5027 · 0.84814 ≈ 23.326, and Va comes out as Ta − H ≈ 23.185.
    row("(2,0,0) Ta", 2, 0, 0, "Ta", 23.32601532441392, 23.326, 0.0005);
    row("(2,0,0) Va", 2, 0, 0, "Va", 23.185133466668315, 23.185, 0.0005);
    // bearing is atan(x / y): 2 / 0 is +∞ and atan(+∞) is π / 2; directionX and directionY are its
    // sine and cosine.
    row("(2,0,0) bearing", 2, 0, 0, "bearing", 1.5707963267948966, 1.5707963267948966, 0);
    // Not quite (1, 0): cos(π/2) is 6.1e-17 in doubles.
    row("(2,0,0) directionX", 2, 0, 0, "directionX", 1, 1, 0);
    row("(2,0,0) directionY", 2, 0, 0, "directionY", 6.123233995736766e-17, 0, 1e-16);

    // Level with the mast top: u ≈ 1.953, the lowest point at half the span.
    row("(60,0,15) a", 60, 0, 15, "a", 30.721966205840044, 30.722, 0.0005);
    row("(60,0,15) H", 60, 0, 15, "H", 26.05643502304391, 26.056, 0.0005);
    row("(60,0,15) delta", 60, 0, 15, "delta", 30, 30, 0);
    // f = 30.722 · (cosh(30 / 30.722) − 1) ≈ 15.849, and Va = 39.4986 − 26.0564 ≈ 13.442.
    row("(60,0,15) f", 60, 0, 15, "f", 15.849061981813223, 15.849, 0.0005);
    row("(60,0,15) Ta", 60, 0, 15, "Ta", 39.498610271150554, 39.499, 0.0005);
    row("(60,0,15) Va", 60, 0, 15, "Va", 13.442175248106643, 13.442, 0.0005);

    // d = √(30² + 40²) = 50 and h = 20 − 15 = 5; atan(30 / 40) ≈ 0.6435 gives sine 0.6 and cosine
    // 0.8.
    row("(30,40,20) d", 30, 40, 20, "d", 50, 50, 0);
    row("(30,40,20) h", 30, 40, 20, "h", 5, 5, 0);
    row("(30,40,20) bearing", 30, 40, 20, "bearing", 0.64350110879328437, 0.6435, 0.00005);
    row("(30,40,20) directionX", 30, 40, 20, "directionX", 0.6, 0.6, 0);
    row("(30,40,20) directionY", 30, 40, 20, "directionY", 0.8, 0.8, 0);
    row("(30,40,20) a", 30, 40, 20, "a", 17.097524278486166, 17.098, 0.0005);
    row("(30,40,20) H", 30, 40, 20, "H", 14.50104226508145, 14.501, 0.0005);

    // Behind the mast the pair is negated: it points from the mast toward the vehicle.
    // atan(0 / −50) is −0.
    row("(0,-50,5) bearing", 0, -50, 5, "bearing", -0.0, 0, 0);
    row("(0,-50,5) directionX", 0, -50, 5, "directionX", 0, 0, 0);
    row("(0,-50,5) directionY", 0, -50, 5, "directionY", -1, -1, 0);
}

void TestTether::catenary()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(QString, member);
    QFETCH(double, value);
    QFETCH(double, rounded);
    QFETCH(double, tolerance);

    // A fresh state per row, so nothing carries over from an earlier row's position.
    SimulationState s;
    placeAt(s, x, y, z);
    flight::postroenieKabelya(s);
    const double actual = s.*cableMembers.at(member);
    VERIFY_EXACT(actual, value);
    QVERIFY(std::fabs(actual - rounded) <= tolerance);
}

void TestTether::zeroesTheMotorsEnergyCounters()
{
    // Every counter is made non-zero and the total set to 15, so the call must visibly reset each
    // motor's counter while leaving totalEnergyUsed alone.
    SimulationState s;
    placeAt(s, 30, 40, 20);
    for (MotorState *motor : flight::allMotors(s))
        motor->energyUsed = 2.5;
    s.totalEnergyUsed = 15;
    flight::postroenieKabelya(s);
    for (const MotorState *motor : flight::allMotors(s))
        VERIFY_EXACT(motor->energyUsed, 0);
    VERIFY_EXACT(s.totalEnergyUsed, 15);
}

void TestTether::openCases_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("cableLength");
    QTest::addColumn<double>("parameter");
    QTest::addColumn<double>("vertexDistance");
    QTest::addColumn<double>("sag");
    // keepsDirection marks the rows with the vehicle on the mast's vertical axis, x = y = 0.
    QTest::addColumn<bool>("keepsDirection");

    // On the axis the curve narrows to two vertical legs: the sag takes its limit (L + h) / 2.
    QTest::newRow("on the axis below the mast top")
        << 0.0 << 0.0 << 5.0 << 70.0 << 0.0 << 0.0 << 30.0 << true;
    QTest::newRow("on the mast top") << 0.0 << 0.0 << 15.0 << 70.0 << 0.0 << 0.0 << 35.0 << true;
    // A cable's length or more above or below the mast top: the straight line to it, whose
    // lower end is the lowest point; a is the search's first grid point, as for any cable
    // stretched past its length.
    QTest::newRow("a cable's length above, on the axis")
        << 0.0 << 0.0 << 85.0 << 70.0 << 0.0 << 0.0 << 70.0 << true;
    // d = 5 and a = d / (2 · 0.0001) = 25000 at the default step; the vehicle is the upper end, so
    // δ = d = 5 and f = h = 85.
    QTest::newRow("beyond the length above")
        << 3.0 << 4.0 << 100.0 << 70.0 << 25000.0 << 5.0 << 85.0 << false;
    // The vehicle is the lower end and so the lowest point itself: δ and f are 0, and a = 2 /
    // 0.0002 = 10000.
    QTest::newRow("beyond the length below")
        << 2.0 << 0.0 << -60.0 << 70.0 << 10000.0 << 0.0 << 0.0 << false;
    // The chord √(2² + 15²) ≈ 15.13 exceeds this 10 m cable, so the cable is stretched here too.
    QTest::newRow("a short cable at the connection point")
        << 2.0 << 0.0 << 0.0 << 10.0 << 10000.0 << 0.0 << 0.0 << false;
    // r = 1 exactly: the first grid point too, instead of a = d / 0.
    QTest::newRow("taut, level") << 70.0 << 0.0 << 15.0 << 70.0 << 350000.0 << 35.0
                                 << 350000 * (std::cosh(35.0 / 350000) - 1) << false;
    // 42² + 56² = 70², so the span is taut at d = 70 with neither coordinate zero.
    QTest::newRow("taut, off the axes") << 42.0 << 56.0 << 15.0 << 70.0 << 350000.0 << 35.0
                                        << 350000 * (std::cosh(35.0 / 350000) - 1) << false;
}

void TestTether::openCases()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, cableLength);
    QFETCH(double, parameter);
    QFETCH(double, vertexDistance);
    QFETCH(double, sag);
    QFETCH(bool, keepsDirection);

    // The preset bearing and direction are what (30, 40, 20) produces, so rows on the axis can
    // show that they were left untouched.
    SimulationState s;
    s.cableLength = cableLength;
    s.cableBearing = 0.6435;
    s.cableDirectionX = 0.6;
    s.cableDirectionY = 0.8;
    placeAt(s, x, y, z);
    flight::postroenieKabelya(s);

    // Every member must stay finite; on failure the message lists those that are not.
    QVERIFY2(nonFiniteMembers(s).isEmpty(), qPrintable(nonFiniteMembers(s).join(", ")));
    VERIFY_EXACT(s.catenaryParameter, parameter);
    VERIFY_EXACT(s.cableVertexDistance, vertexDistance);
    VERIFY_EXACT(s.cableSag, sag);
    // H and Ta follow from a and f through w = 0.84813696 in every case, a = 0 included.
    VERIFY_EXACT(s.cableHorizontalTension, parameter * 0.84813696000000005);
    VERIFY_EXACT(s.cableEndTension, (parameter + sag) * 0.84813696000000005);
    QVERIFY(s.cableVerticalPull >= 0);
    // Straight above or below the mast the bearing is undefined: the last one stays.
    if (keepsDirection) {
        VERIFY_EXACT(s.cableBearing, 0.6435);
        VERIFY_EXACT(s.cableDirectionX, 0.6);
        VERIFY_EXACT(s.cableDirectionY, 0.8);
    }

    // Back within reach, the ordinary catenary again.
    placeAt(s, 60, 0, 15);
    s.cableLength = 70;
    flight::postroenieKabelya(s);
    VERIFY_EXACT(s.catenaryParameter, 30.721966205840044);
}

void TestTether::runsThroughTheStepOnlyWhileConnected()
{
    SimulationState s;
    // cableConnected is false by default, so this step must leave the cable members at their zero
    // defaults and must not reset the counter preset to 1.
    placeAt(s, 2, 0, 0);
    s.tiltMotor1.energyUsed = 1;

    flight::step(s);
    VERIFY_EXACT(s.catenaryParameter, 0);
    VERIFY_EXACT(s.cableDirectionX, 0);
    // At least 1, not exactly 1, because the step itself may add energy.
    QVERIFY(s.tiltMotor1.energyUsed >= 1);

    s.cableConnected = true;
    // Placed again because the step just taken may have moved the vehicle.
    placeAt(s, 2, 0, 0);
    flight::step(s);
    QVERIFY(s.catenaryParameter > 0);
    QVERIFY(s.cableDirectionX > 0.99);  // the step moved the vehicle a little first
    // Connected, the step runs the cable calculation, which resets every motor's counter.
    VERIFY_EXACT(s.tiltMotor1.energyUsed, 0);
    VERIFY_EXACT(s.coaxialMotor22.energyUsed, 0);
    // The first step after connecting had no pull yet; from now on it pulls down.
    QVERIFY(s.cableVerticalPull > 23);

    // Disconnected, every cable member keeps its last value and the counters run again.
    const double parameter = s.catenaryParameter;
    const double pull = s.cableVerticalPull;
    s.cableConnected = false;
    flight::step(s);
    flight::step(s);
    VERIFY_EXACT(s.catenaryParameter, parameter);
    VERIFY_EXACT(s.cableVerticalPull, pull);
    // The connected step left this counter at 0, so a positive value shows the counters ran again.
    QVERIFY(s.coaxialMotor22.energyUsed > 0);
}

void TestTether::matchesTheWalkingSearch_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("cableLength");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("limit");

    // Rows with an infinite limit get no cap from catenarySearchLimit.
    const double infinity = std::numeric_limits<double>::infinity();
    const auto row = [](const char *name, double x, double y, double z, double cableLength,
                        double step, double limit) {
        QTest::newRow(name) << x << y << z << cableLength << step << limit;
    };
    // The named rows cover fine and coarse steps, positions a hair off the axis or a hair inside a
    // cable's length above or below the mast top, taut and stretched spans, and limits and steps
    // on either side of each other.
    row("(2,0,0) at 0.00001", 2, 0, 0, 70, 0.00001, 100);
    row("(2,0,0) at 0.0001", 2, 0, 0, 70, 0.0001, 100);
    row("30 m out on 50 m at 0.00001", 30, 0, 0, 50, 0.00001, 100);
    row("1 mm from the axis", 0.001, 0, 0, 70, 0.0001, 100);
    row("1e-150 from the axis, to the limit", 0, 1e-150, 0, 70, 0.01, 100);
    row("1e-150 from the axis, limit 1000", 0, 1e-150, 0, 70, 1, 1000);
    row("1e-160 from the axis, no limit", 1e-160, 0, 0, 70, 0.5, infinity);
    row("a cable's length above but for 1e-6", 0.001, 0, 85 - 1e-6, 70, 0.0001, 100);
    row("a cable's length below but for 1e-9", 0.0001, 0, -55 + 1e-9, 70, 0.001, 100);
    row("a cable's length above", 3, 4, 85, 70, 0.0001, 100);
    row("beyond the length above", 3, 4, 100, 70, 0.0001, 100);
    row("on the axis", 0, 0, 5, 70, 0.0001, 100);
    row("nearly taut", 70 * (1 - 1e-10), 0, 15, 70, 0.00001, 100);
    row("nearly taut at 0.0001", 42 * (1 - 1e-7), 56, 15, 70, 0.0001, 100);
    row("exactly taut", 42, 56, 15, 70, 0.0001, 100);
    row("stretched, level", 71, 0, 15, 70, 0.0001, 100);
    row("stretched at the connection point", 2, 0, 0, 15.1, 0.0001, 100);
    row("limit 3.7", 2, 0, 0, 70, 0.01, 3.7);
    // The limit 0.005 lies below the first grid point at step 0.01.
    row("limit below the first point", 2, 0, 0, 70, 0.01, 0.005);
    row("step 2", 2, 0, 0, 70, 2, 100);
    // Here the step is larger than the limit of 100.
    row("step 150", 0.01, 0, 0, 70, 150, 100);
    row("step 1000000", 2, 0, 0, 70, 1000000, 100);

    // Anywhere, at coarse steps so that the walk stays short.
    std::mt19937_64 random(1107);
    std::uniform_real_distribution<double> unit(0, 1);
    const double steps[] = {0.002, 0.005, 0.01, 0.05, 0.1, 0.5, 2};
    for (int trial = 0; trial < 300; ++trial) {
        const auto coordinate = [&] {
            // Every fourth trial uses tiny positive coordinates from 10^−9 to 10^−1 near the axis;
            // the others lie within ±90 m.
            return trial % 4 == 0 ? std::pow(10.0, -9 + 8 * unit(random)) : 180 * unit(random) - 90;
        };
        const double x = coordinate();
        const double y = coordinate();
        double z = 190 * unit(random) - 80;
        double length = 0;
        if (trial % 5 == 0) {
            // Close to a cable's length above or below the mast top.
            length = std::pow(10.0, 2.1 * unit(random));
            z = 15 +
                (unit(random) < 0.5 ? 1 : -1) * length * (1 - std::pow(10.0, -12 * unit(random)));
        } else {
            // Slack, nearly taut or stretched beyond the cable's length.
            const double chord = std::sqrt(x * x + y * y + (z - 15) * (z - 15));
            // Every seventh such trial is 1 + 10^−12 to 10^−3 times the chord, just slack; the
            // rest are 10^−0.2 ≈ 0.63 to 10 times, so some are shorter than the chord.
            length = chord * (trial % 7 == 0 ? 1 + std::pow(10.0, -3 - 9 * unit(random))
                                             : std::pow(10.0, -0.2 + 1.2 * unit(random)));
        }
        // Every third trial draws the step on a log scale from about 0.002 to 10; the others pick
        // one from the table.
        const double step =
            trial % 3 == 0 ? std::pow(10.0, -2.7 + 3.7 * unit(random)) : steps[random() % 7];
        // All three limits are computed, so each trial uses up the draw for the middle one
        // whichever limit is picked.
        const double limits[] = {100, 0.1 + 300 * unit(random), infinity};
        QTest::addRow("seeded %d", trial) << x << y << z << length << step << limits[random() % 3];
    }
}

void TestTether::matchesTheWalkingSearch()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, cableLength);
    QFETCH(double, step);
    QFETCH(double, limit);

    // Two identical states, one solved by postroenieKabelya and one by postroenieKabelyaWith with
    // walkHalfSpan; the counters start at 1 so the last check shows whether both paths reset them
    // alike.
    SimulationState searched;
    SimulationState walked;
    for (SimulationState *s : {&searched, &walked}) {
        placeAt(*s, x, y, z);
        s->cableLength = cableLength;
        s->catenarySearchStep = step;
        s->catenarySearchLimit = limit;
        for (MotorState *motor : flight::allMotors(*s))
            motor->energyUsed = 1;
    }
    flight::postroenieKabelya(searched);
    flight::postroenieKabelyaWith(walked, walkHalfSpan);

    for (const auto &[name, member] : cableMembers) {
        // Each cable member must agree between the two solutions; the message prints both values
        // through exactText.
        QVERIFY2(
            bitsOf(searched.*member) == bitsOf(walked.*member),
            qPrintable(QStringLiteral("%1 is %2, the walk gives %3")
                           .arg(name, exactText(searched.*member), exactText(walked.*member))));
    }
    const auto walkedMotors = flight::allMotors(walked);
    // allMotors lists the six motors in the same order for both states, so index i names the same
    // motor in each.
    for (int i = 0; i < 6; ++i)
        VERIFY_EXACT(flight::allMotors(searched)[i]->energyUsed, walkedMotors[i]->energyUsed);
}

// Runs without a QApplication; the .moc include is needed because TestTether is declared in this
// .cpp.
QTEST_APPLESS_MAIN(TestTether)
#include "tst_tether.moc"

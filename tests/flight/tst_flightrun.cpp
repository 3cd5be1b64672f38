/*
 * Runs the whole flight step thousands of times from each scenario and checks that every member of
 * the record stays finite at every step and that the vehicle ends upright near its set height.
 * begin puts a fresh record into the scenario's condition. For the rows that have steps after it,
 * end sets the parameter back just before step stepsBefore + 1, the way a user would restore it
 * from the window. While the user's own non-finite ESC slew is still in place, escSlewRate itself
 * is not counted as broken.
 */
#include "finitemembers.h"
#include "flightmodel.h"
#include "simulationstate.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Each value picks a setup in begin. Only the parameter scenarios also have a reset in end.
enum class Scenario {
    Hover,
    Cruise,
    Tethered,
    ZeroLever,
    ZeroInertias,
    SingularAttitude,
    NegativeSlew,
    MinusInfiniteSlew,
    NaNSlew,
    BelowTheArmsReach,
    TetheredOnTheAxis,
    TetheredShortCable,
    TetheredTaut,
};

// Connects the tether and places the vehicle at the given point, for the tethered scenarios.
void connectAt(SimulationState &s, double x, double y, double z)
{
    s.cableConnected = true;
    s.positionX = x;
    s.positionY = y;
    s.positionZ = z;
}

// Puts the record into the scenario's condition.
void begin(SimulationState &s, Scenario scenario)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    switch (scenario) {
    case Scenario::Hover:
        break;
    case Scenario::Cruise:
        s.targetSpeed = 0.1;
        s.targetHeading = 90;
        s.targetAltitude = 10;
        break;
    case Scenario::Tethered:
        connectAt(s, 2, 0, 0);
        break;
    case Scenario::ZeroLever:
        s.reactionTorqueLever = 0;
        break;
    case Scenario::ZeroInertias:
        s.armLength = 0;
        s.bodyRadius = 0;
        break;
    case Scenario::SingularAttitude:
        // The first two rows are equal, so this attitude has no inverse.
        s.attitude = {{{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
        break;
    case Scenario::NegativeSlew:
        s.escSlewRate = -8.4;
        break;
    case Scenario::MinusInfiniteSlew:
        s.escSlewRate = -infinity;
        break;
    case Scenario::NaNSlew:
        s.escSlewRate = nan;
        break;
    case Scenario::BelowTheArmsReach:
        s.positionZ = -5;
        s.rollAngle = 10;  // as if the previous step had left the body rolled
        s.pitchAngle = -10;
        break;
    case Scenario::TetheredOnTheAxis:
        connectAt(s, 0, 0, 5);
        break;
    case Scenario::TetheredShortCable:
        connectAt(s, 2, 0, 0);
        s.cableLength = 10;
        break;
    case Scenario::TetheredTaut:
        connectAt(s, 70, 0, 15);
        break;
    }
}

// Sets the parameter back, as the user would from the window.
void end(SimulationState &s, Scenario scenario)
{
    // A freshly built record supplies the values each reset goes back to, so a restored parameter
    // equals a fresh start.
    const SimulationState defaults;
    switch (scenario) {
    case Scenario::ZeroLever:
        s.reactionTorqueLever = defaults.reactionTorqueLever;
        break;
    case Scenario::ZeroInertias:
        s.armLength = defaults.armLength;
        s.bodyRadius = defaults.bodyRadius;
        break;
    case Scenario::SingularAttitude:
        s.attitude = defaults.attitude;
        // The angular rates are cleared along with the attitude, as in a fresh record.
        s.angularRateX = s.angularRateY = s.angularRateZ = 0;
        break;
    case Scenario::NegativeSlew:
    case Scenario::MinusInfiniteSlew:
    case Scenario::NaNSlew:
        s.escSlewRate = defaults.escSlewRate;
        break;
    case Scenario::TetheredShortCable:
        s.cableLength = defaults.cableLength;
        break;
    // The remaining scenarios have nothing to undo and keep their condition for the whole run,
    // which suits their stepsAfter of 0.
    default:
        break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Scenario)

class TestFlightRun : public QObject {
    Q_OBJECT

private slots:
    void staysFinite_data();
    void staysFinite();
};

void TestFlightRun::staysFinite_data()
{
    QTest::addColumn<Scenario>("scenario");
    // A stepsAfter of 0 means end never runs.
    QTest::addColumn<int>("stepsBefore");  // steps in the scenario's condition
    QTest::addColumn<int>("stepsAfter");   // steps once it is set back

    QTest::newRow("stabilised from the defaults") << Scenario::Hover << 6000 << 0;
    QTest::newRow("stabilised cruise") << Scenario::Cruise << 6000 << 0;
    QTest::newRow("tether connected at (2, 0, 0)") << Scenario::Tethered << 4000 << 0;
    QTest::newRow("zero reaction torque lever") << Scenario::ZeroLever << 1000 << 2000;
    QTest::newRow("zero inertias") << Scenario::ZeroInertias << 1000 << 2000;
    QTest::newRow("singular attitude") << Scenario::SingularAttitude << 1000 << 2000;
    QTest::newRow("negative ESC slew") << Scenario::NegativeSlew << 1000 << 2000;
    QTest::newRow("ESC slew of minus infinity") << Scenario::MinusInfiniteSlew << 1000 << 2000;
    QTest::newRow("ESC slew not a number") << Scenario::NaNSlew << 1000 << 2000;
    QTest::newRow("centre below the arms' reach") << Scenario::BelowTheArmsReach << 2000 << 0;
    QTest::newRow("tethered on the mast's axis") << Scenario::TetheredOnTheAxis << 1000 << 0;
    QTest::newRow("tether shorter than the mast") << Scenario::TetheredShortCable << 1000 << 2000;
    QTest::newRow("tether taut") << Scenario::TetheredTaut << 1000 << 0;
}

void TestFlightRun::staysFinite()
{
    QFETCH(Scenario, scenario);
    QFETCH(int, stepsBefore);
    QFETCH(int, stepsAfter);

    SimulationState s;
    begin(s, scenario);
    // For the zero lever row, 1000 and 2000 give 3000 steps, and end runs just before step 1001.
    for (int step = 1; step <= stepsBefore + stepsAfter; ++step) {
        if (step == stepsBefore + 1)
            end(s, scenario);
        flight::step(s);
        // The exemption below removes only escSlewRate, so any other non-finite member still fails
        // the step.
        QStringList broken = nonFiniteMembers(s);
        // The user's own input is not the model's fault.
        if (step <= stepsBefore &&
            (scenario == Scenario::MinusInfiniteSlew || scenario == Scenario::NaNSlew))
            broken.removeAll(QStringLiteral("escSlewRate"));
        // The run stops at the first step with a broken member and names the step and every member
        // found.
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(broken.join(", "))));
    }
    // It still flies: upright, near its set height.
    QVERIFY2(s.uprightAngle > 80, qPrintable(QString::number(s.uprightAngle)));
    // Cruise raises targetAltitude to 10, so this row must climb there; the others are checked
    // against the record's default target.
    QVERIFY2(std::fabs(s.positionZ - s.targetAltitude) < 0.5,
             qPrintable(QString::number(s.positionZ)));
}

// No application object is created; the test steps the model directly.
QTEST_APPLESS_MAIN(TestFlightRun)
#include "tst_flightrun.moc"

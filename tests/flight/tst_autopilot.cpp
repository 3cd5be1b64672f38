#include "exactcompare.h"
#include "flightmath.h"
#include "flightmodel.h"
#include "simulationstate.h"

#include <QtTest>

#include <cmath>

// A fresh record is at rest on its set points: every demand equals its measured value, so a
// test moves only the controller it means.
class TestAutopilot : public QObject {
    Q_OBJECT

private slots:
    void stabilisationOffChangesNothing();
    void mixer_data();
    void mixer();
    void pitchDifferentialStopsAtTheWideBound();
    void differentialInsideTheThreshold_data();
    void differentialInsideTheThreshold();
    void heading_data();
    void heading();
    void collectiveStopsAfter34Increments();
    void stepperClimbsOneStepAtATime();
    void largeRollSendsTheTiltBackToVertical();
};

void TestAutopilot::stabilisationOffChangesNothing()
{
    SimulationState s;
    s.stabilizationEnabled = false;
    s.positionZ = 0;  // the altitude controller would raise the collective
    s.pitchAngle = 10;
    s.tiltStepperPosition = 7;
    s.coaxialMotor11.targetDuty = 0.8;
    flight::ypravlenieDvizheniem(s);
    for (const MotorState *motor : flight::allMotors(s))
        QVERIFY(!motor->enabled);
    VERIFY_EXACT(s.coaxialMotor11.targetDuty, 0.8);
    VERIFY_EXACT(s.tiltMotor1.targetDuty, 0.55);
    VERIFY_EXACT(s.collectiveDuty, 0);
    VERIFY_EXACT(s.pitchDifferential, 0);
    VERIFY_EXACT(s.tiltStepperPosition, 7);
}

void TestAutopilot::mixer_data()
{
    QTest::addColumn<double>("heading");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("collective");
    QTest::addColumn<double>("tiltDutyReduction");
    // 11, 12, 21, 22, tiltMotor1, tiltMotor2
    QTest::addColumn<QList<double>>("targets");

    // 0.02 + 0.02 + 0.55 is one unit in the last place above 0.59; 0.97 - 0.04 - 0.18 is
    // exactly 0.75.
    const double base = 0.5900000000000001;
    QTest::newRow("defaults") << 0.0 << 0.0 << 0.0 << 0.0 << 0.18
                              << QList<double>{base, base, base, base, 0.75, 0.75};
    QTest::newRow("heading raises 11 and 22")
        << 0.01 << 0.0 << 0.0 << 0.0 << 0.18
        << QList<double>{base + 0.01, base - 0.01, base - 0.01, base + 0.01, 0.75, 0.75};
    QTest::newRow("pitch raises the +X pair")
        << 0.0 << 0.01 << 0.0 << 0.0 << 0.18
        << QList<double>{base + 0.01, base + 0.01, base - 0.01, base - 0.01, 0.75, 0.75};
    QTest::newRow("roll shifts to tiltMotor1")
        << 0.0 << 0.0 << 0.01 << 0.0 << 0.18 << QList<double>{base,
                                                              base,
                                                              base,
                                                              base,
                                                              0.9299999999999999 + 0.01 - 0.18,
                                                              0.9299999999999999 - 0.01 - 0.18};
    QTest::newRow("collective raises the coaxial motors")
        << 0.0 << 0.0 << 0.0 << 0.25 << 0.18 << QList<double>{0.8400000000000001,
                                                              0.8400000000000001,
                                                              0.8400000000000001,
                                                              0.8400000000000001,
                                                              0.75,
                                                              0.75};
    // Nothing is clamped to the duty limits.
    QTest::newRow("a large reduction leaves the range")
        << 0.0 << 0.0 << 0.0 << 0.0 << 1.0
        << QList<double>{
               base, base, base, base, 0.9299999999999999 - 1.0, 0.9299999999999999 - 1.0};
}

void TestAutopilot::mixer()
{
    QFETCH(double, heading);
    QFETCH(double, pitch);
    QFETCH(double, roll);
    QFETCH(double, collective);
    QFETCH(double, tiltDutyReduction);
    QFETCH(QList<double>, targets);

    SimulationState s;
    s.headingDifferential = heading;
    s.pitchDifferential = pitch;
    s.rollDifferential = roll;
    s.collectiveDuty = collective;
    s.tiltDutyReduction = tiltDutyReduction;
    flight::ypravlenieDvizheniem(s);

    VERIFY_EXACT(s.coaxialMotor11.targetDuty, targets[0]);
    VERIFY_EXACT(s.coaxialMotor12.targetDuty, targets[1]);
    VERIFY_EXACT(s.coaxialMotor21.targetDuty, targets[2]);
    VERIFY_EXACT(s.coaxialMotor22.targetDuty, targets[3]);
    VERIFY_EXACT(s.tiltMotor1.targetDuty, targets[4]);
    VERIFY_EXACT(s.tiltMotor2.targetDuty, targets[5]);
    for (const MotorState *motor : flight::allMotors(s))
        QVERIFY(motor->enabled);
}

// Beyond the threshold the bound is half the duty range, 0.02.
void TestAutopilot::pitchDifferentialStopsAtTheWideBound()
{
    SimulationState s;
    s.pitchAngle = 10;  // demand 0.07 / 50 · √10 ≈ 0.00443 above a rate of 0
    for (double expected : {0.01, 0.02, 0.02, 0.02}) {
        flight::ypravlenieDvizheniem(s);
        VERIFY_EXACT(s.pitchDifferential, expected);
    }
    // A rate above the demand moves it back.
    s.angularRateY = 0.005;
    flight::ypravlenieDvizheniem(s);
    VERIFY_EXACT(s.pitchDifferential, 0.01);
}

void TestAutopilot::differentialInsideTheThreshold_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<int>>("moves");  // +1 asks for a raise, -1 for a lowering
    QTest::addColumn<QList<double>>("differentials");

    QTest::newRow("from 0 within ±dutyStep") << 0.0 << QList<int>{1, 1, -1, -1, -1, 1}
                                             << QList<double>{0.01, 0.01, 0.0, -0.01, -0.01, 0.0};
    // Left beyond the narrow bound by the wide one, it can only move back.
    QTest::newRow("from 0.02 only back")
        << 0.02 << QList<int>{1, -1, 1} << QList<double>{0.02, 0.01, 0.01};
    // Off the grid the bound, tested before the increment, lets it pass by less than one
    // increment, and going up and down drifts by rounding.
    QTest::newRow("from 0.005 past the bound")
        << 0.005 << QList<int>{1, -1, -1, 1}
        << QList<double>{0.015, 0.004999999999999999, -0.005000000000000001, 0.004999999999999999};
}

void TestAutopilot::differentialInsideTheThreshold()
{
    QFETCH(double, start);
    QFETCH(QList<int>, moves);
    QFETCH(QList<double>, differentials);

    SimulationState s;
    s.pitchAngle = 0.3;  // inside the threshold of 0.5: demand ≈ 0.00077
    s.pitchDifferential = start;
    for (int i = 0; i < moves.size(); ++i) {
        s.angularRateY = moves[i] > 0 ? 0.0 : 0.001;
        flight::ypravlenieDvizheniem(s);
        VERIFY_EXACT(s.pitchDifferential, differentials[i]);
    }
}

void TestAutopilot::heading_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("heading");
    QTest::addColumn<double>("yawRate");
    QTest::addColumn<double>("differential");

    // J = 340: the way through ±180 is shorter, and the demand, -√20 · 0.13 / 50 ≈ -0.0116,
    // is negative although the target is the larger number.
    QTest::newRow("J 340 turns through 180") << 170.0 << -170.0 << 0.0 << -0.01;
    QTest::newRow("J 340 demand below a rate of -0.011") << 170.0 << -170.0 << -0.011 << -0.01;
    QTest::newRow("J 340 demand above a rate of -0.012") << 170.0 << -170.0 << -0.012 << 0.01;
    QTest::newRow("J 340 the other way") << -170.0 << 170.0 << 0.0 << 0.01;
    QTest::newRow("direct way") << 170.0 << 150.0 << 0.0 << 0.01;
    QTest::newRow("J 180 takes the direct way") << 90.0 << -90.0 << 0.0 << 0.01;
    QTest::newRow("J 180 the other way direct") << -90.0 << 90.0 << 0.0 << -0.01;
    // The bound follows the heading itself: near 0 it is the duty step, which the start of
    // 0.01 has reached.
    QTest::newRow("heading inside the threshold") << 170.0 << 0.2 << 0.0 << 0.01;
}

void TestAutopilot::heading()
{
    QFETCH(double, target);
    QFETCH(double, heading);
    QFETCH(double, yawRate);
    QFETCH(double, differential);

    SimulationState s;
    s.targetHeading = target;
    s.heading = heading;
    s.angularRateZ = yawRate;
    if (std::fabs(heading) < s.angleThreshold)
        s.headingDifferential = 0.01;
    flight::ypravlenieDvizheniem(s);
    VERIFY_EXACT(s.headingDifferential, differential);
}

void TestAutopilot::collectiveStopsAfter34Increments()
{
    SimulationState s;
    s.positionZ = 0;  // the demand stays above a climb rate of 0
    s.tiltStepperPosition = 5;
    int increments = 0;
    for (int step = 0; step < 34; ++step) {
        const double before = s.collectiveDuty;
        flight::ypravlenieDvizheniem(s);
        increments += s.collectiveDuty > before;
        VERIFY_EXACT(s.tiltStepperPosition, 5);
    }
    QCOMPARE(increments, 34);
    // A hair above 0.34: the bound 0.33999999999999997 was tested before the last increment.
    VERIFY_EXACT(s.collectiveDuty, 0.34000000000000014);

    // Further raise demands send the tilt to vertical instead.
    flight::ypravlenieDvizheniem(s);
    VERIFY_EXACT(s.collectiveDuty, 0.34000000000000014);
    VERIFY_EXACT(s.tiltStepperPosition, 0);
}

void TestAutopilot::stepperClimbsOneStepAtATime()
{
    SimulationState s;
    s.targetSpeed = 1;  // demand 230 / 50 above a deflection of 0
    for (int step = 1; step <= 105; ++step) {
        flight::ypravlenieDvizheniem(s);
        VERIFY_EXACT(s.tiltStepperPosition, std::min(step, 100));
    }
    // A slower target, below the speed, walks it back.
    s.targetSpeed = -1;
    flight::ypravlenieDvizheniem(s);
    VERIFY_EXACT(s.tiltStepperPosition, 99);
}

void TestAutopilot::largeRollSendsTheTiltBackToVertical()
{
    SimulationState s;
    s.targetSpeed = 1;
    s.rollAngle = 10;
    for (int step = 0; step < 3; ++step) {
        flight::ypravlenieDvizheniem(s);
        VERIFY_EXACT(s.tiltStepperPosition, 0);
    }
    // The roll demand takes the sign opposite to the angle, and the wide bound is 0.04.
    VERIFY_EXACT(s.rollDifferential, -0.03);

    s.rollAngle = 0.4;
    flight::ypravlenieDvizheniem(s);
    VERIFY_EXACT(s.tiltStepperPosition, 1);
}

QTEST_APPLESS_MAIN(TestAutopilot)
#include "tst_autopilot.moc"

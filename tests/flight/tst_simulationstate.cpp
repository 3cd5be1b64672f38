/*
 * Checks that a freshly constructed SimulationState carries the expected defaults. A data-driven
 * pair reads numeric members into actual/expected rows. Another test recomputes the derived
 * members from the members they depend on. The remaining tests cover the six motors, the boolean
 * switches and clocks, and the starting attitude matrices. Each slot builds its own record, except
 * the data function, which reads one static record.
 */
#include "exactcompare.h"
#include "flightmath.h"
#include "simulationstate.h"

#include <QtTest>

class TestSimulationState : public QObject {
    Q_OBJECT

private slots:
    // Qt runs numericDefaults once for each row that numericDefaults_data adds, fetching that
    // row's actual and expected values.
    void numericDefaults_data();
    void numericDefaults();
    void derivedDefaultsFollowTheirFormulas();
    void motorsStartIdle();
    void switchesAndClocks();
    void attitudeIsNotQuiteARotation();
};

void TestSimulationState::numericDefaults_data()
{
    QTest::addColumn<double>("actual");
    QTest::addColumn<double>("expected");

    // Built once: the table reads every member of one fresh record.
    static const SimulationState s;
    // Each member converts to double as it is passed, so int and float members are compared as
    // widened values; a float default therefore needs its expected value written as double(…f) or
    // as that float's exact double, as the camera rows do.
    const auto row = [](const char *name, double actual, double expected) {
        QTest::newRow(name) << actual << expected;
    };
    row("physicsRate", s.physicsRate, 50);
    row("previousPhysicsRate", s.previousPhysicsRate, 50);
    // Floats hold the nearest 32-bit value.
    row("cameraAngleX", s.cameraAngleX, -64.05989837646484);
    row("cameraAngleY", s.cameraAngleY, 0.0);
    row("cameraAngleZ", s.cameraAngleZ, 72.39929962158203);
    row("cameraOffsetX", s.cameraOffsetX, double(1.9f));
    row("cameraOffsetY", s.cameraOffsetY, double(-0.1f));
    row("cameraOffsetZ", s.cameraOffsetZ, double(-1.82f));
    row("cameraTranslationZ", s.cameraTranslationZ, 0.0);
    row("positionX", s.positionX, 1.0);
    row("positionY", s.positionY, 1.0);
    row("positionZ", s.positionZ, 1.0);
    row("velocityZ", s.velocityZ, 0.0);
    row("heading", s.heading, 0.0);
    row("uprightAngle", s.uprightAngle, 0.0);
    row("tiltStepsPer90Deg", s.tiltStepsPer90Deg, 100.0);
    row("tiltResponseTime", s.tiltResponseTime, 1650.0);
    row("tiltAngle", s.tiltAngle, 1.5707963267948966);
    row("sphereDetail", s.sphereDetail, 4.0);
    row("bodyRadius", s.bodyRadius, 0.528);
    row("armTubeRadius", s.armTubeRadius, 0.025);
    row("batteryMass", s.batteryMass, 9.0);
    row("batteryGramsPerWh", s.batteryGramsPerWh, 4.26);
    row("armLength", s.armLength, 1.1744);
    row("bladeLength", s.bladeLength, 0.6024);
    row("reactionTorqueLever", s.reactionTorqueLever, 0.015);
    row("minDuty", s.minDuty, 0.55);
    row("maxDuty", s.maxDuty, 0.97);
    row("dutyStep", s.dutyStep, 0.01);
    // Not 8.4: 0.97 − 0.55 in doubles is just under 0.42, and × 1000 / 50 gives 8.399999999999999,
    // the value derivedDefaultsFollowTheirFormulas recomputes.
    row("escSlewRate", s.escSlewRate, 8.399999999999999);
    row("maxCollectiveDuty", s.maxCollectiveDuty, 0.33999999999999997);
    row("targetAltitude", s.targetAltitude, 1.0);
    row("rollDutyRange", s.rollDutyRange, 0.08);
    row("tiltDutyReduction", s.tiltDutyReduction, 0.18);
    row("angleThreshold", s.angleThreshold, 0.5);
    row("speedGain", s.speedGain, 230.0);
    row("thrustCurve.a", s.thrustCurve.a, -2.35727736921398900449);
    row("torqueCurve.d", s.torqueCurve.d, 0.09666780663519602967);
    row("rotorSpeedCurve.b", s.rotorSpeedCurve.b, -378.68079010769724845886);
    row("powerCurve.c", s.powerCurve.c, -515.04572719149291515350);
    row("cableLinearDensity", s.cableLinearDensity, 0.0864);
    row("cableLength", s.cableLength, 70.0);
    row("cableBeadsPerMetre", s.cableBeadsPerMetre, 12.0);
    row("poleHeight", s.poleHeight, 15.0);
    row("catenarySearchStep", s.catenarySearchStep, 0.0001);
    row("catenarySearchLimit", s.catenarySearchLimit, 100.0);
    row("meanPower", s.meanPower, 0.0);
    row("groundDisplayList", s.groundDisplayList, 0.0);
}

void TestSimulationState::numericDefaults()
{
    QFETCH(double, actual);
    QFETCH(double, expected);
    VERIFY_EXACT(actual, expected);
}

// The derived defaults must be exactly what the window's controls compute from the others.
void TestSimulationState::derivedDefaultsFollowTheirFormulas()
{
    const SimulationState s;
    // Solid-sphere inertia, 0.4 · m · r², added to all three axes; the grouping of every
    // expression below matters, because the comparison is exact and floating-point multiplication
    // is not associative.
    const double bodyInertia = 0.4 * s.bodyMass * (s.bodyRadius * s.bodyRadius);
    const double armSquared = s.armLength * s.armLength;

    VERIFY_EXACT(s.totalMass,
                 s.coaxialMotorMass + s.tiltMotorMass + s.bodyMass + s.payloadMass + s.batteryMass);
    // Motors count as point masses at armLength: the tilt pair gives inertiaX, the coaxial pair
    // gives inertiaY, and inertiaZ uses four times the sum of both masses.
    VERIFY_EXACT(s.inertiaX, 2 * (s.tiltMotorMass * armSquared) + bodyInertia);
    VERIFY_EXACT(s.inertiaY, 2 * (s.coaxialMotorMass * armSquared) + bodyInertia);
    VERIFY_EXACT(s.inertiaZ, 4 * (s.coaxialMotorMass + s.tiltMotorMass) * armSquared + bodyInertia);
    // A literal too, so a change that moves formula and default together still fails.
    VERIFY_EXACT(s.inertiaY, 2.694581125120001);
    // The literals 1000 / 50 here and 50 · 50 in gravity equal the default physicsRate only by
    // value; they do not follow physicsRate if that default changes.
    VERIFY_EXACT(s.escSlewRate, (s.maxDuty - s.minDuty) * 1000 / 50);
    VERIFY_EXACT(s.dragFactorTop, 0.5 * s.dragCoefficientTop * s.airDensity * flight::pi *
                                      (s.bodyRadius * s.bodyRadius));
    VERIFY_EXACT(s.dragFactorBottom, 0.5 * s.dragCoefficientBottom * s.airDensity * flight::pi *
                                         (s.bodyRadius * s.bodyRadius));
    // The side area is r · (r / 5) in exactly this grouping; r · r / 5 can differ in the last bit.
    VERIFY_EXACT(s.dragFactorSide, 0.5 * s.dragCoefficientSide * s.airDensity * flight::pi *
                                       s.bodyRadius * (s.bodyRadius / 5));
    VERIFY_EXACT(s.gravity, 9.8164 / (50 * 50));
    VERIFY_EXACT(s.coaxialMotorRadius, s.coaxialMotorMass / 10);
    VERIFY_EXACT(s.tiltMotorRadius, s.tiltMotorMass / 10);
    VERIFY_EXACT(s.tiltAngle, flight::pi / 2);
}

void TestSimulationState::motorsStartIdle()
{
    // Each of the six motors starts disabled and at rest, with both duties at 0.55, equal to the
    // default minDuty, and no energy counted.
    const SimulationState s;
    for (const MotorState *motor : {&s.tiltMotor2, &s.tiltMotor1, &s.coaxialMotor11,
                                    &s.coaxialMotor12, &s.coaxialMotor21, &s.coaxialMotor22}) {
        VERIFY_EXACT(motor->targetDuty, 0.55);
        VERIFY_EXACT(motor->duty, 0.55);
        QCOMPARE(motor->enabled, false);
        VERIFY_EXACT(motor->rotorSpeed, 0.0);
        VERIFY_EXACT(motor->thrust, 0.0);
        VERIFY_EXACT(motor->energyUsed, 0.0);
    }
}

void TestSimulationState::switchesAndClocks()
{
    const SimulationState s;
    QVERIFY(s.livePositionDisplay);
    QVERIFY(s.gravityEnabled);
    QVERIFY(s.stabilizationEnabled);
    QVERIFY(s.airDragEnabled);
    QVERIFY(!s.cameraFollow);
    QVERIFY(!s.cableConnected);
    QVERIFY(!s.groundContactX && !s.groundContactY);
    QVERIFY(!s.rotationPending && !s.movePending);
    QCOMPARE(s.lastMousePos, QPoint(0, 0));

    // The clocks are reached through pointers; each must point to a valid QTime at midnight, 0 ms.
    for (const QTime *clock : {s.simulationTime.get(), s.enduranceEstimate.get()}) {
        QVERIFY(clock->isValid());
        QCOMPARE(clock->msecsSinceStartOfDay(), 0);
    }
    // This compares the pointers, so the two clocks must be separate QTime objects and advancing
    // one cannot move the other.
    QVERIFY(s.simulationTime != s.enduranceEstimate);
}

void TestSimulationState::attitudeIsNotQuiteARotation()
{
    const SimulationState s;
    const Matrix3 &a = s.attitude;
    // Cofactor expansion along the first row.
    const double determinant = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // Only the ±0.00001 pair contributes beyond the −1 · −1 · 1.
    VERIFY_EXACT(determinant, 1 - 0.00001 * 0.00001);
    VERIFY_EXACT(a[1][2], -0.00001);
    VERIFY_EXACT(a[2][1], 0.00001);

    // inverseAttitude starts as the zero matrix rather than the inverse of attitude, so reading it
    // before it is first computed gives zeros.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            VERIFY_EXACT(s.inverseAttitude[row][column], 0.0);
}

// QTEST_APPLESS_MAIN creates no QApplication, so SimulationState must construct without one; the
// .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestSimulationState)
#include "tst_simulationstate.moc"

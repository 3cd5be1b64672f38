/*
 * Checks that each parameter control of the main window, set as a user would set it, stores the
 * expected converted value in the simulation state. A data table pairs a control's object name and
 * input with a function that reads one state member and the exact expected double. Several rows
 * reuse one control to check every member it writes, such as the drag factors that a radius or
 * density change recomputes. Further tests cover the ESC slew rate formed from a response time,
 * duty limits that clamp the duty boxes, a duty step that sets their decimals, and scaling by the
 * physics rate. All comparisons are exact, so expected values are formed in the order the slots
 * use.
 */
#include "exactcompare.h"
#include "flightmath.h"
#include "windowfixture.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>
#include <limits>

using Member = double (*)(const SimulationState &);
// Registers the function-pointer type so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Member)

namespace {

// Sets a control as the user would: its signal then runs the slot.
void enter(WindowFixture &f, const QString &name, const QVariant &value)
{
    // Looks the control up by object name, then picks the setter for its widget type and converts
    // the QVariant to double, int or string. Any other widget type aborts the whole run rather
    // than letting a row pass without its slot having run.
    QWidget *widget = f.control<QWidget>(name);
    if (auto *box = qobject_cast<QDoubleSpinBox *>(widget))
        box->setValue(value.toDouble());
    else if (auto *box = qobject_cast<QSpinBox *>(widget))
        box->setValue(value.toInt());
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(value.toString());
    else
        qFatal("unexpected control %s", qPrintable(name));
}

// ½ · C · ρ · area as the coefficient slots form it.
double topFactor(double coefficient, double density, double radius)
{
    // The area is the disc πr². With the default radius 0.528, density 1.225 and coefficient 0.41,
    // this is 0.41·1.225·0.5·(0.278784·π). The factors are multiplied in this order because the
    // results are compared bit for bit.
    return coefficient * density * 0.5 * (radius * radius * flight::pi);
}

double sideFactor(double coefficient, double density, double radius)
{
    // The side area is π·r·(r/5); at r = 0.528 that is π·0.528·0.1056.
    return coefficient * density * 0.5 * (flight::pi * radius * (radius / 5));
}

}  // namespace

class TestParameterSlots : public QObject {
    Q_OBJECT

private slots:
    void storesTheConvertedValue_data();
    void storesTheConvertedValue();
    void bodyRadiusKeepsTheDragFormula();
    void escResponseTime_data();
    void escResponseTime();
    void dutyLimitsMoveTheDutyBoxes();
    void dutyStepSetsTheDecimals_data();
    void dutyStepSetsTheDecimals();
    void perSecondValuesFollowTheRate();
};

void TestParameterSlots::storesTheConvertedValue_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Member>("member");
    QTest::addColumn<double>("expected");

    // row uses the control name as the tag. rowAlso takes its own tag, so one control can appear
    // in several rows with tags that tell them apart.
    const auto row = [](const char *control, const QVariant &value, Member member,
                        double expected) {
        QTest::newRow(control) << QString(control) << value << member << expected;
    };
    const auto rowAlso = [](const char *tag, const char *control, const QVariant &value,
                            Member member, double expected) {
        QTest::newRow(tag) << QString(control) << value << member << expected;
    };
    // n2 is the default state's steps per second squared, which turns per-second-squared inputs
    // into per-step-squared values. R and rho are the default body radius and air density that the
    // drag factors start from.
    const double n2 = flight::stepsPerSecondSquared(SimulationState());
    const double R = 0.528, rho = 1.225;

    // Control panel: accelerations and g per step squared, the target speed per step.
    row(
        "doubleSpinBox_45", 1.0, [](auto &s) { return s.extraAccelerationX; }, 1.0 / n2);
    row(
        "doubleSpinBox_46", 2.0, [](auto &s) { return s.extraAccelerationY; }, 2.0 / n2);
    row(
        "doubleSpinBox_47", -3.0, [](auto &s) { return s.extraAccelerationZ; }, -3.0 / n2);
    row(
        "doubleSpinBox_48", 0.5, [](auto &s) { return s.extraAngularAccelerationX; }, 0.5 / n2);
    row(
        "doubleSpinBox_49", 1.5, [](auto &s) { return s.extraAngularAccelerationY; }, 1.5 / n2);
    row(
        "doubleSpinBox_50", -2.5, [](auto &s) { return s.extraAngularAccelerationZ; }, -2.5 / n2);
    row(
        "doubleSpinBox_13", 9.81, [](auto &s) { return s.gravity; }, 9.81 / n2);
    // The altitude is stored unscaled, unlike the speed below, which is divided by the default
    // rate of 50 steps per second.
    row(
        "doubleSpinBox_52", 3.5, [](auto &s) { return s.targetAltitude; }, 3.5);
    row(
        "doubleSpinBox_53", 2.0, [](auto &s) { return s.targetSpeed; }, 2.0 / 50);

    // Page "Параметры".
    row(
        "doubleSpinBox_61", 0.2, [](auto &s) { return s.tiltDutyReduction; }, 0.2);
    row(
        "doubleSpinBox_55", 0.05, [](auto &s) { return s.headingDutyRange; }, 0.05);
    row(
        "doubleSpinBox_56", 0.06, [](auto &s) { return s.pitchDutyRange; }, 0.06);
    row(
        "doubleSpinBox_57", 0.1, [](auto &s) { return s.rollDutyRange; }, 0.1);
    row(
        "doubleSpinBox_59", 1.5, [](auto &s) { return s.angleThreshold; }, 1.5);
    row(
        "doubleSpinBox_60", 4.0, [](auto &s) { return s.payloadMass; }, 4.0);
    row(
        "doubleSpinBox_121", 8.0, [](auto &s) { return s.batteryMass; }, 8.0);
    row(
        "doubleSpinBox_123", 5.0, [](auto &s) { return s.batteryGramsPerWh; }, 5.0);
    row(
        "doubleSpinBox_44", 2.5, [](auto &s) { return s.bodyMass; }, 2.5);
    row(
        "doubleSpinBox_35", 1.25, [](auto &s) { return s.armLength; }, 1.25);
    row(
        "doubleSpinBox_42", 1.0, [](auto &s) { return s.coaxialMotorMass; }, 1.0);
    // A motor mass box also sets that motor's radius, a tenth of the mass in these rows: 1.0 gives
    // 0.1.
    rowAlso(
        "doubleSpinBox_42 radius", "doubleSpinBox_42", 1.0,
        [](auto &s) { return s.coaxialMotorRadius; }, 1.0 / 10.0);
    row(
        "doubleSpinBox_43", 0.8, [](auto &s) { return s.tiltMotorMass; }, 0.8);
    rowAlso(
        "doubleSpinBox_43 radius", "doubleSpinBox_43", 0.8,
        [](auto &s) { return s.tiltMotorRadius; }, 0.8 / 10.0);
    row(
        "doubleSpinBox_41", 0.6, [](auto &s) { return s.bodyRadius; }, 0.6);
    // A body radius change recomputes all three factors with the default coefficients (0.41 top
    // and bottom, 0.1 side) and the default density.
    rowAlso(
        "doubleSpinBox_41 top drag", "doubleSpinBox_41", 0.6,
        [](auto &s) { return s.dragFactorTop; }, topFactor(0.41, rho, 0.6));
    rowAlso(
        "doubleSpinBox_41 bottom drag", "doubleSpinBox_41", 0.6,
        [](auto &s) { return s.dragFactorBottom; }, topFactor(0.41, rho, 0.6));
    rowAlso(
        "doubleSpinBox_41 side drag", "doubleSpinBox_41", 0.6,
        [](auto &s) { return s.dragFactorSide; }, sideFactor(0.1, rho, 0.6));
    row(
        "doubleSpinBox_37", 0.02, [](auto &s) { return s.reactionTorqueLever; }, 0.02);
    row(
        "doubleSpinBox_36", 0.5, [](auto &s) { return s.bladeLength; }, 0.5);
    // The integer box value is divided by 1000: 30 becomes 0.03.
    row(
        "spinBox_12", 30, [](auto &s) { return s.armTubeRadius; }, 30 / 1000.0);
    row(
        "doubleSpinBox_63", 0.5, [](auto &s) { return s.dragCoefficientTop; }, 0.5);
    // A coefficient change recomputes its factor with the default radius R and density rho.
    rowAlso(
        "doubleSpinBox_63 drag", "doubleSpinBox_63", 0.5, [](auto &s) { return s.dragFactorTop; },
        topFactor(0.5, rho, R));
    row(
        "doubleSpinBox_64", 0.6, [](auto &s) { return s.dragCoefficientBottom; }, 0.6);
    rowAlso(
        "doubleSpinBox_64 drag", "doubleSpinBox_64", 0.6,
        [](auto &s) { return s.dragFactorBottom; }, topFactor(0.6, rho, R));
    row(
        "doubleSpinBox_65", 0.2, [](auto &s) { return s.dragCoefficientSide; }, 0.2);
    rowAlso(
        "doubleSpinBox_65 drag", "doubleSpinBox_65", 0.2, [](auto &s) { return s.dragFactorSide; },
        sideFactor(0.2, rho, R));
    row(
        "doubleSpinBox_74", 1.0, [](auto &s) { return s.airDensity; }, 1.0);
    // The density feeds all three factors with the default coefficients.
    rowAlso(
        "doubleSpinBox_74 top drag", "doubleSpinBox_74", 1.0,
        [](auto &s) { return s.dragFactorTop; }, topFactor(0.41, 1.0, R));
    rowAlso(
        "doubleSpinBox_74 bottom drag", "doubleSpinBox_74", 1.0,
        [](auto &s) { return s.dragFactorBottom; }, topFactor(0.41, 1.0, R));
    rowAlso(
        "doubleSpinBox_74 side drag", "doubleSpinBox_74", 1.0,
        [](auto &s) { return s.dragFactorSide; }, sideFactor(0.1, 1.0, R));
    // At density 0 the three factors must sum to exactly 0.
    rowAlso(
        "doubleSpinBox_74 at 0: no drag", "doubleSpinBox_74", 0.0,
        [](auto &s) { return s.dragFactorTop + s.dragFactorBottom + s.dragFactorSide; }, 0.0);
    row(
        "doubleSpinBox_70", 0.08, [](auto &s) { return s.pitchGain; }, 0.08);
    row(
        "doubleSpinBox_69", 0.09, [](auto &s) { return s.rollGain; }, 0.09);
    row(
        "doubleSpinBox_71", 0.15, [](auto &s) { return s.headingGain; }, 0.15);
    row(
        "doubleSpinBox_72", 0.4, [](auto &s) { return s.altitudeGain; }, 0.4);
    row(
        "doubleSpinBox_73", 200.0, [](auto &s) { return s.speedGain; }, 200.0);

    // The curve coefficients parse the C locale's syntax; anything else is 0.
    row(
        "lineEdit_7", "1.5", [](auto &s) { return s.thrustCurve.a; }, 1.5);
    row(
        "lineEdit_8", "-2", [](auto &s) { return s.thrustCurve.b; }, -2.0);
    row(
        "lineEdit_9", "1e-3", [](auto &s) { return s.thrustCurve.c; }, 0.001);
    // A comma as decimal separator is rejected, so "0,5" yields 0 rather than 0.5.
    row(
        "lineEdit_10", "0,5", [](auto &s) { return s.thrustCurve.d; }, 0.0);
    // Empty text yields 0.
    row(
        "lineEdit_11", "", [](auto &s) { return s.torqueCurve.a; }, 0.0);
    // Leading and trailing spaces are accepted.
    row(
        "lineEdit_12", " 3.25 ", [](auto &s) { return s.torqueCurve.b; }, 3.25);
    // A trailing second dot makes the whole text invalid, giving 0 rather than 0.1.
    row(
        "lineEdit_13", "0.1.", [](auto &s) { return s.torqueCurve.c; }, 0.0);
    row(
        "lineEdit_14", "-0.25", [](auto &s) { return s.torqueCurve.d; }, -0.25);
    row(
        "lineEdit_15", "80", [](auto &s) { return s.rotorSpeedCurve.a; }, 80.0);
    row(
        "lineEdit_16", "-370.5", [](auto &s) { return s.rotorSpeedCurve.b; }, -370.5);
    row(
        "lineEdit_17", "7.5e2", [](auto &s) { return s.rotorSpeedCurve.c; }, 750.0);
    row(
        "lineEdit_18", "-30", [](auto &s) { return s.rotorSpeedCurve.d; }, -30.0);
    // The integer sphere detail is read back through the double-returning Member as 8.0.
    row(
        "spinBox_7", 8, [](auto &s) { return s.sphereDetail; }, 8.0);

    // Page "Электрокабель".
    row(
        "doubleSpinBox_67", 12.0, [](auto &s) { return s.poleHeight; }, 12.0);
    row(
        "doubleSpinBox_79", 0.1, [](auto &s) { return s.cableLinearDensity; }, 0.1);
    row(
        "doubleSpinBox_77", 50.0, [](auto &s) { return s.cableLength; }, 50.0);
    row(
        "doubleSpinBox_96", 10.0, [](auto &s) { return s.cableBeadsPerMetre; }, 10.0);
    row(
        "doubleSpinBox_97", 2.0, [](auto &s) { return s.cableBeadStretch; }, 2.0);
    row(
        "doubleSpinBox_98", 0.05, [](auto &s) { return s.cableBeadRadius; }, 0.05);
    row(
        "doubleSpinBox_131", 0.3, [](auto &s) { return s.poleRadius; }, 0.3);
    row(
        "doubleSpinBox_132", 0.001, [](auto &s) { return s.catenarySearchStep; }, 0.001);

    // Page "Энергозатраты".
    row(
        "lineEdit_39", "-400", [](auto &s) { return s.powerCurve.a; }, -400.0);
    row(
        "lineEdit_38", "1500.25", [](auto &s) { return s.powerCurve.b; }, 1500.25);
    row(
        "lineEdit_40", "-500", [](auto &s) { return s.powerCurve.c; }, -500.0);
    row(
        "lineEdit_41", "90", [](auto &s) { return s.powerCurve.d; }, 90.0);

    // Page "ШИМ".
    row(
        "spinBox_9", 50, [](auto &s) { return s.tiltStepperPosition; }, 50.0);
    row(
        "spinBox_2", 200, [](auto &s) { return s.tiltStepsPer90Deg; }, 200.0);
    row(
        "spinBox_3", 1000, [](auto &s) { return s.tiltResponseTime; }, 1000.0);
    row(
        "doubleSpinBox_29", 0.7, [](auto &s) { return s.tiltMotor1.targetDuty; }, 0.7);
    row(
        "doubleSpinBox_30", 0.71, [](auto &s) { return s.tiltMotor2.targetDuty; }, 0.71);
    row(
        "doubleSpinBox_31", 0.72, [](auto &s) { return s.coaxialMotor11.targetDuty; }, 0.72);
    row(
        "doubleSpinBox_32", 0.73, [](auto &s) { return s.coaxialMotor12.targetDuty; }, 0.73);
    row(
        "doubleSpinBox_33", 0.74, [](auto &s) { return s.coaxialMotor21.targetDuty; }, 0.74);
    row(
        "doubleSpinBox_34", 0.75, [](auto &s) { return s.coaxialMotor22.targetDuty; }, 0.75);
    row(
        "doubleSpinBox_38", 0.6, [](auto &s) { return s.minDuty; }, 0.6);
    row(
        "doubleSpinBox_39", 0.9, [](auto &s) { return s.maxDuty; }, 0.9);
    row(
        "doubleSpinBox_40", 0.02, [](auto &s) { return s.dutyStep; }, 0.02);
}

void TestParameterSlots::storesTheConvertedValue()
{
    QFETCH(QString, control);
    QFETCH(QVariant, value);
    QFETCH(Member, member);
    QFETCH(double, expected);

    // A fresh fixture per row means only the row's own control differs from the defaults when the
    // member is read.
    WindowFixture f;
    enter(f, control, value);
    VERIFY_EXACT(member(f.state()), expected);
}

// Setting the radius back to its default restores the default drag, which follows the
// coefficients and the density.
void TestParameterSlots::bodyRadiusKeepsTheDragFormula()
{
    // The defaults are captured before any change; the formula must reproduce them at radius
    // 0.528.
    WindowFixture f;
    const double top = f.state().dragFactorTop, bottom = f.state().dragFactorBottom,
                 side = f.state().dragFactorSide;
    // 0.7 is above the default, so the top factor, which grows with r², must rise.
    enter(f, "doubleSpinBox_41", 0.7);
    QVERIFY(f.state().dragFactorTop > top);
    // Exact equality shows the factors are recomputed from radius, coefficients and density, not
    // scaled from their previous values.
    enter(f, "doubleSpinBox_41", 0.528);
    VERIFY_EXACT(f.state().dragFactorTop, top);
    VERIFY_EXACT(f.state().dragFactorBottom, bottom);
    VERIFY_EXACT(f.state().dragFactorSide, side);
}

void TestParameterSlots::escResponseTime_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<double>("slewRate");

    // The expected rate is (0.97 − 0.55)·1000 / ms, so 100 ms gives 4.2. The 50 ms row holds the
    // double that this expression produces.
    QTest::newRow("50 ms, the default") << 50 << 8.399999999999999;
    QTest::newRow("100 ms") << 100 << (0.97 - 0.55) * 1000.0 / 100;
    // A positive value divided by a zero response time gives +infinity as an IEEE double.
    QTest::newRow("0 ms: no lag") << 0 << std::numeric_limits<double>::infinity();
}

void TestParameterSlots::escResponseTime()
{
    QFETCH(int, milliseconds);
    QFETCH(double, slewRate);

    WindowFixture f;
    enter(f, "spinBox", 20);  // a change, so that 50 runs the slot too
    // setValue emits valueChanged only when the value changes. Without the step to 20, the 50 ms
    // row would read a value left from construction rather than one the slot computed.
    enter(f, "spinBox", milliseconds);
    VERIFY_EXACT(f.state().escSlewRate, slewRate);
}

void TestParameterSlots::dutyLimitsMoveTheDutyBoxes()
{
    WindowFixture f;
    auto *tk1 = f.control<QDoubleSpinBox>("doubleSpinBox_29");
    auto *tc22 = f.control<QDoubleSpinBox>("doubleSpinBox_34");
    // Set directly because only the limits' effect is under test; 0.9 lies above the maximum
    // entered below.
    tc22->setValue(0.9);

    // Raising the minimum to 0.6 clamps the first tilt box up to 0.6, and that clamped value also
    // reaches the state.
    enter(f, "doubleSpinBox_38", 0.6);
    VERIFY_EXACT(tk1->minimum(), 0.6);
    VERIFY_EXACT(tk1->value(), 0.6);
    VERIFY_EXACT(f.state().tiltMotor1.targetDuty, 0.6);

    // Lowering the maximum to 0.8 clamps the last coaxial box down from 0.9, and its stored duty
    // follows.
    enter(f, "doubleSpinBox_39", 0.8);
    VERIFY_EXACT(tc22->maximum(), 0.8);
    VERIFY_EXACT(f.state().coaxialMotor22.targetDuty, 0.8);
    VERIFY_EXACT(f.state().maxDuty, 0.8);
}

void TestParameterSlots::dutyStepSetsTheDecimals_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");

    // The decimals equal the digits after the point in the step: 0.001 gives 3 and 1 gives 0.
    QTest::newRow("0.001") << 0.001 << 3;
    QTest::newRow("0.05") << 0.05 << 2;
    QTest::newRow("0.5") << 0.5 << 1;
    QTest::newRow("1") << 1.0 << 0;
    QTest::newRow("0.0001") << 0.0001 << 4;
}

void TestParameterSlots::dutyStepSetsTheDecimals()
{
    QFETCH(double, step);
    QFETCH(int, decimals);

    WindowFixture f;
    enter(f, "doubleSpinBox_40", step);
    // All six target-duty boxes and both limit boxes must take the step's precision.
    for (const char *box :
         {"doubleSpinBox_29", "doubleSpinBox_30", "doubleSpinBox_31", "doubleSpinBox_32",
          "doubleSpinBox_33", "doubleSpinBox_34", "doubleSpinBox_38", "doubleSpinBox_39"})
        QCOMPARE(f.control<QDoubleSpinBox>(box)->decimals(), decimals);
}

// The boxes hold values per second: a box set at 50 steps per second stores per 50th.
void TestParameterSlots::perSecondValuesFollowTheRate()
{
    WindowFixture f;
    // The rate is written straight into the state, so the slots read it when the value is entered.
    // At 10 steps per second, 1.0 becomes 1.0/10² = 0.01 per step squared, and a speed of 2.0
    // becomes 0.2 per step.
    f.state().physicsRate = 10;
    enter(f, "doubleSpinBox_45", 1.0);
    VERIFY_EXACT(f.state().extraAccelerationX, 1.0 / 100);
    enter(f, "doubleSpinBox_53", 2.0);
    VERIFY_EXACT(f.state().targetSpeed, 2.0 / 10);
}

QTEST_MAIN(TestParameterSlots)
#include "tst_parameterslots.moc"

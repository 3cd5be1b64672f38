/*
 * Drives the main window's command controls through WindowFixture and checks what their slots
 * write into the SimulationState record that f.state() returns. Every test builds its own fixture,
 * so no record or control state carries over from one test to the next. The record holds
 * velocities, rates and accelerations per physics step while the boxes show them per second, so a
 * rate change divides by the new rate or by its square. Buttons copy values between the record and
 * the pose and camera boxes or reset the battery counters. Switches copy their checked state into
 * flags or place the vehicle, and f.refresh runs the read-out update so a test can see what a box
 * shows.
 */
#include "exactcompare.h"
#include "flightmath.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

class TestCommandSlots : public QObject {
    Q_OBJECT

private slots:
    void rateChangeKeepsPerSecondValues_data();
    void rateChangeKeepsPerSecondValues();
    void choosingTheCurrentRateRunsNothing();
    void zeroSpeedButtons();
    void batterySwap();
    void getThenSetKeepsThePose();
    void setStoresTheBoxesAsTyped();
    void cameraBoxesUndoTheShownSigns();
    void bindingAndUnbindingTheCamera();
    void switchesCopyTheirState_data();
    void switchesCopyTheirState();
    void tetherSwitchPlacesTheVehicle();
    void manualDutySwitches_data();
    void manualDutySwitches();
    void dialSetsTheHeadingAndItsMirror();
};

void TestCommandSlots::rateChangeKeepsPerSecondValues_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("50 to 10") << 50 << 10;
    QTest::newRow("10 back to 50") << 10 << 50;
}

// The world velocities convert from the record, everything else from what its box shows.
void TestCommandSlots::rateChangeKeepsPerSecondValues()
{
    QFETCH(int, from);
    QFETCH(int, to);

    WindowFixture f;
    SimulationState &s = f.state();
    QComboBox *rate = f.control<QComboBox>("comboBox");
    // findText selects the entry by its text, and both rows use rates that the list offers.
    rate->setCurrentIndex(rate->findText(QString::number(from)));
    // World velocities go straight into the record, in units per step at the starting rate.
    s.velocityX = 0.02;
    s.velocityY = -0.04;
    s.velocityZ = 0.1;
    // Per second: what the read-outs last showed, and what the user set.
    const std::pair<const char *, double> typed[] = {
        {"doubleSpinBox", 1.23456}, {"doubleSpinBox_2", -0.3},  {"doubleSpinBox_3", 0.07},
        {"doubleSpinBox_45", 1.0},  {"doubleSpinBox_46", -2.5}, {"doubleSpinBox_47", 0.75},
        {"doubleSpinBox_7", 0.1},   {"doubleSpinBox_8", 0.5},   {"doubleSpinBox_9", -0.25},
        {"doubleSpinBox_48", 0.3},  {"doubleSpinBox_49", -0.6}, {"doubleSpinBox_50", 1.2},
        {"doubleSpinBox_53", 2.0},  {"doubleSpinBox_58", 3.0}};
    // Each box is set through its own value, so the box's decimals round the value before any slot
    // reads it.
    for (const auto &[name, value] : typed)
        f.control<QDoubleSpinBox>(name)->setValue(value);
    const auto shown = [&](const char *name) { return f.control<QDoubleSpinBox>(name)->value(); };
    VERIFY_EXACT(shown("doubleSpinBox"), 1.2346);  // the box's 4 decimals

    // Changing the entry runs the rate slot, which stores the new rate, keeps the old one in
    // previousPhysicsRate and rescales the record.
    rate->setCurrentIndex(rate->findText(QString::number(to)));

    QCOMPARE(s.physicsRate, to);
    QCOMPARE(s.previousPhysicsRate, from);
    const double oldRate = from, newRate = to, newRateSquared = to * to;
    // A world velocity returns to per second through the old rate and is then divided by the new
    // one: 0.02 per step at 50 is 1 per second, so at 10 it becomes 0.1.
    VERIFY_EXACT(s.velocityX, oldRate * 0.02 / newRate);
    VERIFY_EXACT(s.velocityY, oldRate * -0.04 / newRate);
    VERIFY_EXACT(s.velocityZ, oldRate * 0.1 / newRate);
    // Body velocities come from the rounded box values, 1.2346 and not 1.23456, divided by the new
    // rate.
    VERIFY_EXACT(s.bodyVelocityX, shown("doubleSpinBox") / newRate);
    VERIFY_EXACT(s.bodyVelocityY, shown("doubleSpinBox_2") / newRate);
    VERIFY_EXACT(s.bodyVelocityZ, shown("doubleSpinBox_3") / newRate);
    // Accelerations divide by the new rate squared: at 10 steps per second, the 1.0 in
    // doubleSpinBox_45 becomes 0.01.
    VERIFY_EXACT(s.extraAccelerationX, shown("doubleSpinBox_45") / newRateSquared);
    VERIFY_EXACT(s.extraAccelerationY, shown("doubleSpinBox_46") / newRateSquared);
    VERIFY_EXACT(s.extraAccelerationZ, shown("doubleSpinBox_47") / newRateSquared);
    VERIFY_EXACT(s.angularRateX, shown("doubleSpinBox_7") / newRate);
    VERIFY_EXACT(s.angularRateY, shown("doubleSpinBox_8") / newRate);
    VERIFY_EXACT(s.angularRateZ, shown("doubleSpinBox_9") / newRate);
    VERIFY_EXACT(s.extraAngularAccelerationX, shown("doubleSpinBox_48") / newRateSquared);
    VERIFY_EXACT(s.extraAngularAccelerationY, shown("doubleSpinBox_49") / newRateSquared);
    VERIFY_EXACT(s.extraAngularAccelerationZ, shown("doubleSpinBox_50") / newRateSquared);
    // Gravity is rescaled from the value that its box shows, and the refresh below confirms that
    // this value stays the same.
    VERIFY_EXACT(s.gravity, 9.8164 / newRateSquared);
    VERIFY_EXACT(s.targetSpeed, 2.0 / newRate);
    VERIFY_EXACT(s.tiltDeflection, 3.0 / newRate);

    // The read-out refresh then shows the same per-second values at the new rate.
    f.refresh(1000 / to);
    // Refreshing with 1000 / to, which is 100 for a rate of 10, makes the rate read-out show to
    // again.
    VERIFY_EXACT(shown("doubleSpinBox_13"), 9.8164);
    QCOMPARE(f.control<QLineEdit>("lineEdit_19")->text(), QString::number(to));
}

void TestCommandSlots::choosingTheCurrentRateRunsNothing()
{
    WindowFixture f;
    f.state().velocityX = 0.5;
    f.state().gravity = 0.001;
    QComboBox *rate = f.control<QComboBox>("comboBox");
    // Setting the index that is already current emits no change, so the rate slot never runs:
    // previousPhysicsRate keeps its start value and nothing is rescaled.
    rate->setCurrentIndex(rate->currentIndex());
    QCOMPARE(f.state().previousPhysicsRate, 50);
    VERIFY_EXACT(f.state().velocityX, 0.5);
    VERIFY_EXACT(f.state().gravity, 0.001);
}

void TestCommandSlots::zeroSpeedButtons()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.velocityX = s.velocityY = s.velocityZ = 0.3;
    s.angularRateX = s.angularRateY = s.angularRateZ = 0.2;
    s.bodyVelocityX = 0.3;

    // pushButton_5 clears only the three world velocities, and the angular rates and body velocity
    // stay as they were.
    f.control<QPushButton>("pushButton_5")->click();
    VERIFY_EXACT(s.velocityX + s.velocityY + s.velocityZ, 0.0);
    VERIFY_EXACT(s.angularRateX, 0.2);
    VERIFY_EXACT(s.bodyVelocityX, 0.3);  // recomputed by the next step

    // pushButton_3 then clears the three angular rates.
    f.control<QPushButton>("pushButton_3")->click();
    VERIFY_EXACT(s.angularRateX + s.angularRateY + s.angularRateZ, 0.0);
}

void TestCommandSlots::batterySwap()
{
    WindowFixture f;
    SimulationState &s = f.state();
    // flight::allMotors yields every motor in the record, so each motor's counter starts nonzero
    // before the swap.
    for (MotorState *motor : flight::allMotors(s))
        motor->energyUsed = 1.5;
    s.totalEnergyUsed = 9.0;
    s.distanceX = 120.0;
    *s.simulationTime = QTime(0, 10, 0);
    *s.enduranceEstimate = QTime(2, 0, 0);

    // pushButton_10 resets each motor's energy counter, the simulated time, the endurance estimate
    // and the distance, but leaves totalEnergyUsed alone.
    f.control<QPushButton>("pushButton_10")->click();
    for (MotorState *motor : flight::allMotors(s))
        VERIFY_EXACT(motor->energyUsed, 0.0);
    QCOMPARE(*s.simulationTime, QTime(0, 0, 0, 0));
    QCOMPARE(*s.enduranceEstimate, QTime(0, 0, 0, 0));
    VERIFY_EXACT(s.distanceX, 0.0);
    VERIFY_EXACT(s.totalEnergyUsed, 9.0);  // the next step sums the zeroed counters
}

void TestCommandSlots::getThenSetKeepsThePose()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.positionX = 12.345678;
    s.positionY = -3.25;
    s.positionZ = 7.0;
    // c and sn make a rotation about z whose elements survive the boxes' decimal rounding
    // unchanged, so the round trip can be compared exactly.
    const double c = 0.8, sn = 0.6;
    s.attitude = {{{c, -sn, 0.0}, {sn, c, 0.0}, {0.0, 0.0, 1.0}}};

    // pushButton_6 copies the position and attitude into the pose boxes; the position keeps 5
    // decimals, so 12.345678 reads as 12.34568.
    f.control<QPushButton>("pushButton_6")->click();
    VERIFY_EXACT(f.control<QDoubleSpinBox>("doubleSpinBox_17")->value(), 12.34568);
    VERIFY_EXACT(f.control<QDoubleSpinBox>("doubleSpinBox_20")->value(), -c);   // Ax: -[0][0]
    VERIFY_EXACT(f.control<QDoubleSpinBox>("doubleSpinBox_21")->value(), -sn);  // Ay: -[1][0]
    VERIFY_EXACT(f.control<QDoubleSpinBox>("doubleSpinBox_23")->value(), sn);   // Bx: -[0][1]
    VERIFY_EXACT(f.control<QDoubleSpinBox>("doubleSpinBox_28")->value(), 1.0);  // Cz: [2][2]

    // pushButton_2 writes the boxes back, so the position may differ from its start by at most
    // half a unit of the fifth decimal.
    f.control<QPushButton>("pushButton_2")->click();
    QVERIFY(qAbs(s.positionX - 12.345678) < 0.000005);
    VERIFY_EXACT(s.positionY, -3.25);
    VERIFY_EXACT(s.positionZ, 7.0);
    // A zero that the boxes show negated comes back as −0.
    const double expected[3][3] = {{c, -sn, -0.0}, {sn, c, -0.0}, {0.0, 0.0, 1.0}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            VERIFY_EXACT(s.attitude[row][column], expected[row][column]);
}

void TestCommandSlots::setStoresTheBoxesAsTyped()
{
    WindowFixture f;
    const char *boxes[] = {"doubleSpinBox_17", "doubleSpinBox_18", "doubleSpinBox_19",
                           "doubleSpinBox_20", "doubleSpinBox_21", "doubleSpinBox_22",
                           "doubleSpinBox_23", "doubleSpinBox_24", "doubleSpinBox_25",
                           "doubleSpinBox_26", "doubleSpinBox_27", "doubleSpinBox_28"};
    // Boxes 17 to 28 receive 1 to 12 in order: three position boxes, then the A, B and C columns
    // of three boxes each.
    for (int i = 0; i < 12; ++i)
        f.control<QDoubleSpinBox>(boxes[i])->setValue(i + 1);

    // With A = (4, 5, 6), attitude[0][0] and [1][0] take −4 and −5 and [2][0] takes 6, and the B
    // and C boxes fill columns 1 and 2 the same way.
    f.control<QPushButton>("pushButton_2")->click();
    const SimulationState &s = f.state();
    VERIFY_EXACT(s.positionX, 1.0);
    VERIFY_EXACT(s.positionY, 2.0);
    VERIFY_EXACT(s.positionZ, 3.0);
    // Column by column, x and y negated; no normalisation.
    const double expected[3][3] = {{-4, -7, -10}, {-5, -8, -11}, {6, 9, 12}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            VERIFY_EXACT(s.attitude[row][column], expected[row][column]);
}

void TestCommandSlots::cameraBoxesUndoTheShownSigns()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.cameraAngleX = -30.5f;
    s.cameraAngleY = 10.0f;
    s.cameraAngleZ = 95.25f;
    s.cameraTranslationX = 1.5f;
    s.cameraTranslationY = -2.0f;
    s.cameraTranslationZ = -0.75f;

    // The refresh shows camera angles X and Z as stored, translations X and Z negated and
    // translation Y as stored: 1.5 reads "-1.5" and −2 reads "-2".
    f.refresh();
    QCOMPARE(f.control<QLineEdit>("lineEdit")->text(), QString("-30.5"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_3")->text(), QString("95.25"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_4")->text(), QString("-1.5"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_5")->text(), QString("-2"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_6")->text(), QString("0.75"));

    // The translations are cleared first, so the later checks pass only if the apply button sets
    // them from the boxes.
    s.cameraTranslationX = s.cameraTranslationY = s.cameraTranslationZ = 0.0f;
    // Text that does not parse leaves cameraAngleY at 0 after applying, while the other angles
    // keep their shown values.
    f.control<QLineEdit>("lineEdit_2")->setText("not a number");
    // pushButton_4 reads all six boxes and undoes the signs the refresh applied, so each
    // translation returns to its original value.
    f.control<QPushButton>("pushButton_4")->click();
    VERIFY_EXACT(s.cameraAngleX, -30.5f);
    VERIFY_EXACT(s.cameraAngleY, 0.0f);
    VERIFY_EXACT(s.cameraAngleZ, 95.25f);
    VERIFY_EXACT(s.cameraTranslationX, 1.5f);
    VERIFY_EXACT(s.cameraTranslationY, -2.0f);
    VERIFY_EXACT(s.cameraTranslationZ, -0.75f);
}

void TestCommandSlots::bindingAndUnbindingTheCamera()
{
    WindowFixture f;
    SimulationState &s = f.state();
    QCheckBox *bind = f.control<QCheckBox>("checkBox");

    // Binding sets the fixed offsets 3, 0 and −1.5, whatever the translation holds.
    bind->click();
    QVERIFY(s.cameraFollow);
    VERIFY_EXACT(s.cameraOffsetX, 3.0f);
    VERIFY_EXACT(s.cameraOffsetY, 0.0f);
    VERIFY_EXACT(s.cameraOffsetZ, -1.5f);

    // Where the bound view was left (the worker writes the translation while bound).
    s.cameraTranslationX = 2.001f;
    s.cameraTranslationY = -1.0f;
    s.cameraTranslationZ = -2.5f;
    // Unbinding copies the current translation into the offsets.
    bind->click();
    QVERIFY(!s.cameraFollow);
    VERIFY_EXACT(s.cameraOffsetX, 2.001f);
    VERIFY_EXACT(s.cameraOffsetY, -1.0f);
    VERIFY_EXACT(s.cameraOffsetZ, -2.5f);
}

using Switch = bool (*)(const SimulationState &);
// Registering the function-pointer type lets a test row carry it, and each captureless lambda
// converts to it.
Q_DECLARE_METATYPE(Switch)

void TestCommandSlots::switchesCopyTheirState_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Switch>("member");

    QTest::newRow("Гравитация") << "checkBox_2" << Switch([](auto &s) { return s.gravityEnabled; });
    QTest::newRow("Онлайн") << "checkBox_3"
                            << Switch([](auto &s) { return s.livePositionDisplay; });
    QTest::newRow("Стабилизация") << "checkBox_10"
                                  << Switch([](auto &s) { return s.stabilizationEnabled; });
    QTest::newRow("Аэрод. сопрот. воздуха")
        << "checkBox_15" << Switch([](auto &s) { return s.airDragEnabled; });
}

void TestCommandSlots::switchesCopyTheirState()
{
    QFETCH(QString, control);
    QFETCH(Switch, member);

    WindowFixture f;
    QCheckBox *box = f.control<QCheckBox>(control);
    // Each of these switches starts checked with its flag true, and every click flips both
    // together.
    QVERIFY(box->isChecked());
    QVERIFY(member(f.state()));
    box->click();
    QVERIFY(!member(f.state()));
    box->click();
    QVERIFY(member(f.state()));
}

void TestCommandSlots::tetherSwitchPlacesTheVehicle()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.positionX = 300.0;
    s.positionY = -40.0;
    s.positionZ = 25.0;
    s.velocityX = 0.1;
    QCheckBox *tether = f.control<QCheckBox>("checkBox_11");

    // Connecting the cable moves the vehicle to (2, 0, 0) but keeps its velocity.
    tether->click();
    QVERIFY(s.cableConnected);
    VERIFY_EXACT(s.positionX, 2.0);
    VERIFY_EXACT(s.positionY, 0.0);
    VERIFY_EXACT(s.positionZ, 0.0);
    VERIFY_EXACT(s.velocityX, 0.1);

    s.positionX = 5.0;
    // Disconnecting leaves the position where it was.
    tether->click();
    QVERIFY(!s.cableConnected);
    VERIFY_EXACT(s.positionX, 5.0);
}

using Motor = MotorState SimulationState::*;
// Registering the pointer-to-member type lets each row pick which motor in the record it tests.
Q_DECLARE_METATYPE(Motor)

void TestCommandSlots::manualDutySwitches_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dutyBox");
    QTest::addColumn<Motor>("motor");

    QTest::newRow("тк1") << "checkBox_7"
                         << "doubleSpinBox_29" << &SimulationState::tiltMotor1;
    QTest::newRow("тк2") << "checkBox_4"
                         << "doubleSpinBox_30" << &SimulationState::tiltMotor2;
    QTest::newRow("тс11") << "checkBox_8"
                          << "doubleSpinBox_31" << &SimulationState::coaxialMotor11;
    QTest::newRow("тс12") << "checkBox_9"
                          << "doubleSpinBox_32" << &SimulationState::coaxialMotor12;
    QTest::newRow("тс21") << "checkBox_5"
                          << "doubleSpinBox_33" << &SimulationState::coaxialMotor21;
    QTest::newRow("тс22") << "checkBox_6"
                          << "doubleSpinBox_34" << &SimulationState::coaxialMotor22;
}

void TestCommandSlots::manualDutySwitches()
{
    QFETCH(QString, control);
    QFETCH(QString, dutyBox);
    QFETCH(Motor, motor);

    WindowFixture f;
    QCheckBox *box = f.control<QCheckBox>(control);
    QDoubleSpinBox *duty = f.control<QDoubleSpinBox>(dutyBox);
    // The duty box stays disabled until its switch is checked; checking enables both the box and
    // the motor, and a typed duty goes straight to targetDuty.
    QVERIFY(!duty->isEnabled());

    box->click();
    QVERIFY(duty->isEnabled());
    QVERIFY((f.state().*motor).enabled);
    duty->setValue(0.8);
    VERIFY_EXACT((f.state().*motor).targetDuty, 0.8);

    box->click();
    QVERIFY(!duty->isEnabled());
    QVERIFY(!(f.state().*motor).enabled);
}

void TestCommandSlots::dialSetsTheHeadingAndItsMirror()
{
    WindowFixture f;
    QDial *dial = f.control<QDial>("dial");
    QSpinBox *mirror = f.control<QSpinBox>("spinBox_4");

    // Setting the dial's value runs its slot, which copies the value into targetHeading and into
    // the mirror box.
    dial->setValue(-90);
    VERIFY_EXACT(f.state().targetHeading, -90.0);
    QCOMPARE(mirror->value(), -90);

    // The dial wraps: a step on from its upper end lands near the lower one, wherever the
    // toolkit puts it, and the heading and the mirror take what the dial reports.
    dial->setValue(180);
    // The step action moves the dial the way the user would, and with wrapping it passes from 180
    // to the lower end.
    dial->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(dial->value() < -170);
    VERIFY_EXACT(f.state().targetHeading, double(dial->value()));
    QCOMPARE(mirror->value(), dial->value());
}

QTEST_MAIN(TestCommandSlots)
#include "tst_commandslots.moc"

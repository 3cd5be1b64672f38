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

void TestCommandSlots::rateChangeKeepsPerSecondValues()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.velocityX = 0.02;
    s.velocityY = -0.04;
    s.velocityZ = 0.1;
    f.control<QDoubleSpinBox>("doubleSpinBox_45")->setValue(1.0);
    f.control<QDoubleSpinBox>("doubleSpinBox_53")->setValue(2.0);
    // What the read-outs last showed, in units per second (a body velocity of 1.23456 m/s is
    // shown as 1.2346).
    f.control<QDoubleSpinBox>("doubleSpinBox")->setValue(1.23456);
    f.control<QDoubleSpinBox>("doubleSpinBox_8")->setValue(0.5);
    f.control<QDoubleSpinBox>("doubleSpinBox_58")->setValue(3.0);

    QComboBox *rate = f.control<QComboBox>("comboBox");
    rate->setCurrentIndex(rate->findText("10"));

    QCOMPARE(s.physicsRate, 10);
    QCOMPARE(s.previousPhysicsRate, 50);
    VERIFY_EXACT(s.velocityX, 50.0 * 0.02 / 10.0);
    VERIFY_EXACT(s.velocityY, 50.0 * -0.04 / 10.0);
    VERIFY_EXACT(s.velocityZ, 50.0 * 0.1 / 10.0);
    VERIFY_EXACT(s.bodyVelocityX, 1.2346 / 10.0);
    VERIFY_EXACT(s.angularRateY, 0.5 / 10.0);
    VERIFY_EXACT(s.gravity, 9.8164 / 100);
    VERIFY_EXACT(s.extraAccelerationX, 0.01);
    VERIFY_EXACT(s.targetSpeed, 0.2);
    VERIFY_EXACT(s.tiltDeflection, 3.0 / 10.0);

    // The read-out refresh then shows the same per-second values at the new rate.
    f.refresh(100);
    QCOMPARE(f.control<QDoubleSpinBox>("doubleSpinBox_13")->value(), 9.8164);
    QCOMPARE(f.control<QLineEdit>("lineEdit_19")->text(), QString("10"));
}

void TestCommandSlots::choosingTheCurrentRateRunsNothing()
{
    WindowFixture f;
    f.state().velocityX = 0.5;
    f.state().gravity = 0.001;
    QComboBox *rate = f.control<QComboBox>("comboBox");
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

    f.control<QPushButton>("pushButton_5")->click();
    QCOMPARE(s.velocityX + s.velocityY + s.velocityZ, 0.0);
    QCOMPARE(s.angularRateX, 0.2);
    QCOMPARE(s.bodyVelocityX, 0.3);  // recomputed by the next step

    f.control<QPushButton>("pushButton_3")->click();
    QCOMPARE(s.angularRateX + s.angularRateY + s.angularRateZ, 0.0);
}

void TestCommandSlots::batterySwap()
{
    WindowFixture f;
    SimulationState &s = f.state();
    for (MotorState *motor : flight::allMotors(s))
        motor->energyUsed = 1.5;
    s.totalEnergyUsed = 9.0;
    s.distanceX = 120.0;
    *s.simulationTime = QTime(0, 10, 0);
    *s.enduranceEstimate = QTime(2, 0, 0);

    f.control<QPushButton>("pushButton_10")->click();
    for (MotorState *motor : flight::allMotors(s))
        QCOMPARE(motor->energyUsed, 0.0);
    QCOMPARE(*s.simulationTime, QTime(0, 0, 0, 0));
    QCOMPARE(*s.enduranceEstimate, QTime(0, 0, 0, 0));
    QCOMPARE(s.distanceX, 0.0);
    QCOMPARE(s.totalEnergyUsed, 9.0);  // the next step sums the zeroed counters
}

void TestCommandSlots::getThenSetKeepsThePose()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.positionX = 12.345678;
    s.positionY = -3.25;
    s.positionZ = 7.0;
    const double c = 0.8, sn = 0.6;
    s.attitude = {{{c, -sn, 0.0}, {sn, c, 0.0}, {0.0, 0.0, 1.0}}};

    f.control<QPushButton>("pushButton_6")->click();
    QCOMPARE(f.control<QDoubleSpinBox>("doubleSpinBox_17")->value(), 12.34568);
    QCOMPARE(f.control<QDoubleSpinBox>("doubleSpinBox_20")->value(), -c);   // Ax: -[0][0]
    QCOMPARE(f.control<QDoubleSpinBox>("doubleSpinBox_21")->value(), -sn);  // Ay: -[1][0]
    QCOMPARE(f.control<QDoubleSpinBox>("doubleSpinBox_23")->value(), sn);   // Bx: -[0][1]
    QCOMPARE(f.control<QDoubleSpinBox>("doubleSpinBox_28")->value(), 1.0);  // Cz: [2][2]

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
    for (int i = 0; i < 12; ++i)
        f.control<QDoubleSpinBox>(boxes[i])->setValue(i + 1);

    f.control<QPushButton>("pushButton_2")->click();
    const SimulationState &s = f.state();
    QCOMPARE(s.positionX, 1.0);
    QCOMPARE(s.positionY, 2.0);
    QCOMPARE(s.positionZ, 3.0);
    // Column by column, x and y negated; no normalisation.
    const double expected[3][3] = {{-4, -7, -10}, {-5, -8, -11}, {6, 9, 12}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            QCOMPARE(s.attitude[row][column], expected[row][column]);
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

    f.refresh();
    QCOMPARE(f.control<QLineEdit>("lineEdit")->text(), QString("-30.5"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_3")->text(), QString("95.25"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_4")->text(), QString("-1.5"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_5")->text(), QString("-2"));
    QCOMPARE(f.control<QLineEdit>("lineEdit_6")->text(), QString("0.75"));

    s.cameraTranslationX = s.cameraTranslationY = s.cameraTranslationZ = 0.0f;
    f.control<QLineEdit>("lineEdit_2")->setText("not a number");
    f.control<QPushButton>("pushButton_4")->click();
    QCOMPARE(s.cameraAngleX, -30.5f);
    QCOMPARE(s.cameraAngleY, 0.0f);
    QCOMPARE(s.cameraAngleZ, 95.25f);
    QCOMPARE(s.cameraTranslationX, 1.5f);
    QCOMPARE(s.cameraTranslationY, -2.0f);
    QCOMPARE(s.cameraTranslationZ, -0.75f);
}

void TestCommandSlots::bindingAndUnbindingTheCamera()
{
    WindowFixture f;
    SimulationState &s = f.state();
    QCheckBox *bind = f.control<QCheckBox>("checkBox");

    bind->click();
    QVERIFY(s.cameraFollow);
    QCOMPARE(s.cameraOffsetX, 3.0f);
    QCOMPARE(s.cameraOffsetY, 0.0f);
    QCOMPARE(s.cameraOffsetZ, -1.5f);

    // Where the bound view was left (the worker writes the translation while bound).
    s.cameraTranslationX = 2.001f;
    s.cameraTranslationY = -1.0f;
    s.cameraTranslationZ = -2.5f;
    bind->click();
    QVERIFY(!s.cameraFollow);
    QCOMPARE(s.cameraOffsetX, 2.001f);
    QCOMPARE(s.cameraOffsetY, -1.0f);
    QCOMPARE(s.cameraOffsetZ, -2.5f);
}

using Switch = bool (*)(const SimulationState &);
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

    tether->click();
    QVERIFY(s.cableConnected);
    QCOMPARE(s.positionX, 2.0);
    QCOMPARE(s.positionY, 0.0);
    QCOMPARE(s.positionZ, 0.0);
    QCOMPARE(s.velocityX, 0.1);

    s.positionX = 5.0;
    tether->click();
    QVERIFY(!s.cableConnected);
    QCOMPARE(s.positionX, 5.0);
}

using Motor = MotorState SimulationState::*;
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
    QVERIFY(!duty->isEnabled());

    box->click();
    QVERIFY(duty->isEnabled());
    QVERIFY((f.state().*motor).enabled);
    duty->setValue(0.8);
    QCOMPARE((f.state().*motor).targetDuty, 0.8);

    box->click();
    QVERIFY(!duty->isEnabled());
    QVERIFY(!(f.state().*motor).enabled);
}

void TestCommandSlots::dialSetsTheHeadingAndItsMirror()
{
    WindowFixture f;
    QDial *dial = f.control<QDial>("dial");
    QSpinBox *mirror = f.control<QSpinBox>("spinBox_4");

    dial->setValue(-90);
    QCOMPARE(f.state().targetHeading, -90.0);
    QCOMPARE(mirror->value(), -90);

    // The dial wraps: a step on from its upper end lands near the lower one, wherever the
    // toolkit puts it, and the heading and the mirror take what the dial reports.
    dial->setValue(180);
    dial->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(dial->value() < -170);
    QCOMPARE(f.state().targetHeading, double(dial->value()));
    QCOMPARE(mirror->value(), dial->value());
}

QTEST_MAIN(TestCommandSlots)
#include "tst_commandslots.moc"

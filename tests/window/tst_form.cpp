/*
 * Checks the generated main-window form on its own. initTestCase runs setupUi once on a plain
 * QMainWindow, and every test reads the same ui members afterwards, so a test that changed a
 * control would change what later tests see. The data functions pair each control's start value
 * with a member of the record held by ui.openGLWidget_2, converting per-second box values to
 * per-step record values the way the slots would. The other tests fix layout facts: the tab order
 * and titles, the rate entries, the duty box ranges and grid cells, read-only flags and
 * placeholder texts.
 */
#include "construct3d.h"
#include "exactcompare.h"
#include "flightmath.h"
#include "ui_mainwindow.h"

#include <QMainWindow>
#include <QtTest>

#include <cmath>
#include <memory>

// The form on a plain window: setupUi alone, no worker and no slots, so the record keeps the
// defaults it was built with and every control shows what the form itself set.
class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void initialValuesMatchTheRecord_data();
    void initialValuesMatchTheRecord();
    void switchesMatchTheRecord_data();
    void switchesMatchTheRecord();
    void positionPageStartsFromItsOwnValues();

    void windowAndTabs();
    void stepRateEntries();
    void dutyBoxesStartDisabledAtTheMinimum();
    void dutyLimitBoxesShowFourDecimals();
    void readOnlyState_data();
    void readOnlyState();
    void readOutPlaceholders();

private:
    // Created in initTestCase and destroyed in cleanupTestCase, so the widgets that ui points to
    // exist for the whole run.
    std::unique_ptr<QMainWindow> window;
    // Holds plain pointers into the window's widget tree, which stop being valid once window is
    // reset.
    Ui_MainWindow ui;
};

void TestForm::initTestCase()
{
    // initTestCase runs before any _data function, so the data tables can already read ui and the
    // record.
    window = std::make_unique<QMainWindow>();
    ui.setupUi(window.get());
}

void TestForm::cleanupTestCase()
{
    // Destroying the window also destroys every widget that ui points to.
    window.reset();
}

void TestForm::initialValuesMatchTheRecord_data()
{
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("member");

    // The record lives in the form's 3D widget, and with no worker or slots attached it still
    // holds the values it was built with.
    const SimulationState &s = ui.openGLWidget_2->state;
    // What the control's slot would store, in the record's unit.
    const double n = flight::stepsPerSecond(s);
    // n and n2 are the steps per second and its square; dividing a box's per-second value by them
    // gives the per-step value that the slots store.
    const double n2 = flight::stepsPerSecondSquared(s);
    // Each row names a control and pairs its shown value, already converted, with the member that
    // the test slot compares it to.
    const auto row = [](const char *name, double shown, double member) {
        QTest::newRow(name) << shown << member;
    };
    // Curve coefficients sit in line edits, so their text is parsed as a double; text that fails
    // to parse would give 0 and fail its row.
    const auto text = [](const QLineEdit *edit) { return edit->text().toDouble(); };

    // control panel
    row("Physics HZ", ui.comboBox->currentText().toInt(), s.physicsRate);
    // g is shown per second squared and stored per step squared, so the box value divided by n2
    // must equal gravity exactly.
    row("g", ui.doubleSpinBox_13->value() / n2, s.gravity);
    row("aX+", ui.doubleSpinBox_45->value() / n2, s.extraAccelerationX);
    row("aY+", ui.doubleSpinBox_46->value() / n2, s.extraAccelerationY);
    row("aZ+", ui.doubleSpinBox_47->value() / n2, s.extraAccelerationZ);
    row("εX+", ui.doubleSpinBox_48->value() / n2, s.extraAngularAccelerationX);
    row("εY+", ui.doubleSpinBox_49->value() / n2, s.extraAngularAccelerationY);
    row("εZ+", ui.doubleSpinBox_50->value() / n2, s.extraAngularAccelerationZ);
    row("H", ui.doubleSpinBox_52->value(), s.targetAltitude);
    // Speed is a velocity, so it divides by n only.
    row("ϑ, м/с", ui.doubleSpinBox_53->value() / n, s.targetSpeed);
    // The dial and its mirror box both start at the record's target heading.
    row("dial", ui.dial->value(), s.targetHeading);
    row("dial mirror", ui.spinBox_4->value(), s.targetHeading);
    // read-outs: the members start at 0, so the display unit does not matter
    row("aX", ui.doubleSpinBox_4->value(), s.bodyAccelerationX);
    row("aY", ui.doubleSpinBox_5->value(), s.bodyAccelerationY);
    row("aZ", ui.doubleSpinBox_6->value(), s.bodyAccelerationZ);
    row("ϑX", ui.doubleSpinBox->value(), s.bodyVelocityX);
    row("ϑY", ui.doubleSpinBox_2->value(), s.bodyVelocityY);
    row("ϑZ", ui.doubleSpinBox_3->value(), s.bodyVelocityZ);
    row("ϑК", ui.doubleSpinBox_58->value(), s.tiltDeflection);
    row("εX", ui.doubleSpinBox_10->value(), s.angularAccelerationX);
    row("εY", ui.doubleSpinBox_11->value(), s.angularAccelerationY);
    row("εZ", ui.doubleSpinBox_12->value(), s.angularAccelerationZ);
    row("ωX", ui.doubleSpinBox_7->value(), s.angularRateX);
    row("ωY", ui.doubleSpinBox_8->value(), s.angularRateY);
    row("ωZ", ui.doubleSpinBox_9->value(), s.angularRateZ);
    row("∠k", ui.doubleSpinBox_51->value(), s.heading);
    row("∠α", ui.doubleSpinBox_15->value(), s.pitchAngle);
    row("∠β", ui.doubleSpinBox_14->value(), s.rollAngle);
    row("∠γ", ui.doubleSpinBox_16->value(), s.uprightAngle);
    row("Мощность", ui.doubleSpinBox_54->value(), s.meanPower);
    row("A, Втч", ui.doubleSpinBox_122->value(), s.totalEnergyUsed);
    row("Sx", ui.doubleSpinBox_120->value(), s.distanceX);
    // The time read-out and simulationTime are compared as milliseconds since the start of the
    // day.
    row("t", ui.timeEdit->time().msecsSinceStartOfDay(), s.simulationTime->msecsSinceStartOfDay());

    // page "Параметры"
    row("Kсруб", ui.doubleSpinBox_61->value(), s.tiltDutyReduction);
    row("Курс (duty)", ui.doubleSpinBox_55->value(), s.headingDutyRange);
    row("Стабил.", ui.doubleSpinBox_56->value(), s.pitchDutyRange);
    row("Kстаб.", ui.doubleSpinBox_57->value(), s.rollDutyRange);
    row("∠φ", ui.doubleSpinBox_59->value(), s.angleThreshold);
    row("Mполезной нагрузки", ui.doubleSpinBox_60->value(), s.payloadMass);
    row("Mакб", ui.doubleSpinBox_121->value(), s.batteryMass);
    row("грАКБ/Втч", ui.doubleSpinBox_123->value(), s.batteryGramsPerWh);
    row("Mб", ui.doubleSpinBox_44->value(), s.bodyMass);
    row("Rc", ui.doubleSpinBox_35->value(), s.armLength);
    row("Ммс", ui.doubleSpinBox_42->value(), s.coaxialMotorMass);
    // The coaxial motor radius starts at a tenth of its mass box's value, and the tilt motor
    // radius below follows the same rule.
    row("Ммс radius", ui.doubleSpinBox_42->value() / 10.0, s.coaxialMotorRadius);
    row("Rб", ui.doubleSpinBox_41->value(), s.bodyRadius);
    row("Ммк", ui.doubleSpinBox_43->value(), s.tiltMotorMass);
    row("Ммк radius", ui.doubleSpinBox_43->value() / 10.0, s.tiltMotorRadius);
    row("Dв", ui.doubleSpinBox_37->value(), s.reactionTorqueLever);
    row("Rв", ui.doubleSpinBox_36->value(), s.bladeLength);
    // The arm tube box is in millimetres and the member in metres, so 5 in the box must be 0.005
    // in the record.
    row("Тс, mm to m", ui.spinBox_12->value() / 1000.0, s.armTubeRadius);
    row("С1", ui.doubleSpinBox_63->value(), s.dragCoefficientTop);
    row("С2", ui.doubleSpinBox_64->value(), s.dragCoefficientBottom);
    row("С3", ui.doubleSpinBox_65->value(), s.dragCoefficientSide);
    row("ρ воздуха", ui.doubleSpinBox_74->value(), s.airDensity);
    // The start factors are what the coefficient slots give for the boxes' values.
    {
        // Each factor is coefficient × ρ × 0.5 × area, with ρ and the body radius r read from
        // their own boxes.
        const double rho = ui.doubleSpinBox_74->value();
        const double r = ui.doubleSpinBox_41->value();
        const double pi = flight::pi;
        // Top and bottom use the full disc area πr²; for r = 1 that area is π.
        row("С1 drag factor", ui.doubleSpinBox_63->value() * rho * 0.5 * (r * r * pi),
            s.dragFactorTop);
        row("С2 drag factor", ui.doubleSpinBox_64->value() * rho * 0.5 * (r * r * pi),
            s.dragFactorBottom);
        // The side uses π·r·(r/5), a fifth of the disc area, so for r = 1 it is π/5.
        row("С3 drag factor", ui.doubleSpinBox_65->value() * rho * 0.5 * (pi * r * (r / 5)),
            s.dragFactorSide);
    }
    row("ОсьX", ui.doubleSpinBox_70->value(), s.pitchGain);
    row("ОсьY", ui.doubleSpinBox_69->value(), s.rollGain);
    row("Курс (speed)", ui.doubleSpinBox_71->value(), s.headingGain);
    row("Высота", ui.doubleSpinBox_72->value(), s.altitudeGain);
    row("Движение", ui.doubleSpinBox_73->value(), s.speedGain);
    row("thrust a", text(ui.lineEdit_7), s.thrustCurve.a);
    row("thrust b", text(ui.lineEdit_8), s.thrustCurve.b);
    row("thrust c", text(ui.lineEdit_9), s.thrustCurve.c);
    row("thrust d", text(ui.lineEdit_10), s.thrustCurve.d);
    row("torque a", text(ui.lineEdit_11), s.torqueCurve.a);
    row("torque b", text(ui.lineEdit_12), s.torqueCurve.b);
    row("torque c", text(ui.lineEdit_13), s.torqueCurve.c);
    row("torque d", text(ui.lineEdit_14), s.torqueCurve.d);
    row("rotor speed a", text(ui.lineEdit_15), s.rotorSpeedCurve.a);
    row("rotor speed b", text(ui.lineEdit_16), s.rotorSpeedCurve.b);
    row("rotor speed c", text(ui.lineEdit_17), s.rotorSpeedCurve.c);
    row("rotor speed d", text(ui.lineEdit_18), s.rotorSpeedCurve.d);
    // An int spin box is widened to double, so sphereDetail must match it exactly.
    row("Детализация", ui.spinBox_7->value(), s.sphereDetail);

    // page "Электрокабель"
    row("h столба", ui.doubleSpinBox_67->value(), s.poleHeight);
    // This page mixes inputs with derived read-outs such as δ, f, l, a, h and the three tensions,
    // and both kinds must start equal to their members.
    row("ρ, [кг/м]", ui.doubleSpinBox_79->value(), s.cableLinearDensity);
    row("L", ui.doubleSpinBox_77->value(), s.cableLength);
    row("Кол-во", ui.doubleSpinBox_96->value(), s.cableBeadsPerMetre);
    row("Растяжка", ui.doubleSpinBox_97->value(), s.cableBeadStretch);
    row("R", ui.doubleSpinBox_98->value(), s.cableBeadRadius);
    row("R столба", ui.doubleSpinBox_131->value(), s.poleRadius);
    row("Точность sh", ui.doubleSpinBox_132->value(), s.catenarySearchStep);
    row("WhileStop", ui.doubleSpinBox_133->value(), s.catenarySearchLimit);
    row("δ", ui.doubleSpinBox_66->value(), s.cableVertexDistance);
    row("f", ui.doubleSpinBox_75->value(), s.cableSag);
    row("l", ui.doubleSpinBox_62->value(), s.cableHorizontalDistance);
    row("a", ui.doubleSpinBox_76->value(), s.catenaryParameter);
    row("Ha", ui.doubleSpinBox_80->value(), s.cableHorizontalTension);
    row("Тa", ui.doubleSpinBox_82->value(), s.cableEndTension);
    row("Va", ui.doubleSpinBox_83->value(), s.cableVerticalPull);
    row("h", ui.doubleSpinBox_78->value(), s.cableHeightDifference);

    // page "Энергозатраты"
    row("Atk1", ui.doubleSpinBox_114->value(), s.tiltMotor1.energyUsed);
    row("Atk2", ui.doubleSpinBox_115->value(), s.tiltMotor2.energyUsed);
    row("Aтс11", ui.doubleSpinBox_116->value(), s.coaxialMotor11.energyUsed);
    // The box numbers do not follow the motor order: Aтс12 is box 119 and Aтс22 is box 118.
    row("Aтс21", ui.doubleSpinBox_117->value(), s.coaxialMotor21.energyUsed);
    row("Aтс12", ui.doubleSpinBox_119->value(), s.coaxialMotor12.energyUsed);
    row("Aтс22", ui.doubleSpinBox_118->value(), s.coaxialMotor22.energyUsed);
    row("power a", text(ui.lineEdit_39), s.powerCurve.a);
    row("power b", text(ui.lineEdit_38), s.powerCurve.b);
    row("power c", text(ui.lineEdit_40), s.powerCurve.c);
    row("power d", text(ui.lineEdit_41), s.powerCurve.d);

    // page "ШИМ"
    row("Поворот", ui.spinBox_9->value(), s.tiltStepperPosition);
    row("Шагов 0-90", ui.spinBox_2->value(), s.tiltStepsPer90Deg);
    row("Приемистость шагового", ui.spinBox_3->value(), s.tiltResponseTime);
    // Each duty box shows the target duty of the motor that its switch controls.
    row("Fтк1", ui.doubleSpinBox_29->value(), s.tiltMotor1.targetDuty);
    row("Fтк2", ui.doubleSpinBox_30->value(), s.tiltMotor2.targetDuty);
    row("Fтс11", ui.doubleSpinBox_31->value(), s.coaxialMotor11.targetDuty);
    row("Fтс12", ui.doubleSpinBox_32->value(), s.coaxialMotor12.targetDuty);
    row("Fтс21", ui.doubleSpinBox_33->value(), s.coaxialMotor21.targetDuty);
    row("Fтс22", ui.doubleSpinBox_34->value(), s.coaxialMotor22.targetDuty);
    // The slew rate is derived as the duty range times 1000 divided by spinBox's value, so a range
    // of 0.4 over a value of 200 gives 2; the next two rows check the range's ends against their
    // boxes.
    row("Приемистость ESC", (s.maxDuty - s.minDuty) * 1000.0 / ui.spinBox->value(), s.escSlewRate);
    row("Мин. скважность", ui.doubleSpinBox_38->value(), s.minDuty);
    row("Макс. скважность", ui.doubleSpinBox_39->value(), s.maxDuty);
    row("Мин. шаг скважности", ui.doubleSpinBox_40->value(), s.dutyStep);

    // page "Положение": the boxes that agree with the record
    row("dX", ui.doubleSpinBox_17->value(), s.positionX);
    // Only the x and y position are compared here, since the z box holds a start value of its own.
    row("dY", ui.doubleSpinBox_18->value(), s.positionY);
    // As a refresh shows them: a box rounds through its decimal text, which writes −0 as 0, so
    // the negated zero elements show as 0.
    row("Ax", ui.doubleSpinBox_20->value(), -s.attitude[0][0]);
    // Adding 0.0 turns −0.0 into +0.0 and leaves any other value unchanged, so the row differs
    // from the plain negation only when the element is zero.
    row("Ay", ui.doubleSpinBox_21->value(), -s.attitude[1][0] + 0.0);
    // Z components are shown without negation, as in the pose round trip.
    row("Az", ui.doubleSpinBox_22->value(), s.attitude[2][0]);
    row("Bx", ui.doubleSpinBox_23->value(), -s.attitude[0][1] + 0.0);
    row("By", ui.doubleSpinBox_24->value(), -s.attitude[1][1]);
    row("Cx", ui.doubleSpinBox_26->value(), -s.attitude[0][2] + 0.0);
    row("Cz", ui.doubleSpinBox_28->value(), s.attitude[2][2]);
}

void TestForm::initialValuesMatchTheRecord()
{
    QFETCH(double, shown);
    QFETCH(double, member);
    // The comparison is exact, so every conversion in the data rows must reproduce the member bit
    // for bit.
    VERIFY_EXACT(shown, member);
}

void TestForm::switchesMatchTheRecord_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("member");

    const SimulationState &s = ui.openGLWidget_2->state;
    const auto row = [](const char *name, const QCheckBox *box, bool member) {
        // A switch's checked state must equal its flag in the unchanged record.
        QTest::newRow(name) << box->isChecked() << member;
    };
    row("Аэрод. сопрот. воздуха", ui.checkBox_15, s.airDragEnabled);
    row("Стабилизация", ui.checkBox_10, s.stabilizationEnabled);
    row("Привязать камеру", ui.checkBox, s.cameraFollow);
    row("Гравитация", ui.checkBox_2, s.gravityEnabled);
    row("Подключить кабель", ui.checkBox_11, s.cableConnected);
    row("Онлайн", ui.checkBox_3, s.livePositionDisplay);
    row("тк1", ui.checkBox_7, s.tiltMotor1.enabled);
    row("тк2", ui.checkBox_4, s.tiltMotor2.enabled);
    row("тс11", ui.checkBox_8, s.coaxialMotor11.enabled);
    row("тс12", ui.checkBox_9, s.coaxialMotor12.enabled);
    row("тс21", ui.checkBox_5, s.coaxialMotor21.enabled);
    row("тс22", ui.checkBox_6, s.coaxialMotor22.enabled);
}

void TestForm::switchesMatchTheRecord()
{
    QFETCH(bool, checked);
    QFETCH(bool, member);
    QCOMPARE(checked, member);
}

// These boxes reach the record only through "Задать" and "Задать вид просмотра", so their own
// start values are what those buttons apply before the first refresh.
void TestForm::positionPageStartsFromItsOwnValues()
{
    // These are the three pose boxes that the data rows leave out, so their start values are
    // checked directly.
    VERIFY_EXACT(ui.doubleSpinBox_19->value(), 0.25);
    VERIFY_EXACT(ui.doubleSpinBox_25->value(), 0.0);
    VERIFY_EXACT(ui.doubleSpinBox_27->value(), 0.0);
    // The camera texts are compared as strings, so "0.0" must keep its decimal and not read "0".
    const QStringList cameraTexts = {ui.lineEdit->text(),   ui.lineEdit_2->text(),
                                     ui.lineEdit_3->text(), ui.lineEdit_4->text(),
                                     ui.lineEdit_5->text(), ui.lineEdit_6->text()};
    QCOMPARE(cameraTexts, QStringList({"-62.2821", "0.0", "72.1403", "1.2", "-0.3", "-1.58"}));
}

void TestForm::windowAndTabs()
{
    QCOMPARE(window->windowTitle(),
             QString("Имитационная модель БПЛА универсальной конструкции [1.1.2]"));
    QCOMPARE(window->size(), QSize(1333, 896));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window->centralWidget(), ui.centralWidget);

    QTabWidget *tabs = ui.tabWidget;
    // The pages are listed in tab order, and the loop checks both the widget at each index and its
    // title.
    const QList<QWidget *> pages = {ui.tab, ui.tab_5, ui.tab_3, ui.tab_4, ui.tab_2};
    const QStringList titles = {"Параметры", "Электрокабель", "Энергозатраты", "ШИМ", "Положение"};
    QCOMPARE(tabs->count(), int(pages.size()));
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(tabs->widget(i), pages[i]);
        QCOMPARE(tabs->tabText(i), titles[i]);
    }
    // The first page is current at start.
    QCOMPARE(tabs->currentWidget(), ui.tab);
    QVERIFY(tabs->isMovable());
    QVERIFY(tabs->documentMode());
    QVERIFY(tabs->tabBarAutoHide());
    QVERIFY(!tabs->tabsClosable());
    QCOMPARE(tabs->elideMode(), Qt::ElideNone);
    QCOMPARE(tabs->minimumSize(), QSize(405, 0));
}

void TestForm::stepRateEntries()
{
    QStringList entries;
    for (int i = 0; i < ui.comboBox->count(); ++i)
        entries << ui.comboBox->itemText(i);
    QCOMPARE(entries, QStringList({"1", "2", "5", "10", "20", "25", "40", "50"}));
    // The current entry is the last one, 50, which the data rows require to equal the record's
    // physicsRate.
    QCOMPARE(ui.comboBox->currentIndex(), 7);
    QCOMPARE(ui.comboBox->currentText(), QString("50"));
    QVERIFY(!ui.comboBox->isEditable());
}

void TestForm::dutyBoxesStartDisabledAtTheMinimum()
{
    const QList<QDoubleSpinBox *> boxes = {ui.doubleSpinBox_29, ui.doubleSpinBox_30,
                                           ui.doubleSpinBox_31, ui.doubleSpinBox_32,
                                           ui.doubleSpinBox_33, ui.doubleSpinBox_34};
    const QList<QCheckBox *> switches = {ui.checkBox_7, ui.checkBox_4, ui.checkBox_8,
                                         ui.checkBox_9, ui.checkBox_5, ui.checkBox_6};
    // boxes[i] and switches[i] belong to the same motor, in the order тк1, тк2, тс11, тс12, тс21,
    // тс22.
    for (int i = 0; i < boxes.size(); ++i) {
        QDoubleSpinBox *box = boxes[i];
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        // Each box starts at its minimum of 0.55, within a range up to 0.97 shown with two
        // decimals.
        VERIFY_EXACT(box->value(), 0.55);
        QCOMPARE(box->decimals(), 2);
        VERIFY_EXACT(box->minimum(), 0.55);
        VERIFY_EXACT(box->maximum(), 0.97);
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::PlusMinus);
        QVERIFY(!switches[i]->isChecked());
        QVERIFY(switches[i]->text().isEmpty());
        // each switch stands right of its box in the duty grid
        int row, column, rowSpan, columnSpan;
        // The box's grid cell is looked up, and the cell one column to its right must hold the
        // same motor's switch.
        ui.gridLayout_8->getItemPosition(ui.gridLayout_8->indexOf(box), &row, &column, &rowSpan,
                                         &columnSpan);
        QCOMPARE(ui.gridLayout_8->itemAtPosition(row, column + 1)->widget(), switches[i]);
    }
}

void TestForm::dutyLimitBoxesShowFourDecimals()
{
    // The duty limits and the duty step show four decimals.
    QCOMPARE(ui.doubleSpinBox_38->decimals(), 4);
    QCOMPARE(ui.doubleSpinBox_39->decimals(), 4);
    QCOMPARE(ui.doubleSpinBox_40->decimals(), 4);
    // The step's minimum of 0.0001 is the smallest nonzero value that four decimals can show.
    VERIFY_EXACT(ui.doubleSpinBox_40->minimum(), 0.0001);
}

void TestForm::readOnlyState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");

    // Each name becomes its own row, tagged with the name itself.
    const auto rows = [](const QStringList &names, bool readOnly) {
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name << readOnly;
    };
    // Read-outs, which the refresh writes and the user must not edit.
    rows({"lineEdit_19",       "doubleSpinBox_54",  "doubleSpinBox_4",   "doubleSpinBox_5",
          "doubleSpinBox_6",   "doubleSpinBox",     "doubleSpinBox_2",   "doubleSpinBox_3",
          "doubleSpinBox_58",  "doubleSpinBox_10",  "doubleSpinBox_11",  "doubleSpinBox_12",
          "doubleSpinBox_51",  "doubleSpinBox_15",  "doubleSpinBox_14",  "doubleSpinBox_16",
          "doubleSpinBox_122", "timeEdit",          "doubleSpinBox_120", "spinBox_4",
          "doubleSpinBox_66",  "doubleSpinBox_75",  "doubleSpinBox_62",  "doubleSpinBox_76",
          "doubleSpinBox_80",  "doubleSpinBox_82",  "doubleSpinBox_83",  "doubleSpinBox_78",
          "doubleSpinBox_114", "doubleSpinBox_115", "doubleSpinBox_116", "doubleSpinBox_117",
          "doubleSpinBox_119", "doubleSpinBox_118", "lineEdit_4",        "lineEdit_5",
          "lineEdit_6"},
         true);
    // inputs, among them the angular rates that only the refresh overwrites
    rows({"doubleSpinBox_45", "doubleSpinBox_7", "doubleSpinBox_13", "doubleSpinBox_52",
          "doubleSpinBox_67", "doubleSpinBox_133", "doubleSpinBox_17", "lineEdit", "lineEdit_7",
          "lineEdit_39"},
         false);
}

void TestForm::readOnlyState()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    // The widget is found by object name anywhere under the window, and a missing name fails at
    // the next check before any cast is used.
    auto *widget = window->findChild<QWidget *>(name);
    QVERIFY(widget);
    // A line edit has only its read-only flag to check.
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(edit->isReadOnly(), readOnly);
        return;
    }
    // Spin boxes, the time edit among them, all derive from QAbstractSpinBox, so one cast covers
    // them.
    auto *box = qobject_cast<QAbstractSpinBox *>(widget);
    QVERIFY(box);
    QCOMPARE(box->isReadOnly(), readOnly);
    // Only read-only boxes must show no buttons, while editable ones keep whatever symbols the
    // form gave them.
    if (readOnly)
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
}

void TestForm::readOutPlaceholders()
{
    // Before any refresh, the rate read-out holds "0".
    QCOMPARE(ui.lineEdit_19->text(), QString("0"));
    QCOMPARE(ui.timeEdit->displayFormat(), QString("HH:mm:ss.zzz"));
    QCOMPARE(ui.timeEdit->text(), QString("00:00:00.000"));
    QCOMPARE(ui.progressBar->value(), 100);
    QCOMPARE(ui.progressBar->format(), QString("%p% заряд АКБ"));
    // The progress bar puts its value in place of %p%, so at 100 its text reads "100% заряд АКБ".
    QCOMPARE(ui.progressBar->text(), QString("100% заряд АКБ"));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"

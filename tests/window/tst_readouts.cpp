/*
 * Checks what the window shows after a refresh. Each test builds a fresh fixture, writes fields of
 * its simulation record through f.state(), calls f.refresh, sometimes with a step time in
 * milliseconds, and then reads the boxes, line edit, gauge and time edit back. Values are compared
 * exactly. Several tests refresh again after a condition lapses, such as the online box, the cable
 * link or a falling charge, to show which readouts keep their last value.
 */
#include "exactcompare.h"
#include "windowfixture.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimeEdit>

namespace {

// A box keeps its value rounded to its decimals, as the double nearest the decimal it shows: the
// expectations below are those decimals, exactly.
double shown(const WindowFixture &f, const char *box)
{
    return f.control<QDoubleSpinBox>(box)->value();
}

}  // namespace

class TestReadouts : public QObject {
    Q_OBJECT

private slots:
    void perStepValuesAreShownPerSecond();
    void achievedRate_data();
    void achievedRate();
    void positionBoxesOnlyWhileOnline();
    void cableBoxesOnlyWhileConnected();
    void batteryGaugeText();
    void batteryGaugeFreezesPastEmpty();
    void estimateRenewedOnlyWhenThePerCentFalls();
    void gBoxRequantisesGravity();
};

// At a rate of 20, n is 20 and n² is 400. So 0.05·20 = 1.0, 0.001·400 = 0.4, 0.002·400 = 0.8 shown
// negated, 0.0005·400 = 0.2, 9.8164/400·400 = 9.8164 and 0.1·20 = 2.0. Angles, power, energies,
// distance and time are shown as stored.
void TestReadouts::perStepValuesAreShownPerSecond()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.physicsRate = 20;
    s.bodyVelocityX = 0.05;
    s.bodyAccelerationY = 0.001;
    s.bodyAccelerationZ = 0.002;
    s.angularRateZ = -0.01;
    s.angularAccelerationX = 0.0005;
    s.gravity = 9.8164 / 400;
    s.pitchAngle = 12.5;
    s.heading = -45.0;
    s.tiltDeflection = 0.1;
    s.meanPower = 1234.5;
    s.coaxialMotor12.energyUsed = 0.25;
    s.totalEnergyUsed = 1.5;
    s.distanceX = 42.0;
    *s.simulationTime = QTime(0, 1, 2, 340);

    f.refresh(50);
    VERIFY_EXACT(shown(f, "doubleSpinBox"), 1.0);     // ϑX: n · v
    VERIFY_EXACT(shown(f, "doubleSpinBox_5"), 0.4);   // aY: n² · a
    VERIFY_EXACT(shown(f, "doubleSpinBox_6"), -0.8);  // aZ: minus n² · a
    VERIFY_EXACT(shown(f, "doubleSpinBox_9"), -0.2);  // ωZ
    VERIFY_EXACT(shown(f, "doubleSpinBox_10"), 0.2);  // εX
    VERIFY_EXACT(shown(f, "doubleSpinBox_13"), 9.8164);
    VERIFY_EXACT(shown(f, "doubleSpinBox_15"), 12.5);  // ∠α°
    VERIFY_EXACT(shown(f, "doubleSpinBox_51"), -45.0);
    VERIFY_EXACT(shown(f, "doubleSpinBox_58"), 2.0);  // ϑК°: n · tilt change
    VERIFY_EXACT(shown(f, "doubleSpinBox_54"), 1234.5);
    VERIFY_EXACT(shown(f, "doubleSpinBox_119"), 0.25);  // Aтс12
    VERIFY_EXACT(shown(f, "doubleSpinBox_122"), 1.5);
    VERIFY_EXACT(shown(f, "doubleSpinBox_120"), 42.0);
    QCOMPARE(f.control<QTimeEdit>("timeEdit")->time(), QTime(0, 1, 2, 340));
}

void TestReadouts::achievedRate_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    // The text is 1000 divided by the step time, as a whole number: 1000/26 = 38.46 is shown as
    // 38.
    QTest::newRow("on time") << 20 << "50";
    QTest::newRow("late step") << 26 << "38";
    QTest::newRow("one per second") << 1000 << "1";
}

void TestReadouts::achievedRate()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    WindowFixture f;
    f.refresh(ms);
    QCOMPARE(f.control<QLineEdit>("lineEdit_19")->text(), text);
}

void TestReadouts::positionBoxesOnlyWhileOnline()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.positionX = 3.5;
    f.refresh();
    VERIFY_EXACT(shown(f, "doubleSpinBox_17"), 3.5);
    VERIFY_EXACT(shown(f, "doubleSpinBox_20"), 1.0);  // Ax: minus attitude[0][0] of -1

    // With the online box off, refresh stops writing the position boxes. The first one keeps 3.5
    // although positionX is now 8.0, and the value typed into the second one is not overwritten.
    f.control<QCheckBox>("checkBox_3")->click();  // "Онлайн" off
    s.positionX = 8.0;
    f.control<QDoubleSpinBox>("doubleSpinBox_18")->setValue(-6.0);
    f.refresh();
    VERIFY_EXACT(shown(f, "doubleSpinBox_17"), 3.5);
    VERIFY_EXACT(shown(f, "doubleSpinBox_18"), -6.0);
}

void TestReadouts::cableBoxesOnlyWhileConnected()
{
    WindowFixture f;
    SimulationState &s = f.state();
    s.cableHorizontalTension = 12.5;
    s.cableVerticalPull = 3.25;
    f.refresh();
    // While the cable is unconnected, its boxes stay at 0 even though tensions are set. Connecting
    // shows both values. Disconnecting again leaves the last shown values in place rather than
    // clearing them.
    VERIFY_EXACT(shown(f, "doubleSpinBox_80"), 0.0);

    s.cableConnected = true;
    f.refresh();
    VERIFY_EXACT(shown(f, "doubleSpinBox_80"), 12.5);
    VERIFY_EXACT(shown(f, "doubleSpinBox_83"), 3.25);

    s.cableConnected = false;
    s.cableHorizontalTension = 99.0;
    f.refresh();
    VERIFY_EXACT(shown(f, "doubleSpinBox_80"), 12.5);
}

void TestReadouts::batteryGaugeText()
{
    WindowFixture f;
    SimulationState &s = f.state();
    QProgressBar *gauge = f.control<QProgressBar>("progressBar");
    QCOMPARE(gauge->text(), QString("100% заряд АКБ"));

    // 87 % left after 9 min 22.25 s: the estimate is that time · 100 / 13 = 1:12:05.
    const double capacity = 1000.0 * 9.0 / 4.26;
    // Using 0.125 of the capacity leaves 87.5%, which the gauge shows as 87. The 562250 ms are 9
    // min 22.25 s, so the estimate is 562.25·100/13 = 4325 s.
    s.totalEnergyUsed = 0.125 * capacity;
    *s.simulationTime = QTime::fromMSecsSinceStartOfDay(562250);
    s.distanceX = 1250.0;
    f.refresh();
    QCOMPARE(gauge->value(), 87);
    QCOMPARE(gauge->text(), QString("АКБ: 87% (2113Втч) | 01:12:05 время | 1.250 км"));
    QCOMPARE(*s.enduranceEstimate, QTime(1, 12, 5));
}

void TestReadouts::batteryGaugeFreezesPastEmpty()
{
    WindowFixture f;
    SimulationState &s = f.state();
    QProgressBar *gauge = f.control<QProgressBar>("progressBar");
    const double capacity = 1000.0 * 9.0 / 4.26;

    // More energy than the capacity is used, yet the gauge still reads 0. The estimate at that
    // point equals the 30 minutes elapsed.
    s.totalEnergyUsed = 1.005 * capacity;  // still "0 %"
    *s.simulationTime = QTime(0, 30, 0);
    f.refresh();
    QCOMPARE(gauge->value(), 0);
    const QString empty = gauge->text();
    const QTime estimate = *s.enduranceEstimate;
    QCOMPARE(estimate, QTime(0, 30, 0));

    // Going further past empty changes neither the text nor the estimate, even with more distance
    // and time.
    s.totalEnergyUsed = 1.02 * capacity;
    s.distanceX = 5000.0;
    *s.simulationTime = QTime(0, 40, 0);
    f.refresh();
    QCOMPARE(gauge->value(), 0);
    QCOMPARE(gauge->text(), empty);
    QCOMPARE(*s.enduranceEstimate, estimate);
}

void TestReadouts::estimateRenewedOnlyWhenThePerCentFalls()
{
    WindowFixture f;
    SimulationState &s = f.state();
    const double capacity = 1000.0 * 9.0 / 4.26;

    // Any energy use drops the gauge below 100. Using 0.001 of about 2113 already shows 99, which
    // matches 87.5 being shown as 87 and 98.5 as 98.
    s.totalEnergyUsed = 0.001;
    *s.simulationTime = QTime(0, 0, 3);
    f.refresh();
    QCOMPARE(*s.enduranceEstimate, QTime(0, 5, 0));  // 99 %: 100 times the time so far

    // Same whole per cent later on: the estimate stays.
    *s.simulationTime = QTime(0, 0, 9);
    f.refresh();
    QCOMPARE(*s.enduranceEstimate, QTime(0, 5, 0));

    s.totalEnergyUsed = 0.015 * capacity;
    *s.simulationTime = QTime(0, 0, 10);
    f.refresh();
    QCOMPARE(*s.enduranceEstimate, QTime(0, 8, 20));  // 98 %: 10 s · 100 / 2

    // A battery swap brings the charge back up; rising, the gauge renews nothing.
    s.totalEnergyUsed = 0.0;
    // The gauge follows the charge back up to 100, but the estimate is left as it was.
    f.refresh();
    QCOMPARE(f.control<QProgressBar>("progressBar")->value(), 100);
    QCOMPARE(*s.enduranceEstimate, QTime(0, 8, 20));
}

// Writing "g:" rounds to its 4 decimals; the box's slot then stores the shown value back.
void TestReadouts::gBoxRequantisesGravity()
{
    WindowFixture f;
    SimulationState &s = f.state();
    f.refresh();
    // The default value 0.00392656 is 9.8164/2500, so the default rate is 50.
    VERIFY_EXACT(s.gravity, 0.00392656);  // 9.8164 shown already: nothing emitted

    // This is 9.81237 per second at n² = 2500. The box rounds it to 9.8124 and writes 9.8124/2500
    // back into the record.
    s.gravity = 9.81237 / 2500;
    f.refresh();
    VERIFY_EXACT(shown(f, "doubleSpinBox_13"), 9.8124);
    VERIFY_EXACT(s.gravity, 9.8124 / 2500);
}

QTEST_MAIN(TestReadouts)
#include "tst_readouts.moc"

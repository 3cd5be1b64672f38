#include "exactcompare.h"
#include "finitemembers.h"
#include "flightmodel.h"
#include "pose.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

namespace {

// Sets a control as the user would, so that its slot runs; returns what it held before.
QVariant enter(WindowFixture &f, const QString &name, const QVariant &value)
{
    QWidget *widget = f.control<QWidget>(name);
    if (auto *box = qobject_cast<QDoubleSpinBox *>(widget)) {
        const double before = box->value();
        box->setValue(value.toDouble());
        return before;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        const QString before = edit->text();
        edit->setText(value.toString());
        return before;
    }
    qFatal("unexpected control %s", qPrintable(name));
}

// Steps as the worker makes them, each followed by the read-out refresh it asks for.
void run(WindowFixture &f, int steps)
{
    for (int i = 0; i < steps; ++i) {
        flight::step(f.state());
        f.refresh();
    }
}

void click(WindowFixture &f, const QString &button)
{
    f.control<QAbstractButton>(button)->click();
}

const std::array<const char *, 12> poseBoxes = {
    "doubleSpinBox_17", "doubleSpinBox_18", "doubleSpinBox_19", "doubleSpinBox_20",
    "doubleSpinBox_21", "doubleSpinBox_22", "doubleSpinBox_23", "doubleSpinBox_24",
    "doubleSpinBox_25", "doubleSpinBox_26", "doubleSpinBox_27", "doubleSpinBox_28"};

// Lets the running worker make at least this many steps from now and the window refresh after
// the last of them: the clock that the read-outs show reaches the record's clock plus that many
// periods. Waits as long as that takes, however loaded the machine.
void letSteps(WindowFixture &f, int steps)
{
    const int period = f.withState([](const SimulationState &s) { return 1000 / s.physicsRate; });
    const int until = simulatedMilliseconds(*f.window) + steps * period;
    const QTimeEdit *shownClock = f.control<QTimeEdit>("timeEdit");
    while (shownClock->time().msecsSinceStartOfDay() < until)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Orthonormal with determinant +1, to within what the boxes' 5 decimals and a few steps of
// rounding leave.
bool isRotation(const Matrix3 &a)
{
    const double tolerance = 1e-3;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += a[k][i] * a[k][j];
            if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) < tolerance))
                return false;
        }
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    return std::fabs(det - 1) < tolerance;
}

}  // namespace

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    void everyMemberRecovers_data();
    void everyMemberRecovers();
    void poseBoxesKeepWhatTheyCannotShow_data();
    void poseBoxesKeepWhatTheyCannotShow();
    void comesBackNearWhereItWas_data();
    void comesBackNearWhereItWas();
};

void TestBadInput::everyMemberRecovers_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("bad");
    QTest::addColumn<bool>("tethered");
    QTest::addColumn<bool>("disconnects");

    // The line edits take any text; the C locale reads these as numbers.
    const struct {
        const char *curve;
        std::array<const char *, 4> edits;
    } curves[] = {
        {"thrust", {"lineEdit_7", "lineEdit_8", "lineEdit_9", "lineEdit_10"}},
        {"torque", {"lineEdit_11", "lineEdit_12", "lineEdit_13", "lineEdit_14"}},
        {"rotor speed", {"lineEdit_15", "lineEdit_16", "lineEdit_17", "lineEdit_18"}},
        {"power", {"lineEdit_39", "lineEdit_38", "lineEdit_40", "lineEdit_41"}},
    };
    const char *const coefficients[] = {"a", "b", "c", "d"};
    for (const auto &curve : curves) {
        for (int i = 0; i < 4; ++i)
            for (const char *text : {"nan", "inf", "-inf", "1e308", "-1e308"})
                QTest::addRow("%s %s = %s", curve.curve, coefficients[i], text)
                    << QString(curve.edits[i]) << QVariant(text) << false << false;
        // On the cable, the pull is worked out from the broken position too.
        QTest::addRow("%s d = nan, tethered", curve.curve)
            << QString(curve.edits[3]) << QVariant("nan") << true << false;
        // Disconnected while broken, the cable's values are not written again by any step.
        QTest::addRow("%s d = nan, tethered, then disconnected", curve.curve)
            << QString(curve.edits[3]) << QVariant("nan") << true << true;
    }

    // The spin boxes at the ends of their ranges, as the form sets them.
    const WindowFixture form;
    const struct {
        const char *caption;
        const char *box;
    } boxes[] = {
        {"g", "doubleSpinBox_13"},
        {"aZ+", "doubleSpinBox_47"},
        {"body radius", "doubleSpinBox_41"},
        {"air density", "doubleSpinBox_74"},
        {"payload mass", "doubleSpinBox_60"},
        {"battery mass", "doubleSpinBox_121"},
        {"body mass", "doubleSpinBox_44"},
        {"coaxial motor mass", "doubleSpinBox_42"},
        {"tilting motor mass", "doubleSpinBox_43"},
    };
    for (const auto &box : boxes) {
        const auto *spinBox = form.control<QDoubleSpinBox>(box.box);
        for (double end : {spinBox->minimum(), spinBox->maximum()})
            QTest::addRow("%s = %g", box.caption, end)
                << QString(box.box) << QVariant(end) << false << false;
    }

    // The coarsest catenary search ("Точность sh:") with the tether on.
    QTest::newRow("catenary search step = 1e6, tethered")
        << QString("doubleSpinBox_132") << QVariant(1e6) << true << false;
}

// The user types a bad value, watches the vehicle for a second with the camera bound, unbinds
// it to look around, puts the value back and presses the window's resets. After that every
// number in the record is finite again.
void TestBadInput::everyMemberRecovers()
{
    QFETCH(QString, control);
    QFETCH(QVariant, bad);
    QFETCH(bool, tethered);
    QFETCH(bool, disconnects);

    WindowFixture f;
    std::array<double, 12> startPose;
    for (size_t i = 0; i < poseBoxes.size(); ++i)
        startPose[i] = f.control<QDoubleSpinBox>(poseBoxes[i])->value();

    click(f, "checkBox");  // "Привязать камеру"
    if (tethered)
        click(f, "checkBox_11");  // "Подключить кабель"
    run(f, 10);

    const QVariant good = enter(f, control, bad);
    run(f, 50);
    click(f, "checkBox");
    if (disconnects)
        click(f, "checkBox_11");
    enter(f, control, good);

    click(f, "pushButton_5");  // "Обнулить скорость", the speeds
    click(f, "pushButton_3");  // "Обнулить скорость", the angular rates
    for (size_t i = 0; i < poseBoxes.size(); ++i)
        f.control<QDoubleSpinBox>(poseBoxes[i])->setValue(startPose[i]);
    click(f, "pushButton_2");   // "Задать"
    click(f, "pushButton_10");  // "Замена АКБ"

    // Three simulated seconds: the mean power of a broken second shows for one more.
    run(f, 150);
    const QStringList broken = nonFiniteMembers(f.state());
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(", ")));
    QVERIFY(f.state().simulationTime->isValid());
    QVERIFY(f.state().enduranceEstimate->isValid());
}

void TestBadInput::poseBoxesKeepWhatTheyCannotShow_data()
{
    QTest::addColumn<int>("index");  // of the twelve: the position, then the attitude's columns
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("live");

    const double infinity = std::numeric_limits<double>::infinity();
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    for (bool live : {false, true}) {
        const char *how = live ? "live" : "\"Получить\"";
        QTest::addRow("x not a number, %s", how) << 0 << notANumber << false << live;
        QTest::addRow("z infinite, %s", how) << 2 << infinity << false << live;
        QTest::addRow("Cz minus infinity, %s", how) << 11 << -infinity << false << live;
        QTest::addRow("y past the range, %s", how) << 1 << 1000000.5 << false << live;
        QTest::addRow("Bx past the range, %s", how) << 6 << -1000000.5 << false << live;
        QTest::addRow("y at the end of the range, %s", how) << 1 << 1000000.0 << true << live;
        QTest::addRow("Bx at the end of the range, %s", how) << 6 << -1000000.0 << true << live;
    }
}

// The twelve boxes show the whole pose or keep the one before: a box would clamp what it cannot
// show, and "Задать" would then store the clamp.
void TestBadInput::poseBoxesKeepWhatTheyCannotShow()
{
    QFETCH(int, index);
    QFETCH(double, value);
    QFETCH(bool, shown);
    QFETCH(bool, live);

    WindowFixture f;
    const PoseValues good = {3.0, -4.0, 5.0, 0.0, 1.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    setPose(f.state(), good);
    click(f, "pushButton_6");  // "Получить"

    PoseValues bad = good;
    bad[index] = value;
    setPose(f.state(), bad);
    if (live)
        f.refresh();
    else
        click(f, "pushButton_6");
    const PoseValues &expected = shown ? bad : good;
    for (size_t i = 0; i < poseBoxes.size(); ++i)
        VERIFY_EXACT(f.control<QDoubleSpinBox>(poseBoxes[i])->value(), expected[i]);
}

void TestBadInput::comesBackNearWhereItWas_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<bool>("swapsBattery");
    QTest::addColumn<bool>("stopsFirst");

    // Only these two curves move the vehicle: the rotor speed curve turns the drawn blades, and
    // the power curve feeds the energy counters, which the battery swap clears.
    const std::array<const char *, 4> thrust = {"lineEdit_7", "lineEdit_8", "lineEdit_9",
                                                "lineEdit_10"};
    const std::array<const char *, 4> torque = {"lineEdit_11", "lineEdit_12", "lineEdit_13",
                                                "lineEdit_14"};
    const char *const coefficients[] = {"a", "b", "c", "d"};
    for (bool stopsFirst : {false, true}) {
        const char *how = stopsFirst ? "stopped first" : "running";
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("torque %s = nan, %s", coefficients[i], how)
                << QString(torque[i]) << QString("nan") << false << stopsFirst;
            for (const char *text : {"inf", "-inf"})
                QTest::addRow("thrust %s = %s, %s", coefficients[i], text, how)
                    << QString(thrust[i]) << QString(text) << false << stopsFirst;
            // A huge thrust that stays a number throws the vehicle to infinity in one step, with
            // velocities that are infinities rather than non-numbers; the distance flown goes
            // with it, and only the battery swap clears that counter.
            QTest::addRow("thrust %s = 1e300, %s", coefficients[i], how)
                << QString(thrust[i]) << QString("1e300") << true << stopsFirst;
        }
    }
}

// The user types a bad value while the vehicle hovers, watches for a moment, takes the value
// back and presses the speeds' reset, the angular rates' reset and "Задать", a click at a time
// while the steps go on (or with the simulation stopped first). The vehicle comes back whole,
// near where it was, and not at the edge of what a box can show.
void TestBadInput::comesBackNearWhereItWas()
{
    QFETCH(QString, edit);
    QFETCH(QString, bad);
    QFETCH(bool, swapsBattery);
    QFETCH(bool, stopsFirst);

    WindowFixture f;
    QVERIFY(f.control<QCheckBox>("checkBox_3")->isChecked());  // "Онлайн"
    QLineEdit *curveBox = f.control<QLineEdit>(edit);
    click(f, "pushButton");
    letSteps(f, 5);

    const PoseValues before = f.withState([](const SimulationState &s) { return poseOf(s); });
    const QString good = curveBox->text();
    curveBox->setText(bad);
    letSteps(f, 10);
    if (stopsFirst)
        stopAndSettle(f);
    curveBox->setText(good);
    QStringList buttons = {"pushButton_5", "pushButton_3", "pushButton_2"};
    if (swapsBattery)
        buttons << "pushButton_10";  // "Замена АКБ"
    for (const QString &button : buttons) {
        click(f, button);
        if (!stopsFirst)
            letSteps(f, 1);
    }
    if (stopsFirst)
        click(f, "pushButton");
    letSteps(f, 25);
    stopAndSettle(f);

    const QStringList broken = f.withState(nonFiniteMembers);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(", ")));
    const PoseValues after = f.withState([](const SimulationState &s) { return poseOf(s); });
    for (size_t i = 0; i < poseBoxes.size(); ++i) {
        const auto *box = f.control<QDoubleSpinBox>(poseBoxes[i]);
        QVERIFY2(box->minimum() < after[i] && after[i] < box->maximum(),
                 qPrintable(QStringLiteral("%1 at %2").arg(poseBoxes[i]).arg(after[i])));
    }
    const double moved =
        std::hypot(after[0] - before[0], after[1] - before[1], after[2] - before[2]);
    QVERIFY2(moved < 1.0, qPrintable(QStringLiteral("moved %1 m").arg(moved)));
    QVERIFY(f.withState([](const SimulationState &s) { return isRotation(s.attitude); }));
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"

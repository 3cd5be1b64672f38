#include "exactcompare.h"
#include "windowfixture.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <cmath>
#include <mutex>

namespace {

// The worker's step reports as the window receives them. Connected after the window's own
// refresh, so each report reaches the refresh first.
struct StepReports {
    explicit StepReports(WindowFixture &f)
        : connection(QObject::connect(f.window->physicsWorker, &Physics::time_HZ, f.window.get(),
                                      [this](int ms) {
                                          ++count;
                                          lastMs = ms;
                                      }))
    {
    }
    ~StepReports() { QObject::disconnect(connection); }

    int count = 0;
    int lastMs = 0;
    QMetaObject::Connection connection;
};

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void runShowsTheSimulationAndStopKeepsIt();
    void refreshRewritingGDoesNotDeadlock();
};

void TestEndToEnd::runShowsTheSimulationAndStopKeepsIt()
{
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    StepReports reports(f);

    f.control<QPushButton>("pushButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(simulatedMilliseconds(*f.window) >= 2000, 20000);
    QTRY_VERIFY(f.control<QTimeEdit>("timeEdit")->time().msecsSinceStartOfDay() >= 1000);
    stopAndSettle(f);

    // One report per 20 ms step, each refreshing the read-outs: the last one shows.
    const int stoppedAt = simulatedMilliseconds(*f.window);
    QCOMPARE(reports.count, stoppedAt / 20);
    QCOMPARE(f.control<QTimeEdit>("timeEdit")->time().msecsSinceStartOfDay(), stoppedAt);
    // A step lasts at least its 20 ms however busy the machine is, so the rate shown is at
    // most 50.
    QVERIFY2(reports.lastMs >= 20, qPrintable(QString::number(reports.lastMs)));
    QCOMPARE(f.control<QLineEdit>("lineEdit_19")->text(), QString::number(1000 / reports.lastMs));
    // Stabilisation holds the vehicle up at its target height of 1 m.
    const double heightAtStop = f.withState([](const SimulationState &s) { return s.positionZ; });
    QVERIFY2(heightAtStop > 0.5 && heightAtStop < 1.5, qPrintable(QString::number(heightAtStop)));
    QVERIFY(f.control<QDoubleSpinBox>("doubleSpinBox_122")->value() > 0.0);  // energy drawn

    // Stopped, nothing moves on.
    QTest::qWait(200);
    QCOMPARE(simulatedMilliseconds(*f.window), stoppedAt);
    VERIFY_EXACT(f.withState([](const SimulationState &s) { return s.positionZ; }), heightAtStop);
    QCOMPARE(reports.count, stoppedAt / 20);
}

// Each round changes what "g:" shows, so the box's slot runs inside the refresh and takes the
// record's lock while the worker keeps stepping.
void TestEndToEnd::refreshRewritingGDoesNotDeadlock()
{
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto *gBox = f.control<QDoubleSpinBox>("doubleSpinBox_13");
    f.control<QPushButton>("pushButton")->click();

    for (int round = 0; round < 40; ++round) {
        const double g = 9.8 + round * 0.00013;
        f.withState([g](SimulationState &s) {
            s.gravity = g / 2500;
            return 0;
        });
        // Shown to 4 decimals; the rounds lie further apart than that rounding.
        QTRY_VERIFY2(std::fabs(gBox->value() - g) < 0.00006,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(gBox->value())));
    }
    const int before = simulatedMilliseconds(*f.window);
    QTRY_VERIFY_WITH_TIMEOUT(simulatedMilliseconds(*f.window) > before, 5000);
    stopAndSettle(f);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

#include "windowfixture.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <mutex>

namespace {

// The worker writes the record while these tests read it: always under the lock.
template <typename Read> auto read(WindowFixture &f, Read &&readState)
{
    Construct3D *view = f.ui().openGLWidget_2;
    std::lock_guard lock(view->stateMutex);
    return readState(view->state);
}

int simulatedMilliseconds(WindowFixture &f)
{
    return read(f,
                [](const SimulationState &s) { return s.simulationTime->msecsSinceStartOfDay(); });
}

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
    QPushButton *start = f.control<QPushButton>("pushButton");

    start->click();
    QTRY_VERIFY_WITH_TIMEOUT(simulatedMilliseconds(f) >= 2000, 20000);
    QTRY_VERIFY(f.control<QTimeEdit>("timeEdit")->time().msecsSinceStartOfDay() >= 1000);

    const int achievedRate = f.control<QLineEdit>("lineEdit_19")->text().toInt();
    QVERIFY2(achievedRate > 25 && achievedRate <= 50, qPrintable(QString::number(achievedRate)));
    // Stabilisation holds the vehicle up at its target height of 1 m.
    const double height = read(f, [](const SimulationState &s) { return s.positionZ; });
    QVERIFY2(height > 0.5 && height < 1.5, qPrintable(QString::number(height)));
    QVERIFY(f.control<QDoubleSpinBox>("doubleSpinBox_122")->value() > 0.0);  // energy drawn

    start->click();
    QCOMPARE(start->text(), QString("Запуск"));
    QTest::qWait(100);  // the step in progress ends
    const int stoppedAt = simulatedMilliseconds(f);
    const double heightAtStop = read(f, [](const SimulationState &s) { return s.positionZ; });
    QTest::qWait(200);
    QCOMPARE(simulatedMilliseconds(f), stoppedAt);
    QCOMPARE(read(f, [](const SimulationState &s) { return s.positionZ; }), heightAtStop);
    QCOMPARE(f.control<QTimeEdit>("timeEdit")->time().msecsSinceStartOfDay(), stoppedAt);
}

// Each refresh then changes what "g:" shows, so the box's slot runs inside the refresh and
// takes the record's lock while the worker keeps stepping.
void TestEndToEnd::refreshRewritingGDoesNotDeadlock()
{
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.control<QPushButton>("pushButton")->click();

    for (int round = 0; round < 40; ++round) {
        read(f, [round](SimulationState &s) {
            s.gravity = (9.8 + round * 0.00013) / 2500;
            return 0;
        });
        QTest::qWait(25);
    }
    const int before = simulatedMilliseconds(f);
    QTRY_VERIFY_WITH_TIMEOUT(simulatedMilliseconds(f) > before, 5000);
    QVERIFY(f.control<QDoubleSpinBox>("doubleSpinBox_13")->value() > 9.8);
    f.control<QPushButton>("pushButton")->click();
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

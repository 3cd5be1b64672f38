#include "flightmodel.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

namespace {

// Members that no step writes, each with its box, the power of the rate that turns the per-step
// member into the box's per-second value, and that value.
struct PerSecondValue {
    double SimulationState::*member;
    const char *box;
    int power;
    double value;
};

const PerSecondValue perSecondValues[] = {
    {&SimulationState::extraAccelerationX, "doubleSpinBox_45", 2, 1.0},
    {&SimulationState::extraAccelerationY, "doubleSpinBox_46", 2, -2.5},
    {&SimulationState::extraAccelerationZ, "doubleSpinBox_47", 2, 0.75},
    {&SimulationState::extraAngularAccelerationX, "doubleSpinBox_48", 2, 0.3},
    {&SimulationState::extraAngularAccelerationY, "doubleSpinBox_49", 2, -0.6},
    {&SimulationState::extraAngularAccelerationZ, "doubleSpinBox_50", 2, 1.2},
    {&SimulationState::gravity, "doubleSpinBox_13", 2, 9.8164},
    {&SimulationState::targetSpeed, "doubleSpinBox_53", 1, 2.0},
};

// Converted at one rate, each member times n or n² gives its box's value back up to the
// rounding of one division and one product. A member still in the units of the other rate is
// off by at least the factor 50/40 between neighbouring rates.
bool inTheUnitsOfItsRate(const SimulationState &state)
{
    const double n = state.physicsRate, nSquared = state.physicsRate * state.physicsRate;
    for (const PerSecondValue &q : perSecondValues) {
        const double perSecond = state.*q.member * (q.power == 2 ? nSquared : n);
        if (std::abs(perSecond - q.value) > 1e-12 * std::abs(q.value))
            return false;
    }
    return true;
}

}  // namespace

class TestRateChange : public QObject {
    Q_OBJECT

private slots:
    void stepsNeverSeeAHalfConvertedRecord();
};

// A thread steps the record at full speed, under the lock as the worker does, and checks it
// after every step while the GUI thread changes the rate again and again.
void TestRateChange::stepsNeverSeeAHalfConvertedRecord()
{
    WindowFixture f;
    for (const PerSecondValue &q : perSecondValues)
        f.control<QDoubleSpinBox>(q.box)->setValue(q.value);
    Construct3D *view = f.ui().openGLWidget_2;
    QVERIFY(inTheUnitsOfItsRate(view->state));

    std::atomic<bool> done{false};
    std::atomic<int> steps{0};
    int halfConverted = 0;  // guarded by the record's lock
    std::thread stepper([&] {
        while (!done) {
            std::lock_guard lock(view->stateMutex);
            flight::step(view->state);
            if (!inTheUnitsOfItsRate(view->state))
                ++halfConverted;
            ++steps;
        }
    });

    QComboBox *rate = f.control<QComboBox>("comboBox");
    const int changes = 400;
    for (int i = 0; i < changes; ++i) {
        rate->setCurrentIndex(i % rate->count());
        const int stepsBefore = steps;
        while (steps == stepsBefore)
            std::this_thread::yield();
    }
    done = true;
    stepper.join();

    QCOMPARE(halfConverted, 0);
    QVERIFY(steps >= changes);
}

QTEST_MAIN(TestRateChange)
#include "tst_ratechange.moc"

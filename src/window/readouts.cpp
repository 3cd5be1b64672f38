// The refresh of every read-out after each simulation step.

#include "batterygauge.h"
#include "readoutsnapshot.h"
#include "stateaccess.h"

namespace {

// Writes values[i] into boxes[i] for each index. The explicit count given at each call fixes the
// size of both arrays.
template <size_t count>
void showValues(const std::array<QDoubleSpinBox *, count> &boxes,
                const std::array<double, count> &values)
{
    for (size_t i = 0; i < count; ++i)
        boxes[i]->setValue(values[i]);
}

}  // namespace

// The record is copied out under its lock first: writing "g:" runs that box's slot, which
// takes the lock itself.
void MainWindow::time_HZ(int ms)
{
    // The lock is held only for the copy. Everything below reads r, apart from updateBatteryGauge,
    // which takes the lock again for its single write.
    const ReadoutSnapshot r =
        withState([](SimulationState &state) { return takeReadoutSnapshot(state); });

    // Gives the rate in steps per second from a step length in milliseconds, using integer
    // division: 20 ms shows 50 and 3 ms shows 333.
    ui->lineEdit_19->setText(QString::number(1000 / ms));

    QLineEdit *const cameraEdits[] = {ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                                      ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    for (size_t i = 0; i < r.camera.size(); ++i)
        cameraEdits[i]->setText(QString::number(r.camera[i], 'g', 6));

    // When live display is off, the pose boxes keep whatever they last showed.
    if (r.livePositionDisplay)
        showPose(r.pose);

    // The boxes are matched to r.motion by index. Note that _15 receives motion[13], the pitch
    // angle, and _14 receives motion[14], the roll angle.
    showValues<19>(
        {ui->doubleSpinBox, ui->doubleSpinBox_2, ui->doubleSpinBox_3, ui->doubleSpinBox_4,
         ui->doubleSpinBox_5, ui->doubleSpinBox_6, ui->doubleSpinBox_7, ui->doubleSpinBox_8,
         ui->doubleSpinBox_9, ui->doubleSpinBox_10, ui->doubleSpinBox_11, ui->doubleSpinBox_12,
         ui->doubleSpinBox_13, ui->doubleSpinBox_15, ui->doubleSpinBox_14, ui->doubleSpinBox_16,
         ui->doubleSpinBox_51, ui->doubleSpinBox_58, ui->doubleSpinBox_54},
        r.motion);

    showValues<7>({ui->doubleSpinBox_114, ui->doubleSpinBox_115, ui->doubleSpinBox_116,
                   ui->doubleSpinBox_119, ui->doubleSpinBox_117, ui->doubleSpinBox_118,
                   ui->doubleSpinBox_122},
                  r.energy);
    ui->timeEdit->setTime(r.simulationTime);
    ui->doubleSpinBox_120->setValue(r.distanceX);

    // This is called after the snapshot lock has been released, because the gauge may store a new
    // estimate through withState.
    updateBatteryGauge(r);

    // With the cable disconnected, the cable boxes are not cleared and keep their last values.
    if (r.cableConnected)
        showValues<8>({ui->doubleSpinBox_78, ui->doubleSpinBox_62, ui->doubleSpinBox_76,
                       ui->doubleSpinBox_80, ui->doubleSpinBox_66, ui->doubleSpinBox_75,
                       ui->doubleSpinBox_82, ui->doubleSpinBox_83},
                      r.cable);
}

// The estimate is renewed exactly when the whole per cent falls; past empty the gauge freezes.
void MainWindow::updateBatteryGauge(const ReadoutSnapshot &r)
{
    const double capacity = batteryCapacityWh(r.batteryMass, r.batteryGramsPerWh);
    // energy[6] is the total energy used, which the snapshot fills from totalEnergyUsed.
    const std::optional<int> percent = chargePercent(r.energy[6], capacity);
    if (!percent)
        return;

    QTime estimate = r.enduranceEstimate;
    // The current bar value is the percent shown after the previous step. An equal or higher
    // percent keeps the stored estimate, so the estimate is recomputed only on a drop.
    if (*percent < ui->progressBar->value()) {
        estimate = enduranceEstimateAt(r.simulationTime.msecsSinceStartOfDay(), *percent);
        // The new estimate is written back so that the next snapshot carries it as
        // r.enduranceEstimate, and the format line on a later step shows it even without a drop.
        withState([&](SimulationState &state) { *state.enduranceEstimate = estimate; });
    }
    ui->progressBar->setValue(*percent);
    ui->progressBar->setFormat(batteryGaugeFormat(capacity, estimate, r.distanceX));
}

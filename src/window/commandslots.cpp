// The buttons, switches, the step-rate box and the heading dial.

#include "flightmath.h"
#include "flightmodel.h"
#include "perstepmembers.h"
#include "pose.h"
#include "stateaccess.h"

#include <QTime>

#include <cmath>

std::array<QDoubleSpinBox *, 6> MainWindow::manualDutyBoxes() const
{
    return {ui->doubleSpinBox_29, ui->doubleSpinBox_30, ui->doubleSpinBox_31,
            ui->doubleSpinBox_32, ui->doubleSpinBox_33, ui->doubleSpinBox_34};
}

// A new rate keeps every per-second quantity, each member converted by its row of
// perStepMembers. The boxes are read first and the whole conversion lands under one hold of the
// lock, so no step sees a record half in the old units. The boxes keep showing their per-second
// values, so none is written or re-emitted.
void MainWindow::on_comboBox_currentIndexChanged(int index)
{
    const int newRate = ui->comboBox->itemText(index).toInt();
    std::array<double, std::size(perStepMembers)> shown{};
    for (size_t i = 0; i < shown.size(); ++i)
        if (perStepMembers[i].box)
            shown[i] = (ui->*perStepMembers[i].box)->value();

    withState([&](SimulationState &state) {
        const int oldRate = state.physicsRate;
        state.previousPhysicsRate = oldRate;
        state.physicsRate = newRate;
        for (size_t i = 0; i < shown.size(); ++i) {
            const PerStepMember &row = perStepMembers[i];
            const double perSecond =
                row.box ? shown[i] : flight::rateToThe(row.ratePower, oldRate) * state.*row.member;
            state.*row.member = perSecond / flight::rateToThe(row.ratePower, newRate);
        }
    });
}

void MainWindow::on_pushButton_5_clicked()
{
    withState([](SimulationState &state) {
        state.velocityX = 0.0;
        state.velocityY = 0.0;
        state.velocityZ = 0.0;
    });
}

void MainWindow::on_pushButton_3_clicked()
{
    withState([](SimulationState &state) {
        state.angularRateX = 0.0;
        state.angularRateY = 0.0;
        state.angularRateZ = 0.0;
    });
}

// Battery swap: the totals follow from the zeroed counters at the next step.
void MainWindow::on_pushButton_10_clicked()
{
    withState([](SimulationState &state) {
        for (MotorState *motor : flight::allMotors(state))
            motor->energyUsed = 0.0;
        state.simulationTime->setHMS(0, 0, 0, 0);
        state.enduranceEstimate->setHMS(0, 0, 0, 0);
        state.distanceX = 0.0;
    });
    requestRepaint();
}

std::array<QDoubleSpinBox *, 12> MainWindow::poseBoxes() const
{
    return {ui->doubleSpinBox_17, ui->doubleSpinBox_18, ui->doubleSpinBox_19, ui->doubleSpinBox_20,
            ui->doubleSpinBox_21, ui->doubleSpinBox_22, ui->doubleSpinBox_23, ui->doubleSpinBox_24,
            ui->doubleSpinBox_25, ui->doubleSpinBox_26, ui->doubleSpinBox_27, ui->doubleSpinBox_28};
}

// A box clamps what lies beyond its range, and "Задать" would then put the vehicle at the clamp
// with an attitude that is no rotation. Unless all twelve values fit, the boxes keep the last
// pose that they could show, and "Задать" puts the vehicle back there.
void MainWindow::showPose(const PoseValues &pose)
{
    const auto boxes = poseBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!(std::isfinite(pose[i]) && boxes[i]->minimum() <= pose[i] &&
              pose[i] <= boxes[i]->maximum()))
            return;
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setValue(pose[i]);
}

void MainWindow::on_pushButton_6_clicked()
{
    showPose(withState([](SimulationState &state) { return poseOf(state); }));
}

void MainWindow::on_pushButton_2_clicked()
{
    PoseValues pose;
    const auto boxes = poseBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        pose[i] = boxes[i]->value();
    withState([&](SimulationState &state) { setPose(state, pose); });
    requestRepaint();
}

// The translation boxes show the translation with x and z negated; this undoes it.
void MainWindow::on_pushButton_4_clicked()
{
    const float angleX = ui->lineEdit->text().toFloat();
    const float angleY = ui->lineEdit_2->text().toFloat();
    const float angleZ = ui->lineEdit_3->text().toFloat();
    const float translationX = -ui->lineEdit_4->text().toFloat();
    const float translationY = ui->lineEdit_5->text().toFloat();
    const float translationZ = -ui->lineEdit_6->text().toFloat();
    withState([&](SimulationState &state) {
        state.cameraAngleX = angleX;
        state.cameraAngleY = angleY;
        state.cameraAngleZ = angleZ;
        state.cameraTranslationX = translationX;
        state.cameraTranslationY = translationY;
        state.cameraTranslationZ = translationZ;
    });
    requestRepaint();
}

// Bound, the free camera becomes an offset from the vehicle; unbound, it stays where the bound
// view left it.
void MainWindow::on_checkBox_clicked(bool checked)
{
    withState([&](SimulationState &state) {
        state.cameraFollow = checked;
        if (checked) {
            state.cameraOffsetX = 3.0f;
            state.cameraOffsetY = 0.0f;
            state.cameraOffsetZ = -1.5f;
        } else {
            state.cameraOffsetX = state.cameraTranslationX;
            state.cameraOffsetY = state.cameraTranslationY;
            state.cameraOffsetZ = state.cameraTranslationZ;
        }
    });
}

void MainWindow::setSwitch(bool SimulationState::*member, bool checked, Repaint repaint)
{
    withState([&](SimulationState &state) { state.*member = checked; });
    if (repaint == Repaint::Yes)
        requestRepaint();
}

void MainWindow::on_checkBox_2_clicked(bool checked)
{
    setSwitch(&SimulationState::gravityEnabled, checked, Repaint::No);
}

void MainWindow::on_checkBox_3_clicked(bool checked)
{
    setSwitch(&SimulationState::livePositionDisplay, checked, Repaint::No);
}

void MainWindow::on_checkBox_10_clicked(bool checked)
{
    setSwitch(&SimulationState::stabilizationEnabled, checked, Repaint::Yes);
}

void MainWindow::on_checkBox_15_clicked(bool checked)
{
    setSwitch(&SimulationState::airDragEnabled, checked, Repaint::Yes);
}

// The vehicle is connected beside the mast, which stands at the origin.
void MainWindow::on_checkBox_11_clicked(bool checked)
{
    withState([&](SimulationState &state) {
        state.cableConnected = checked;
        if (checked) {
            state.positionX = 2.0;
            state.positionY = 0.0;
            state.positionZ = 0.0;
        } else {
            flight::clearBrokenCableValues(state);
        }
    });
}

void MainWindow::switchManualDuty(MotorState SimulationState::*motor, QDoubleSpinBox *dutyBox,
                                  bool checked)
{
    dutyBox->setEnabled(checked);
    withState([&](SimulationState &state) { (state.*motor).enabled = checked; });
}

void MainWindow::on_checkBox_7_clicked(bool checked)
{
    switchManualDuty(&SimulationState::tiltMotor1, ui->doubleSpinBox_29, checked);
}

void MainWindow::on_checkBox_4_clicked(bool checked)
{
    switchManualDuty(&SimulationState::tiltMotor2, ui->doubleSpinBox_30, checked);
}

void MainWindow::on_checkBox_8_clicked(bool checked)
{
    switchManualDuty(&SimulationState::coaxialMotor11, ui->doubleSpinBox_31, checked);
}

void MainWindow::on_checkBox_9_clicked(bool checked)
{
    switchManualDuty(&SimulationState::coaxialMotor12, ui->doubleSpinBox_32, checked);
}

void MainWindow::on_checkBox_5_clicked(bool checked)
{
    switchManualDuty(&SimulationState::coaxialMotor21, ui->doubleSpinBox_33, checked);
}

void MainWindow::on_checkBox_6_clicked(bool checked)
{
    switchManualDuty(&SimulationState::coaxialMotor22, ui->doubleSpinBox_34, checked);
}

void MainWindow::on_dial_valueChanged(int v)
{
    withState([&](SimulationState &state) { state.targetHeading = v; });
    ui->spinBox_4->setValue(v);
    requestRepaint();
}

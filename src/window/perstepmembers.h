#pragma once

#include "simulationstate.h"
#include "ui_mainwindow.h"

// The record's members held per step (power 1) or per step² (power 2), each with the box that
// shows or sets it per second: the box's value is the member times the rate to that power. A
// member without a box converts from its own value when the rate changes. The per-second slots
// and the rate change both follow this table, so a new per-step parameter is one row here.
struct PerStepMember {
    double SimulationState::*member;
    QDoubleSpinBox *Ui_MainWindow::*box;
    int ratePower;
};

inline constexpr PerStepMember perStepMembers[] = {
    // No box shows the world velocities: they keep their exact value across a rate change.
    {&SimulationState::velocityX, nullptr, 1},
    {&SimulationState::velocityY, nullptr, 1},
    {&SimulationState::velocityZ, nullptr, 1},
    {&SimulationState::bodyVelocityX, &Ui_MainWindow::doubleSpinBox, 1},
    {&SimulationState::bodyVelocityY, &Ui_MainWindow::doubleSpinBox_2, 1},
    {&SimulationState::bodyVelocityZ, &Ui_MainWindow::doubleSpinBox_3, 1},
    {&SimulationState::extraAccelerationX, &Ui_MainWindow::doubleSpinBox_45, 2},
    {&SimulationState::extraAccelerationY, &Ui_MainWindow::doubleSpinBox_46, 2},
    {&SimulationState::extraAccelerationZ, &Ui_MainWindow::doubleSpinBox_47, 2},
    {&SimulationState::angularRateX, &Ui_MainWindow::doubleSpinBox_7, 1},
    {&SimulationState::angularRateY, &Ui_MainWindow::doubleSpinBox_8, 1},
    {&SimulationState::angularRateZ, &Ui_MainWindow::doubleSpinBox_9, 1},
    {&SimulationState::extraAngularAccelerationX, &Ui_MainWindow::doubleSpinBox_48, 2},
    {&SimulationState::extraAngularAccelerationY, &Ui_MainWindow::doubleSpinBox_49, 2},
    {&SimulationState::extraAngularAccelerationZ, &Ui_MainWindow::doubleSpinBox_50, 2},
    {&SimulationState::gravity, &Ui_MainWindow::doubleSpinBox_13, 2},
    {&SimulationState::targetSpeed, &Ui_MainWindow::doubleSpinBox_53, 1},
    {&SimulationState::tiltDeflection, &Ui_MainWindow::doubleSpinBox_58, 1},
};

constexpr bool everyRatePowerIsOneOrTwo()
{
    for (const PerStepMember &row : perStepMembers)
        if (row.ratePower != 1 && row.ratePower != 2)
            return false;
    return true;
}
static_assert(everyRatePowerIsOneOrTwo());

// The row of a member that the table holds.
const PerStepMember &perStepMember(double SimulationState::*member);

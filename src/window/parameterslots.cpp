// The slots that copy one control of the form into the record, converting to the record's
// units where they differ.

#include "derivedparameters.h"
#include "perstepmembers.h"
#include "stateaccess.h"

// QWidget::update only schedules a paint event, so several quick edits merge into one paint.
void MainWindow::requestRepaint()
{
    view()->update();
}

void MainWindow::setParameter(double SimulationState::*member, double value, Repaint repaint)
{
    // The lambda runs before withState returns, so capturing by reference is enough. The repaint
    // waits until the lock is released because it is a widget call.
    withState([&](SimulationState &state) { state.*member = value; });
    if (repaint == Repaint::Yes)
        requestRepaint();
}

void MainWindow::setPerSecond(double SimulationState::*member, double perSecond, Repaint repaint)
{
    // Looked up before the lock is taken. A member missing from perStepMembers ends the program
    // inside perStepMember, so every member passed here needs a row.
    const int ratePower = perStepMember(member).ratePower;
    withState([&](SimulationState &state) {
        // The rate is read under the same lock the worker steps under, so the stored value matches
        // the rate in use. Example: 9.81 in a power-2 box at a rate of 100 stores 9.81 / 100² =
        // 0.000981.
        state.*member = perSecond / flight::rateToThe(ratePower, state.physicsRate);
    });
    if (repaint == Repaint::Yes)
        requestRepaint();
}

void MainWindow::setCurveCoefficient(CubicCurve SimulationState::*curve,
                                     double CubicCurve::*coefficient, const QString &text)
{
    const double value = text.toDouble();
    // The .* operator groups left to right: this picks the curve in the record, then the
    // coefficient in that curve.
    withState([&](SimulationState &state) { state.*curve.*coefficient = value; });
    requestRepaint();
}

void MainWindow::setTargetDuty(MotorState SimulationState::*motor, double duty)
{
    // The parentheses are needed because . binds tighter than .*.
    withState([&](SimulationState &state) { (state.*motor).targetDuty = duty; });
    requestRepaint();
}

// Control panel

void MainWindow::on_doubleSpinBox_45_valueChanged(double x)
{
    // The extra accelerations and gravity are per-step² rows, so the box value is divided by the
    // rate squared. These slots skip the repaint.
    setPerSecond(&SimulationState::extraAccelerationX, x, Repaint::No);
}

void MainWindow::on_doubleSpinBox_46_valueChanged(double x)
{
    setPerSecond(&SimulationState::extraAccelerationY, x, Repaint::No);
}

void MainWindow::on_doubleSpinBox_47_valueChanged(double x)
{
    setPerSecond(&SimulationState::extraAccelerationZ, x, Repaint::No);
}

void MainWindow::on_doubleSpinBox_48_valueChanged(double x)
{
    setPerSecond(&SimulationState::extraAngularAccelerationX, x, Repaint::No);
}

void MainWindow::on_doubleSpinBox_49_valueChanged(double x)
{
    setPerSecond(&SimulationState::extraAngularAccelerationY, x, Repaint::No);
}

void MainWindow::on_doubleSpinBox_50_valueChanged(double x)
{
    setPerSecond(&SimulationState::extraAngularAccelerationZ, x, Repaint::No);
}

void MainWindow::on_doubleSpinBox_13_valueChanged(double x)
{
    setPerSecond(&SimulationState::gravity, x, Repaint::No);
}

void MainWindow::on_doubleSpinBox_52_valueChanged(double x)
{
    // The target altitude is stored as typed; the target speed below is the per-step one.
    setParameter(&SimulationState::targetAltitude, x);
}

void MainWindow::on_doubleSpinBox_53_valueChanged(double x)
{
    // The target speed is a power-1 row, so it is divided by the rate once. Unlike the
    // accelerations, it repaints.
    setPerSecond(&SimulationState::targetSpeed, x);
}

// Page "Параметры"

void MainWindow::on_doubleSpinBox_61_valueChanged(double x)
{
    setParameter(&SimulationState::tiltDutyReduction, x);
}

void MainWindow::on_doubleSpinBox_55_valueChanged(double x)
{
    setParameter(&SimulationState::headingDutyRange, x);
}

void MainWindow::on_doubleSpinBox_56_valueChanged(double x)
{
    setParameter(&SimulationState::pitchDutyRange, x);
}

void MainWindow::on_doubleSpinBox_57_valueChanged(double x)
{
    setParameter(&SimulationState::rollDutyRange, x);
}

void MainWindow::on_doubleSpinBox_59_valueChanged(double x)
{
    setParameter(&SimulationState::angleThreshold, x);
}

void MainWindow::on_doubleSpinBox_60_valueChanged(double x)
{
    setParameter(&SimulationState::payloadMass, x);
}

void MainWindow::on_doubleSpinBox_121_valueChanged(double x)
{
    setParameter(&SimulationState::batteryMass, x);
}

void MainWindow::on_doubleSpinBox_123_valueChanged(double x)
{
    setParameter(&SimulationState::batteryGramsPerWh, x);
}

void MainWindow::on_doubleSpinBox_44_valueChanged(double x)
{
    setParameter(&SimulationState::bodyMass, x);
}

void MainWindow::on_doubleSpinBox_35_valueChanged(double x)
{
    setParameter(&SimulationState::armLength, x);
}

// A motor's mass also sets its size: the drawn radius and the ground clearance.
void MainWindow::on_doubleSpinBox_42_valueChanged(double x)
{
    // Both members change in one locked access, so the worker never steps with a new mass and an
    // old radius. Example: a mass of 0.2 gives a radius of 0.02.
    withState([&](SimulationState &state) {
        state.coaxialMotorMass = x;
        state.coaxialMotorRadius = x / 10.0;
    });
    requestRepaint();
}

void MainWindow::on_doubleSpinBox_43_valueChanged(double x)
{
    withState([&](SimulationState &state) {
        state.tiltMotorMass = x;
        state.tiltMotorRadius = x / 10.0;
    });
    requestRepaint();
}

void MainWindow::on_doubleSpinBox_41_valueChanged(double x)
{
    withState([&](SimulationState &state) {
        // The radius enters both drag areas, so all three drag factors are recomputed in the same
        // access that changes it.
        state.bodyRadius = x;
        updateDragFactors(state);
    });
    requestRepaint();
}

void MainWindow::on_doubleSpinBox_37_valueChanged(double x)
{
    setParameter(&SimulationState::reactionTorqueLever, x);
}

void MainWindow::on_doubleSpinBox_36_valueChanged(double x)
{
    setParameter(&SimulationState::bladeLength, x);
}

void MainWindow::on_spinBox_12_valueChanged(int v)
{
    // The int from the box converts to the double member; 25 stores 0.025.
    setParameter(&SimulationState::armTubeRadius, v / 1000.0);  // millimetres
}

void MainWindow::on_doubleSpinBox_63_valueChanged(double x)
{
    withState([&](SimulationState &state) {
        // Only the top factor depends on this coefficient. The bottom and side slots below follow
        // the same pattern.
        state.dragCoefficientTop = x;
        updateDragFactorTop(state);
    });
    requestRepaint();
}

void MainWindow::on_doubleSpinBox_64_valueChanged(double x)
{
    withState([&](SimulationState &state) {
        state.dragCoefficientBottom = x;
        updateDragFactorBottom(state);
    });
    requestRepaint();
}

void MainWindow::on_doubleSpinBox_65_valueChanged(double x)
{
    withState([&](SimulationState &state) {
        state.dragCoefficientSide = x;
        updateDragFactorSide(state);
    });
    requestRepaint();
}

void MainWindow::on_doubleSpinBox_74_valueChanged(double x)
{
    withState([&](SimulationState &state) {
        // Density enters every drag factor, so all three are recomputed.
        state.airDensity = x;
        updateDragFactors(state);
    });
    requestRepaint();
}

void MainWindow::on_doubleSpinBox_70_valueChanged(double x)
{
    setParameter(&SimulationState::pitchGain, x);
}

void MainWindow::on_doubleSpinBox_69_valueChanged(double x)
{
    setParameter(&SimulationState::rollGain, x);
}

void MainWindow::on_doubleSpinBox_71_valueChanged(double x)
{
    setParameter(&SimulationState::headingGain, x);
}

void MainWindow::on_doubleSpinBox_72_valueChanged(double x)
{
    setParameter(&SimulationState::altitudeGain, x);
}

void MainWindow::on_doubleSpinBox_73_valueChanged(double x)
{
    setParameter(&SimulationState::speedGain, x);
}

// Fires on every keystroke, so the coefficient follows the text as it is typed.
void MainWindow::on_lineEdit_7_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::thrustCurve, &CubicCurve::a, text);
}

void MainWindow::on_lineEdit_8_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::thrustCurve, &CubicCurve::b, text);
}

void MainWindow::on_lineEdit_9_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::thrustCurve, &CubicCurve::c, text);
}

void MainWindow::on_lineEdit_10_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::thrustCurve, &CubicCurve::d, text);
}

void MainWindow::on_lineEdit_11_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::torqueCurve, &CubicCurve::a, text);
}

void MainWindow::on_lineEdit_12_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::torqueCurve, &CubicCurve::b, text);
}

void MainWindow::on_lineEdit_13_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::torqueCurve, &CubicCurve::c, text);
}

void MainWindow::on_lineEdit_14_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::torqueCurve, &CubicCurve::d, text);
}

void MainWindow::on_lineEdit_15_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::rotorSpeedCurve, &CubicCurve::a, text);
}

void MainWindow::on_lineEdit_16_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::rotorSpeedCurve, &CubicCurve::b, text);
}

void MainWindow::on_lineEdit_17_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::rotorSpeedCurve, &CubicCurve::c, text);
}

void MainWindow::on_lineEdit_18_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::rotorSpeedCurve, &CubicCurve::d, text);
}

void MainWindow::on_spinBox_7_valueChanged(int v)
{
    // The int converts to the double member through setParameter's parameter.
    setParameter(&SimulationState::sphereDetail, v);
}

// Page "Электрокабель"

void MainWindow::on_doubleSpinBox_67_valueChanged(double x)
{
    setParameter(&SimulationState::poleHeight, x);
}

void MainWindow::on_doubleSpinBox_79_valueChanged(double x)
{
    setParameter(&SimulationState::cableLinearDensity, x);
}

void MainWindow::on_doubleSpinBox_77_valueChanged(double x)
{
    setParameter(&SimulationState::cableLength, x);
}

void MainWindow::on_doubleSpinBox_96_valueChanged(double x)
{
    setParameter(&SimulationState::cableBeadsPerMetre, x);
}

void MainWindow::on_doubleSpinBox_97_valueChanged(double x)
{
    setParameter(&SimulationState::cableBeadStretch, x);
}

void MainWindow::on_doubleSpinBox_98_valueChanged(double x)
{
    setParameter(&SimulationState::cableBeadRadius, x);
}

void MainWindow::on_doubleSpinBox_131_valueChanged(double x)
{
    setParameter(&SimulationState::poleRadius, x);
}

void MainWindow::on_doubleSpinBox_132_valueChanged(double x)
{
    setParameter(&SimulationState::catenarySearchStep, x);
}

// Page "Энергозатраты"

void MainWindow::on_lineEdit_39_textChanged(const QString &text)
{
    // Works like the curve line edits on the parameters page, but for powerCurve.
    setCurveCoefficient(&SimulationState::powerCurve, &CubicCurve::a, text);
}

void MainWindow::on_lineEdit_38_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::powerCurve, &CubicCurve::b, text);
}

void MainWindow::on_lineEdit_40_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::powerCurve, &CubicCurve::c, text);
}

void MainWindow::on_lineEdit_41_textChanged(const QString &text)
{
    setCurveCoefficient(&SimulationState::powerCurve, &CubicCurve::d, text);
}

// Page "ШИМ"

void MainWindow::on_spinBox_9_valueChanged(int v)
{
    setParameter(&SimulationState::tiltStepperPosition, v);
}

void MainWindow::on_spinBox_2_valueChanged(int v)
{
    setParameter(&SimulationState::tiltStepsPer90Deg, v);
}

void MainWindow::on_spinBox_3_valueChanged(int v)
{
    // The tilt response time is stored as given, unlike the ESC response time below, which becomes
    // a slew rate.
    setParameter(&SimulationState::tiltResponseTime, v);
}

void MainWindow::on_doubleSpinBox_29_valueChanged(double x)
{
    // Each of these six boxes sets the target duty of one motor: the two tilt motors and the four
    // coaxial ones.
    setTargetDuty(&SimulationState::tiltMotor1, x);
}

void MainWindow::on_doubleSpinBox_30_valueChanged(double x)
{
    setTargetDuty(&SimulationState::tiltMotor2, x);
}

void MainWindow::on_doubleSpinBox_31_valueChanged(double x)
{
    setTargetDuty(&SimulationState::coaxialMotor11, x);
}

void MainWindow::on_doubleSpinBox_32_valueChanged(double x)
{
    setTargetDuty(&SimulationState::coaxialMotor12, x);
}

void MainWindow::on_doubleSpinBox_33_valueChanged(double x)
{
    setTargetDuty(&SimulationState::coaxialMotor21, x);
}

void MainWindow::on_doubleSpinBox_34_valueChanged(double x)
{
    setTargetDuty(&SimulationState::coaxialMotor22, x);
}

void MainWindow::on_spinBox_valueChanged(int v)
{
    withState([&](SimulationState &state) {
        // Reads the duty limits held now, so a later change of minDuty or maxDuty leaves
        // escSlewRate as it is until this box changes again. Example: limits 0.1 and 0.9 with 400
        // ms give 2 per second. No repaint follows.
        state.escSlewRate = escSlewRateFor(state.minDuty, state.maxDuty, v);
    });
}

// The duty limits bound the six manual duty boxes; a box whose value the new bound moves runs
// its own slot from inside these calls, so the lock is not held across them.

void MainWindow::on_doubleSpinBox_38_valueChanged(double x)
{
    // The value is stored first, and the lock is released before the boxes change. Example:
    // raising the minimum to 0.1 lifts a box at 0.05 to 0.1, and that box's valueChanged slot runs
    // before this loop goes on.
    setParameter(&SimulationState::minDuty, x, Repaint::No);
    for (QDoubleSpinBox *box : manualDutyBoxes())
        box->setMinimum(x);
}

void MainWindow::on_doubleSpinBox_39_valueChanged(double x)
{
    setParameter(&SimulationState::maxDuty, x, Repaint::No);
    // Lowering the maximum below a box's value clamps it the same way.
    for (QDoubleSpinBox *box : manualDutyBoxes())
        box->setMaximum(x);
}

void MainWindow::on_doubleSpinBox_40_valueChanged(double x)
{
    setParameter(&SimulationState::dutyStep, x, Repaint::No);
    // Example: a step of 0.05 gives 2 decimals, and 0.5 gives 1.
    const int decimals = dutyStepDecimals(x);
    for (QDoubleSpinBox *box : manualDutyBoxes())
        box->setDecimals(decimals);
    // The limit boxes get the same decimals. setDecimals can round a value and so run the limit
    // slots above, which is another reason the lock is not held here.
    ui->doubleSpinBox_38->setDecimals(decimals);
    ui->doubleSpinBox_39->setDecimals(decimals);
}

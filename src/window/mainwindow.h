/*
 * Declares the main window, which owns the form, a worker thread and the physics worker, and which
 * routes each control of the form into the shared simulation record. Parameter slots go through
 * setParameter, setPerSecond, setCurveCoefficient or setTargetDuty. Each of these writes through
 * withState under the record's lock and may then ask the view to repaint. The Dinamika signal
 * starts the worker's stepping loop on its own thread, and the worker reports each step's length
 * back through time_HZ.
 */
#pragma once

#include <QMainWindow>

#include <array>

class Construct3D;
class Physics;
class QDoubleSpinBox;
class QString;
class QThread;
class Ui_MainWindow;
struct CubicCurve;
struct MotorState;
struct ReadoutSnapshot;
struct SimulationState;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Created in the constructor's initializer list and deleted last in the destructor, once the
    // worker thread has stopped.
    Ui_MainWindow *ui;
    // Started in the constructor after the worker is moved onto it. The worker's Dinamika slot
    // loops inside this thread's event loop, so exit alone cannot end the thread until running is
    // cleared.
    QThread *physicsThread;
    // Lives on physicsThread. The window points its sceneView at the form's openGLWidget_2 and
    // starts and stops it through the atomic running flag.
    Physics *physicsWorker;

signals:
    // Connected to the worker's Dinamika slot. Because the worker lives on another thread, the
    // call is queued and the stepping loop runs there.
    void Dinamika();

private slots:
    // Receives the worker's milliseconds after each step's sleep, queued onto the GUI thread.
    void time_HZ(int ms);

    // Toggles running. Starting sets the flag before emitting Dinamika so the loop does not exit
    // at once. Stopping only clears it, and the loop ends at its next check.
    void on_pushButton_clicked();

    // Parameter slots: one control into one member of the record.
    void on_doubleSpinBox_45_valueChanged(double x);
    void on_doubleSpinBox_46_valueChanged(double x);
    void on_doubleSpinBox_47_valueChanged(double x);
    void on_doubleSpinBox_48_valueChanged(double x);
    void on_doubleSpinBox_49_valueChanged(double x);
    void on_doubleSpinBox_50_valueChanged(double x);
    void on_doubleSpinBox_13_valueChanged(double x);
    void on_doubleSpinBox_52_valueChanged(double x);
    void on_doubleSpinBox_53_valueChanged(double x);
    void on_doubleSpinBox_61_valueChanged(double x);
    void on_doubleSpinBox_55_valueChanged(double x);
    void on_doubleSpinBox_56_valueChanged(double x);
    void on_doubleSpinBox_57_valueChanged(double x);
    void on_doubleSpinBox_59_valueChanged(double x);
    void on_doubleSpinBox_60_valueChanged(double x);
    void on_doubleSpinBox_121_valueChanged(double x);
    void on_doubleSpinBox_123_valueChanged(double x);
    void on_doubleSpinBox_44_valueChanged(double x);
    void on_doubleSpinBox_35_valueChanged(double x);
    void on_doubleSpinBox_42_valueChanged(double x);
    void on_doubleSpinBox_41_valueChanged(double x);
    void on_doubleSpinBox_43_valueChanged(double x);
    void on_doubleSpinBox_37_valueChanged(double x);
    void on_doubleSpinBox_36_valueChanged(double x);
    // Takes millimetres as an integer; its slot stores v / 1000.
    void on_spinBox_12_valueChanged(int v);
    void on_doubleSpinBox_63_valueChanged(double x);
    void on_doubleSpinBox_64_valueChanged(double x);
    void on_doubleSpinBox_65_valueChanged(double x);
    void on_doubleSpinBox_74_valueChanged(double x);
    void on_doubleSpinBox_70_valueChanged(double x);
    void on_doubleSpinBox_69_valueChanged(double x);
    void on_doubleSpinBox_71_valueChanged(double x);
    void on_doubleSpinBox_72_valueChanged(double x);
    void on_doubleSpinBox_73_valueChanged(double x);
    // This and the next eleven line edits set the a to d coefficients of the thrust, torque and
    // rotor-speed curves, parsing the text on every change.
    void on_lineEdit_7_textChanged(const QString &text);
    void on_lineEdit_8_textChanged(const QString &text);
    void on_lineEdit_9_textChanged(const QString &text);
    void on_lineEdit_10_textChanged(const QString &text);
    void on_lineEdit_11_textChanged(const QString &text);
    void on_lineEdit_12_textChanged(const QString &text);
    void on_lineEdit_13_textChanged(const QString &text);
    void on_lineEdit_14_textChanged(const QString &text);
    void on_lineEdit_15_textChanged(const QString &text);
    void on_lineEdit_16_textChanged(const QString &text);
    void on_lineEdit_17_textChanged(const QString &text);
    void on_lineEdit_18_textChanged(const QString &text);
    void on_spinBox_7_valueChanged(int v);
    void on_doubleSpinBox_67_valueChanged(double x);
    void on_doubleSpinBox_79_valueChanged(double x);
    void on_doubleSpinBox_77_valueChanged(double x);
    void on_doubleSpinBox_96_valueChanged(double x);
    void on_doubleSpinBox_97_valueChanged(double x);
    void on_doubleSpinBox_98_valueChanged(double x);
    void on_doubleSpinBox_131_valueChanged(double x);
    void on_doubleSpinBox_132_valueChanged(double x);
    void on_lineEdit_39_textChanged(const QString &text);
    void on_lineEdit_38_textChanged(const QString &text);
    void on_lineEdit_40_textChanged(const QString &text);
    void on_lineEdit_41_textChanged(const QString &text);
    void on_spinBox_9_valueChanged(int v);
    void on_spinBox_2_valueChanged(int v);
    void on_spinBox_3_valueChanged(int v);
    void on_doubleSpinBox_29_valueChanged(double x);
    void on_doubleSpinBox_30_valueChanged(double x);
    void on_doubleSpinBox_31_valueChanged(double x);
    void on_doubleSpinBox_32_valueChanged(double x);
    void on_doubleSpinBox_33_valueChanged(double x);
    void on_doubleSpinBox_34_valueChanged(double x);
    // Turns an ESC response time in milliseconds into escSlewRate, using the duty limits held when
    // it runs.
    void on_spinBox_valueChanged(int v);
    // The two duty limits and the duty step also reshape the manual duty boxes, whose own slots
    // can run from inside these.
    void on_doubleSpinBox_38_valueChanged(double x);
    void on_doubleSpinBox_39_valueChanged(double x);
    void on_doubleSpinBox_40_valueChanged(double x);

    // Commands and switches.
    void on_comboBox_currentIndexChanged(int index);
    void on_pushButton_5_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_4_clicked();
    void on_checkBox_clicked(bool checked);
    void on_checkBox_2_clicked(bool checked);
    void on_checkBox_3_clicked(bool checked);
    void on_checkBox_10_clicked(bool checked);
    void on_checkBox_15_clicked(bool checked);
    void on_checkBox_11_clicked(bool checked);
    void on_checkBox_7_clicked(bool checked);
    void on_checkBox_4_clicked(bool checked);
    void on_checkBox_8_clicked(bool checked);
    void on_checkBox_9_clicked(bool checked);
    void on_checkBox_5_clicked(bool checked);
    void on_checkBox_6_clicked(bool checked);
    void on_dial_valueChanged(int v);

private:
    // Whether a setter calls requestRepaint after releasing the lock. The extra-acceleration,
    // gravity and duty-limit slots pass No.
    enum class Repaint { No, Yes };

    Construct3D *view() const;
    // Schedules a repaint of view() through QWidget::update. It is a widget call, so it stays
    // outside withState.
    void requestRepaint();

    // Runs access(state) under the record's lock and returns its result. Never call a widget
    // from inside access: a widget call can run another slot, which takes the lock again.
    template <typename Access> auto withState(Access &&access);

    void setParameter(double SimulationState::*member, double value,
                      Repaint repaint = Repaint::Yes);
    // A value typed per second or per second² into its per-step member (perstepmembers.h).
    void setPerSecond(double SimulationState::*member, double perSecond,
                      Repaint repaint = Repaint::Yes);
    void setCurveCoefficient(CubicCurve SimulationState::*curve, double CubicCurve::*coefficient,
                             const QString &text);
    // Stores duty as the targetDuty of the motor that motor names, then repaints.
    void setTargetDuty(MotorState SimulationState::*motor, double duty);
    // The duty boxes of "Fтк1:", "Fтк2:", "Fтс11:", "Fтс12:", "Fтс21:", "Fтс22:", in that order.
    std::array<QDoubleSpinBox *, 6> manualDutyBoxes() const;
    std::array<QDoubleSpinBox *, 12> poseBoxes() const;
    // Takes the same twelve values as PoseValues in pose.h.
    void showPose(const std::array<double, 12> &pose);
    void setSwitch(bool SimulationState::*member, bool checked, Repaint repaint);
    void switchManualDuty(MotorState SimulationState::*motor, QDoubleSpinBox *dutyBox,
                          bool checked);
    void updateBatteryGauge(const ReadoutSnapshot &readouts);
};

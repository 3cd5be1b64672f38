/*
 * Qt Test cases for the actuator work done by a single flight::solveInertnost step: mass and
 * inertia, the duty slew toward each target, a switched-off motor, the motor curves, and the tilt
 * stepper. Each case starts from a default SimulationState, sets a few members, runs one or more
 * steps, and checks the result. Where the arithmetic is fixed the check uses VERIFY_EXACT against
 * the exact doubles the additions produce, and where the data is rounded it uses a tolerance.
 */
#include "exactcompare.h"
#include "flightmath.h"
#include "flightmodel.h"
#include "simulationstate.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestActuators : public QObject {
    Q_OBJECT

private slots:
    void massAndInertiaFollowTheParameters();
    void dutySlew_data();
    void dutySlew();
    void switchedOffMotorFollowsItsTargetWithoutOutput();
    void motorCurves_data();
    void motorCurves();
    void tiltStepper_data();
    void tiltStepper();
};

void TestActuators::massAndInertiaFollowTheParameters()
{
    SimulationState s;
    // These are zeroed so that the checks prove solveInertnost computes them, rather than finding
    // default values already in place.
    s.totalMass = s.inertiaX = s.inertiaY = s.inertiaZ = 0;
    flight::solveInertnost(s);
    VERIFY_EXACT(s.totalMass, 17.656);
    VERIFY_EXACT(s.inertiaX, 2.3194345472000006);
    VERIFY_EXACT(s.inertiaY, 2.694581125120001);
    VERIFY_EXACT(s.inertiaZ, 9.358949744640004);

    // The battery adds mass but, sitting at the centre, no inertia.
    s.batteryMass = 10;
    flight::solveInertnost(s);
    VERIFY_EXACT(s.totalMass, 0.896 + 0.76 + 2.0 + 5.0 + 10.0);
    VERIFY_EXACT(s.inertiaX, 2.3194345472000006);
    VERIFY_EXACT(s.inertiaY, 2.694581125120001);
    VERIFY_EXACT(s.inertiaZ, 9.358949744640004);
}

void TestActuators::dutySlew_data()
{
    QTest::addColumn<double>("duty");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("slewRate");
    QTest::addColumn<QList<double>>("duties");

    // 8.4 per second over 50 steps a second is the 0.168 per step used in the rows below.
    const double defaultRate = 8.399999999999999;
    const double infinity = std::numeric_limits<double>::infinity();
    // 0.168 per step: 0.718, 0.886, 0.97. The second step lands one unit in the last place
    // below 0.886, as the sum of the two doubles gives.
    const QList<double> upInThreeSteps = {0.718, 0.8859999999999999, 0.97};
    QTest::newRow("0.55 to 0.97 in three steps") << 0.55 << 0.97 << defaultRate << upInThreeSteps;
    QTest::newRow("0.97 to 0.55 in three steps")
        << 0.97 << 0.55 << defaultRate << QList<double>{0.802, 0.6340000000000001, 0.55};
    // A change of 0.1 is smaller than the 0.168 step, so the duty lands on the target in one step.
    // The second entry shows it stays there rather than overshooting.
    QTest::newRow("a change of 0.1 in one step")
        << 0.55 << 0.65 << defaultRate << QList<double>{0.65, 0.65};
    // With a rate of 0 the duty stays at 0.6 on every step, even though the target is 0.7.
    QTest::newRow("zero slew never moves") << 0.6 << 0.7 << 0.0 << QList<double>{0.6, 0.6};
    QTest::newRow("infinite slew at once") << 0.55 << 0.97 << infinity << QList<double>{0.97};
    // Inverted duty limits: the slew's size counts, not its sign.
    QTest::newRow("negative slew by its size") << 0.55 << 0.97 << -defaultRate << upInThreeSteps;
    QTest::newRow("minus infinity at once") << 0.55 << 0.97 << -infinity << QList<double>{0.97};
    // Like infinity, NaN puts the duty on the target in the first step, and it stays there.
    QTest::newRow("not a number at once")
        << 0.97 << 0.55 << std::numeric_limits<double>::quiet_NaN() << QList<double>{0.55, 0.55};
}

void TestActuators::dutySlew()
{
    QFETCH(double, duty);
    QFETCH(double, target);
    QFETCH(double, slewRate);
    QFETCH(QList<double>, duties);

    SimulationState s;
    s.escSlewRate = slewRate;
    s.coaxialMotor21.duty = duty;
    s.coaxialMotor21.targetDuty = target;
    // Each expected value is checked after exactly one further step.
    for (double expected : duties) {
        flight::solveInertnost(s);
        VERIFY_EXACT(s.coaxialMotor21.duty, expected);
    }
}

void TestActuators::switchedOffMotorFollowsItsTargetWithoutOutput()
{
    SimulationState s;
    MotorState &motor = s.tiltMotor2;
    motor.targetDuty = 0.97;
    // Non-zero outputs are set so that the step can be seen clearing them, while rotorAngle and
    // energyUsed show what it leaves alone.
    motor.rotorSpeed = motor.thrust = motor.torque = motor.energyPerTick = 1;
    motor.rotorAngle = 2.5;
    motor.energyUsed = 3.5;

    flight::solveInertnost(s);
    // The duty still slews while the motor is off: the default 0.55 plus 0.168 gives 0.718.
    VERIFY_EXACT(motor.duty, 0.718);
    VERIFY_EXACT(motor.rotorSpeed, 0);
    VERIFY_EXACT(motor.thrust, 0);
    VERIFY_EXACT(motor.torque, 0);
    VERIFY_EXACT(motor.energyPerTick, 0);
    VERIFY_EXACT(motor.rotorAngle, 2.5);
    VERIFY_EXACT(motor.energyUsed, 3.5);

    // Switched on, it gives the curves' values at its duty in the same step.
    motor.enabled = true;
    flight::solveInertnost(s);
    // The second step continues the slew from 0.718, landing on the same double as the third row
    // of dutySlew.
    VERIFY_EXACT(motor.duty, 0.8859999999999999);
    QVERIFY(motor.thrust > 0);
    QVERIFY(motor.energyPerTick > 0);
}

void TestActuators::motorCurves_data()
{
    QTest::addColumn<double>("duty");
    QTest::addColumn<double>("thrustKgf");
    QTest::addColumn<double>("torque");
    QTest::addColumn<double>("rotorSpeed");
    QTest::addColumn<double>("power");

    // Per second, rounded; a duty of 0 gives a negative thrust.
    QTest::newRow("0") << 0.0 << -0.2094 << 0.0967 << -32.57 << 88.91;
    QTest::newRow("0.55") << 0.55 << 2.2111 << 0.5855 << 276.78 << 201.38;
    QTest::newRow("0.75") << 0.75 << 3.3472 << 0.8865 << 349.48 << 385.48;
    QTest::newRow("0.97") << 0.97 << 4.5434 << 1.2321 << 412.75 << 633.94;
}

void TestActuators::motorCurves()
{
    QFETCH(double, duty);
    QFETCH(double, thrustKgf);
    QFETCH(double, torque);
    QFETCH(double, rotorSpeed);
    QFETCH(double, power);

    SimulationState s;
    MotorState &motor = s.coaxialMotor12;
    motor.duty = motor.targetDuty = duty;
    motor.enabled = true;
    flight::solveInertnost(s);

    // Per step: speed and energy divided by the rate, thrust and torque by its square.
    QVERIFY(std::fabs(motor.thrust * 2500 / 9.8 - thrustKgf) < 0.00005);
    QVERIFY(std::fabs(motor.torque * 2500 - torque) < 0.00005);
    QVERIFY(std::fabs(motor.rotorSpeed * 50 - rotorSpeed) < 0.005);
    QVERIFY(std::fabs(motor.energyPerTick * 50 - power) < 0.005);

    // 21.668 N at 0.55: the curve's kilograms-force times 9.8, not times the gravity member.
    if (duty == 0.55)
        QVERIFY(std::fabs(motor.thrust * 2500 - 21.668) < 0.0005);
}

void TestActuators::tiltStepper_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("responseTime");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("deflection");

    const double pi = flight::pi;
    // 0.01904 rad per step from π/2 reaches 0 in the 83rd step. The deflection sums the 83
    // decreases, so it lands a few units in the last place above π/2.
    QTest::newRow("+100 reaches 0 in the 83rd step")
        << 100.0 << 1650.0 << 83 << 0.0 << 1.5707963267948997;
    QTest::newRow("-200 stops at pi") << -200.0 << 1650.0 << 83 << pi << -pi / 2;
    // In the default record, position 100 aims at an angle of 0 and position 50 at π/4. The rows
    // beyond ±100 show the target held between 0 and π.
    QTest::newRow("response 0 in one step")
        << 50.0 << 0.0 << 1 << 0.7853981633974482 << 0.7853981633974484;
    QTest::newRow("response 0 beyond 0") << 300.0 << 0.0 << 1 << 0.0 << pi / 2;
    QTest::newRow("response 0 beyond pi") << -300.0 << 0.0 << 1 << pi << -pi / 2;
}

void TestActuators::tiltStepper()
{
    QFETCH(double, position);
    QFETCH(double, responseTime);
    QFETCH(int, steps);
    QFETCH(double, angle);
    QFETCH(double, deflection);

    SimulationState s;
    s.tiltStepperPosition = position;
    s.tiltResponseTime = responseTime;
    // Checking every earlier step proves the angle is reached first at step number steps, not
    // sooner.
    for (int step = 1; step < steps; ++step) {
        flight::solveInertnost(s);
        QVERIFY(s.tiltAngle != angle);
    }
    flight::solveInertnost(s);
    VERIFY_EXACT(s.tiltAngle, angle);
    VERIFY_EXACT(s.tiltDeflection, deflection);

    // And there it stays.
    flight::solveInertnost(s);
    VERIFY_EXACT(s.tiltAngle, angle);
    VERIFY_EXACT(s.tiltDeflection, deflection);
}

// No QApplication is created, since none of these cases needs one.
QTEST_APPLESS_MAIN(TestActuators)
#include "tst_actuators.moc"

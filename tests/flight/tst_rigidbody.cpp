/*
 * Checks the rigid-body stage of the flight model: mostly flight::solveQuadroPosition, with
 * flight::step used for the free fall from the defaults. Most tests build a default
 * SimulationState, use floatFreely to take away gravity and the ground, set a few members, then
 * run one or several steps. They compare the results with VERIFY_EXACT, so the expected numbers
 * are the exact doubles the model produces. The brokenInputs table drives one data-driven test,
 * and nonFiniteMembers checks that edge inputs leave nothing infinite or not a number. The tests
 * show that positions move opposite to their velocities: a velocityX of -2 takes positionX from 69
 * to 71.
 */
#include "exactcompare.h"
#include "finitemembers.h"
#include "flightmath.h"
#include "flightmodel.h"
#include "simulationstate.h"

#include <QtTest>

#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Turns the tests' degree angles into radians and a yaw rate into a heading change: 0.01 ×
// 57.2957… gives 0.5729… degrees.
constexpr double degreesPerRadian = 57.29577951308232;
// One rotor turn, the bound within which rotor angles are kept.
constexpr double twoPi = 6.283185307179586;

// High above the ground and weightless, so that only what a test sets moves the vehicle.
void floatFreely(SimulationState &s)
{
    s.positionZ = 10;
    s.gravityEnabled = false;
}

void setAttitude(SimulationState &s, const Matrix3 &attitude)
{
    // With the identity, body axes equal world axes, unlike the default attitude, whose body X
    // points along world -X.
    s.attitude = attitude;
}

// Starting from this matrix, a rotation made in one step shows directly as its sine and cosine in
// the elements.
const Matrix3 identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Inputs that a bad value in the window leaves not a number, each breaking the velocities or the
// angular rates of a step; whether it breaks the attitude itself.
const struct {
    // Serves as the row's data tag.
    const char *name;
    // Sets the input, or every element of it, to not a number.
    void (*breakInput)(SimulationState &);
    // When true, the attitude is not compared with the identity afterwards.
    bool attitudeBroken;
} brokenInputs[] = {
    {"attitude",
     [](SimulationState &s) {
         // Every element is broken, so this row alone expects a broken attitude.
         for (auto &row : s.attitude.m)
             for (double &element : row)
                 element = notANumber;
     },
     true},
    {"extra acceleration", [](SimulationState &s) { s.extraAccelerationZ = notANumber; }, false},
    {"extra angular acceleration",
     [](SimulationState &s) { s.extraAngularAccelerationY = notANumber; }, false},
    {"a tilting motor's thrust", [](SimulationState &s) { s.tiltMotor1.thrust = notANumber; },
     false},
    // The contact replaces the rate with one worked out from the angular acceleration.
    {"angular acceleration with an arm on the ground",
     [](SimulationState &s) {
         // Roll 10 with the tilting arm's radius 0.1 below the centre puts that arm's end on the
         // ground. The contact path then works out its rate from the broken angular acceleration.
         s.rollAngle = 10;
         s.uprightAngle = 90;
         s.tiltMotorRadius = s.positionZ - 0.1;
         s.extraAngularAccelerationX = notANumber;
     },
     false},
};

}  // namespace

class TestRigidBody : public QObject {
    Q_OBJECT

private slots:
    void freeFallFromTheDefaults();
    void drag_data();
    void drag();
    void motorShares_data();
    void motorShares();
    void tiltedThrustPushesAlongBodyMinusX();
    void groundContact_data();
    void groundContact();
    void contactsOnBothArms();
    void heading_data();
    void heading();
    void brokenInputLeavesTheVehicleWhereItIs_data();
    void brokenInputLeavesTheVehicleWhereItIs();
    void defaultAttitudeAngles();
    void singularAttitudeFallsBackToTheTranspose();
    void zeroDivisors_data();
    void zeroDivisors();
    void rotorAnglesStayWithinOneTurn_data();
    void rotorAnglesStayWithinOneTurn();
    void energyCounters();
    void meanPowerOverEachSecond();
    void groundFloor_data();
    void groundFloor();
    void tetherLengthUndoesAMove();
    void tetherPullDividesByTheRateSquared();
    void followCamera();
};

void TestRigidBody::freeFallFromTheDefaults()
{
    SimulationState s;
    s.stabilizationEnabled = false;

    // Positive velocityZ is downward: in the tether test a velocityZ of -0.25 raises positionZ
    // from 15 to 15.25.
    flight::step(s);
    // Gravity less its drag.
    VERIFY_EXACT(s.velocityZ, 0.003926367938717944);

    for (int step = 2; step <= 20; ++step) {
        flight::step(s);
        // For steps 2 to 20 the body is still above the floor of 0.1056.
        QVERIFY2(s.positionZ > 0.1056, qPrintable(QString::number(step)));
    }
    flight::step(s);
    // At step 21 the fall would pass the floor, so the height is held at it and the vertical
    // velocity is cleared.
    VERIFY_EXACT(s.positionZ, 0.1056);
    VERIFY_EXACT(s.velocityZ, 0);
    // The body velocity still shows that step's fall.
    QVERIFY(std::fabs(s.bodyVelocityZ - -0.0818) < 0.00005);

    // Resting on the floor, later steps keep it at exactly 0.1056.
    for (int step = 22; step <= 40; ++step) {
        flight::step(s);
        VERIFY_EXACT(s.positionZ, 0.1056);
    }
}

void TestRigidBody::drag_data()
{
    QTest::addColumn<bool>("dragOn");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<double>("expected");

    // Drag shrinks the speed equally in both directions, 0.1 to 0.0998754…, keeps its sign and
    // leaves zero at zero. With drag off the velocity is untouched, since floatFreely turns
    // gravity off.
    QTest::newRow("climbing") << true << -0.1 << -0.09987542945991634;
    QTest::newRow("falling") << true << 0.1 << 0.09987542945991634;
    QTest::newRow("still") << true << 0.0 << 0.0;
    QTest::newRow("drag off") << false << 0.1 << 0.1;
}

void TestRigidBody::drag()
{
    QFETCH(bool, dragOn);
    QFETCH(double, velocity);
    QFETCH(double, expected);

    SimulationState s;
    floatFreely(s);
    s.airDragEnabled = dragOn;
    s.velocityZ = velocity;
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.velocityZ, expected);
}

void TestRigidBody::motorShares_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<QList<double>>("thrusts");  // T1, T2, T11, T12, T21, T22
    QTest::addColumn<QList<double>>("torques");
    QTest::addColumn<int>("rollSign");
    QTest::addColumn<int>("pitchSign");
    QTest::addColumn<int>("yawSign");

    // A tilt of π/2 points the tilting motors' thrust straight along the body's vertical.
    const double vertical = 1.5707963267948966;
    const QList<double> none = {0, 0, 0, 0, 0, 0};
    QTest::newRow("equal tilting thrusts")
        << vertical << QList<double>{0.5, 0.5, 0, 0, 0, 0} << none << 0 << 0 << 0;
    QTest::newRow("balanced coaxial pairs")
        << vertical << QList<double>{0, 0, 0.25, 0.5, 0.5, 0.25} << none << 0 << 0 << 0;
    QTest::newRow("equal coaxial torques cancel")
        << vertical << none << QList<double>{0, 0, 0.125, 0.125, 0.125, 0.125} << 0 << 0 << 0;
    // From the default attitude the raised end at -Y rolls positive, the raised +X end
    // pitches negative.
    QTest::newRow("tiltMotor1 stronger at vertical thrust")
        << vertical << QList<double>{0.001, 0, 0, 0, 0, 0} << none << 1 << 0 << 0;
    QTest::newRow("the +X pair stronger")
        << vertical << QList<double>{0, 0, 0.001, 0.001, 0, 0} << none << 0 << -1 << 0;
    QTest::newRow("tilting torques yaw at vertical thrust")
        << vertical << none << QList<double>{0.00001, 0, 0, 0, 0, 0} << 0 << 0 << 1;
    QTest::newRow("tiltMotor1 stronger at tilt 0")
        << 0.0 << QList<double>{0.001, 0, 0, 0, 0, 0} << none << 0 << 0 << 1;
    QTest::newRow("11 and 22 torques yaw")
        << vertical << none << QList<double>{0, 0, 0.00001, 0, 0, 0.00001} << 0 << 0 << 1;
}

void TestRigidBody::motorShares()
{
    QFETCH(double, tilt);
    QFETCH(QList<double>, thrusts);
    QFETCH(QList<double>, torques);
    QFETCH(int, rollSign);
    QFETCH(int, pitchSign);
    QFETCH(int, yawSign);

    SimulationState s;
    floatFreely(s);
    s.tiltAngle = tilt;
    MotorState *motors[] = {&s.tiltMotor1,     &s.tiltMotor2,     &s.coaxialMotor11,
                            &s.coaxialMotor12, &s.coaxialMotor21, &s.coaxialMotor22};
    const auto sign = [](double x) { return (x > 0) - (x < 0); };

    // This first pass only records the default attitude's roll and pitch as the baseline that the
    // signs are measured from.
    flight::solveQuadroPosition(s);  // the angles of the default attitude
    const double roll = s.rollAngle;
    const double pitch = s.pitchAngle;
    // Five steps let the angular accelerations build into angle and rate changes large enough to
    // compare by sign.
    for (int step = 0; step < 5; ++step) {
        for (int i = 0; i < 6; ++i) {
            motors[i]->thrust = thrusts[i];
            motors[i]->torque = torques[i];
        }
        flight::solveQuadroPosition(s);
    }
    // Balanced rows require exactly zero, not merely small, angular accelerations.
    if (rollSign == 0 && pitchSign == 0 && yawSign == 0) {
        VERIFY_EXACT(s.angularAccelerationX, 0);
        VERIFY_EXACT(s.angularAccelerationY, 0);
        VERIFY_EXACT(s.angularAccelerationZ, 0);
    }
    // cos(π/2) is 6.1e-17, not 0: the other shares are tiny but not always nil.
    if (rollSign != 0)
        QCOMPARE(sign(s.rollAngle - roll), rollSign);
    if (pitchSign != 0) {
        // A positive pitch change comes with a negative angular acceleration about Y, so both
        // signs are checked.
        QCOMPARE(sign(s.angularAccelerationY), -pitchSign);
        QCOMPARE(sign(s.pitchAngle - pitch), pitchSign);
    }
    if (yawSign != 0) {
        // A yaw shows both in the rate and in the heading built from it.
        QCOMPARE(sign(s.angularRateZ), yawSign);
        QCOMPARE(sign(s.heading), yawSign);
    }
}

// From the default attitude body X points along world -X.
void TestRigidBody::tiltedThrustPushesAlongBodyMinusX()
{
    SimulationState s;
    floatFreely(s);
    // Tilt 0 makes the tilting thrust horizontal along body X.
    s.tiltAngle = 0;
    s.tiltMotor1.thrust = s.tiltMotor2.thrust = 0.001;
    flight::solveQuadroPosition(s);
    QVERIFY(s.bodyAccelerationX > 0);
    QVERIFY(s.velocityX < 0);
    // Positions move opposite to velocity, so the negative velocityX raises positionX.
    QVERIFY(s.positionX > 1);
}

void TestRigidBody::groundContact_data()
{
    QTest::addColumn<bool>("tiltingArm");
    QTest::addColumn<double>("angle");  // roll for the tilting arm, pitch for the coaxial arm
    QTest::addColumn<double>("upright");
    QTest::addColumn<double>("height");  // positionZ less the arm end's clearance
    QTest::addColumn<double>("armLength");
    QTest::addColumn<double>("extraAngularAcceleration");
    QTest::addColumn<double>("rotation");  // the angle this step turns the body by

    // The same arm figure appears in zeroDivisors' expected values for a default record.
    const double arm = 1.1744;
    const double phi = 10 / degreesPerRadian;
    // μ = 0.0902798 at roll 10, 0.1 above the clearance.
    const double mu = phi - std::asin(0.1 / arm) + 0.0 + 0.001;
    // Upright, roll 10 turns the body by -μ and roll -10 by +μ; upside down flips the sign. The
    // coaxial arm's pitch takes the opposite sign to the tilting arm's roll.
    QTest::newRow("roll 10 upright") << true << 10.0 << 90.0 << 0.1 << arm << 0.0 << -mu;
    QTest::newRow("roll 10 with an angular acceleration")
        << true << 10.0 << 90.0 << 0.1 << arm << 0.002
        << -(phi - std::asin(0.1 / arm) + 0.002 + 0.001);
    QTest::newRow("roll -10 upright") << true << -10.0 << 90.0 << 0.1 << arm << 0.0 << mu;
    QTest::newRow("roll 10 upside down") << true << 10.0 << -90.0 << 0.1 << arm << 0.0 << mu;
    // On the clearance asin(0) is 0, and with no roll only the 0.001 term is left.
    QTest::newRow("roll 0 on the clearance") << true << 0.0 << 90.0 << 0.0 << arm << 0.0 << -0.001;
    QTest::newRow("pitch 10 upright") << false << 10.0 << 90.0 << 0.1 << arm << 0.0 << mu;
    QTest::newRow("pitch -10 upright") << false << -10.0 << 90.0 << 0.1 << arm << 0.0 << -mu;
    QTest::newRow("pitch 10 upside down") << false << 10.0 << -90.0 << 0.1 << arm << 0.0 << -mu;
    // asin's argument is kept within -1..1: far below the arm's reach it is -1.
    QTest::newRow("centre below the arm's reach")
        << true << 10.0 << 90.0 << -5.0 << arm << 0.0 << -(phi + 1.5707963267948966 + 0.0 + 0.001);
    // A zero arm resting on its clearance: 0/0 counts as 0.
    QTest::newRow("zero arm on its clearance")
        << true << 10.0 << 90.0 << 0.0 << 0.0 << 0.0 << -(phi - 0.0 + 0.0 + 0.001);
    // Raised to 0.21, the arm no longer reaches the ground and the attitude is left exactly as it
    // was.
    QTest::newRow("above the reach") << true << 10.0 << 90.0 << 0.21 << arm << 0.0 << 0.0;
}

// The attitude starts as the identity, so the turned elements show the rotation's angle.
void TestRigidBody::groundContact()
{
    QFETCH(bool, tiltingArm);
    QFETCH(double, angle);
    QFETCH(double, upright);
    QFETCH(double, height);
    QFETCH(double, armLength);
    QFETCH(double, extraAngularAcceleration);
    QFETCH(double, rotation);

    SimulationState s;
    s.gravityEnabled = false;
    setAttitude(s, identity);
    s.armLength = armLength;
    s.uprightAngle = upright;
    // The other arm stays clear of the ground.
    s.tiltMotorRadius = s.coaxialMotorRadius = -1000;
    if (tiltingArm) {
        s.rollAngle = angle;
        s.tiltMotorRadius = 0;
        s.extraAngularAccelerationX = extraAngularAcceleration;
    } else {
        s.pitchAngle = angle;
        s.coaxialMotorRadius = 0;
        s.extraAngularAccelerationY = extraAngularAcceleration;
    }
    // With the arm's motor radius at 0, positionZ itself is the height above the arm end's
    // clearance.
    s.positionZ = height;

    flight::solveQuadroPosition(s);
    // 0.0902798 to seven places for the cases with no angular acceleration.
    if (height == 0.1 && extraAngularAcceleration == 0)
        QVERIFY(std::fabs(std::fabs(rotation) - 0.0902798) < 0.00000005);
    if (tiltingArm) {
        // A turn about X moves the identity's [2][1] to -sin and [2][2] to cos; about Y, [0][2]
        // and [0][0] change the same way. For no turn, the identity's exact 0 and 1 are expected.
        VERIFY_EXACT(s.attitude[2][1], rotation == 0 ? 0.0 : -std::sin(rotation));
        VERIFY_EXACT(s.attitude[2][2], rotation == 0 ? 1.0 : std::cos(rotation));
    } else {
        VERIFY_EXACT(s.attitude[0][2], rotation == 0 ? 0.0 : -std::sin(rotation));
        VERIFY_EXACT(s.attitude[0][0], rotation == 0 ? 1.0 : std::cos(rotation));
    }
    // The replaced rate served this step only.
    VERIFY_EXACT(s.angularRateX, 0);
    VERIFY_EXACT(s.angularRateY, 0);
    // The contact flags are clear again once the step ends.
    QVERIFY(!s.groundContactX);
    QVERIFY(!s.groundContactY);
}

void TestRigidBody::contactsOnBothArms()
{
    // Roll and pitch both put an arm end on the ground at height 0.2 with the default radii, so
    // both contacts act in one step.
    SimulationState s;
    s.rollAngle = 10;
    s.pitchAngle = -10;
    s.uprightAngle = 90;
    s.positionZ = 0.2;
    s.angularRateZ = 0.002;
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.angularRateX, 0);
    VERIFY_EXACT(s.angularRateY, 0);
    // The yaw rate is never overridden.
    VERIFY_EXACT(s.angularRateZ, 0.002);
    // Both angles move toward level.
    QVERIFY(s.rollAngle < 10);
    QVERIFY(s.pitchAngle > -10);
}

void TestRigidBody::heading_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("yawRate");
    QTest::addColumn<double>("expected");

    // The bound replaces the value; the excess beyond it is dropped.
    QTest::newRow("-179.5 becomes 180") << -179.5 << 0.0 << 180.0;
    QTest::newRow("180.5 becomes -179") << 180.5 << 0.0 << -179.0;
    QTest::newRow("-179 stays") << -179.0 << 0.0 << -179.0;
    QTest::newRow("180 stays") << 180.0 << 0.0 << 180.0;
    // 0.01 × degreesPerRadian.
    QTest::newRow("a rate of 0.01") << 0.0 << 0.01 << 0.5729577951308232;
    QTest::newRow("the bound acts before the increment")
        << 180.5 << 0.01 << -179.0 + 0.5729577951308232;
}

void TestRigidBody::heading()
{
    QFETCH(double, stored);
    QFETCH(double, yawRate);
    QFETCH(double, expected);

    SimulationState s;
    floatFreely(s);
    s.heading = stored;
    s.angularRateZ = yawRate;
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.heading, expected);
}

void TestRigidBody::brokenInputLeavesTheVehicleWhereItIs_data()
{
    QTest::addColumn<int>("input");
    // Each row passes the table index, and the entry's name is its tag.
    for (int i = 0; i < int(std::size(brokenInputs)); ++i)
        QTest::newRow(brokenInputs[i].name) << i;
}

// The velocities and angular rates start again from 0 instead of carrying the non-number on, so
// the vehicle neither moves nor turns while the input stays broken.
void TestRigidBody::brokenInputLeavesTheVehicleWhereItIs()
{
    QFETCH(int, input);

    SimulationState s;
    floatFreely(s);
    setAttitude(s, identity);
    // Only the tilting arm can then touch the ground, which the last table entry needs.
    s.coaxialMotorRadius = -1000;
    brokenInputs[input].breakInput(s);
    const double x = s.positionX, y = s.positionY, z = s.positionZ;

    // Three steps show that the non-number is not carried from one step to the next.
    for (int step = 0; step < 3; ++step)
        flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.velocityX, 0);
    VERIFY_EXACT(s.velocityY, 0);
    VERIFY_EXACT(s.velocityZ, 0);
    VERIFY_EXACT(s.angularRateX, 0);
    VERIFY_EXACT(s.angularRateY, 0);
    VERIFY_EXACT(s.angularRateZ, 0);
    VERIFY_EXACT(s.positionX, x);
    VERIFY_EXACT(s.positionY, y);
    VERIFY_EXACT(s.positionZ, z);
    // A broken attitude cannot equal the identity, so only the other rows compare it.
    if (!brokenInputs[input].attitudeBroken)
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                VERIFY_EXACT(s.attitude[row][column], identity[row][column]);
}

void TestRigidBody::defaultAttitudeAngles()
{
    SimulationState s;
    flight::solveQuadroPosition(s);
    // The default attitude is not quite a rotation: the element lies above 1, and acos sees 1.
    QVERIFY(s.inverseAttitude[2][2] > 1);
    VERIFY_EXACT(s.uprightAngle, 90);
    // −(π/2 − acos(0)) is −0.
    VERIFY_EXACT(s.pitchAngle, -0.0);
    // About 0.000573, from inverseAttitude[1][2] of about -0.00001.
    VERIFY_EXACT(s.rollAngle, 0.00057295779519818792);
}

void TestRigidBody::singularAttitudeFallsBackToTheTranspose()
{
    SimulationState s;
    // The second row is twice the first, so the determinant is 0. The matrix is symmetric, so its
    // transpose is the same matrix.
    setAttitude(s, {{{1, 2, 0}, {2, 4, 0}, {0, 0, 1}}});
    flight::solveQuadroPosition(s);
    const Matrix3 transpose = {{{1, 2, 0}, {2, 4, 0}, {0, 0, 1}}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            VERIFY_EXACT(s.inverseAttitude[row][column], transpose[column][row]);
    QVERIFY2(nonFiniteMembers(s).isEmpty(), qPrintable(nonFiniteMembers(s).join(", ")));

    // A regular attitude again gets its true inverse.
    setAttitude(s, {{{2, 0, 0}, {0, 4, 0}, {0, 0, 1}}});
    // The rates gathered under the singular attitude are cleared so that the next step starts from
    // rest.
    s.angularRateX = s.angularRateY = s.angularRateZ = 0;
    flight::solveQuadroPosition(s);
    // The inverse of diag(2, 4, 1) is diag(0.5, 0.25, 1).
    VERIFY_EXACT(s.inverseAttitude[0][0], 0.5);
    VERIFY_EXACT(s.inverseAttitude[1][1], 0.25);
}

void TestRigidBody::zeroDivisors_data()
{
    QTest::addColumn<bool>("zeroLever");
    QTest::addColumn<bool>("zeroInertia");

    QTest::newRow("zero reaction torque lever") << true << false;
    QTest::newRow("zero inertias") << false << true;
    QTest::newRow("both") << true << true;
}

// The motors run and their thrusts and torques differ, so every term that divides counts.
void TestRigidBody::zeroDivisors()
{
    QFETCH(bool, zeroLever);
    QFETCH(bool, zeroInertia);

    SimulationState s;
    floatFreely(s);
    // A tilt of 1 radian splits tiltMotor1's thrust between X through sin(1) and Z through cos(1).
    s.tiltAngle = 1.0;
    s.tiltMotor1.thrust = 0.002;
    s.tiltMotor1.torque = 0.0002;
    s.coaxialMotor11.thrust = 0.003;
    s.coaxialMotor11.torque = 0.0003;
    if (zeroLever)
        s.reactionTorqueLever = 0;
    if (zeroInertia)
        s.inertiaX = s.inertiaY = s.inertiaZ = 0;
    s.extraAngularAccelerationZ = 0.0001;
    flight::solveQuadroPosition(s);
    QVERIFY2(nonFiniteMembers(s).isEmpty(), qPrintable(nonFiniteMembers(s).join(", ")));

    // The lever alone is zero only in the else branch, where each axis keeps its thrust term,
    // tiltMotor1 for X and Z and coaxialMotor11 for Y, divided by that axis's inertia.
    const double c = std::cos(1.0), sn = std::sin(1.0), arm = 1.1744;
    if (zeroInertia) {
        // Only the user's own angular acceleration is left.
        VERIFY_EXACT(s.angularAccelerationX, 0);
        VERIFY_EXACT(s.angularAccelerationY, 0);
        VERIFY_EXACT(s.angularAccelerationZ, 0.0001);
    } else {
        // The reaction torques drop out; the thrusts still turn the body.
        VERIFY_EXACT(s.angularAccelerationX, 0.002 * sn * arm / s.inertiaX);
        VERIFY_EXACT(s.angularAccelerationY, 0.003 * arm / s.inertiaY);
        VERIFY_EXACT(s.angularAccelerationZ, (0.0 + 0.002 * c) * arm / s.inertiaZ + 0.0001);
    }

    // Set back, the motion goes on from where it is.
    s.reactionTorqueLever = 0.015;
    // solveInertnost is called after the lever is restored and before the next step.
    flight::solveInertnost(s);
    s.tiltMotor1.torque = 0.0002;
    flight::solveQuadroPosition(s);
    QVERIFY(std::isfinite(s.angularAccelerationZ));
    // For every row the Z acceleration is afterwards finite and no longer just the user's 0.0001.
    QVERIFY(s.angularAccelerationZ != 0.0001);
}

void TestRigidBody::rotorAnglesStayWithinOneTurn_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("expected");

    // Each step adds the speed to the angle. Past a full turn one 2π is taken off: 6.2 + 0.5 = 6.7
    // becomes 0.4168, and the negative case mirrors it.
    QTest::newRow("within the turn") << 1.0 << 0.5 << 1.5;
    QTest::newRow("past a turn") << 6.2 << 0.5 << 6.7 - twoPi;
    QTest::newRow("backwards past a turn") << -6.2 << -0.5 << -6.7 + twoPi;
}

void TestRigidBody::rotorAnglesStayWithinOneTurn()
{
    QFETCH(double, angle);
    QFETCH(double, speed);
    QFETCH(double, expected);

    SimulationState s;
    floatFreely(s);
    s.coaxialMotor22.rotorAngle = angle;
    s.coaxialMotor22.rotorSpeed = speed;
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.coaxialMotor22.rotorAngle, expected);

    // A full-speed rotor over a long run.
    s.coaxialMotor22.rotorSpeed = 8.25;
    for (int step = 0; step < 10000; ++step) {
        flight::solveQuadroPosition(s);
        QVERIFY(std::fabs(s.coaxialMotor22.rotorAngle) < twoPi);
    }
}

void TestRigidBody::energyCounters()
{
    SimulationState s;
    floatFreely(s);
    // Each step adds energyPerTick / 3600 to energyUsed: 36 gives 0.01 per step.
    s.tiltMotor1.energyPerTick = 36;
    s.coaxialMotor21.energyUsed = 1;
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.tiltMotor1.energyUsed, 0.01);
    // The total sums every motor's counter: coaxialMotor21's 1 plus tiltMotor1's 0.01.
    VERIFY_EXACT(s.totalEnergyUsed, 1.01);
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.tiltMotor1.energyUsed, 0.02);
}

void TestRigidBody::meanPowerOverEachSecond()
{
    SimulationState s;
    floatFreely(s);
    const auto runFor = [&s](int steps) {
        for (int step = 0; step < steps; ++step) {
            for (MotorState *motor : flight::allMotors(s))
                motor->energyPerTick = 1;
            flight::solveQuadroPosition(s);
        }
    };
    // Nothing is published for the first 49 steps. At step 50 the sum, six motors × 1 × 50 steps =
    // 300, is published and the tick count restarts.
    runFor(49);
    VERIFY_EXACT(s.meanPower, 0);
    runFor(1);
    VERIFY_EXACT(s.meanPower, 300);
    VERIFY_EXACT(s.powerTickCount, 0);
    runFor(49);
    VERIFY_EXACT(s.meanPower, 300);

    // A new rate publishes the sum so far at the next step that reaches it.
    runFor(1);
    runFor(10);
    s.physicsRate = 5;
    runFor(1);
    // With the rate dropped to 5, the count already stands at 11 when the next step reaches it, so
    // the sum published is 6 × 11 = 66.
    VERIFY_EXACT(s.meanPower, 66);
}

void TestRigidBody::groundFloor_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<double>("coaxialMotorRadius");
    QTest::addColumn<double>("expectedHeight");
    QTest::addColumn<double>("expectedVelocity");

    // The floor is 0.1056 with the 0.0896 radius and 0.3 with the larger one. A move from 0.2 by
    // 0.15 would reach 0.05, so it is held at 0.1056 with the velocity cleared. From 0.5, the same
    // kind of move reaches 0.25 and stays there with its velocity.
    QTest::newRow("a move below the floor") << 0.2 << 0.15 << 0.0896 << 0.1056 << 0.0;
    QTest::newRow("on the floor") << 0.1056 << 0.0 << 0.0896 << 0.1056 << 0.0;
    QTest::newRow("a larger motor raises it") << 0.2 << 0.0 << 0.3 << 0.3 << 0.0;
    QTest::newRow("above it") << 0.5 << 0.25 << 0.0896 << 0.25 << 0.25;
}

void TestRigidBody::groundFloor()
{
    QFETCH(double, height);
    QFETCH(double, velocity);
    QFETCH(double, coaxialMotorRadius);
    QFETCH(double, expectedHeight);
    QFETCH(double, expectedVelocity);

    SimulationState s;
    s.gravityEnabled = false;
    s.airDragEnabled = false;
    s.positionZ = height;
    s.velocityZ = velocity;
    s.coaxialMotorRadius = coaxialMotorRadius;
    // A horizontal velocity shows that the floor clamps only the vertical motion.
    s.velocityX = 0.01;
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.positionZ, expectedHeight);
    VERIFY_EXACT(s.velocityZ, expectedVelocity);
    // No ground friction.
    VERIFY_EXACT(s.velocityX, 0.01);
}

void TestRigidBody::tetherLengthUndoesAMove()
{
    SimulationState s;
    s.gravityEnabled = false;
    s.airDragEnabled = false;
    setAttitude(s, identity);
    s.cableConnected = true;
    s.positionX = 69;
    s.positionY = 0;
    s.positionZ = 15;
    // The move takes the vehicle to (71, -0.5, 15.25). Only the X part is undone, and velocityX is
    // kept.
    s.velocityX = -2;
    s.velocityY = 0.5;
    s.velocityZ = -0.25;
    flight::solveQuadroPosition(s);
    // 71 from the mast top: taken back. The others stay within 70.
    VERIFY_EXACT(s.positionX, 69);
    VERIFY_EXACT(s.positionY, -0.5);
    VERIFY_EXACT(s.positionZ, 15.25);
    VERIFY_EXACT(s.velocityX, -2);

    // Disconnected, nothing holds it.
    s.cableConnected = false;
    flight::solveQuadroPosition(s);
    // Nothing holds the vehicle now, so the same velocity takes X to 71.
    VERIFY_EXACT(s.positionX, 71);
}

void TestRigidBody::tetherPullDividesByTheRateSquared()
{
    SimulationState s;
    floatFreely(s);
    s.airDragEnabled = false;
    setAttitude(s, identity);
    s.cableConnected = true;
    s.positionX = 2;
    s.positionY = 0;
    // The pull and tension are divided by 17.656 and by 2500, so the velocity changes come out as
    // 1 for Z, 4 × 0.5 = 2 for X and 4 × -0.25 = -1 for Y.
    s.cableVerticalPull = 17.656 * 2500;
    s.cableHorizontalTension = 17.656 * 2500 * 4;
    s.cableDirectionX = 0.5;
    s.cableDirectionY = -0.25;
    flight::solveQuadroPosition(s);
    VERIFY_EXACT(s.velocityZ, 17.656 * 2500 / 17.656 / 2500);
    VERIFY_EXACT(s.velocityX, 17.656 * 2500 * 4 * 0.5 / 17.656 / 2500);
    VERIFY_EXACT(s.velocityY, 17.656 * 2500 * 4 * -0.25 / 17.656 / 2500);
    // The exact comparison matches the model's own order of division; this checks that the result
    // is 1 to within rounding.
    QVERIFY(std::fabs(s.velocityZ - 1) < 1e-15);
}

void TestRigidBody::followCamera()
{
    SimulationState s;
    s.gravityEnabled = false;
    s.cameraFollow = true;
    s.cameraOffsetX = 3;
    s.cameraOffsetY = 0;
    // The offset is a float, so the translation is worked out in float precision.
    s.cameraOffsetZ = -1.5f;
    flight::solveQuadroPosition(s);
    // The offset less the point 0.001 along body X (world −X here), in float: 3 − 0.999 rounds
    // to the float nearest 2.001.
    VERIFY_EXACT(s.cameraTranslationX, double(3.0f - float(1 - 0.001)));
    VERIFY_EXACT(s.cameraTranslationX, double(2.001f));
    // Y and Z follow from the offsets 0 and -1.5 in the same float arithmetic.
    VERIFY_EXACT(s.cameraTranslationY, double(-1.0f));
    VERIFY_EXACT(s.cameraTranslationZ, double(-2.5f));

    // Free again, the stage leaves the translation to the view.
    s.cameraFollow = false;
    s.cameraTranslationX = 7;
    flight::solveQuadroPosition(s);
    // The stage leaves a translation set while cameraFollow is off unchanged.
    VERIFY_EXACT(s.cameraTranslationX, 7);
}

// No application object is needed; the tests call the model directly.
QTEST_APPLESS_MAIN(TestRigidBody)
#include "tst_rigidbody.moc"

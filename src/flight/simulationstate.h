#pragma once

#include <QPoint>
#include <QTime>

#include <cstdint>
#include <memory>

// The one record of the simulation: every parameter, state and output of the vehicle, plus the
// view's camera and input state. Members are public and read and written by name; the defaults
// below are the start state of a run.
//
// Units: "/step" marks a per-second value divided by physicsRate, "/step²" one divided by
// physicsRate · physicsRate (integer product). Angles of the attitude, the heading and the
// camera are in degrees; the tilt, the rotor angles and the angular rates in radians.

struct Matrix3 {
    double m[3][3];

    double *operator[](int row) { return m[row]; }
    const double *operator[](int row) const { return m[row]; }
};

// a·x³ + b·x² + c·x + d of a motor's current duty x.
struct CubicCurve {
    double a;
    double b;
    double c;
    double d;
};

// One motor with its ESC.
struct MotorState {
    double targetDuty = 0.55;    // duty the ESC moves toward
    double duty = 0.55;          // current ESC duty, the argument of the curves
    bool enabled = false;        // the curves are evaluated only while set
    double rotorSpeed = 0.0;     // rad/step
    double rotorAngle = 0.0;     // rad
    double thrust = 0.0;         // N/step²
    double torque = 0.0;         // N·m/step²
    double energyPerTick = 0.0;  // J/step
    double energyUsed = 0.0;     // Wh since start or the last battery swap
};

struct SimulationState {
    SimulationState() = default;
    SimulationState(const SimulationState &) = delete;
    SimulationState &operator=(const SimulationState &) = delete;

    // clocks: time of day from 00:00:00.000
    std::unique_ptr<QTime> simulationTime = midnight();
    std::unique_ptr<QTime> enduranceEstimate = midnight();

    // step rate, steps per second
    int previousPhysicsRate = 50;
    int physicsRate = 50;

    // camera, degrees and metres
    float cameraAngleX = -64.0599f;
    float cameraAngleY = 0.0f;
    float cameraAngleZ = 72.3993f;
    float cameraTranslationX = 0.0f;
    float cameraTranslationY = 0.0f;
    float cameraTranslationZ = 0.0f;
    float cameraOffsetX = 1.9f;
    float cameraOffsetY = -0.1f;
    float cameraOffsetZ = -1.82f;

    bool livePositionDisplay = true;

    // kinematics
    double positionX = 1.0;
    double positionY = 1.0;
    double positionZ = 1.0;
    double bodyAccelerationX = 0.0;
    double bodyAccelerationY = 0.0;
    double bodyAccelerationZ = 0.0;
    double extraAccelerationX = 0.0;
    double extraAccelerationY = 0.0;
    double extraAccelerationZ = 0.0;
    double angularRateX = 0.0;
    double angularRateY = 0.0;
    double angularRateZ = 0.0;
    double heading = 0.0;
    Matrix3 attitude = {{{-1.0, 0.0, 0.0}, {0.0, -1.0, -0.00001}, {0.0, 0.00001, 1.0}}};
    double angularAccelerationX = 0.0;
    double angularAccelerationY = 0.0;
    double angularAccelerationZ = 0.0;
    double extraAngularAccelerationX = 0.0;
    double extraAngularAccelerationY = 0.0;
    double extraAngularAccelerationZ = 0.0;
    bool groundContactX = false;
    bool groundContactY = false;

    // tilt stepper
    double tiltStepperPosition = 0.0;
    double tiltStepsPer90Deg = 100.0;
    double tiltResponseTime = 1650.0;  // ms for 90 degrees
    double tiltDeflection = 0.0;       // rad

    double sphereDetail = 4.0;

    // airframe and battery
    double bodyRadius = 0.528;
    double coaxialMotorMass = 0.896;
    double tiltMotorMass = 0.76;
    double armTubeRadius = 0.025;
    double bodyMass = 2.0;
    double payloadMass = 5.0;
    double batteryMass = 9.0;
    double batteryGramsPerWh = 4.26;
    double coaxialMotorRadius = 0.0896;  // coaxialMotorMass / 10
    double tiltMotorRadius = 0.076;      // tiltMotorMass / 10
    bool cameraFollow = false;
    double tiltAngle = 1.5707963267948966;  // π/2: vertical thrust
    bool gravityEnabled = true;
    double gravity = 0.00392656;  // 9.8164 m/s² at 50 steps per second
    double pitchAngle = 0.0;
    double rollAngle = 0.0;
    double uprightAngle = 0.0;
    double velocityX = 0.0;  // minus the world velocity
    double velocityY = 0.0;
    double velocityZ = 0.0;
    double bodyVelocityX = 0.0;
    double bodyVelocityY = 0.0;
    double bodyVelocityZ = 0.0;
    Matrix3 inverseAttitude = {{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}};
    double armLength = 1.1744;
    double bladeLength = 0.6024;
    double totalMass = 17.656;
    double reactionTorqueLever = 0.015;
    // the motors' m·armLength² terms plus the body's 0.4 · bodyMass · bodyRadius²
    double inertiaX = 2.3194345472000006;
    double inertiaY = 2.694581125120001;
    double inertiaZ = 9.358949744640004;
    double totalEnergyUsed = 0.0;  // Wh
    double distanceX = 0.0;

    // ESC
    double minDuty = 0.55;
    double maxDuty = 0.97;
    double dutyStep = 0.01;
    double escSlewRate = 8.399999999999999;  // (maxDuty − minDuty) over a 50 ms response, duty/s

    MotorState tiltMotor2;      // "тк2", tilting arm at +Y
    MotorState tiltMotor1;      // "тк1", tilting arm at −Y
    MotorState coaxialMotor11;  // "тс11", upper at +X
    MotorState coaxialMotor12;  // "тс12", lower at +X
    MotorState coaxialMotor21;  // "тс21", upper at −X
    MotorState coaxialMotor22;  // "тс22", lower at −X

    // motion control
    bool stabilizationEnabled = true;
    bool airDragEnabled = true;
    double targetAltitude = 1.0;
    double targetHeading = 0.0;  // degrees
    double targetSpeed = 0.0;    // m/step
    double headingDifferential = 0.0;
    double pitchDifferential = 0.0;
    double collectiveDuty = 0.0;
    double rollDifferential = 0.0;
    double headingDutyRange = 0.04;
    double pitchDutyRange = 0.04;
    double rollDutyRange = 0.08;
    double maxCollectiveDuty = 0.33999999999999997;
    double tiltDutyReduction = 0.18;

    // aerodynamics: 0.5 · coefficient · density · area, kg/m
    double dragFactorTop = 0.2199417455717249;
    double dragFactorBottom = 0.2199417455717249;
    double dragFactorSide = 0.010728865637645118;
    double dragCoefficientTop = 0.41;
    double dragCoefficientBottom = 0.41;
    double dragCoefficientSide = 0.1;
    double airDensity = 1.225;

    double angleThreshold = 0.5;  // degrees
    double pitchGain = 0.07;
    double rollGain = 0.07;
    double headingGain = 0.13;
    double altitudeGain = 0.36;
    double speedGain = 230.0;

    CubicCurve thrustCurve = {-2.35727736921398900449, 4.77098956514964811504,
                              2.48990839654288720340, -0.20941238189152500127};
    CubicCurve torqueCurve = {-0.68433004580401757266, 1.71097243807525956072,
                              0.15478172712755622342, 0.09666780663519602967};
    CubicCurve rotorSpeedCurve = {87.23218043800443410873, -378.68079010769724845886,
                                  744.33461492694914340973, -32.56530587794259190559};
    CubicCurve powerCurve = {-471.45995171740651130676, 1567.55928619392216205597,
                             -515.04572719149291515350, 88.90868612891063094139};

    // tether
    bool cableConnected = false;
    double cableHorizontalDistance = 0.0;
    double poleX = 0.0;
    double poleY = 0.0;
    double cableVertexDistance = 0.0;
    double cableSag = 0.0;
    double cableLinearDensity = 0.0864;  // kg/m
    double catenaryParameter = 0.0;
    double cableHorizontalTension = 0.0;  // N
    double cableWeightPerMetre = 0.0;     // N/m
    double cableLength = 70.0;
    double cableHeightDifference = 0.0;
    double cableEndTension = 0.0;    // N
    double cableVerticalPull = 0.0;  // N
    double cableBeadRadius = 0.04;
    double cableBeadsPerMetre = 12.0;
    double cableBeadStretch = 1.0;
    double poleRadius = 0.2;
    double poleHeight = 15.0;
    double catenarySearchStep = 0.0001;
    double cableBearing = 0.0;  // rad
    double cableDirectionX = 0.0;
    double cableDirectionY = 0.0;
    double catenarySearchLimit = 100.0;

    // energy
    double powerAccumulator = 0.0;  // J over the current simulated second
    double powerTickCount = 0.0;
    double meanPower = 0.0;  // W

    // input
    QPoint lastMousePos = QPoint(0, 0);
    bool rotationPending = false;
    bool movePending = false;
    float mouseYawDelta = 0.0f;
    float mousePitchDelta = 0.0f;
    float forwardInput = 0.0f;
    float strafeInput = 0.0f;

    std::uint32_t groundDisplayList = 0;

private:
    static std::unique_ptr<QTime> midnight()
    {
        auto time = std::make_unique<QTime>();
        time->setHMS(0, 0, 0, 0);
        return time;
    }
};

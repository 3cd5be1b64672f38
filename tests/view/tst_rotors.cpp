/*
 * Emits the six rotors' blades into a recording sink at the identity body pose and checks the
 * recorded vertices. The state goes through takeSceneSnapshot, and its rotor list goes to
 * emitRotors. Each test then reads vertices back by rotor, blade and 1-based vertex number. The
 * checks cover strip count and colours, blade positions at rest, turned rotors, the effect of
 * tilt, and blades of zero length. Positions are mostly given in units of bladeLength / 30.
 */
#include "bodypose.h"
#include "flightmath.h"
#include "recordingsink.h"
#include "rotors.h"
#include "scene.h"
#include "simulationstate.h"

#include <QtTest>

#include <cmath>

namespace {

// The body frame itself: the identity attitude at the origin.
const BodyPose bodyFrame{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 0, 0, 0};

// The order in which the rotors' strips come out of emitRotors; each rotor owns two consecutive
// batches, one per blade.
enum Rotor { TiltPlusY, TiltMinusY, LowerPlusX, UpperPlusX, UpperMinusX, LowerMinusX };

struct Blades {
    RecordingSink sink;
    const RecordedVertex &vertex(Rotor rotor, int blade, int number) const
    {
        // number counts from 1, so vertex 7 is vertices[6]; UpperPlusX blade 1, for example, is
        // batch 2 · 3 + 1 = 7.
        return sink.batches[2 * rotor + blade].vertices[number - 1];
    }
};

void emitFor(Blades &blades, const SimulationState &state)
{
    // Going through takeSceneSnapshot means the tests change rotors only by changing state fields.
    emitRotors(blades.sink, bodyFrame, takeSceneSnapshot(state).rotors);
}

bool near(const RecordedVertex &v, double x, double y, double z)
{
    // A 1e-12 tolerance on each axis allows rounding differences and nothing more.
    return std::abs(v.x - x) < 1e-12 && std::abs(v.y - y) < 1e-12 && std::abs(v.z - z) < 1e-12;
}

QString describe(const RecordedVertex &v)
{
    // 17 significant digits print a double in full, so a failure message shows the exact
    // coordinate.
    return QStringLiteral("(%1, %2, %3)")
        .arg(v.x, 0, 'g', 17)
        .arg(v.y, 0, 'g', 17)
        .arg(v.z, 0, 'g', 17);
}

}  // namespace

class TestRotors : public QObject {
    Q_OBJECT

private slots:
    void twelveStripsOfEight();
    void tiltingRotorAtRest();
    void coaxialBladesAtRest();
    void tiltingBladesPointAwayAtQuarterTurn();
    void halfTurnSwapsTheBlades();
    void tiltMovesTheDroppedCorner_data();
    void tiltMovesTheDroppedCorner();
    void zeroBladeLengthCollapses();
};

void TestRotors::twelveStripsOfEight()
{
    SimulationState state;
    Blades blades;
    emitFor(blades, state);
    // Six rotors of two blades each.
    QCOMPARE(blades.sink.batches.size(), size_t(12));
    for (const RecordedBatch &strip : blades.sink.batches) {
        QCOMPARE(strip.mode, Primitive::TriangleStrip);
        QCOMPARE(strip.vertices.size(), size_t(8));
        // Vertices 1, 2, 3, 5 and 7 lighter (alpha 1.9), 4, 6 and 8 darker.
        for (int k : {0, 1, 2, 4, 6})
            QVERIFY(strip.vertices[k].r == 0.9f && strip.vertices[k].a == 1.9f);
        // The darker vertices also carry alpha exactly 1.0.
        for (int k : {3, 5, 7})
            QVERIFY(strip.vertices[k].r == 0.7f && strip.vertices[k].a == 1.0f);
    }
}

// Angle 0, tilt π/2: the first blade of the rotor at +y lies along +x, r above the motor.
void TestRotors::tiltingRotorAtRest()
{
    SimulationState state;
    Blades blades;
    emitFor(blades, state);
    // With the identity pose, the recorded vertices are body-frame coordinates, so L, r and b can
    // be used directly.
    const double L = state.armLength, r = state.tiltMotorRadius, b = state.bladeLength;

    // Vertices 1 and 7 both sit one unit, b / 30, short of y = L, so this blade edge runs parallel
    // to x from the axis to the tip.
    const RecordedVertex &tip = blades.vertex(TiltPlusY, 0, 7);
    QVERIFY2(near(tip, b, L - b / 30, r), qPrintable(describe(tip)));
    QVERIFY2(near(blades.vertex(TiltPlusY, 0, 1), 0, L - b / 30, r),
             qPrintable(describe(blades.vertex(TiltPlusY, 0, 1))));
    // The second blade is the first turned half a turn.
    QVERIFY(near(blades.vertex(TiltPlusY, 1, 7), -b, L + b / 30, r));
    // The wide corner hangs 2 units below the disc.
    QVERIFY(near(blades.vertex(TiltPlusY, 0, 5), 11 * b / 30, L - 5 * b / 30, r - 2 * b / 30));
}

void TestRotors::coaxialBladesAtRest()
{
    SimulationState state;
    Blades blades;
    emitFor(blades, state);
    const double L = state.armLength, c = state.coaxialMotorRadius, b = state.bladeLength;
    const double unit = b / 30;

    // Upper rotor at +x: along +x from (L, 0, c); lower: along +y from (L, 0, −c).
    QVERIFY(near(blades.vertex(UpperPlusX, 0, 1), L, -unit, c));
    // The upper blade's tip lies b along +x from the motor at (L, 0, c).
    QVERIFY(near(blades.vertex(UpperPlusX, 0, 7), L + b, -unit, c));
    // The lower rotor of the same pair lies along +y, one unit behind x = L.
    QVERIFY(near(blades.vertex(LowerPlusX, 0, 7), L - unit, b, -c));
    QVERIFY(near(blades.vertex(UpperPlusX, 0, 5), L + 11 * unit, -5 * unit, c - 2 * unit));
    QVERIFY(near(blades.vertex(LowerPlusX, 0, 5), L - 5 * unit, 11 * unit, -c - 2 * unit));
    // The pair at −x mirrors it: its upper rotor points along +y, its lower along +x.
    QVERIFY(near(blades.vertex(UpperMinusX, 0, 7), -L - unit, b, c));
    // The −x pair's lower blade runs along +x from −L toward −L + b.
    QVERIFY(near(blades.vertex(LowerMinusX, 0, 7), -L + b, -unit, -c));
}

void TestRotors::tiltingBladesPointAwayAtQuarterTurn()
{
    SimulationState state;
    // Both tilting rotors are turned a quarter turn, with tilt left at its default.
    state.tiltMotor2.rotorAngle = flight::pi / 2;
    state.tiltMotor1.rotorAngle = flight::pi / 2;
    Blades blades;
    emitFor(blades, state);
    const double L = state.armLength, b = state.bladeLength;

    // Each tip then points outward along its own arm: the +y rotor to L + b and the −y rotor to −L
    // − b.
    QVERIFY(std::abs(blades.vertex(TiltPlusY, 0, 7).y - (L + b)) < 1e-12);
    QVERIFY(std::abs(blades.vertex(TiltMinusY, 0, 7).y - (-L - b)) < 1e-12);
}

void TestRotors::halfTurnSwapsTheBlades()
{
    SimulationState atRest;
    SimulationState turned;
    // Turns all six motors by π.
    for (MotorState *m : {&turned.tiltMotor2, &turned.tiltMotor1, &turned.coaxialMotor11,
                          &turned.coaxialMotor12, &turned.coaxialMotor21, &turned.coaxialMotor22})
        m->rotorAngle = flight::pi;
    Blades rest, half;
    emitFor(rest, atRest);
    emitFor(half, turned);
    for (int rotor = 0; rotor < 6; ++rotor)
        for (int blade = 0; blade < 2; ++blade)
            for (int k = 1; k <= 8; ++k) {
                const RecordedVertex &v = rest.vertex(Rotor(rotor), blade, k);
                // Blade 0 turned by π must land on blade 1 at rest, vertex for vertex, and blade 1
                // on blade 0.
                QVERIFY(near(half.vertex(Rotor(rotor), 1 - blade, k), v.x, v.y, v.z));
            }
}

void TestRotors::tiltMovesTheDroppedCorner_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("towardX");

    QTest::newRow("tilt 0") << 0.0 << 1.0;
    // At tilt π the disc moves to the other side of the motor, and the corner drops toward −x.
    QTest::newRow("tilt π") << flight::pi << -1.0;
}

// At tilt 0 the disc stands in the yz plane behind the motor; the corner drops toward +x.
void TestRotors::tiltMovesTheDroppedCorner()
{
    QFETCH(double, tilt);
    QFETCH(double, towardX);

    SimulationState state;
    state.tiltAngle = tilt;
    Blades blades;
    emitFor(blades, state);
    const double r = state.tiltMotorRadius, unit = state.bladeLength / 30;

    // At tilt 0, discX = −r and vertex 5 sits two units further toward +x; at tilt π the signs
    // flip.
    const double discX = -towardX * r;
    QVERIFY(std::abs(blades.vertex(TiltPlusY, 0, 1).x - discX) < 1e-12);
    QVERIFY(std::abs(blades.vertex(TiltPlusY, 0, 5).x - (discX + towardX * 2 * unit)) < 1e-12);
}

void TestRotors::zeroBladeLengthCollapses()
{
    SimulationState state;
    // With b = 0 every unit b / 30 is zero.
    state.bladeLength = 0;
    Blades blades;
    emitFor(blades, state);
    const double L = state.armLength, c = state.coaxialMotorRadius;
    for (int k = 1; k <= 8; ++k) {
        // All eight vertices of a blade therefore fall on its motor centre: (−L, 0, c) here, and
        // (0, −L, r) for the tilting −y rotor.
        QVERIFY(near(blades.vertex(UpperMinusX, 1, k), -L, 0, c));
        QVERIFY(near(blades.vertex(TiltMinusY, 0, k), 0, -L, state.tiltMotorRadius));
    }
}

// No application object is needed, because only the recording sink is drawn into.
QTEST_APPLESS_MAIN(TestRotors)
#include "tst_rotors.moc"

#include "connectedcable.h"
#include "ellipsoid.h"
#include "recordingsink.h"
#include "scene.h"
#include "simulationstate.h"
#include "tetherdrawing.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr int stripsPerBead = 16;  // at the default detail

// A bead's centre and semi-axes, read back from its vertices: pair 0 lies at (θ, φ) = (0, 0),
// pair 8 at φ = 8h ≈ 3.14 and pair 12 at φ = 12h ≈ 4.71 (all on the first strip, θ = 0).
// The y semi-axis is read from the first pair of strip 4, at θ = 4h ≈ 1.57.
struct Bead {
    double x, y, z, rx, ry, rz;
};

Bead readBead(const RecordingSink &sink, size_t firstStrip)
{
    const std::vector<RecordedVertex> &v = sink.batches[firstStrip].vertices;
    const double h = 0.3925;
    double angle4 = 0, angle8 = 0, angle12 = 0;
    for (int k = 0; k < 12; ++k) {
        angle12 += h;
        if (k < 8)
            angle8 += h;
        if (k < 4)
            angle4 += h;
    }
    const RecordedVertex &p0 = v[0], &p8 = v[16], &p12 = v[24];
    const RecordedVertex &q0 = sink.batches[firstStrip + 4].vertices[0];
    const double rx = (p0.x - p8.x) / (1 - std::cos(angle8));
    const double cz = p0.z;
    return {p0.x - rx,
            p0.y,
            cz,
            rx,
            (q0.y - p0.y) / std::sin(angle4),
            (p12.z - cz) / std::sin(angle12)};
}

// Where the window connects the cable.
void connectAtTwoMetres(SimulationState &state)
{
    connectCableAt(state, 2, 0, 0);
}

struct Cable {
    RecordingSink sink;
    size_t beadCount() const { return sink.batches.size() / stripsPerBead; }
    size_t vertexCount() const
    {
        size_t count = 0;
        for (const RecordedBatch &b : sink.batches)
            count += b.vertices.size();
        return count;
    }
    bool allFinite() const
    {
        for (const RecordedBatch &b : sink.batches)
            for (const RecordedVertex &v : b.vertices)
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                    return false;
        return true;
    }
};

void emitBeads(Cable &cable, const SimulationState &state)
{
    const SceneSnapshot scene = takeSceneSnapshot(state);
    EllipsoidPass pass(scene.sphereDetail);
    emitCableBeads(cable.sink, pass, scene.tether, scene.pose.positionZ);
}

}  // namespace

class TestTetherDrawing : public QObject {
    Q_OBJECT

private slots:
    void markerLines();
    void frameEndsWithThePlumbLineWhileDisconnected();
    void beadsAtTheConnectionPoint();
    void endBeadAloneMeasuresFromTheMastTop();
    void heightLimitJudgesWorldX_data();
    void heightLimitJudgesWorldX();
    void unsolvedCableDrawsNoBeads_data();
    void unsolvedCableDrawsNoBeads();
    void badBeadControlsStayFinite_data();
    void badBeadControlsStayFinite();
    void defaultTetherIsDrawnBeadForBead();
    void cableWorkIsBounded_data();
    void cableWorkIsBounded();
    void beadSizes_data();
    void beadSizes();
    void mast();
};

void TestTetherDrawing::markerLines()
{
    SimulationState state;
    const SceneSnapshot scene = takeSceneSnapshot(state);
    RecordingSink sink;
    emitMarkerLines(sink, scene.pose, scene.markers);

    QCOMPARE(sink.batches.size(), size_t(1));
    const std::vector<RecordedVertex> &v = sink.batches[0].vertices;
    QCOMPARE(sink.batches[0].mode, Primitive::Lines);
    QCOMPARE(v.size(), size_t(12));
    // Body x from -1 to 1 lands reversed by the default attitude, in red.
    QVERIFY(v[0].x == 2.0 && v[1].x == 0.0 && v[0].r == 1.0f && v[0].g == 0.0f);
    // At tilt π/2 the tilt line at +y runs along body x at y = L: world y = 1 − L.
    QVERIFY(std::abs(v[6].y - (1 - state.armLength)) < 1e-9);
    QVERIFY(std::abs(v[6].x - 1.25) < 1e-12 && std::abs(v[7].x - 0.75) < 1e-12);
    // The plumb line: yellow, straight down from the vehicle, g/10 = 0.98164 m.
    const RecordedVertex &top = v[10], &bottom = v[11];
    QVERIFY(top.r == 1.0f && top.g == 1.0f && top.b == 0.0f);
    QVERIFY(top.x == 1.0 && top.y == 1.0 && top.z == 1.0);
    QVERIFY(bottom.x == 1.0 && bottom.y == 1.0);
    QVERIFY2(std::abs(top.z - bottom.z - 0.98164) < 1e-12,
             qPrintable(QString::number(top.z - bottom.z, 'g', 17)));
}

void TestTetherDrawing::frameEndsWithThePlumbLineWhileDisconnected()
{
    SimulationState state;
    RecordingSink sink;
    emitScene(sink, takeSceneSnapshot(state));
    // 7 ellipsoids of 16 strips, 12 blades, one batch of lines, and nothing after.
    QCOMPARE(sink.batches.size(), size_t(7 * 16 + 12 + 1));
    QCOMPARE(sink.batches.back().mode, Primitive::Lines);

    connectCableAt(state, state.positionX, state.positionY, state.positionZ);
    RecordingSink connected;
    emitScene(connected, takeSceneSnapshot(state));
    QCOMPARE(connected.batches[7 * 16 + 12].mode, Primitive::Lines);
    QCOMPARE(connected.batches.back().mode, Primitive::QuadStrip);
}

// d = 2, δ ≈ 0.96385, a ≈ 0.16611: samples i = -12 to 11, then the end bead.
void TestTetherDrawing::beadsAtTheConnectionPoint()
{
    SimulationState state;
    connectAtTwoMetres(state);
    QVERIFY(std::abs(state.cableVertexDistance - 0.96385) < 1e-5);
    QVERIFY(std::abs(state.catenaryParameter - 0.16611) < 1e-5);
    QVERIFY(std::abs(state.cableSag - 27.33654) < 1e-4);

    Cable cable;
    emitBeads(cable, state);
    QCOMPARE(cable.beadCount(), size_t(24 + 1));

    const Bead first = readBead(cable.sink, 0);
    QVERIFY2(std::abs(first.x - 0.0362) < 1e-4, qPrintable(QString::number(first.x)));
    QVERIFY2(std::abs(first.z - 6.6875) < 1e-3, qPrintable(QString::number(first.z)));
    QVERIFY(std::abs(first.rx - 0.04) < 1e-9);
    // It reaches up toward the mast top.
    QVERIFY(std::abs(first.rz - (15 - first.z)) < 1e-9);

    for (size_t bead = 1; bead < 24; ++bead) {
        const Bead b = readBead(cable.sink, bead * stripsPerBead);
        // The stage's bearing atan(2 / 0) leaves the direction's y at cos(π/2) ≈ 6e-17.
        QVERIFY(b.z == 0.0 && std::abs(b.y) < 1e-15);
        QVERIFY(std::abs(b.rx - 1.0 / 12) < 1e-9);
        QVERIFY(std::abs(b.rz - (bead == 1 ? first.z : 0.04)) < 1e-9);
        const Bead previous = readBead(cable.sink, (bead - 1) * stripsPerBead);
        QVERIFY(std::abs(b.x - previous.x - 1.0 / 12) < 1e-9);
    }
    const Bead end = readBead(cable.sink, 24 * stripsPerBead);
    QVERIFY(std::abs(end.x - 2) < 1e-12 && end.z == 0.0);
    QVERIFY(std::abs(end.rx - 0.0472) < 1e-4);
    QVERIFY(std::abs(end.rz - 0.04) < 1e-9);
    // The toggle runs on from bead to bead; 272 pairs each, so every bead starts off.
    for (size_t bead = 0; bead < 25; ++bead)
        QVERIFY(cable.sink.batches[bead * stripsPerBead].vertices[0].r == 0.525f);
}

// Lowest point just behind the mast and d < 1/(2N): i0 = 0 lies above N·δ.
void TestTetherDrawing::endBeadAloneMeasuresFromTheMastTop()
{
    SimulationState state;
    state.cableConnected = true;
    state.positionZ = 4;
    state.cableHorizontalDistance = 0.02;
    state.cableVertexDistance = -0.01;
    state.catenaryParameter = 1;
    state.cableSag = 0.5;
    state.cableDirectionX = 1;

    Cable cable;
    emitBeads(cable, state);
    QCOMPARE(cable.beadCount(), size_t(1));
    const Bead end = readBead(cable.sink, 0);
    QVERIFY(std::abs(end.x - 0.02) < 1e-12 && end.z == 4.0);
    QVERIFY(std::abs(end.rx - 0.04) < 1e-9);
    QVERIFY(std::abs(end.rz - 11) < 1e-9);
}

void TestTetherDrawing::heightLimitJudgesWorldX_data()
{
    QTest::addColumn<double>("vehicleX");
    QTest::addColumn<bool>("limited");

    QTest::newRow("cable along +x") << 5.0 << true;
    QTest::newRow("cable along -x: no vertex reaches x = d - 1") << -5.0 << false;
}

void TestTetherDrawing::heightLimitJudgesWorldX()
{
    QFETCH(double, vehicleX);
    QFETCH(bool, limited);

    SimulationState state;
    connectCableAt(state, vehicleX, 0, 5);
    Cable cable;
    emitBeads(cable, state);

    const double fromX = state.cableHorizontalDistance - 1;
    bool nearVehicleAbove = false;
    for (const RecordedBatch &strip : cable.sink.batches)
        for (const RecordedVertex &v : strip.vertices) {
            if (v.x >= fromX)
                QVERIFY(v.z <= state.positionZ);
            if (std::abs(v.x - vehicleX) <= 1)
                nearVehicleAbove = nearVehicleAbove || v.z > state.positionZ;
        }
    // The end bead's upper half rises above the vehicle unless it is limited.
    QCOMPARE(nearVehicleAbove, !limited);
}

void TestTetherDrawing::unsolvedCableDrawsNoBeads_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("parameter");

    QTest::newRow("switched on before any step") << 0.0 << 0.0;
    QTest::newRow("parameter not a number") << 2.0 << double(NAN);
    QTest::newRow("infinite distance") << double(INFINITY) << 0.2;
}

void TestTetherDrawing::unsolvedCableDrawsNoBeads()
{
    QFETCH(double, distance);
    QFETCH(double, parameter);

    SimulationState state;
    state.cableConnected = true;
    state.positionX = 2;
    state.cableHorizontalDistance = distance;
    state.catenaryParameter = parameter;
    RecordingSink sink;
    emitScene(sink, takeSceneSnapshot(state));
    // Airframe, blades, lines, then straight to the mast.
    QCOMPARE(sink.batches.size(), size_t(7 * 16 + 12 + 1 + 1));
    QCOMPARE(sink.batches.back().mode, Primitive::QuadStrip);
}

void TestTetherDrawing::badBeadControlsStayFinite_data()
{
    QTest::addColumn<double>("perMetre");
    QTest::addColumn<double>("stretch");
    QTest::addColumn<double>("parameter");
    QTest::addColumn<int>("minBeads");

    QTest::newRow("no beads per metre: the end bead") << 0.0 << 1.0 << 0.0 << 1;
    QTest::newRow("negative beads per metre") << -1000000.0 << 1.0 << 0.0 << 1;
    QTest::newRow("stretch 0") << 12.0 << 0.0 << 0.0 << 25;
    QTest::newRow("negative stretch") << 12.0 << -1000000.0 << 0.0 << 25;
    // a tiny: cosh overflows far from the lowest point, and those samples are left out.
    QTest::newRow("steep catenary") << 12.0 << 1.0 << 0.001 << 1;
}

void TestTetherDrawing::badBeadControlsStayFinite()
{
    QFETCH(double, perMetre);
    QFETCH(double, stretch);
    QFETCH(double, parameter);
    QFETCH(int, minBeads);

    SimulationState state;
    connectAtTwoMetres(state);
    state.cableBeadsPerMetre = perMetre;
    state.cableBeadStretch = stretch;
    if (parameter != 0.0)
        state.catenaryParameter = parameter;
    Cable cable;
    emitBeads(cable, state);
    QVERIFY(cable.beadCount() >= size_t(minBeads));
    QVERIFY(cable.allFinite());
}

// Level with the mast top and stretched out, the whole 70 m: every sample at its 1/12 m.
void TestTetherDrawing::defaultTetherIsDrawnBeadForBead()
{
    SimulationState state;
    connectCableAt(state, 70, 0, state.poleHeight);
    Cable cable;
    emitBeads(cable, state);

    const size_t samples = cable.beadCount() - 1;
    QVERIFY2(double(samples) >= 12 * 70.0, qPrintable(QString::number(samples)));
    double previous = readBead(cable.sink, 0).x;
    QVERIFY(previous <= 1.0 / 12);
    for (size_t bead = 1; bead < samples; ++bead) {
        const double x = readBead(cable.sink, bead * stripsPerBead).x;
        QVERIFY(std::abs(x - previous - 1.0 / 12) < 1e-9);
        previous = x;
    }
    QVERIFY(previous > 70 - 1.0 / 12);
}

void TestTetherDrawing::cableWorkIsBounded_data()
{
    QTest::addColumn<double>("vehicleX");
    QTest::addColumn<double>("perMetre");
    QTest::addColumn<double>("detail");

    // 48 beads per metre, 2 m out beside the eye.
    QTest::newRow("a million per metre at the connection point") << 2.0 << 1e6 << 4.0;
    QTest::newRow("a million per metre 50 m out") << 50.0 << 1e6 << 4.0;
    QTest::newRow("600 m out, past the cable's length") << 600.0 << 12.0 << 4.0;
    QTest::newRow("600 m out at 48 per metre: thinned") << 600.0 << 48.0 << 4.0;
    QTest::newRow("finest detail at the connection point") << 2.0 << 12.0 << 1e9;
    QTest::newRow("finest detail, a million per metre 50 m out: thinned") << 50.0 << 1e6 << 1e9;
}

// Within both bounds, the beads spread evenly from the mast to the vehicle.
void TestTetherDrawing::cableWorkIsBounded()
{
    QFETCH(double, vehicleX);
    QFETCH(double, perMetre);
    QFETCH(double, detail);

    SimulationState state;
    state.sphereDetail = detail;
    state.cableBeadsPerMetre = perMetre;
    connectCableAt(state, vehicleX, 0, 20);
    Cable cable;
    emitBeads(cable, state);

    const double perBead = double(EllipsoidPass(detail).verticesPerEllipsoid());
    const double vertices = double(cable.vertexCount());
    QVERIFY2(vertices <= maxCableVertices, qPrintable(QString::number(vertices)));
    // The samples number at most n · d + 2 at 48 beads a metre, and the end bead follows.
    const double d = state.cableHorizontalDistance;
    const double beadsDrawn = vertices / perBead;
    QVERIFY(beadsDrawn <= 48 * d + 3);
    // Thinned, but not to a token few.
    QVERIFY(beadsDrawn >= std::min(maxCableVertices / perBead, std::min(perMetre, 48.0) * d) - 3);
    QVERIFY(cable.allFinite());

    // Sample beads lie 1/n apart; the first within one gap of the mast's axis. A centre read
    // midway between the extremes is off by (1 + cos 3.14) / 2 · rx, under 10⁻⁶ m.
    const size_t strips = EllipsoidPass(detail).stripCount();
    const size_t beads = cable.sink.batches.size() / strips;
    QVERIFY(beads > 2);
    std::vector<double> centres;
    for (size_t bead = 0; bead < beads; ++bead) {
        double low = INFINITY, high = -INFINITY;
        for (size_t strip = 0; strip < strips; ++strip)
            for (const RecordedVertex &v : cable.sink.batches[bead * strips + strip].vertices) {
                low = std::min(low, v.x);
                high = std::max(high, v.x);
            }
        centres.push_back((low + high) / 2);
    }
    const double gap = centres[1] - centres[0];
    for (size_t bead = 1; bead + 1 < beads; ++bead)
        QVERIFY(std::abs(centres[bead] - centres[bead - 1] - gap) < 2e-6);
    QVERIFY2(centres[0] >= -gap && centres[0] <= gap, qPrintable(QString::number(centres[0])));
    QVERIFY(std::abs(centres.back() - d) < 1e-6);
}

void TestTetherDrawing::beadSizes_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("stretch");
    QTest::addColumn<double>("halfLength");  // along the cable
    QTest::addColumn<double>("halfWidth");   // across it

    // On the ground 1/12 m apart: a bead spans the gap to the last where it exceeds R.
    QTest::newRow("defaults") << 0.04 << 1.0 << 1.0 / 12 << 0.04;
    QTest::newRow("a radius of a million metres") << 1e6 << 1.0 << 1e6 << 1e6;
    QTest::newRow("a radius of minus a million metres") << -1e6 << 1.0 << 1.0 / 12 << -1e6;
    QTest::newRow("stretch near 0") << 0.04 << 1e-6 << 10.0 / 12 << 0.04;
    QTest::newRow("stretch 0") << 0.04 << 0.0 << 10.0 / 12 << 0.04;
    QTest::newRow("stretch a tenth") << 0.04 << 0.1 << 10.0 / 12 << 0.04;
    QTest::newRow("negative stretch near 0") << 0.04 << -1e-6 << 10.0 / 12 << 0.04;
}

void TestTetherDrawing::beadSizes()
{
    QFETCH(double, radius);
    QFETCH(double, stretch);
    QFETCH(double, halfLength);
    QFETCH(double, halfWidth);

    SimulationState state;
    connectAtTwoMetres(state);
    state.cableBeadRadius = radius;
    state.cableBeadStretch = stretch;
    Cable cable;
    emitBeads(cable, state);

    const Bead b = readBead(cable.sink, 10 * stripsPerBead);
    QVERIFY(b.z == 0.0);
    const double scale = std::max(1.0, std::abs(radius));
    QVERIFY2(std::abs(b.rx - halfLength) < 1e-9 * scale, qPrintable(QString::number(b.rx)));
    QVERIFY2(std::abs(b.ry - halfWidth) < 1e-6 * scale, qPrintable(QString::number(b.ry)));
}

void TestTetherDrawing::mast()
{
    SimulationState state;
    RecordingSink sink;
    emitMast(sink, takeSceneSnapshot(state).tether);

    QCOMPARE(sink.batches.size(), size_t(1));
    QCOMPARE(sink.batches[0].mode, Primitive::QuadStrip);
    const std::vector<RecordedVertex> &v = sink.batches[0].vertices;
    QCOMPARE(v.size(), size_t(2 * 73));
    QVERIFY(v[0].x == 0.2 && v[0].y == 0.0 && v[0].z == 15.0);
    QVERIFY(v[1].x == 0.2 && v[1].y == 0.0 && v[1].z == 0.0);
    QVERIFY(v[0].r == 0.514f && v[0].a == 1.0f);
    // The last pair stands at α ≈ 7.2, about 0.92 rad past the first.
    QVERIFY(std::abs(v[144].x - 0.2 * std::cos(7.2)) < 1e-12);
    QVERIFY(std::abs(v[144].y - 0.2 * std::sin(7.2)) < 1e-12);
}

QTEST_APPLESS_MAIN(TestTetherDrawing)
#include "tst_tetherdrawing.moc"

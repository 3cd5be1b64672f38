#include "airframe.h"
#include "bodypose.h"
#include "ellipsoid.h"
#include "exactcompare.h"
#include "recordingsink.h"
#include "scene.h"
#include "simulationstate.h"

#include <QtTest>

namespace {

// A unit sphere at the origin, placed as it comes.
class AsItComes final : public VertexPlacement {
public:
    Vec3 place(const Vec3 &p) const override { return p; }
};

const Ellipsoid unitSphere{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};

bool sameColour(const RecordedVertex &v, const Rgba &c)
{
    return v.r == c.r && v.g == c.g && v.b == c.b && v.a == c.a;
}

RecordingSink recordAirframe(const SimulationState &state, EllipsoidPass &pass)
{
    const SceneSnapshot scene = takeSceneSnapshot(state);
    RecordingSink sink;
    emitAirframe(sink, pass, scene.pose, scene.airframe);
    return sink;
}

}  // namespace

class TestAirframe : public QObject {
    Q_OBJECT

private slots:
    void ellipsoidStrips_data();
    void ellipsoidStrips();
    void detailIsCapped_data();
    void detailIsCapped();
    void pairsSpanTheTwoCentres();
    void bodyStartsWithItsOffColour();
    void motorSpheresSitAtTheArmEnds();
    void zeroRadiiCollapse();
};

void TestAirframe::ellipsoidStrips_data()
{
    QTest::addColumn<double>("detail");
    QTest::addColumn<int>("strips");
    QTest::addColumn<int>("pairs");

    QTest::newRow("default 4: sums reach 6.28 exactly") << 4.0 << 16 << 17;
    QTest::newRow("1") << 1.0 << 4 << 5;
    // h = 1.57 / 7: after 28 strips θ′ is 6.2799999999999985, just short, so a 29th is drawn;
    // φ reaches the same sum after 28 steps and stops at the 29th pair.
    QTest::newRow("7") << 7.0 << 29 << 29;
    // h = 0.098125: after 64 strips θ′ is 6.2799999999999905, just short, so a 65th is drawn.
    QTest::newRow("16, the finest") << 16.0 << 65 << 65;
}

void TestAirframe::ellipsoidStrips()
{
    QFETCH(double, detail);
    QFETCH(int, strips);
    QFETCH(int, pairs);

    EllipsoidPass pass(detail);
    RecordingSink sink;
    emitEllipsoid(sink, pass, unitSphere, AsItComes());

    QCOMPARE(int(sink.batches.size()), strips);
    QCOMPARE(pass.verticesPerEllipsoid(), size_t(2 * strips * pairs));
    for (const RecordedBatch &strip : sink.batches) {
        QCOMPARE(strip.mode, Primitive::TriangleStrip);
        QCOMPARE(int(strip.vertices.size()), 2 * pairs);
    }
    // The first pair lies at θ = 0 and θ′ = h on the equator (φ = 0).
    const RecordedVertex &first = sink.batches[0].vertices[0];
    const RecordedVertex &second = sink.batches[0].vertices[1];
    QVERIFY(first.x == 1.0 && first.y == 0.0 && first.z == 0.0);
    QVERIFY(second.x == std::cos(1.57 / detail) && second.y == std::sin(1.57 / detail));

    // Every shape of the airframe is one such ellipsoid.
    SimulationState state;
    state.sphereDetail = detail;
    EllipsoidPass framePass(detail);
    const RecordingSink airframe = recordAirframe(state, framePass);
    QCOMPARE(int(airframe.batches.size()), 7 * strips);
    for (const RecordedBatch &strip : airframe.batches)
        QCOMPARE(int(strip.vertices.size()), 2 * pairs);
}

void TestAirframe::detailIsCapped_data()
{
    QTest::addColumn<double>("detail");
    QTest::addColumn<double>("effective");

    QTest::newRow("the finest, 16") << 16.0 << 16.0;
    QTest::newRow("between the two finest") << 15.5 << 15.5;
    QTest::newRow("above the finest") << 17.0 << 16.0;
    QTest::newRow("the control's top") << 1e9 << 16.0;
    QTest::newRow("below the control's range") << 0.0 << 1.0;
    QTest::newRow("not a number") << double(NAN) << 1.0;
}

void TestAirframe::detailIsCapped()
{
    QFETCH(double, detail);
    QFETCH(double, effective);

    VERIFY_EXACT(effectiveSphereDetail(detail), effective);
    QVERIFY(EllipsoidPass(detail).step() == 1.57 / effective);
}

// A tube's pairs reach from one arm end to the other.
void TestAirframe::pairsSpanTheTwoCentres()
{
    EllipsoidPass pass(4);
    RecordingSink sink;
    emitEllipsoid(sink, pass, {{-2, 0, 0}, {2, 0, 0}, {0.5, 0.5, 0.5}, {}, {}}, AsItComes());
    for (const RecordedBatch &strip : sink.batches)
        for (size_t i = 0; i < strip.vertices.size(); i += 2) {
            QVERIFY(strip.vertices[i].x <= -1.5 && strip.vertices[i].x >= -2.5);
            QVERIFY(strip.vertices[i + 1].x >= 1.5 && strip.vertices[i + 1].x <= 2.5);
        }
}

// The toggle starts off each frame and flips once per pair; every airframe shape has 272 pairs
// at detail 4, so each starts with its off colour, and the strips of 17 pairs alternate.
void TestAirframe::bodyStartsWithItsOffColour()
{
    SimulationState state;
    EllipsoidPass pass(state.sphereDetail);
    const RecordingSink sink = recordAirframe(state, pass);

    QCOMPARE(sink.batches.size(), size_t(7 * 16));
    const Rgba offColours[7] = {{0.834f, 0.834f, 0.834f, 1}, {0.55f, 0.55f, 1, 1},
                                {1, 0.55f, 0.55f, 1},        {0.625f, 0, 1, 1},
                                {0.625f, 0, 1, 1},           {0.834f, 0.834f, 0.834f, 1},
                                {0.834f, 0.834f, 0.834f, 1}};
    for (int shape = 0; shape < 7; ++shape)
        QVERIFY2(sameColour(sink.batches[16 * shape].vertices[0], offColours[shape]),
                 qPrintable(QString::number(shape)));
    // Pair 2 of the body is on, and the second strip starts where the first left off.
    QVERIFY(sameColour(sink.batches[0].vertices[2], {1, 1, 1, 1}));
    QVERIFY(sameColour(sink.batches[1].vertices[0], {1, 1, 1, 1}));
    QVERIFY(!pass.colourToggle);
}

// With the default attitude (x and y reversed) the blue sphere of the +x pair lands at
// 1 − L and the red one at 1 + L.
void TestAirframe::motorSpheresSitAtTheArmEnds()
{
    SimulationState state;
    EllipsoidPass pass(state.sphereDetail);
    const RecordingSink sink = recordAirframe(state, pass);

    const double L = state.armLength;
    const double expectedX[2] = {1 - L, 1 + L};
    for (int sphere = 0; sphere < 2; ++sphere) {
        double sumX = 0, sumY = 0, sumZ = 0;
        size_t count = 0;
        for (int strip = 0; strip < 16; ++strip)
            for (const RecordedVertex &v : sink.batches[16 * (1 + sphere) + strip].vertices) {
                sumX += v.x;
                sumY += v.y;
                sumZ += v.z;
                ++count;
            }
        QVERIFY(qAbs(sumX / count - expectedX[sphere]) < 1e-3);
        QVERIFY(qAbs(sumY / count - 1) < 1e-3);
        QVERIFY(qAbs(sumZ / count - 1) < 1e-3);
    }
    // The first body vertex: body (R, 0, 0) turned by the attitude onto (1 − R, 1, 1).
    const RecordedVertex &v = sink.batches[0].vertices[0];
    QVERIFY(v.x == -state.bodyRadius + 1.0 && v.y == 1.0 && v.z == 1.0);
}

void TestAirframe::zeroRadiiCollapse()
{
    SimulationState state;
    state.bodyRadius = 0;
    state.armTubeRadius = 0;
    EllipsoidPass pass(state.sphereDetail);
    const RecordingSink sink = recordAirframe(state, pass);

    for (int strip = 0; strip < 16; ++strip)
        for (const RecordedVertex &v : sink.batches[strip].vertices)
            QVERIFY(v.x == 1.0 && v.y == 1.0 && v.z == 1.0);
    // The x tube's pairs sit on its two arm ends, which the attitude swaps.
    const RecordedVertex *tube = sink.batches[16 * 5].vertices.data();
    QVERIFY(qAbs(tube[0].x - (1 + state.armLength)) < 1e-12);
    QVERIFY(qAbs(tube[1].x - (1 - state.armLength)) < 1e-12);
}

QTEST_APPLESS_MAIN(TestAirframe)
#include "tst_airframe.moc"

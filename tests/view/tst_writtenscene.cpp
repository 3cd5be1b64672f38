#include "connectedcable.h"
#include "digestsink.h"
#include "scene.h"
#include "simulationstate.h"
#include "writtenscene.h"

#include <QtTest>

#include <cmath>
#include <optional>

namespace {

// The cable's vertices a frame may send: the whole 70 m at 12 beads a metre (12 · 70 + 3
// beads) at the finest detail, 8,450 vertices a bead.
constexpr double budget = 843 * 8450.0;

// A catenary set straight into the record instead of solved by the tether stage, along +x.
struct Catenary {
    double horizontalDistance, vertexDistance, parameter, sag;
};

struct CableCase {
    double detail, perMetre, radius, stretch;
    Vec3 vehicle;
    std::optional<Catenary> catenary;
    std::int64_t writtenBeads = 0;  // where it is known beforehand
};

void prepare(SimulationState &state, const CableCase &c)
{
    state.sphereDetail = c.detail;
    state.cableBeadsPerMetre = c.perMetre;
    state.cableBeadRadius = c.radius;
    state.cableBeadStretch = c.stretch;
    if (!c.catenary) {
        connectCableAt(state, c.vehicle.x, c.vehicle.y, c.vehicle.z);
        return;
    }
    state.cableConnected = true;
    state.positionX = c.vehicle.x;
    state.positionY = c.vehicle.y;
    state.positionZ = c.vehicle.z;
    state.cableHorizontalDistance = c.catenary->horizontalDistance;
    state.cableVertexDistance = c.catenary->vertexDistance;
    state.catenaryParameter = c.catenary->parameter;
    state.cableSag = c.catenary->sag;
    state.cableDirectionX = 1;
    state.cableDirectionY = 0;
}

// Where a bead lies along the cable, from the middle of the box its strips span.
struct DrawnBead {
    double along, halfX;
    bool finite;
};

std::vector<DrawnBead> beadsOf(const DigestSink &drawn, std::size_t firstBatch, std::size_t strips,
                               std::size_t count, const SimulationState &s)
{
    std::vector<DrawnBead> beads;
    for (std::size_t bead = 0; bead < count; ++bead) {
        BatchDigest box{Primitive::TriangleStrip};
        bool finite = true;
        for (std::size_t k = 0; k < strips; ++k) {
            const BatchDigest &b = drawn.batches[firstBatch + bead * strips + k];
            box.minX = std::fmin(box.minX, b.minX);
            box.maxX = std::fmax(box.maxX, b.maxX);
            box.minY = std::fmin(box.minY, b.minY);
            box.maxY = std::fmax(box.maxY, b.maxY);
            finite = finite && b.allFinite;
        }
        const double x = (box.minX + box.maxX) / 2, y = (box.minY + box.maxY) / 2;
        beads.push_back(
            {x * s.cableDirectionX + y * s.cableDirectionY, (box.maxX - box.minX) / 2, finite});
    }
    return beads;
}

}  // namespace

Q_DECLARE_METATYPE(CableCase)

// What a frame sends of the vehicle and its cable, against the rules as written.
class TestWrittenScene : public QObject {
    Q_OBJECT

private slots:
    void drawnAsWritten_data();
    void drawnAsWritten();
};

void TestWrittenScene::drawnAsWritten_data()
{
    QTest::addColumn<CableCase>("cable");

    const auto add = [](const CableCase &c, const char *note = "") {
        QTest::addRow("detail %g, %g/m, (%g, %g, %g), R %g, K %g%s", c.detail, c.perMetre,
                      c.vehicle.x, c.vehicle.y, c.vehicle.z, c.radius, c.stretch, note)
            << c;
    };

    // Every detail, beads per metre and place of the vehicle; R and the stretch take their nine
    // pairs in turn, shifted by one from one detail to the next.
    const double radii[] = {0.5, 1.5, 5}, stretches[] = {0.2, 0.5, 2};
    const Vec3 vehicles[] = {{2, 0, 0}, {50, 0, 15}, {30, 40, 20}};
    int row = 0;
    for (double detail : {1, 4, 5, 9, 12, 16})
        for (double perMetre : {12, 24, 48})
            for (const Vec3 &vehicle : vehicles) {
                const int pair = (row + row / 9) % 9;
                add({detail, perMetre, radii[pair / 3], stretches[pair % 3], vehicle, {}});
                ++row;
            }

    // At the default size and stretch, with the beads that the tether's catenary gives there.
    const double R = 0.04, K = 1;
    add({4, 12, R, K, vehicles[0], {}, 25});
    add({4, 12, R, K, vehicles[1], {}, 602});
    add({4, 12, R, K, vehicles[2], {}, 601});
    add({5, 12, R, K, vehicles[1], {}, 602});
    add({9, 12, R, K, vehicles[0], {}, 25});
    add({12, 12, R, K, vehicles[0], {}, 25});
    add({12, 12, R, K, vehicles[1], {}, 602});
    add({16, 12, R, K, vehicles[1], {}, 602});
    add({4, 48, R, K, vehicles[1], {}, 2402});

    // At the finest detail, 2 beads a metre: i from −420 to 421 is 842 samples and the end
    // bead, the budget to the vertex; half a metre farther out, i from −421 is one too many.
    add({16, 2, R, K, {421, 0, 20}, Catenary{421, 210.75, 1000, 22}, 843}, ", at the budget");
    add({16, 2, R, K, {421.5, 0, 20}, Catenary{421.5, 210.75, 1000, 22}, 844},
        ", one bead past it");
}

// Within the budget the frame is the written one to the bit. Past it only the beads differ:
// fewer, evenly spaced from the mast to the vehicle, each stretched to close its gap.
void TestWrittenScene::drawnAsWritten()
{
    QFETCH(CableCase, cable);

    SimulationState state;
    prepare(state, cable);
    DigestSink drawn;
    emitScene(drawn, takeSceneSnapshot(state));

    const double h = 1.57 / cable.detail;
    bool toggle = false;
    DigestSink airframe;
    written::airframe(airframe, toggle, h, state);
    const std::size_t strips = airframe.batches.size() / 7, perBead = airframe.vertices / 7;

    DigestSink expected;
    toggle = false;
    written::vehicle(expected, toggle, h, state);
    const std::size_t vehicleBatches = expected.batches.size();
    const std::uint64_t vehicleHash = expected.hash;

    QVERIFY2(drawn.batches.size() > vehicleBatches &&
                 drawn.batches[vehicleBatches - 1].hashAfter == vehicleHash,
             qPrintable(QStringLiteral("the vehicle differs; its first strip has %1 vertices, "
                                       "written %2")
                            .arg(drawn.batches.empty() ? 0 : drawn.batches[0].vertices)
                            .arg(airframe.batches[0].vertices)));

    const std::int64_t beadsWritten = written::cable(nullptr, toggle, h, state);
    if (cable.writtenBeads != 0)
        QCOMPARE(beadsWritten, cable.writtenBeads);
    const bool fits = double(beadsWritten) * double(perBead) <= budget;
    // The drawn stream ends with the mast's one strip.
    const std::size_t cableBatches = drawn.batches.size() - vehicleBatches - 1;
    const std::size_t beadsDrawn = cableBatches / strips;
    const QString counts = QStringLiteral("beads drawn %1, written %2; vertices drawn %3")
                               .arg(beadsDrawn)
                               .arg(beadsWritten)
                               .arg(drawn.vertices);
    QVERIFY2(cableBatches % strips == 0, qPrintable(counts));

    if (fits) {
        written::cableAndMast(expected, toggle, h, state);
        QVERIFY2(drawn.sameStreamAs(expected),
                 qPrintable(counts + QStringLiteral(", written %1").arg(expected.vertices)));
        return;
    }

    QCOMPARE(drawn.batches.back().mode, Primitive::QuadStrip);
    QVERIFY2(beadsDrawn < std::size_t(beadsWritten), qPrintable(counts));
    const double cableVertices = double(beadsDrawn * perBead);
    QVERIFY2(cableVertices <= budget, qPrintable(counts));
    // Thinned, but not to a token few.
    QVERIFY2(cableVertices > budget - 3 * double(perBead), qPrintable(counts));

    const std::vector<DrawnBead> beads = beadsOf(drawn, vehicleBatches, strips, beadsDrawn, state);
    QVERIFY(beads.size() > 2);
    // A centre read from the box is off by under 10⁻⁶ of the bead's size.
    const double tolerance = 2e-5, d = state.cableHorizontalDistance;
    const double R = cable.radius, K = cable.stretch;
    const double gap = beads[1].along - beads[0].along;
    QVERIFY2(beads[0].along >= -gap - tolerance && beads[0].along <= gap + tolerance,
             qPrintable(QString::number(beads[0].along)));
    for (std::size_t k = 1; k + 1 < beads.size(); ++k) {
        const double spacing = beads[k].along - beads[k - 1].along;
        QVERIFY2(std::abs(spacing - gap) < tolerance,
                 qPrintable(QStringLiteral("bead %1: %2 after %3").arg(k).arg(spacing).arg(gap)));
        const double halfX = gap > R ? gap / K : R;
        QVERIFY2(std::abs(beads[k].halfX - halfX) < tolerance * std::max(1.0, halfX),
                 qPrintable(QStringLiteral("bead %1: %2").arg(k).arg(beads[k].halfX)));
    }
    const double lastSample = beads[beads.size() - 2].along;
    QVERIFY2(lastSample > d - gap - tolerance && lastSample < d + tolerance,
             qPrintable(QString::number(lastSample)));
    QVERIFY(std::abs(beads.back().along - d) < tolerance);
    for (const DrawnBead &bead : beads)
        QVERIFY(bead.finite);
}

QTEST_APPLESS_MAIN(TestWrittenScene)
#include "tst_writtenscene.moc"

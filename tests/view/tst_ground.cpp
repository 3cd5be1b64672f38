/*
 * Checks the ground that emitGround sends at scale 1 and the tiles that groundTiles and
 * emitGroundTile send in its place. The whole ground is recorded once in initTestCase and every
 * test reads that one sink: a batch of three axis lines, then quad batches of eight cells each
 * that cover a 4000 m square with 1 m cells near the origin and 10 m cells beyond. The tile tests
 * take each tile's quads, find them in the recording by their corners and require the same
 * vertices, colours and order, with every cell sent by exactly one tile.
 */
#include "exactcompare.h"
#include "ground.h"
#include "groundtiles.h"
#include "recordingsink.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// The quad whose corners span the cell [x0, x1] × [y0, y1], or null.
const RecordedVertex *findCell(const RecordingSink &sink, double x0, double y0, double x1,
                               double y1)
{
    // Matches on the corners' bounding box, so the order in which a quad lists its corners does
    // not matter; the comparison is exact, and the first match is returned.
    for (const RecordedBatch &batch : sink.batches) {
        if (batch.mode != Primitive::Quads)
            continue;
        // Stops before a trailing group of fewer than four vertices.
        for (size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            const RecordedVertex *quad = &batch.vertices[i];
            double minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
            for (int k = 1; k < 4; ++k) {
                minX = std::min(minX, quad[k].x);
                maxX = std::max(maxX, quad[k].x);
                minY = std::min(minY, quad[k].y);
                maxY = std::max(maxY, quad[k].y);
            }
            if (minX == x0 && maxX == x1 && minY == y0 && maxY == y1)
                return quad;
        }
    }
    return nullptr;
}

// A plain colour registered as a metatype so cellColours_data can hold it in a column.
struct Shade {
    float r, g, b, a;
};

}  // namespace

Q_DECLARE_METATYPE(Shade)

class TestGround : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void axesComeFirst();
    void batchesTileTheSquare();
    void cellColours_data();
    void cellColours();
    void firstBatchMirrorsTheOrigin();
    void tilesHoldEveryCellOnce();
    void fineTilesComeFirst();

private:
    RecordingSink sink;
};

void TestGround::initTestCase()
{
    // Recorded once for the whole class; no test may change the sink, since the others read it
    // after.
    emitGround(sink, 1.0f);
}

void TestGround::axesComeFirst()
{
    const RecordedBatch &axes = sink.batches.front();
    QCOMPARE(axes.mode, Primitive::Lines);
    QCOMPARE(axes.vertices.size(), size_t(6));
    const double tips[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const RecordedVertex &origin = axes.vertices[2 * axis];
        const RecordedVertex &tip = axes.vertices[2 * axis + 1];
        VERIFY_EXACT(origin.x + origin.y + origin.z, 0.0);
        VERIFY_EXACT(tip.x, tips[axis][0]);
        VERIFY_EXACT(tip.y, tips[axis][1]);
        VERIFY_EXACT(tip.z, tips[axis][2]);
        // Each axis is drawn in its own primary colour.
        VERIFY_EXACT(tip.r, float(tips[axis][0]));
        VERIFY_EXACT(tip.g, float(tips[axis][1]));
        VERIFY_EXACT(tip.b, float(tips[axis][2]));
    }
}

void TestGround::batchesTileTheSquare()
{
    // 24950 batches of eight quads give the 199600 cells counted below: 40000 of 1 m and 159600 of
    // 10 m.
    QCOMPARE(sink.batches.size(), size_t(1 + 24950));

    size_t quads = 0;
    double area = 0;
    double reach = 0;
    for (size_t b = 1; b < sink.batches.size(); ++b) {
        const RecordedBatch &batch = sink.batches[b];
        QCOMPARE(batch.mode, Primitive::Quads);
        QCOMPARE(batch.vertices.size(), size_t(8 * 4));
        for (size_t i = 0; i < batch.vertices.size(); i += 4) {
            const RecordedVertex *q = &batch.vertices[i];
            ++quads;
            // The area comes from corners 0 and 2, which are taken to be opposite.
            area += std::abs(q[0].x - q[2].x) * std::abs(q[0].y - q[2].y);
            for (int k = 0; k < 4; ++k) {
                VERIFY_EXACT(q[k].z, 0.0);
                reach = std::max({reach, std::abs(q[k].x), std::abs(q[k].y)});
            }
        }
    }
    QCOMPARE(quads, size_t(199600));
    // No gap and no overlap: the cells' areas add up to the 4000 m square exactly.
    VERIFY_EXACT(area, 4000.0 * 4000.0);
    // The farthest corner is at 2000 m, half the square's side.
    VERIFY_EXACT(reach, 2000.0);
}

void TestGround::cellColours_data()
{
    QTest::addColumn<QRectF>("cell");
    QTest::addColumn<Shade>("colour");

    const Shade evenEven{0.148f, 0.788f, 0.183f, 0.5f};
    const Shade evenOdd{0.163f, 0.839f, 0.211f, 0.5f};
    const Shade oddEven{0.286f, 0.886f, 0.318f, 0.5f};
    const Shade oddOdd{0.0f, 0.765f, 0.0f, 0.5f};

    QTest::newRow("[0,1]x[0,1]") << QRectF(0, 0, 1, 1) << evenEven;
    QTest::newRow("[-1,0]x[0,1]") << QRectF(-1, 0, 1, 1) << evenOdd;
    QTest::newRow("[0,1]x[-1,0]") << QRectF(0, -1, 1, 1) << oddEven;
    QTest::newRow("[-1,0]x[-1,0]") << QRectF(-1, -1, 1, 1) << oddOdd;
    // The 1 m cells end at 100 m, where this first 10 m cell starts.
    QTest::newRow("first 10 m cell past x = 100") << QRectF(100, 0, 10, 10) << evenEven;
    QTest::newRow("outer corner") << QRectF(1990, 1990, 10, 10) << oddOdd;
    QTest::newRow("opposite corner") << QRectF(-2000, -2000, 10, 10) << evenEven;
    QTest::newRow("10 m band above y = 100") << QRectF(-10, 100, 10, 10) << evenOdd;
}

void TestGround::cellColours()
{
    QFETCH(QRectF, cell);
    QFETCH(Shade, colour);

    const RecordedVertex *quad =
        findCell(sink, cell.left(), cell.top(), cell.right(), cell.bottom());
    // Null when no quad spans exactly these bounds.
    QVERIFY(quad);
    for (int k = 0; k < 4; ++k) {
        VERIFY_EXACT(quad[k].r, colour.r);
        VERIFY_EXACT(quad[k].g, colour.g);
        VERIFY_EXACT(quad[k].b, colour.b);
        VERIFY_EXACT(quad[k].a, colour.a);
    }
}

// Batch one is the column pair 0, 1 with its mirrors -2, -1 in rows 0 and -1, each quad
// starting at its outer x and inner y.
void TestGround::firstBatchMirrorsTheOrigin()
{
    const RecordedBatch &batch = sink.batches[1];
    const double firstCorners[8][2] = {{1, 0}, {2, 0}, {-2, 0}, {-1, 0},
                                       {1, 0}, {2, 0}, {-2, 0}, {-1, 0}};
    for (int cell = 0; cell < 8; ++cell) {
        VERIFY_EXACT(batch.vertices[4 * cell].x, firstCorners[cell][0]);
        VERIFY_EXACT(batch.vertices[4 * cell].y, firstCorners[cell][1]);
    }
    // The second vertex of the cell [0, 1] x [-1, 0] is its outer corner (1, -1).
    VERIFY_EXACT(batch.vertices[16 + 1].x, 1.0);
    VERIFY_EXACT(batch.vertices[16 + 1].y, -1.0);
}

// Each tile sends its cells exactly as the whole ground does (corners, order and colour), in the
// whole ground's order, and together the tiles send every cell once.
void TestGround::tilesHoldEveryCellOnce()
{
    using Corners = std::tuple<double, double, double, double>;
    std::map<Corners, size_t> orderOf;
    std::vector<const RecordedVertex *> quads;
    for (size_t b = 1; b < sink.batches.size(); ++b)
        for (size_t i = 0; i < sink.batches[b].vertices.size(); i += 4) {
            const RecordedVertex *q = &sink.batches[b].vertices[i];
            // Keyed by corners 0 and 2, each cell's position in the whole ground's order.
            orderOf[{q[0].x, q[0].y, q[2].x, q[2].y}] = quads.size();
            quads.push_back(q);
        }

    const std::vector<GroundTile> tiles = groundTiles();
    // 64 tiles of 25 m cover the 200 m square of 1 m cells and 1596 of 100 m cover the rest: 64 ×
    // 625 + 1596 × 10000 = 4000 × 4000.
    QCOMPARE(tiles.size(), size_t(64 + 1596));
    std::vector<int> sent(quads.size(), 0);
    for (const GroundTile &tile : tiles) {
        RecordingSink tileSink;
        emitGroundTile(tileSink, tile);
        QCOMPARE(tileSink.batches.size(), size_t(1));
        QCOMPARE(tileSink.batches[0].mode, Primitive::Quads);
        const std::vector<RecordedVertex> &v = tileSink.batches[0].vertices;
        QVERIFY(!v.empty());
        size_t previous = 0;
        for (size_t i = 0; i < v.size(); i += 4) {
            const auto found = orderOf.find({v[i].x, v[i].y, v[i + 2].x, v[i + 2].y});
            QVERIFY(found != orderOf.end());
            const size_t order = found->second;
            // Within a tile each cell must come later in the whole ground's order than the one
            // before.
            QVERIFY(i == 0 || order > previous);
            previous = order;
            ++sent[order];
            for (int k = 0; k < 4; ++k) {
                const RecordedVertex &a = v[i + k], &b = quads[order][k];
                QVERIFY(a.x == b.x && a.y == b.y && a.z == b.z);
                QVERIFY(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a);
                QVERIFY(a.x >= tile.bounds.minX && a.x <= tile.bounds.maxX);
                QVERIFY(a.y >= tile.bounds.minY && a.y <= tile.bounds.maxY);
            }
        }
    }
    // A zero would be a cell no tile sent, a two a cell sent by two tiles.
    QVERIFY(std::all_of(sent.begin(), sent.end(), [](int n) { return n == 1; }));
}

// A 10 m cell's edge meets ten 1 m cells without shared vertices; the whole ground draws the
// 1 m cells first, and so must the tiles.
void TestGround::fineTilesComeFirst()
{
    const std::vector<GroundTile> tiles = groundTiles();
    for (size_t k = 0; k < tiles.size(); ++k) {
        const TileBounds &b = tiles[k].bounds;
        // The first 64 tiles are the 25 m ones of 1 m cells, the rest 100 m tiles of 10 m cells.
        const double size = k < 64 ? 25.0 : 100.0;
        QVERIFY2(b.maxX - b.minX == size && b.maxY - b.minY == size,
                 qPrintable(QString::number(k)));
        QCOMPARE(tiles[k].cells.front().size, k < 64 ? 1 : 10);
    }
    // The tile that the whole ground reaches first holds the cell [0, 1] x [0, 1].
    VERIFY_EXACT(tiles[0].bounds.minX, 0.0);
    VERIFY_EXACT(tiles[0].bounds.minY, 0.0);
}

QTEST_APPLESS_MAIN(TestGround)
#include "tst_ground.moc"

/*
 * Checks ViewVolume::mayShow, which decides whether a ground tile can appear for a given camera
 * and frustum, in two ways. The tile rows are hand-worked cases. Each camera is built from
 * rotations about x, y and z plus a translation that is minus the eye, and each row compares the
 * verdict with an expected boolean. The second test rebuilds the same frame as a clip matrix from
 * Qt's frustum, rotate and translate. It projects every vertex of every ground tile and requires
 * any vertex inside the clip cube to come from a tile mayShow keeps. It also bounds the cells
 * drawn, so keeping every tile cannot pass.
 */
#include "ground.h"
#include "groundtiles.h"
#include "recordingsink.h"
#include "viewvolume.h"

#include <QMatrix4x4>
#include <QtTest>

#include <cmath>

namespace {

// Rx(-90) turns the eye from straight down to along world +y, the screen's up to +z; a yaw a
// then looks along (sin a, cos a). The translation is minus the eye.
const CameraView straightDownFrom400{0, 0, 0, 0, 0, -400};
const CameraView alongYFrom2{-90, 0, 0, 0, 0, -2};
const CameraView upFromBelow{180, 0, 0, 0, 0, 5};  // eye 5 m under the ground
// Eye 2 m up at (1900, 1900); a yaw of 45 looks along (sin 45°, cos 45°), outward along +x and +y.
const CameraView outwardAtTheCorner{-90, 0, 45, -1900, -1900, -2};
const CameraView defaultCamera{-64.0599f, 0, 72.3993f, 1.9f, -0.1f, -1.82f};
// Subtracting 180 from the yaw reverses the view: the default looks along about (0.95, 0.30), this
// one along (−0.95, −0.30), away from the origin that the eye at (−1.9, 0.1, 1.82) stands beside.
const CameraView turnedRound{-64.0599f, 0, 72.3993f - 180, 1.9f, -0.1f, -1.82f};

CameraView withHeight(CameraView camera, float height)
{
    // The translation is minus the eye, so a height of 499 m becomes −499.
    camera.translationZ = -height;
    return camera;
}

// GL's own matrices for the frame, from Qt's implementation of glRotate, glTranslate and
// glFrustum, as an independent check on the planes.
QMatrix4x4 clipMatrix(const CameraView &c, const Frustum &f)
{
    QMatrix4x4 m;
    m.frustum(float(f.left), float(f.right), float(f.bottom), float(f.top), float(f.nearPlane),
              float(f.farPlane));
    // Each call multiplies on the right, so a vertex is translated first, then turned about z, y
    // and x in that order, and projected last.
    m.rotate(c.angleX, 1, 0, 0);
    m.rotate(c.angleY, 0, 1, 0);
    m.rotate(c.angleZ, 0, 0, 1);
    m.translate(c.translationX, c.translationY, c.translationZ);
    return m;
}

bool inPicture(const QMatrix4x4 &clip, const RecordedVertex &v)
{
    const QVector4D p = clip.map(QVector4D(float(v.x), float(v.y), float(v.z), 1));
    // Shrinking w by a factor of 10⁻⁵ leaves out vertices that lie on a plane to within rounding.
    // Requiring w > 0 keeps out vertices behind the eye, whose projected signs would otherwise
    // flip.
    const float w = p.w() * (1 - 1e-5f);
    return w > 0 && std::fabs(p.x()) < w && std::fabs(p.y()) < w && std::fabs(p.z()) < w;
}

}  // namespace

Q_DECLARE_METATYPE(CameraView)
Q_DECLARE_METATYPE(TileBounds)

class TestViewVolume : public QObject {
    Q_OBJECT

private slots:
    void tile_data();
    void tile();
    void everyVertexInThePictureIsInADrawnTile_data();
    void everyVertexInThePictureIsInADrawnTile();
};

void TestViewVolume::tile_data()
{
    QTest::addColumn<CameraView>("camera");
    QTest::addColumn<TileBounds>("tile");
    QTest::addColumn<bool>("mayShow");

    // A square view 400 m up sees the ground out to 400 · tan 30° ≈ 230.9 m either side.
    QTest::newRow("400 m up: under the eye")
        << straightDownFrom400 << TileBounds{0, 0, 25, 25} << true;
    QTest::newRow("400 m up: across the picture's edge")
        << straightDownFrom400 << TileBounds{200, 0, 300, 100} << true;
    QTest::newRow("400 m up: one corner in the picture")
        << straightDownFrom400 << TileBounds{200, 200, 300, 300} << true;
    QTest::newRow("400 m up: past the edge")
        << straightDownFrom400 << TileBounds{240, 0, 340, 100} << false;
    QTest::newRow("499 m up: within the far plane")
        << withHeight(straightDownFrom400, 499) << TileBounds{0, 0, 100, 100} << true;
    QTest::newRow("510 m up: beyond the far plane")
        << withHeight(straightDownFrom400, 510) << TileBounds{0, 0, 100, 100} << false;

    QTest::newRow("horizon: ahead") << alongYFrom2 << TileBounds{0, 0, 100, 100} << true;
    QTest::newRow("horizon: up to the far plane")
        << alongYFrom2 << TileBounds{0, 400, 100, 500} << true;
    QTest::newRow("horizon: past the far plane")
        << alongYFrom2 << TileBounds{0, 600, 100, 700} << false;
    QTest::newRow("horizon: behind") << alongYFrom2 << TileBounds{0, -200, 100, -100} << false;
    QTest::newRow("horizon: far to the side")
        << alongYFrom2 << TileBounds{700, 0, 800, 100} << false;
    // The corners lie beyond the left and right planes, but the tile spans the picture.
    QTest::newRow("horizon: wider than the picture")
        << alongYFrom2 << TileBounds{-1000, 300, 1000, 400} << true;

    QTest::newRow("under the ground: overhead") << upFromBelow << TileBounds{0, 0, 25, 25} << true;
    QTest::newRow("under the ground: beside the picture")
        << upFromBelow << TileBounds{25, 0, 50, 25} << false;

    QTest::newRow("at the corner: ahead")
        << outwardAtTheCorner << TileBounds{1900, 1900, 2000, 2000} << true;
    // The eye stands at this tile's far corner (1900, 1900) facing +x and +y, so the whole tile
    // lies behind it.
    QTest::newRow("at the corner: behind")
        << outwardAtTheCorner << TileBounds{1800, 1800, 1900, 1900} << false;

    QTest::newRow("default: the vehicle's tile")
        << defaultCamera << TileBounds{0, 0, 25, 25} << true;
    QTest::newRow("default: beyond the reach")
        << defaultCamera << TileBounds{-2000, -2000, -1900, -1900} << false;
    QTest::newRow("turned round: the vehicle's tile")
        << turnedRound << TileBounds{0, 0, 25, 25} << false;
    QTest::newRow("turned round: the eye's tile")
        << turnedRound << TileBounds{-25, 0, 0, 25} << true;

    // Single precision no longer follows such angles closely enough to cull by.
    QTest::newRow("yaw of many turns")
        << CameraView{0, 0, 7200.5f, 0, 0, -400} << TileBounds{240, 0, 340, 100} << true;
    // Rows with a NaN or infinite input expect the tile kept: they give no usable planes, and the
    // test requires that mayShow does not cull.
    QTest::newRow("angle not a number")
        << CameraView{float(NAN), 0, 0, 0, 0, -400} << TileBounds{240, 0, 340, 100} << true;
    QTest::newRow("infinite translation")
        << CameraView{0, 0, 0, 0, 0, float(INFINITY)} << TileBounds{240, 0, 340, 100} << true;
}

void TestViewVolume::tile()
{
    QFETCH(CameraView, camera);
    QFETCH(TileBounds, tile);
    QFETCH(bool, mayShow);

    // The square frustum is taken only when angleX and angleZ both equal zero; a NaN angle
    // compares unequal and gets the other frustum.
    const bool square = camera.angleX == 0 && camera.angleZ == 0;
    const ViewVolume volume(camera, square ? viewFrustum(1, 1) : viewFrustum(840, 853));
    QCOMPARE(volume.mayShow(tile), mayShow);
}

void TestViewVolume::everyVertexInThePictureIsInADrawnTile_data()
{
    QTest::addColumn<CameraView>("camera");
    QTest::addColumn<double>("mostDrawn");  // share of the ground's cells

    QTest::newRow("default") << defaultCamera << 0.1;
    QTest::newRow("horizon") << CameraView{-88, 0, 72.4f, 1.9f, -0.1f, -1.82f} << 0.1;
    QTest::newRow("400 m up") << CameraView{-10, 0, 30, 0, 0, -400} << 0.3;
    QTest::newRow("corner, looking in") << CameraView{-80, 0, -135, -1900, -1900, -3} << 0.1;
    QTest::newRow("turned round") << turnedRound << 0.1;
    QTest::newRow("under the ground") << CameraView{150, 0, 20, 0, 0, 5} << 0.1;
    QTest::newRow("rolled") << CameraView{-70, 35, 72.4f, 1.9f, -0.1f, -1.82f} << 0.1;
}

void TestViewVolume::everyVertexInThePictureIsInADrawnTile()
{
    QFETCH(CameraView, camera);
    QFETCH(double, mostDrawn);

    const Frustum frustum = viewFrustum(840, 853);
    const ViewVolume volume(camera, frustum);
    const QMatrix4x4 clip = clipMatrix(camera, frustum);
    size_t drawn = 0, seen = 0;
    for (const GroundTile &tile : groundTiles()) {
        const bool show = volume.mayShow(tile.bounds);
        // Cells count toward the bound only for kept tiles. A culled tile's vertices are still
        // projected, so a wrong cull fails with the offending vertex's coordinates.
        drawn += show ? tile.cells.size() : 0;
        RecordingSink sink;
        emitGroundTile(sink, tile);
        for (const RecordedVertex &v : sink.batches[0].vertices)
            if (inPicture(clip, v)) {
                ++seen;
                QVERIFY2(show, qPrintable(QStringLiteral("(%1, %2)").arg(v.x).arg(v.y)));
            }
    }
    // Without this, a camera that sees no ground would pass the loop without checking anything.
    QVERIFY(seen > 0);
    QVERIFY2(drawn < mostDrawn * 199600, qPrintable(QString::number(drawn)));
}

QTEST_APPLESS_MAIN(TestViewVolume)
#include "tst_viewvolume.moc"

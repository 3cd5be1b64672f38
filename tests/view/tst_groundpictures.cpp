/*
 * Renders the same camera pose three times, once for each ground drawing mode, and requires the
 * three grabbed frames to match pixel for pixel. Each pose is written into the view's camera
 * angles and offsets under the state mutex. The ground mode is then set and a frame is grabbed.
 * initTestCase must show and expose the window before any render call. The whole-ground frame must
 * also contain some green ground, so three matching empty pictures cannot pass.
 */
#include "construct3d.h"

#include <QtTest>

namespace {

// One camera setting; render copies each field into the camera field of the same name in
// view.state.
struct Pose {
    float angleX, angleY, angleZ;
    float offsetX, offsetY, offsetZ;  // minus the eye
};

bool isGround(const QColor &c)
{
    // Sky and other colours with high blue or red fail the red and blue limits.
    return c.green() > 180 && c.red() < 90 && c.blue() < 90;
}

int groundPixels(const QImage &image)
{
    int count = 0;
    // Samples one pixel in each 4 × 4 block. An 840 × 853 frame at pixel ratio 1 gives 210 × 214 =
    // 44940 samples, and the test only needs the count above zero.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            count += isGround(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

}  // namespace

Q_DECLARE_METATYPE(Pose)

// The culled ground, and the record's list of the ground, draw the very picture that the whole
// ground draws from one list.
class TestGroundPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void culledAndListMatchWhole_data();
    void culledAndListMatchWhole();

private:
    QImage render(const Pose &pose, Construct3D::GroundDrawing ground);

    Construct3D view;
};

void TestGroundPictures::initTestCase()
{
    // The window's opening size of the view.
    view.resize(840, 853);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

QImage TestGroundPictures::render(const Pose &pose, Construct3D::GroundDrawing ground)
{
    {
        // The inner scope releases the lock before update and the grab.
        std::lock_guard lock(view.stateMutex);
        SimulationState &s = view.state;
        s.cameraAngleX = pose.angleX;
        s.cameraAngleY = pose.angleY;
        s.cameraAngleZ = pose.angleZ;
        s.cameraOffsetX = pose.offsetX;
        s.cameraOffsetY = pose.offsetY;
        s.cameraOffsetZ = pose.offsetZ;
    }
    view.groundDrawing = ground;
    view.update();
    // The three calls in the test differ only in groundDrawing, so any difference between their
    // frames comes from the ground path.
    return view.grabFramebuffer();
}

void TestGroundPictures::culledAndListMatchWhole_data()
{
    QTest::addColumn<Pose>("pose");

    // The default, turned-round and rolled rows share this pitch and yaw, so each of those rows
    // changes one thing.
    const float pitch = -64.0599f, yaw = 72.3993f;
    QTest::newRow("default") << Pose{pitch, 0, yaw, 1.9f, -0.1f, -1.82f};
    QTest::newRow("toward the horizon") << Pose{-88, 0, yaw, 1.9f, -0.1f, -1.82f};
    QTest::newRow("400 m up, looking down") << Pose{-10, 0, 30, 0, 0, -400};
    QTest::newRow("corner (1900, 1900), looking in") << Pose{-80, 0, -135, -1900, -1900, -3};
    QTest::newRow("corner (1900, 1900), looking out") << Pose{-70, 0, 45, -1900, -1900, -3};
    QTest::newRow("at the ground's edge") << Pose{-60, 0, 90, -1990, 0, -2};
    QTest::newRow("turned round") << Pose{pitch, 0, yaw - 180, 1.9f, -0.1f, -1.82f};
    QTest::newRow("under the ground, looking up") << Pose{150, 0, 20, 0, 0, 5};
    QTest::newRow("rolled") << Pose{-70, 35, yaw, 1.9f, -0.1f, -1.82f};
    // Low over the seam where 10 m cells meet the 1 m cells.
    QTest::newRow("across the seam at x = 100") << Pose{-80, 0, 90, -95, -50, -0.5f};
}

void TestGroundPictures::culledAndListMatchWhole()
{
    QFETCH(Pose, pose);

    using Ground = Construct3D::GroundDrawing;
    const QImage culled = render(pose, Ground::VisibleTiles);
    const QImage list = render(pose, Ground::GroundDisplayList);
    const QImage whole = render(pose, Ground::WholeGround);
    // Without this check, a pose that shows no ground would pass trivially.
    QVERIFY(groundPixels(whole) > 0);
    // Exact QImage equality: a single differing pixel fails the row.
    QVERIFY(culled == whole);
    QVERIFY(list == whole);
}

QTEST_MAIN(TestGroundPictures)
#include "tst_groundpictures.moc"

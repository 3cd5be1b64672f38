#include "construct3d.h"
#include "flightmath.h"
#include "projection.h"

#include <QtTest>

#include <cmath>

namespace {

struct Point {
    double x, y, z;
};

// Rx(ax) · Ry(ay) · Rz(az) · (p + t), the rotations counter-clockwise seen from each axis' tip.
Point toEye(const SimulationState &s, Point p)
{
    const double rad = flight::pi / 180;
    p = {p.x + s.cameraTranslationX, p.y + s.cameraTranslationY, p.z + s.cameraTranslationZ};
    const double cz = std::cos(s.cameraAngleZ * rad), sz = std::sin(s.cameraAngleZ * rad);
    p = {cz * p.x - sz * p.y, sz * p.x + cz * p.y, p.z};
    const double cy = std::cos(s.cameraAngleY * rad), sy = std::sin(s.cameraAngleY * rad);
    p = {cy * p.x + sy * p.z, p.y, -sy * p.x + cy * p.z};
    const double cx = std::cos(s.cameraAngleX * rad), sx = std::sin(s.cameraAngleX * rad);
    return {p.x, cx * p.y - sx * p.z, sx * p.y + cx * p.z};
}

// Where an eye-space point lands in a width × height picture, rows counted from the top.
QPointF toPixel(Point eye, int width, int height)
{
    const Frustum f = viewFrustum(width, height);
    const double x = f.nearPlane * eye.x / -eye.z / f.right;
    const double y = f.nearPlane * eye.y / -eye.z / f.top;
    return {(x + 1) / 2 * width, (1 - y) / 2 * height};
}

bool isSky(const QColor &c)
{
    return qAbs(c.red() - 158) <= 2 && qAbs(c.green() - 230) <= 2 && c.blue() >= 253;
}

bool isGround(const QColor &c)
{
    return c.green() > 180 && c.red() < 90 && c.blue() < 90;
}

// The body's white and light grey.
bool isBody(const QColor &c)
{
    const int low = std::min({c.red(), c.green(), c.blue()});
    const int high = std::max({c.red(), c.green(), c.blue()});
    return low >= 190 && high - low <= 12;
}

QImage render(Construct3D &view)
{
    view.update();
    return view.grabFramebuffer();
}

}  // namespace

// A real frame through the GL context that the toolkit's default surface format gives.
class TestRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultSceneShowsSkyAboveGround();
    void bodyShowsWhereTheCameraPutsIt();
    void connectedCableKeepsTheFrameDrawing();

private:
    Construct3D view;
    QImage frame;
};

void TestRender::initTestCase()
{
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    frame = render(view);
    QCOMPARE(frame.size(), QSize(800, 600) * view.devicePixelRatio());
    QVERIFY(view.state.groundDisplayList != 0);
}

void TestRender::defaultSceneShowsSkyAboveGround()
{
    // The clear colour (0.62, 0.9, 1.0) at the top.
    for (int x : {0, 400, 799})
        QVERIFY2(isSky(frame.pixelColor(x, 2)), qPrintable(frame.pixelColor(x, 2).name()));
    // The default camera looks down on the ground, so the lower part is green.
    for (int x : {100, 400, 700})
        QVERIFY2(isGround(frame.pixelColor(x, 560)), qPrintable(frame.pixelColor(x, 560).name()));
}

// The free camera (1.9, -0.1, -1.82) puts the eye at (-1.9, 0.1, 1.82); the vehicle at
// (1, 1, 1) is at eye (0.019, 0.591, -3.089), in front and above the middle of the view.
void TestRender::bodyShowsWhereTheCameraPutsIt()
{
    const Point eye = toEye(view.state, {1, 1, 1});
    QVERIFY(qAbs(eye.x - 0.019) < 5e-4 && qAbs(eye.y - 0.591) < 5e-4 && qAbs(eye.z + 3.089) < 5e-4);
    const QPointF centre = toPixel(eye, 800, 600);
    QVERIFY(centre.y() < 300);

    // Beside the centre, clear of the marker line that stands on it.
    const QPoint probes[] = {centre.toPoint() + QPoint(-30, 0), centre.toPoint() + QPoint(30, 0),
                             centre.toPoint() + QPoint(-60, 2)};
    for (const QPoint &p : probes)
        QVERIFY2(isBody(frame.pixelColor(p)), qPrintable(frame.pixelColor(p).name()));

    // With the vehicle elsewhere the same pixels show the ground.
    {
        std::lock_guard lock(view.stateMutex);
        view.state.positionX = -50;
    }
    const QImage moved = render(view);
    {
        std::lock_guard lock(view.stateMutex);
        view.state.positionX = 1;
    }
    for (const QPoint &p : probes)
        QVERIFY2(isGround(moved.pixelColor(p)), qPrintable(moved.pixelColor(p).name()));
}

// Connected before any step has solved the catenary: the mast stands, no bead is drawn, and the
// picture around keeps its sky.
void TestRender::connectedCableKeepsTheFrameDrawing()
{
    {
        std::lock_guard lock(view.stateMutex);
        view.state.cableConnected = true;
    }
    const QImage connected = render(view);
    {
        std::lock_guard lock(view.stateMutex);
        view.state.cableConnected = false;
    }
    QVERIFY(isSky(connected.pixelColor(400, 2)));
    QVERIFY(connected != frame);
}

QTEST_MAIN(TestRender)
#include "tst_render.moc"

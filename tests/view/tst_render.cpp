#include "construct3d.h"

#include <QtTest>

// A real frame through the GL context that the toolkit's default surface format gives.
class TestRender : public QObject {
    Q_OBJECT

private slots:
    void defaultSceneShowsSkyAboveGround();
};

void TestRender::defaultSceneShowsSkyAboveGround()
{
    Construct3D view;
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QImage frame = view.grabFramebuffer();
    QCOMPARE(frame.size(), QSize(800, 600) * view.devicePixelRatio());
    QVERIFY(view.state.groundDisplayList != 0);

    // The clear colour (0.62, 0.9, 1.0) at the top.
    for (int x : {0, 400, 799}) {
        const QColor sky = frame.pixelColor(x, 2);
        QVERIFY2(qAbs(sky.red() - 158) <= 2 && qAbs(sky.green() - 230) <= 2 && sky.blue() >= 253,
                 qPrintable(sky.name()));
    }
    // The default camera looks down on the ground, so the lower part is green.
    for (int x : {100, 400, 700}) {
        const QColor ground = frame.pixelColor(x, 560);
        QVERIFY2(ground.green() > 180 && ground.red() < 90 && ground.blue() < 90,
                 qPrintable(ground.name()));
    }
}

QTEST_MAIN(TestRender)
#include "tst_render.moc"

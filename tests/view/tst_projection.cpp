/*
 * Checks that viewFrustum gives exact planes for several window sizes. The top, bottom, near and
 * far planes stay fixed, and only the left and right planes scale with width / height.
 */
#include "exactcompare.h"
#include "projection.h"

#include <QtTest>

class TestProjection : public QObject {
    Q_OBJECT

private slots:
    void frustum_data();
    void frustum();
};

void TestProjection::frustum_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("right");

    // π is taken as 3.14159, so the half-height is not 0.1 · tan(π / 6).
    const double top = 0.057734967950315554;
    // right = top · 800 / 600 = 0.057734967950315554 · 4 / 3 ≈ 0.0769799572670874.
    QTest::newRow("800 x 600") << 800 << 600 << 0.0769799572670874;
    QTest::newRow("square") << 1 << 1 << top;
    // A tall window narrows left and right; it does not widen top and bottom.
    QTest::newRow("tall") << 300 << 900 << (300.0 / 900.0) * top;
}

void TestProjection::frustum()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, right);

    const Frustum f = viewFrustum(width, height);
    VERIFY_EXACT(f.left, -right);
    VERIFY_EXACT(f.right, right);
    // The same bottom for every row, since the vertical extent does not depend on size.
    VERIFY_EXACT(f.bottom, -0.057734967950315554);
    VERIFY_EXACT(f.top, 0.057734967950315554);
    VERIFY_EXACT(f.nearPlane, 0.1);
    VERIFY_EXACT(f.farPlane, 500.0);
}

QTEST_APPLESS_MAIN(TestProjection)
#include "tst_projection.moc"

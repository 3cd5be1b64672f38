/*
 * Tests how the Construct3D view turns mouse drags, the wheel and movement keys into camera
 * changes held in its SimulationState. Each test function gets a fresh view inside a Parent widget
 * from init and cleanup, so no state carries from one test or data row to the next. The event
 * handlers only record deltas, inputs and the movePending or rotationPending flags;
 * setCameraPosition is the frame step that applies them and clears the flags, so most tests send
 * input, call it once and then read the record. wrapCameraAngle is checked both on its own and as
 * setCameraPosition applies it to all three angles.
 */
#include "cameraplacement.h"
#include "construct3d.h"
#include "exactcompare.h"

#include <QtTest>

#include <cfloat>
#include <cmath>

namespace {

// Accepts whatever the view passes on, so a test can see that an event was ignored by it.
class Parent : public QWidget {
public:
    // keys counts presses and releases, moves counts mouse moves; a test compares them to see
    // which events the view let through to its parent.
    int keys = 0, moves = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void keyReleaseEvent(QKeyEvent *) override { ++keys; }
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
};

// Exact equality, except that two NaNs count as the same, since the NaN rows of sectors and wrap
// would otherwise always fail.
bool same(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Nine significant digits tell any two floats apart, so a failure message shows the exact value
// that came out.
QString text(float v)
{
    return QString::number(double(v), 'g', 9);
}

}  // namespace

class TestCameraInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pressGivesFocusAndWMovesAtTheNextFrame();
    void rightDragTurnsTheCamera();
    void otherDragsTurnNothing();
    void onlyTheLastMoveCounts();
    void wheel_data();
    void wheel();
    void sectors_data();
    void sectors();
    void diagonalTakesTheForwardTermAlone();
    void keyLetters_data();
    void keyLetters();
    void releaseZeroesThePair();
    void unboundKeyStepsWithHeldInputs();
    void wrap_data();
    void wrap();
    void followingLeavesTheTranslation();

private:
    void rightDrag(QPoint from, QPoint to);
    void press(Qt::Key key, const QString &letter);

    Parent *parent = nullptr;
    // Owned by the parent; deleting the parent in cleanup deletes the view with it, which is why
    // cleanup only nulls this pointer.
    Construct3D *view = nullptr;
};

void TestCameraInput::init()
{
    parent = new Parent;
    view = new Construct3D(parent);
    // The size sets the drag scale: in rightDragTurnsTheCamera 100 px of the 1000 px width gives
    // 20 degrees and 50 px of the 500 px height gives 20.
    view->resize(1000, 500);
}

void TestCameraInput::cleanup()
{
    delete parent;
    parent = nullptr;
    view = nullptr;
}

void TestCameraInput::rightDrag(QPoint from, QPoint to)
{
    // A single move between press and release, so the recorded delta is the whole step from the
    // press point.
    QTest::mousePress(view, Qt::RightButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::RightButton, {}, to);
}

void TestCameraInput::press(Qt::Key key, const QString &letter)
{
    // The letter goes with the key code because the view can match by either; keyLetters uses this
    // to send a Cyrillic letter with its capital's key code.
    QTest::sendKeyEvent(QTest::Press, view, key, letter, Qt::NoModifier);
}

void TestCameraInput::pressGivesFocusAndWMovesAtTheNextFrame()
{
    QCOMPARE(view->focusPolicy(), Qt::ClickFocus);
    // The window's focus child, which holds whether or not the window is active.
    QVERIFY(parent->focusWidget() != view);
    QTest::mouseClick(view, Qt::LeftButton);
    QCOMPARE(parent->focusWidget(), view);

    // No worker runs here, so the test reads the record without the lock.
    view->state.movePending = false;
    view->state.cameraAngleZ = 0;
    view->setCameraPosition();
    VERIFY_EXACT(view->state.cameraOffsetY, -0.1f);
    QTest::keyPress(view, Qt::Key_W);
    QVERIFY(view->state.movePending);
    // The key press records a pending move but leaves the offset as it was until the frame applies
    // it.
    VERIFY_EXACT(view->state.cameraOffsetY, -0.1f);
    view->setCameraPosition();
    VERIFY_EXACT(view->state.cameraOffsetY, -0.2f);
    // While the camera is free the translation takes the offsets, so X and Z keep their starting
    // values and Y carries the step of W.
    VERIFY_EXACT(view->state.cameraTranslationY, -0.2f);
    VERIFY_EXACT(view->state.cameraTranslationX, 1.9f);
    VERIFY_EXACT(view->state.cameraTranslationZ, -1.82f);
    QVERIFY(!view->state.movePending);
}

// 100 px to the right on 1000 px is 20 degrees of yaw; 50 px down on 500 px, 20 of pitch.
void TestCameraInput::rightDragTurnsTheCamera()
{
    SimulationState &s = view->state;
    // 170 plus 20 degrees of yaw gives 190, past 180, so the frame must wrap it.
    s.cameraAngleZ = 170;
    const float pitch = s.cameraAngleX;
    rightDrag({400, 200}, {500, 250});
    QCOMPARE(parent->moves, 1);
    QVERIFY(s.rotationPending);
    VERIFY_EXACT(s.mouseYawDelta, 20.0f);
    VERIFY_EXACT(s.mousePitchDelta, 20.0f);
    QCOMPARE(s.lastMousePos, QPoint(500, 250));
    // The drag alone leaves the angle as it was; only setCameraPosition adds the delta.
    VERIFY_EXACT(s.cameraAngleZ, 170.0f);

    view->setCameraPosition();
    QVERIFY(!s.rotationPending);
    VERIFY_EXACT(s.cameraAngleZ, -170.0f);  // 190 wraps
    VERIFY_EXACT(s.cameraAngleX, pitch + 20.0f);
    // The recorded deltas stay; only the flag is cleared.
    VERIFY_EXACT(s.mouseYawDelta, 20.0f);
}

void TestCameraInput::otherDragsTurnNothing()
{
    SimulationState &s = view->state;
    QTest::mousePress(view, Qt::LeftButton, {}, {400, 200});
    QCOMPARE(s.lastMousePos, QPoint(400, 200));
    QTest::mouseMove(view, {500, 200});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {500, 200});
    // A left drag records where it was pressed but asks for no rotation.
    QVERIFY(!s.rotationPending);

    // Right and left together.
    QTest::mousePress(view, Qt::RightButton, {}, {400, 200});
    QTest::mousePress(view, Qt::LeftButton, {}, {400, 200});
    QTest::mouseMove(view, {600, 200});
    QVERIFY(!s.rotationPending);
    // With both buttons held the move is ignored for turning and the last position stays at the
    // press point.
    QCOMPARE(s.lastMousePos, QPoint(400, 200));
    QTest::mouseRelease(view, Qt::LeftButton, {}, {600, 200});
    QTest::mouseRelease(view, Qt::RightButton, {}, {600, 200});
    // Every move went on to the parent, whatever the buttons.
    QCOMPARE(parent->moves, 2);
}

void TestCameraInput::onlyTheLastMoveCounts()
{
    SimulationState &s = view->state;
    s.cameraAngleZ = 0;
    QTest::mousePress(view, Qt::RightButton, {}, {100, 100});
    // The delta is the step from the previous position and replaces the last one: 100 to 200 would
    // give 20 degrees, 200 to 250 gives 10, and only those 10 reach the angle.
    QTest::mouseMove(view, {200, 100});
    QTest::mouseMove(view, {250, 100});
    QTest::mouseRelease(view, Qt::RightButton, {}, {250, 100});
    view->setCameraPosition();
    VERIFY_EXACT(s.cameraAngleZ, 10.0f);
}

void TestCameraInput::wheel_data()
{
    QTest::addColumn<float>("offset");
    QTest::addColumn<int>("delta");
    QTest::addColumn<float>("expected");

    // A notch of 120 moves the Z offset by 0.12: -0.5 up to -0.38, -1.82 down to -1.94.
    QTest::newRow("-0.5 up a notch") << -0.5f << 120 << -0.38f;
    QTest::newRow("-1.82 down a notch") << -1.82f << -120 << -1.94f;
    QTest::newRow("above -0.5 resets") << -0.38f << -120 << -0.5f;
    QTest::newRow("not a number resets") << float(NAN) << 120 << -0.5f;
}

void TestCameraInput::wheel()
{
    QFETCH(float, offset);
    QFETCH(int, delta);
    QFETCH(float, expected);

    view->state.cameraOffsetZ = offset;
    QWheelEvent event(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), {}, {0, delta},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
    QVERIFY2(view->state.cameraOffsetZ == expected, qPrintable(text(view->state.cameraOffsetZ)));
    // The view acts on the wheel but leaves the event unaccepted.
    QVERIFY(!event.isAccepted());
}

void TestCameraInput::sectors_data()
{
    QTest::addColumn<float>("yaw");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");

    // The increments added to the free camera; the camera moves by minus them.
    QTest::newRow("W at 0") << 0.0f << Qt::Key_W << 0.0f << -0.1f;
    QTest::newRow("A at 0") << 0.0f << Qt::Key_A << 0.1f << 0.0f;
    QTest::newRow("W at -22.5 stays in the first row") << -22.5f << Qt::Key_W << 0.0f << -0.1f;
    QTest::newRow("W at 22.5") << 22.5f << Qt::Key_W << -0.1f << -0.1f;
    QTest::newRow("A at 22.5") << 22.5f << Qt::Key_A << 0.1f << -0.1f;
    QTest::newRow("W at 67.5") << 67.5f << Qt::Key_W << -0.1f << 0.0f;
    QTest::newRow("D at 90") << 90.0f << Qt::Key_D << 0.0f << 0.1f;
    QTest::newRow("W at 112.5") << 112.5f << Qt::Key_W << -0.1f << 0.1f;
    QTest::newRow("A at 112.5") << 112.5f << Qt::Key_A << -0.1f << -0.1f;
    QTest::newRow("W at 157.5") << 157.5f << Qt::Key_W << 0.0f << 0.1f;
    QTest::newRow("A at -157.5 takes the row below") << -157.5f << Qt::Key_A << -0.1f << 0.1f;
    QTest::newRow("W at -157.5") << -157.5f << Qt::Key_W << 0.1f << 0.1f;
    QTest::newRow("W at -112.5") << -112.5f << Qt::Key_W << 0.1f << 0.0f;
    QTest::newRow("S at -67.5") << -67.5f << Qt::Key_S << -0.1f << 0.1f;
    QTest::newRow("A at -67.5") << -67.5f << Qt::Key_A << 0.1f << 0.1f;
    QTest::newRow("W at 400, set from the window") << 400.0f << Qt::Key_W << 0.0f << 0.1f;
    // With a NaN yaw no sector matches and neither offset moves.
    QTest::newRow("W at a yaw that is not a number") << float(NAN) << Qt::Key_W << 0.0f << 0.0f;
}

void TestCameraInput::sectors()
{
    QFETCH(float, yaw);
    QFETCH(Qt::Key, key);
    QFETCH(float, dx);
    QFETCH(float, dy);

    SimulationState &s = view->state;
    s.cameraOffsetX = 0;
    s.cameraOffsetY = 0;
    s.cameraAngleZ = yaw;
    QTest::keyPress(view, key);
    view->setCameraPosition();
    QVERIFY2(s.cameraOffsetX == dx, qPrintable(text(s.cameraOffsetX)));
    QVERIFY2(s.cameraOffsetY == dy, qPrintable(text(s.cameraOffsetY)));
    // No rotation is pending, so the frame leaves the yaw exactly as set, NaN included.
    QVERIFY(same(s.cameraAngleZ, yaw));
}

// At 45 with W and A held, X gains -0.1 + 0.1 and Y only the forward term.
void TestCameraInput::diagonalTakesTheForwardTermAlone()
{
    SimulationState &s = view->state;
    s.cameraOffsetX = 0;
    s.cameraOffsetY = 0;
    s.cameraAngleZ = 45;
    QTest::keyPress(view, Qt::Key_W);
    QTest::keyPress(view, Qt::Key_A);
    view->setCameraPosition();
    VERIFY_EXACT(s.cameraOffsetX, 0.0f);
    VERIFY_EXACT(s.cameraOffsetY, -0.1f);
}

void TestCameraInput::keyLetters_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<float>("forward");
    QTest::addColumn<float>("strafe");

    // The key code that the Russian layout gives is the capital letter's code point.
    const auto cyrillic = [](char16_t capital) { return Qt::Key(capital); };
    QTest::newRow("ц") << cyrillic(u'Ц') << QStringLiteral("ц") << 0.1f << 0.0f;
    QTest::newRow("ф") << cyrillic(u'Ф') << QStringLiteral("ф") << 0.0f << 0.1f;
    QTest::newRow("ы") << cyrillic(u'Ы') << QStringLiteral("ы") << -0.1f << 0.0f;
    QTest::newRow("в") << cyrillic(u'В') << QStringLiteral("в") << 0.0f << -0.1f;
    // The key code matches the ц row but the capital letter does not, so the view goes by the
    // letter here, while the Latin W row counts by key code.
    QTest::newRow("Ц with Caps Lock does nothing")
        << cyrillic(u'Ц') << QStringLiteral("Ц") << 0.0f << 0.0f;
    QTest::newRow("Latin W with Caps Lock still counts")
        << Qt::Key_W << QStringLiteral("W") << 0.1f << 0.0f;
}

void TestCameraInput::keyLetters()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, letter);
    QFETCH(float, forward);
    QFETCH(float, strafe);

    press(key, letter);
    VERIFY_EXACT(view->state.forwardInput, forward);
    VERIFY_EXACT(view->state.strafeInput, strafe);
    QVERIFY(view->state.movePending);
    // The press reached the parent too, and the release below makes it two, so the view passes key
    // events on after recording them.
    QCOMPARE(parent->keys, 1);
    QTest::sendKeyEvent(QTest::Release, view, key, letter, Qt::NoModifier);
    VERIFY_EXACT(view->state.forwardInput, 0.0f);
    VERIFY_EXACT(view->state.strafeInput, 0.0f);
    QCOMPARE(parent->keys, 2);
}

// Holding W and pressing S: releasing S zeroes the pair although W is still down.
void TestCameraInput::releaseZeroesThePair()
{
    SimulationState &s = view->state;
    QTest::keyPress(view, Qt::Key_W);
    QTest::keyPress(view, Qt::Key_S);
    // S was pressed last and its value replaces W's, so the pair holds only the newest key.
    VERIFY_EXACT(s.forwardInput, -0.1f);
    view->setCameraPosition();
    QTest::keyRelease(view, Qt::Key_S);
    VERIFY_EXACT(s.forwardInput, 0.0f);
    // A release asks for no step.
    QVERIFY(!s.movePending);
}

void TestCameraInput::unboundKeyStepsWithHeldInputs()
{
    SimulationState &s = view->state;
    s.cameraAngleZ = 0;
    QTest::keyPress(view, Qt::Key_A);
    view->setCameraPosition();
    const float x = s.cameraOffsetX;
    // Q is bound to nothing, yet it still sets movePending, and the next frame steps again with
    // the A that is still held: x + 0.1.
    QTest::keyPress(view, Qt::Key_Q);
    QVERIFY(s.movePending);
    view->setCameraPosition();
    VERIFY_EXACT(s.cameraOffsetX, x + 0.1f);
}

void TestCameraInput::wrap_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("expected");

    QTest::newRow("180") << 180.0f << -180.0f;
    QTest::newRow("-180") << -180.0f << -180.0f;
    QTest::newRow("190") << 190.0f << -170.0f;
    QTest::newRow("-540") << -540.0f << -180.0f;
    QTest::newRow("7200.5") << 7200.5f << 0.5f;
    // Below 2^33 the steps of 360 round, but each still changes the angle.
    QTest::newRow("just below 2^33") << std::nextafter(0x1p33f, 0.0f) << 0.0f;
    // From 2^33 on, the exact remainder: 2^33 = 152 (mod 360), 2^34 = 304, FLT_MAX = 0.
    QTest::newRow("2^33") << 0x1p33f << 152.0f;
    QTest::newRow("2^34") << 0x1p34f << -56.0f;
    QTest::newRow("-2^34") << -0x1p34f << 56.0f;
    QTest::newRow("largest float") << FLT_MAX << 0.0f;
    QTest::newRow("lowest float") << -FLT_MAX << 0.0f;
    QTest::newRow("infinity") << float(INFINITY) << 0.0f;
    QTest::newRow("minus infinity") << -float(INFINITY) << 0.0f;
    QTest::newRow("not a number stays") << float(NAN) << float(NAN);
}

void TestCameraInput::wrap()
{
    QFETCH(float, angle);
    QFETCH(float, expected);

    const float wrapped = wrapCameraAngle(angle);
    // Below 2^33 the float steps of 360 round, so this row checks only that the result lands in
    // [-180, 180).
    if (QByteArray(QTest::currentDataTag()) == "just below 2^33")
        QVERIFY2(wrapped >= -180.0f && wrapped < 180.0f, qPrintable(text(wrapped)));
    else
        QVERIFY2(same(wrapped, expected), qPrintable(text(wrapped)));

    // The placement wraps all three angles, Y included, when a rotation is applied.
    SimulationState &s = view->state;
    s.cameraAngleX = angle;
    s.cameraAngleY = angle;
    // With no pitch delta the rotation adds nothing, and X and Y come out as the bare wrap of the
    // angle.
    s.mousePitchDelta = 0;
    s.rotationPending = true;
    view->setCameraPosition();
    QVERIFY(same(s.cameraAngleX, wrapped) && same(s.cameraAngleY, wrapped));
}

void TestCameraInput::followingLeavesTheTranslation()
{
    SimulationState &s = view->state;
    s.cameraFollow = true;
    s.cameraAngleZ = 0;
    s.cameraTranslationX = 7;
    QTest::keyPress(view, Qt::Key_D);
    view->setCameraPosition();
    VERIFY_EXACT(s.cameraTranslationX, 7.0f);
    // D at yaw 0 takes 0.1 off the starting X offset of 1.9.
    VERIFY_EXACT(s.cameraOffsetX, 1.8f);  // the keys still move the free camera

    // Free again: a value written into the translation lasts until the next frame.
    s.cameraFollow = false;
    // Free again, the frame copies the offset into the translation, and the 7 written above is
    // lost.
    view->setCameraPosition();
    VERIFY_EXACT(s.cameraTranslationX, s.cameraOffsetX);
}

QTEST_MAIN(TestCameraInput)
#include "tst_camerainput.moc"

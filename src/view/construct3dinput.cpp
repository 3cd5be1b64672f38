#include "construct3d.h"

#include "cameraplacement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// The Russian layout puts these letters on W, A, S and D. The text comparison is exact, so
// with Shift or Caps Lock the capitals do not match.
struct KeyBinding {
    Qt::Key key;
    const char16_t *letter;
    float SimulationState::*input;
    float onPress;
};

const KeyBinding keyBindings[] = {
    {Qt::Key_A, u"ф", &SimulationState::strafeInput, 0.1f},
    {Qt::Key_D, u"в", &SimulationState::strafeInput, -0.1f},
    {Qt::Key_W, u"ц", &SimulationState::forwardInput, 0.1f},
    {Qt::Key_S, u"ы", &SimulationState::forwardInput, -0.1f},
};

bool matches(const KeyBinding &binding, const QKeyEvent &event)
{
    return event.key() == binding.key || event.text() == QStringView(binding.letter);
}

}  // namespace

void Construct3D::setCameraPosition()
{
    placeCamera(state);
}

void Construct3D::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    std::lock_guard lock(stateMutex);
    state.lastMousePos = position;
}

void Construct3D::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::RightButton) {
        const QPoint position = event->position().toPoint();
        const float w = float(width()), h = float(height());
        {
            std::lock_guard lock(stateMutex);
            // Each move replaces the deltas: only the last move before a frame turns the camera.
            state.mousePitchDelta = float(position.y() - state.lastMousePos.y()) * 200.0f / h;
            state.mouseYawDelta = float(position.x() - state.lastMousePos.x()) * 200.0f / w;
            state.rotationPending = true;
            state.lastMousePos = position;
        }
        update();
    }
    event->ignore();
}

void Construct3D::wheelEvent(QWheelEvent *event)
{
    const float delta = float(event->angleDelta().y());
    {
        std::lock_guard lock(stateMutex);
        const float z = state.cameraOffsetZ;
        // Tested before the addition, so one event may carry the camera above -0.5; the next
        // one, like a value that is not a number, resets it.
        if (z <= -0.5f)
            state.cameraOffsetZ = delta / 1000.0f + z;
        else
            state.cameraOffsetZ = -0.5f;
    }
    update();
    event->ignore();
}

void Construct3D::keyPressEvent(QKeyEvent *event)
{
    {
        std::lock_guard lock(stateMutex);
        for (const KeyBinding &binding : keyBindings)
            if (matches(binding, *event))
                state.*binding.input = binding.onPress;
        // Any key, bound or not, asks for a step with the inputs as they stand.
        state.movePending = true;
    }
    update();
    event->ignore();
}

void Construct3D::keyReleaseEvent(QKeyEvent *event)
{
    {
        std::lock_guard lock(stateMutex);
        for (const KeyBinding &binding : keyBindings)
            if (matches(binding, *event))
                state.*binding.input = 0.0f;
    }
    update();
    event->ignore();
}

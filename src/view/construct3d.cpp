#include "construct3d.h"

#include "glgeometrysink.h"
#include "ground.h"
#include "projection.h"

#include <QOpenGLContext>

Construct3D::Construct3D(QWidget *parent) : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void Construct3D::initializeGL()
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glClearColor(0.62f, 0.9f, 1.0f, 1.0f);
    gl->glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    gl->glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl->glEnable(GL_POINT_SMOOTH);

    const unsigned int list = createPoverhnost(1.0f);
    std::lock_guard lock(stateMutex);
    state.groundDisplayList = list;
}

void Construct3D::resizeGL(int w, int h)
{
    QOpenGLContext::currentContext()->functions()->glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const Frustum f = viewFrustum(w, h);
    glFrustum(f.left, f.right, f.bottom, f.top, f.nearPlane, f.farPlane);
}

unsigned int Construct3D::createPoverhnost(float axisLength)
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    GlGeometrySink sink;
    emitGround(sink, axisLength);
    glEndList();
    return list;
}

void Construct3D::setCameraPosition()
{
    if (!state.cameraFollow) {
        state.cameraTranslationX = state.cameraOffsetX;
        state.cameraTranslationY = state.cameraOffsetY;
        state.cameraTranslationZ = state.cameraOffsetZ;
    }
}

void Construct3D::paintGL()
{
    float angleX, angleY, angleZ, translationX, translationY, translationZ;
    GLuint groundList;
    {
        std::lock_guard lock(stateMutex);
        setCameraPosition();
        angleX = state.cameraAngleX;
        angleY = state.cameraAngleY;
        angleZ = state.cameraAngleZ;
        translationX = state.cameraTranslationX;
        translationY = state.cameraTranslationY;
        translationZ = state.cameraTranslationZ;
        groundList = state.groundDisplayList;
    }

    QOpenGLContext::currentContext()->functions()->glClear(GL_COLOR_BUFFER_BIT |
                                                           GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(angleX, 1, 0, 0);
    glRotatef(angleY, 0, 1, 0);
    glRotatef(angleZ, 0, 0, 1);
    glTranslatef(translationX, translationY, translationZ);
    glCallList(groundList);
}

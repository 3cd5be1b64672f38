#include "construct3d.h"

#include "cameraview.h"
#include "glgeometrysink.h"
#include "ground.h"
#include "scene.h"
#include "viewvolume.h"

#include <QOpenGLContext>

Construct3D::Construct3D(QWidget *parent) : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

Construct3D::~Construct3D()
{
    // The window has ended the worker by now, but through a join that ThreadSanitizer cannot
    // see inside Qt; taking the lock orders the worker's last step before the record goes.
    std::lock_guard lock(stateMutex);
}

void Construct3D::initializeGL()
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glClearColor(0.62f, 0.9f, 1.0f, 1.0f);
    gl->glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    gl->glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl->glEnable(GL_POINT_SMOOTH);

    wholeGroundList = 0;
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
    projection = f;
}

unsigned int Construct3D::createPoverhnost(float axisLength)
{
    const std::vector<GroundTile> tiles = groundTiles();
    const GLuint ground = glGenLists(GLsizei(2 + tiles.size()));
    const GLuint axes = ground + 1, firstTile = ground + 2;
    GlGeometrySink sink;
    glNewList(axes, GL_COMPILE);
    emitGroundAxes(sink, axisLength);
    glEndList();

    groundTileBounds.clear();
    for (size_t k = 0; k < tiles.size(); ++k) {
        glNewList(GLuint(firstTile + k), GL_COMPILE);
        emitGroundTile(sink, tiles[k]);
        glEndList();
        groundTileBounds.push_back(tiles[k].bounds);
    }

    glNewList(ground, GL_COMPILE);
    glCallList(axes);
    for (size_t k = 0; k < tiles.size(); ++k)
        glCallList(GLuint(firstTile + k));
    glEndList();
    return ground;
}

// The axes come first, as in the whole ground: the x and y axes lie in the ground's plane, and
// the depth test keeps whichever of the two reaches a pixel first.
void Construct3D::drawGround(unsigned int groundList, const CameraView &camera)
{
    switch (groundDrawing) {
    case GroundDrawing::WholeGround:
        if (wholeGroundList == 0) {
            wholeGroundList = glGenLists(1);
            glNewList(wholeGroundList, GL_COMPILE);
            GlGeometrySink sink;
            emitGround(sink, 1.0f);
            glEndList();
        }
        glCallList(wholeGroundList);
        return;
    case GroundDrawing::GroundDisplayList:
        glCallList(groundList);
        return;
    case GroundDrawing::VisibleTiles:
        break;
    }

    // Before the first resize there is no frustum to judge by.
    if (!projection) {
        glCallList(groundList);
        return;
    }
    const GLuint axes = groundList + 1, firstTile = groundList + 2;
    glCallList(axes);
    const ViewVolume volume(camera, *projection);
    for (size_t k = 0; k < groundTileBounds.size(); ++k)
        if (volume.mayShow(groundTileBounds[k]))
            glCallList(GLuint(firstTile + k));
}

void Construct3D::paintGL()
{
    CameraView camera;
    SceneSnapshot scene;
    GLuint groundList;
    {
        std::lock_guard lock(stateMutex);
        setCameraPosition();
        camera = {state.cameraAngleX,       state.cameraAngleY,       state.cameraAngleZ,
                  state.cameraTranslationX, state.cameraTranslationY, state.cameraTranslationZ};
        scene = takeSceneSnapshot(state);
        groundList = state.groundDisplayList;
    }

    QOpenGLContext::currentContext()->functions()->glClear(GL_COLOR_BUFFER_BIT |
                                                           GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The translation acts in world axes before the rotations: the eye stands at minus it.
    glRotatef(camera.angleX, 1, 0, 0);
    glRotatef(camera.angleY, 0, 1, 0);
    glRotatef(camera.angleZ, 0, 0, 1);
    glTranslatef(camera.translationX, camera.translationY, camera.translationZ);
    drawGround(groundList, camera);

    GlGeometrySink sink;
    emitScene(sink, scene);
}

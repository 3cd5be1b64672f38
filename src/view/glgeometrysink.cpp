/*
 * Forwards each sink call to the matching fixed-function GL call, so shapes draw at once or go
 * into the display list being compiled.
 */
#include "glgeometrysink.h"

#include <qopengl.h>

namespace {

GLenum glMode(Primitive mode)
{
    switch (mode) {
    case Primitive::Lines:
        return GL_LINES;
    case Primitive::LineStrip:
        return GL_LINE_STRIP;
    case Primitive::Triangles:
        return GL_TRIANGLES;
    case Primitive::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case Primitive::Quads:
        return GL_QUADS;
    case Primitive::QuadStrip:
        return GL_QUAD_STRIP;
    }
    // Reached only for a value outside the enumerators, which then begins points.
    return GL_POINTS;
}

}  // namespace

void GlGeometrySink::begin(Primitive mode)
{
    glBegin(glMode(mode));
}

void GlGeometrySink::color(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void GlGeometrySink::vertex(double x, double y, double z)
{
    glVertex3d(x, y, z);
}

void GlGeometrySink::end()
{
    glEnd();
}

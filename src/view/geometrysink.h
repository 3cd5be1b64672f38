#pragma once

// The immediate-mode primitives that the scene is made of. Shapes emit into a sink; the view's
// sink forwards to GL, a test's sink records the stream.
enum class Primitive { Lines, LineStrip, Triangles, TriangleStrip, Quads, QuadStrip };

class GeometrySink {
public:
    virtual ~GeometrySink() = default;

    virtual void begin(Primitive mode) = 0;
    virtual void color(float r, float g, float b, float a) = 0;
    virtual void vertex(double x, double y, double z) = 0;
    virtual void end() = 0;
};

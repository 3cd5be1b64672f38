#pragma once

#include "geometrysink.h"

// Sends the primitives to the current GL context in immediate mode (or into the display list
// being compiled).
class GlGeometrySink final : public GeometrySink {
public:
    void begin(Primitive mode) override;
    void color(float r, float g, float b, float a) override;
    void vertex(double x, double y, double z) override;
    void end() override;
};

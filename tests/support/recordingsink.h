#pragma once

#include "geometrysink.h"

#include <vector>

// Records the emitted primitives: one batch per begin/end, each vertex with the colour that
// was current when it was sent.
struct RecordedVertex {
    double x, y, z;
    float r, g, b, a;
};

struct RecordedBatch {
    Primitive mode;
    std::vector<RecordedVertex> vertices;
};

class RecordingSink final : public GeometrySink {
public:
    void begin(Primitive mode) override { batches.push_back({mode, {}}); }
    void color(float r, float g, float b, float a) override { current = {r, g, b, a}; }
    void vertex(double x, double y, double z) override
    {
        batches.back().vertices.push_back({x, y, z, current.r, current.g, current.b, current.a});
    }
    void end() override {}

    std::vector<RecordedBatch> batches;

private:
    struct {
        float r = 1, g = 1, b = 1, a = 1;
    } current;
};

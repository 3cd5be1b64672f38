#include "ground.h"

#include "geometrysink.h"

#include <initializer_list>

namespace {

struct Rgba {
    float r, g, b, a;
};

// Two shades alternate along a row; even and odd rows use different pairs.
Rgba cellColor(int column, int row)
{
    const bool oddColumn = column % 2 != 0;
    if (row % 2 == 0)
        return oddColumn ? Rgba{0.163f, 0.839f, 0.211f, 0.5f} : Rgba{0.148f, 0.788f, 0.183f, 0.5f};
    return oddColumn ? Rgba{0.0f, 0.765f, 0.0f, 0.5f} : Rgba{0.286f, 0.886f, 0.318f, 0.5f};
}

// Corners go (outer x, inner y), (outer x, outer y), (inner x, outer y), (inner x, inner y),
// "outer" being the edge farther from the axis.
void emitCell(GeometrySink &sink, int column, int row, int size)
{
    const Rgba c = cellColor(column, row);
    sink.color(c.r, c.g, c.b, c.a);

    const double lowX = double(column) * size, highX = double(column + 1) * size;
    const double lowY = double(row) * size, highY = double(row + 1) * size;
    const double innerX = column >= 0 ? lowX : highX, outerX = column >= 0 ? highX : lowX;
    const double innerY = row >= 0 ? lowY : highY, outerY = row >= 0 ? highY : lowY;

    sink.vertex(outerX, innerY, 0.0);
    sink.vertex(outerX, outerY, 0.0);
    sink.vertex(innerX, outerY, 0.0);
    sink.vertex(innerX, innerY, 0.0);
}

// One batch: a pair of neighbouring columns in row band j with its three mirror images.
void emitCellBatch(GeometrySink &sink, int band, int columnPair, int size)
{
    const int columns[4] = {2 * columnPair - 2, 2 * columnPair - 1, -2 * columnPair,
                            -2 * columnPair + 1};
    sink.begin(Primitive::Quads);
    for (int row : {band, -band - 1})
        for (int column : columns)
            emitCell(sink, column, row, size);
    sink.end();
}

void emitCellRun(GeometrySink &sink, int size, int firstBand, int lastBand, int firstPair,
                 int lastPair)
{
    for (int band = firstBand; band <= lastBand; ++band)
        for (int pair = firstPair; pair <= lastPair; ++pair)
            emitCellBatch(sink, band, pair, size);
}

}  // namespace

void emitGround(GeometrySink &sink, float axisLength)
{
    sink.begin(Primitive::Lines);
    sink.color(1, 0, 0, 1);
    sink.vertex(0, 0, 0);
    sink.vertex(axisLength, 0, 0);
    sink.color(0, 1, 0, 1);
    sink.vertex(0, 0, 0);
    sink.vertex(0, axisLength, 0);
    sink.color(0, 0, 1, 1);
    sink.vertex(0, 0, 0);
    sink.vertex(0, 0, axisLength);
    sink.end();

    emitCellRun(sink, 1, 0, 99, 1, 50);     // |x|, |y| ≤ 100
    emitCellRun(sink, 10, 10, 199, 1, 5);   // |x| ≤ 100, 100 ≤ |y| ≤ 2000
    emitCellRun(sink, 10, 0, 199, 6, 100);  // 100 ≤ |x| ≤ 2000
}

#include "ground.h"

#include "geometrysink.h"
#include "geometrytypes.h"

namespace {

// Two shades alternate along a row; even and odd rows use different pairs.
Rgba cellColor(int column, int row)
{
    const bool oddColumn = column % 2 != 0;
    if (row % 2 == 0)
        return oddColumn ? Rgba{0.163f, 0.839f, 0.211f, 0.5f} : Rgba{0.148f, 0.788f, 0.183f, 0.5f};
    return oddColumn ? Rgba{0.0f, 0.765f, 0.0f, 0.5f} : Rgba{0.286f, 0.886f, 0.318f, 0.5f};
}

// One batch: a pair of neighbouring columns in row band j with its three mirror images.
GroundCellBatch cellBatch(int band, int columnPair, int size)
{
    const int columns[4] = {2 * columnPair - 2, 2 * columnPair - 1, -2 * columnPair,
                            -2 * columnPair + 1};
    GroundCellBatch batch;
    int k = 0;
    for (int row : {band, -band - 1})
        for (int column : columns)
            batch[k++] = {column, row, size};
    return batch;
}

void visitCellRun(const std::function<void(const GroundCellBatch &)> &visit, int size,
                  int firstBand, int lastBand, int firstPair, int lastPair)
{
    for (int band = firstBand; band <= lastBand; ++band)
        for (int pair = firstPair; pair <= lastPair; ++pair)
            visit(cellBatch(band, pair, size));
}

}  // namespace

void forEachGroundCellBatch(const std::function<void(const GroundCellBatch &)> &visit)
{
    visitCellRun(visit, 1, 0, 99, 1, 50);     // |x|, |y| ≤ 100
    visitCellRun(visit, 10, 10, 199, 1, 5);   // |x| ≤ 100, 100 ≤ |y| ≤ 2000
    visitCellRun(visit, 10, 0, 199, 6, 100);  // 100 ≤ |x| ≤ 2000
}

namespace {

// Corners go (outer x, inner y), (outer x, outer y), (inner x, outer y), (inner x, inner y),
// "outer" being the edge farther from the axis.
void emitGroundCell(GeometrySink &sink, const GroundCell &cell)
{
    const Rgba c = cellColor(cell.column, cell.row);
    sink.color(c.r, c.g, c.b, c.a);

    const int column = cell.column, row = cell.row, size = cell.size;
    const double lowX = double(column) * size, highX = double(column + 1) * size;
    const double lowY = double(row) * size, highY = double(row + 1) * size;
    const double innerX = column >= 0 ? lowX : highX, outerX = column >= 0 ? highX : lowX;
    const double innerY = row >= 0 ? lowY : highY, outerY = row >= 0 ? highY : lowY;

    sink.vertex(outerX, innerY, 0.0);
    sink.vertex(outerX, outerY, 0.0);
    sink.vertex(innerX, outerY, 0.0);
    sink.vertex(innerX, innerY, 0.0);
}

}  // namespace

void emitGroundCells(GeometrySink &sink, const GroundCell *cells, std::size_t count)
{
    sink.begin(Primitive::Quads);
    for (std::size_t k = 0; k < count; ++k)
        emitGroundCell(sink, cells[k]);
    sink.end();
}

void emitGroundAxes(GeometrySink &sink, float axisLength)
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
}

void emitGround(GeometrySink &sink, float axisLength)
{
    emitGroundAxes(sink, axisLength);
    forEachGroundCellBatch([&sink](const GroundCellBatch &batch) {
        emitGroundCells(sink, batch.data(), batch.size());
    });
}

#pragma once

#include <array>
#include <cstddef>
#include <functional>

class GeometrySink;

// The square [column·size, (column + 1)·size] × [row·size, (row + 1)·size] in the plane z = 0.
struct GroundCell {
    int column, row, size;
};

using GroundCellBatch = std::array<GroundCell, 8>;

// Every cell of the ground in its order of emission, eight to a batch: 1 m cells within 100 m
// of the axes, 10 m cells out to 2000 m.
void forEachGroundCellBatch(const std::function<void(const GroundCellBatch &)> &visit);

// One batch of quads, each cell's colour before its corners.
void emitGroundCells(GeometrySink &sink, const GroundCell *cells, std::size_t count);

// The three world axes of length axisLength at the origin, in one batch of lines.
void emitGroundAxes(GeometrySink &sink, float axisLength);

// The axes, then the whole checkered ground, one batch of quads per batch of cells.
void emitGround(GeometrySink &sink, float axisLength);

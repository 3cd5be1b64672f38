#pragma once

#include "ground.h"

#include <vector>

class GeometrySink;

// The ground is cut into square tiles, each compiled into a display list of its own, so that a
// frame draws only the tiles that its camera can see. The 1 m cells, 10,000 to a 100 m square,
// are where the camera usually is, so they go in finer tiles than the 10 m cells.
constexpr double fineTileSize = 25.0;     // the 1 m cells, |x|, |y| ≤ 100
constexpr double coarseTileSize = 100.0;  // the 10 m cells, out to 2000 m

struct TileBounds {
    double minX, minY, maxX, maxY;
};

struct GroundTile {
    TileBounds bounds;
    std::vector<GroundCell> cells;  // in the order in which the whole ground emits them
};

// The 64 fine and 1596 coarse tiles, in drawing order.
std::vector<GroundTile> groundTiles();

// All of a tile's cells in one batch of quads.
void emitGroundTile(GeometrySink &sink, const GroundTile &tile);

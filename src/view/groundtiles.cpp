#include "groundtiles.h"

#include <cmath>

namespace {

// Square tiles of one size over the square |x|, |y| ≤ halfWidth.
struct TileGrid {
    double tileSize, halfWidth;

    int perSide() const { return int(2 * halfWidth / tileSize); }
    int index(double low) const { return int(std::floor((low + halfWidth) / tileSize)); }
    double low(int index) const { return index * tileSize - halfWidth; }
};

const TileGrid fineGrid{fineTileSize, 100.0};
const TileGrid coarseGrid{coarseTileSize, 2000.0};

}  // namespace

// Tiles are numbered in the order in which the whole ground first reaches them, which puts the
// fine tiles first. Where a 10 m cell's edge meets ten 1 m cells, the two sides do not share
// vertices and a pixel on the seam can be covered by both; drawn in ascending order, the 1 m
// cell keeps winning it as it does when the whole ground is drawn.
std::vector<GroundTile> groundTiles()
{
    const int fineCount = fineGrid.perSide() * fineGrid.perSide();
    std::vector<int> numberAt(fineCount + coarseGrid.perSide() * coarseGrid.perSide(), -1);
    std::vector<GroundTile> tiles;
    forEachGroundCellBatch([&](const GroundCellBatch &batch) {
        for (const GroundCell &cell : batch) {
            const bool fine = cell.size == 1;
            const TileGrid &grid = fine ? fineGrid : coarseGrid;
            const int column = grid.index(double(cell.column) * cell.size);
            const int row = grid.index(double(cell.row) * cell.size);
            int &number = numberAt[(fine ? 0 : fineCount) + row * grid.perSide() + column];
            if (number < 0) {
                number = int(tiles.size());
                const double minX = grid.low(column), minY = grid.low(row);
                tiles.push_back({{minX, minY, minX + grid.tileSize, minY + grid.tileSize}, {}});
            }
            tiles[number].cells.push_back(cell);
        }
    });
    return tiles;
}

void emitGroundTile(GeometrySink &sink, const GroundTile &tile)
{
    emitGroundCells(sink, tile.cells.data(), tile.cells.size());
}

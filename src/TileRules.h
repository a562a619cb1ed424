#ifndef SRC_TILERULES_H
#define SRC_TILERULES_H

#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"

#include <functional>
#include <vector>

// The rules of the tiles on a grid of cells: joining a shot tile, clearing a closed block and walking a
// figure through its open sides. `Cells` is anything with getWidth, getHeight, getTile and setTile whose
// cells hold a shape id plus one, 0 being empty, that reads 0 outside the grid and ignores writes there:
// the level, or a small grid in a test. Over const cells only the reading rules are there.
template <typename Cells> class TileRules {
public:
    explicit TileRules(Cells& cells);

    // Whether a cell inside the grid holds a tile.
    bool isTile(int x, int y) const;

    // A new tile of shape `shape` at (x, y) under the tile a quad has hit, joined to its neighbours. Where
    // (x, y) lies outside the grid, under a run that reaches the last row, there is no tile to join to, and
    // no cell changes.
    void appendTile(unsigned x, unsigned y, unsigned shape);

    // Clears the closed rectangle whose bottom row is `sty`, found in the run around `stx`; the empty
    // rectangle when there is none.
    geo::Rect<int, int> removeTileBlock(unsigned stx, unsigned sty);

    // The figure of the tile at (x, y), every tile reached through open sides; none when the cell is empty.
    std::vector<geo::Point<int>> getFigure(int x, int y) const;
    // Clears that figure; `leave` takes each of its cells once all its neighbours are left, so the deepest
    // first. The number of tiles cleared.
    u32 destroyFigure(unsigned x, unsigned y, const std::function<void(int, int)>& leave);

private:
    // The figure from (x, y), depth first through open sides, left, right, top, bottom. `unreached` tells
    // a cell that holds a tile the walk has not reached yet; `reach` takes each tile of the figure once,
    // as it is reached, and `leave` once all its neighbours are left.
    void walkFigure(int x, int y, const std::function<bool(int, int)>& unreached,
                    const std::function<void(int, int)>& reach,
                    const std::function<void(int, int)>& leave) const;

    Cells& cells;
};

#include "src/TileRules.tpp"

#endif

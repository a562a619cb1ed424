#include "src/MorphTile.h"

#include <unordered_set>

namespace tile_rules_detail {

// A cell that holds a tile: its value is the shape id plus one.
inline MorphTile shapeOf(u32 cell) {
    return MorphTile(cell - 1);
}

// How a new tile joins the tile beside it, left then right: only where that tile and the one above it are
// joined to each other and open toward the hit column, so that the four close a square whose shared corner
// becomes inner (0) on every half-side that meets there. Nodes are numbered as in MorphTile.
struct SideJoin {
    int dx;
    bool (MorphTile::*upper_open)() const;
    // Set to 0: the upper neighbour's, the side neighbour's and the hit tile's half-sides at the corner.
    u8 upper[2];
    u8 side[2];
    u8 up[2];
    // Set to 1: the side neighbour's half-side below the corner.
    u8 side_below;
    // The new tile's half-sides facing the side neighbour take that neighbour's.
    u8 fresh[2];
    u8 fresh_from[2];
    // Without the join, the hit tile's bottom half on this side is still joined to the new tile.
    u8 up_alone;
};

inline const SideJoin SIDE_JOINS[] = {
    {-1, &MorphTile::isRightOpen, {3, 4}, {1, 2}, {5, 6}, 3, {6, 7}, {3, 2}, 5},
    {+1, &MorphTile::isLeftOpen, {5, 6}, {7, 0}, {3, 4}, 6, {2, 3}, {7, 6}, 4},
};

} // namespace tile_rules_detail

template <typename Cells> TileRules<Cells>::TileRules(Cells& cells) : cells(cells) {}

template <typename Cells> bool TileRules<Cells>::isTile(int x, int y) const {
    return x >= 0 && y >= 0 && static_cast<u32>(x) < cells.getWidth() &&
           static_cast<u32>(y) < cells.getHeight() && cells.getTile(x, y) != 0;
}

template <typename Cells> void TileRules<Cells>::appendTile(unsigned x, unsigned y, unsigned shape) {
    using tile_rules_detail::shapeOf;
    if (x >= cells.getWidth() || y >= cells.getHeight())
        return;
    MorphTile up = shapeOf(cells.getTile(x, y - 1));
    MorphTile fresh(shape);
    for (const tile_rules_detail::SideJoin& join : tile_rules_detail::SIDE_JOINS) {
        const int sx = static_cast<int>(x) + join.dx;
        if (isTile(sx, y) && isTile(sx, static_cast<int>(y) - 1)) {
            MorphTile upper = shapeOf(cells.getTile(sx, y - 1));
            MorphTile side = shapeOf(cells.getTile(sx, y));
            if ((upper.*join.upper_open)() && side.isTopOpen()) {
                for (u8 node : join.upper)
                    upper.setNode(node, 0);
                for (u8 node : join.side)
                    side.setNode(node, 0);
                side.setNode(join.side_below, 1);
                for (u8 node : join.up)
                    up.setNode(node, 0);
                for (int i = 0; i < 2; ++i)
                    fresh.setNode(join.fresh[i], side.getNode(join.fresh_from[i]));
                cells.setTile(sx, y - 1, upper.getId() + 1);
                cells.setTile(sx, y, side.getId() + 1);
                continue;
            }
        }
        up.setNode(join.up_alone, 1);
    }
    fresh.setNode(0, up.getNode(5));
    fresh.setNode(1, up.getNode(4));
    cells.setTile(x, y, fresh.getId() + 1);
    cells.setTile(x, y - 1, up.getId() + 1);
}

// The windows are those of the plain search (widest first, then leftmost, then the highest top row), but
// found row by row instead of window by window, which would be quadratic in the run's width. A window
// [bx, right] reaches row sty - d when both its edge columns climb d rows; in a row, a stretch of tiles
// with closed tops holds the widest such window from its first column that climbs that far as a left edge
// to its last that climbs that far as a right edge, and every window of the widest width is one of those.
template <typename Cells> geo::Rect<int, int> TileRules<Cells>::removeTileBlock(unsigned stx, unsigned sty) {
    using tile_rules_detail::shapeOf;
    const geo::Rect<int, int> none(0, 0, 0, 0);
    const int sx = stx;
    const int sy = sty;
    if (!isTile(sx, sy))
        return none;
    // Only called on cells that hold a tile.
    const auto open = [this](int c, int r, bool (MorphTile::*side)() const) {
        return (shapeOf(cells.getTile(c, r)).*side)();
    };
    const auto L = [&](int c, int r) { return open(c, r, &MorphTile::isLeftOpen); };
    const auto R = [&](int c, int r) { return open(c, r, &MorphTile::isRightOpen); };
    const auto T = [&](int c, int r) { return open(c, r, &MorphTile::isTopOpen); };
    const auto B = [&](int c, int r) { return open(c, r, &MorphTile::isBottomOpen); };

    int xmin = sx;
    while (isTile(xmin - 1, sy) && !B(xmin - 1, sy))
        --xmin;
    int xmax = sx;
    while (isTile(xmax + 1, sy) && !B(xmax + 1, sy))
        ++xmax;

    // How many rows above the run each column climbs as a left edge and as a right edge: 0 when its run
    // cell is open on that side.
    const int wtot = xmax - xmin + 1;
    std::vector<int> left(wtot);
    std::vector<int> right(wtot);
    for (int i = 0; i < wtot; ++i) {
        const int c = xmin + i;
        bool climbs_left = !L(c, sy);
        bool climbs_right = !R(c, sy);
        for (int r = sy - 1; r >= 0 && (climbs_left || climbs_right) && cells.getTile(c, r) != 0; --r) {
            const MorphTile shape = shapeOf(cells.getTile(c, r));
            climbs_left = climbs_left && !shape.isLeftOpen();
            climbs_right = climbs_right && !shape.isRightOpen();
            left[i] += climbs_left;
            right[i] += climbs_right;
        }
    }

    int best_w = 0;
    int best_x = 0;
    int best_r = 0;
    // The first column that climbs d rows as a left edge and the last as a right edge bound every window
    // of row sty - d; both only close in as d grows.
    int lo = 0;
    int hi = wtot - 1;
    for (int d = 1;; ++d) {
        while (lo < wtot && left[lo] < d)
            ++lo;
        while (hi >= 0 && right[hi] < d)
            --hi;
        if (lo > hi || hi - lo + 1 < best_w)
            break;
        const int r = sy - d;
        int first = -1;
        int last = -1;
        for (int i = lo; i <= hi + 1; ++i) {
            if (i <= hi && cells.getTile(xmin + i, r) != 0 && !T(xmin + i, r)) {
                if (first < 0 && left[i] >= d)
                    first = i;
                if (right[i] >= d)
                    last = i;
                continue;
            }
            // A stretch ends: its widest window, kept when wider, further left, or equal and higher up.
            const int w = last - first + 1;
            if (first >= 0 && w >= 1 && (w > best_w || (w == best_w && xmin + first <= best_x))) {
                best_w = w;
                best_x = xmin + first;
                best_r = r;
            }
            first = -1;
            last = -1;
        }
    }
    if (best_w == 0)
        return none;
    for (int c = best_x; c < best_x + best_w; ++c)
        for (int cr = best_r; cr <= sy; ++cr)
            cells.setTile(c, cr, 0);
    return geo::Rect<int, int>(best_x, best_r, best_w, sy - best_r + 1);
}

template <typename Cells> std::vector<geo::Point<int>> TileRules<Cells>::getFigure(int x, int y) const {
    std::vector<geo::Point<int>> figure;
    std::unordered_set<u64> reached;
    const auto key = [](int c, int r) { return u64(u32(c)) << 32 | u32(r); };
    walkFigure(
        x, y, [&](int c, int r) { return isTile(c, r) && reached.count(key(c, r)) == 0; },
        [&](int c, int r) {
            reached.insert(key(c, r));
            figure.push_back(geo::Point<int>(c, r));
        },
        [](int, int) {});
    return figure;
}

template <typename Cells>
u32 TileRules<Cells>::destroyFigure(unsigned x, unsigned y, const std::function<void(int, int)>& leave) {
    u32 count = 0;
    walkFigure(
        x, y, [this](int c, int r) { return isTile(c, r); },
        [&](int c, int r) {
            cells.setTile(c, r, 0);
            ++count;
        },
        leave);
    return count;
}

// Like a recursion, but on a stack of its own: a figure may fill the whole map. Each tile's shape is read
// as it is reached, before `reach` may clear its cell.
template <typename Cells>
void TileRules<Cells>::walkFigure(int x, int y, const std::function<bool(int, int)>& unreached,
                                  const std::function<void(int, int)>& reach,
                                  const std::function<void(int, int)>& leave) const {
    struct Visit {
        int x;
        int y;
        MorphTile shape;
        int side;
    };
    std::vector<Visit> stack;
    const auto enter = [&](int cx, int cy) {
        stack.push_back(Visit{cx, cy, tile_rules_detail::shapeOf(cells.getTile(cx, cy)), 0});
        reach(cx, cy);
    };
    if (!unreached(x, y))
        return;
    enter(x, y);
    while (!stack.empty()) {
        Visit& visit = stack.back();
        int nx = visit.x;
        int ny = visit.y;
        bool open = false;
        switch (visit.side++) {
        case 0:
            open = visit.shape.isLeftOpen();
            --nx;
            break;
        case 1:
            open = visit.shape.isRightOpen();
            ++nx;
            break;
        case 2:
            open = visit.shape.isTopOpen();
            --ny;
            break;
        case 3:
            open = visit.shape.isBottomOpen();
            ++ny;
            break;
        default: {
            const Visit left = visit;
            stack.pop_back();
            leave(left.x, left.y);
            continue;
        }
        }
        if (open && unreached(nx, ny))
            enter(nx, ny);
    }
}

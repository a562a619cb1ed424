#include <algorithm>

namespace collision {

template <typename Test> bool RasterMap::isAnySolidCellIn(const plane::Rect& local, Test test) const {
    // A rectangle with area inside the extent means cells of area: no cell size is 0 here.
    const u64 left = local.x;
    const u64 top = local.y;
    const u64 right = left + local.width;
    const u64 bottom = top + local.height;
    for (u64 row = top / cellheight; row * cellheight < bottom; ++row) {
        const u64 rowtop = std::max<u64>(top, row * cellheight);
        const u64 rowbottom = std::min<u64>(bottom, (row + 1) * cellheight);
        for (u64 column = left / cellwidth; column * cellwidth < right; ++column) {
            if (!cells.isBit(column, row))
                continue;
            const u64 columnleft = std::max<u64>(left, column * cellwidth);
            const u64 columnright = std::min<u64>(right, (column + 1) * cellwidth);
            if (test(plane::Rect(columnleft, rowtop, columnright - columnleft, rowbottom - rowtop)))
                return true;
        }
    }
    return false;
}

} // namespace collision

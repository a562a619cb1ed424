#include "src/MorphTile.h"

#include "framework/exception/Exception.h"

#include <iostream>

const u16 MorphTile::nodemap[SHAPE_COUNT] = {
    0xA41A, 0x401A, 0x41AA, 0xA55A, 0x55AA, 0x0140, 0x1540, 0x1400, 0x555A, 0x5A55, 0xA555,
    0x55A5, 0xA5AA, 0xAAA5, 0xA401, 0x0000, 0x01A4, 0xAA55, 0x5AA5, 0x0154, 0xAAAA, 0x5401,
    0x415A, 0x1A54, 0xA415, 0x15A4, 0xAA5A, 0x5AAA, 0xAA41, 0x1A40, 0x1AA4, 0xA5A5, 0x5A5A,
    0x0014, 0x4015, 0x4001, 0x541A, 0x5A41, 0xA541, 0x41A5, 0x5555, 0x5555,
};

namespace {

const u8 CLOSED = 2;
const u8 NODE_COUNT = 8;

u16 patternOf(unsigned id) {
    // A cell read from a map file may name any id; indexing the table with it must not run past its end.
    if (id >= MorphTile::SHAPE_COUNT)
        throw exception::Exception() << "No such tile shape '" << id << "'";
    return MorphTile::nodemap[id];
}

bool isSideOpen(const MorphTile& tile, u8 first) {
    return tile.getNode(first) < CLOSED || tile.getNode(first + 1) < CLOSED;
}

bool hasInnerCorner(const MorphTile& tile) {
    for (u8 i = 0; i < NODE_COUNT; ++i)
        if (tile.getNode(i) == 0)
            return true;
    return false;
}

bool opensSameSides(const MorphTile& a, const MorphTile& b) {
    return a.isTopOpen() == b.isTopOpen() && a.isRightOpen() == b.isRightOpen() &&
           a.isBottomOpen() == b.isBottomOpen() && a.isLeftOpen() == b.isLeftOpen();
}

} // namespace

MorphTile::MorphTile(unsigned id) : nodes(patternOf(id)) {}

u8 MorphTile::getNode(u8 i) const {
    return nodes >> (2 * i) & 3;
}

void MorphTile::setNode(u8 i, u8 v) {
    nodes = static_cast<u16>((nodes & ~(3u << (2 * i))) | (v & 3u) << (2 * i));
}

unsigned MorphTile::getId() const {
    for (unsigned id = 0; id < SHAPE_COUNT; ++id)
        if (nodemap[id] == nodes)
            return id;

    for (u8 i = 0; i < NODE_COUNT; ++i)
        std::cout << unsigned(getNode(i));
    std::cerr << "No such id for nodes " << nodes;

    // Play reads only which sides are open, so the plain shape with the same open sides stands in. The
    // table holds one such shape for each of the 16 combinations of open sides.
    for (unsigned id = 0;; ++id) {
        const MorphTile candidate(id);
        if (!hasInnerCorner(candidate) && opensSameSides(candidate, *this))
            return id;
    }
}

void MorphTile::setId(unsigned id) {
    nodes = patternOf(id);
}

bool MorphTile::isTopOpen() const {
    return isSideOpen(*this, 0);
}

bool MorphTile::isRightOpen() const {
    return isSideOpen(*this, 2);
}

bool MorphTile::isBottomOpen() const {
    return isSideOpen(*this, 4);
}

bool MorphTile::isLeftOpen() const {
    return isSideOpen(*this, 6);
}

#ifndef SRC_MORPHTILE_H
#define SRC_MORPHTILE_H

#include "framework/etc/int.h"

// One of the 42 tile shapes as eight two-bit edge nodes, node i in bits 2i and 2i + 1. The nodes run
// clockwise, two to a side, from the left half of the top: 2 closed, 1 joined, 0 joined at an inner corner.
class MorphTile {
public:
    static constexpr unsigned SHAPE_COUNT = 42;
    static const u16 nodemap[SHAPE_COUNT];

    // An id from SHAPE_COUNT on throws exception::Exception: map cells may name any.
    explicit MorphTile(unsigned id);

    u8 getNode(u8 i) const;
    void setNode(u8 i, u8 v);

    // The first id whose pattern equals the nodes; never 41, whose pattern is that of 40.
    unsigned getId() const;
    void setId(unsigned id);

    bool isTopOpen() const;
    bool isRightOpen() const;
    bool isBottomOpen() const;
    bool isLeftOpen() const;

private:
    u16 nodes;
};

#endif

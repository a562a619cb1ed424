#ifndef SRC_ITEM_H
#define SRC_ITEM_H

#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "src/config.h"

// A falling power-up, at its position in tiles.
class Item : public geo::Point<double> {
public:
    Item(ITEM_TYPE type, const geo::Point<double>& position);

    ITEM_TYPE getType() const;

    // Frame 0 of that type's animation; 0 without frames.
    static u32 getHeight(ITEM_TYPE type);

private:
    ITEM_TYPE type;
};

#endif

/*
 * Builds a falling item from its type and tile position, and gives each type's height in pixels
 * from the first frame of that type's item animation.
 */
#include "src/Item.h"

#include "src/media.h"

Item::Item(ITEM_TYPE type, const geo::Point<double>& position) : geo::Point<double>(position), type(type) {}

ITEM_TYPE Item::getType() const {
    return type;
}

u32 Item::getHeight(ITEM_TYPE type) {
    return media::gfx::item[type].getFirstFrameHeight();
}

#include "src/Item.h"

#include "framework/gfx/Frame.h"
#include "src/media.h"

Item::Item(ITEM_TYPE type, const geo::Point<double>& position) : geo::Point<double>(position), type(type) {}

ITEM_TYPE Item::getType() const {
    return type;
}

u32 Item::getHeight(ITEM_TYPE type) {
    const gfx::Animation& animation = media::gfx::item[type];
    return animation.getFrameCount() == 0 ? 0 : animation.getFrame(0).getHeight();
}

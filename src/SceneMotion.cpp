#include "src/SceneMotion.h"

#include "framework/etc/Timer.h"
#include "framework/geo/Point.h"
#include "src/Level.h"
#include "src/config.h"

#include <algorithm>

void SceneMotion::advance(Level& level, const Timer& clock) {
    level.update();
    // Nothing moves in a frame in which no time passed, not even at an infinite acceleration, which a
    // period of 0 would turn into NaN.
    if (clock.getPeriod() == 0)
        return;
    pv += clock.getPerSecond(pa);
    // No scene runs the camera faster than the level, however long a frame: the intro's ship, a little
    // faster than the level, must catch up with it.
    cv = std::min(cv + clock.getPerSecond(ca), level.getSpeed());
    level.getPlayer().y -= clock.getPerSecond(pv);
    Camera& camera = level.getCamera();
    const geo::Point<double>& view = camera.getPosition();
    camera.setPosition(geo::Point<double>(view.x, view.y - clock.getPerSecond(cv)));
}

double visibleTiles(const Level& level) {
    return static_cast<double>(MAP_RANGE_Y) / level.getTileHeight();
}

bool isClosing(double before, double after, const Timer& clock) {
    return clock.getPeriod() == 0 || after < before;
}

u32 waitedAfter(u32 waited, const Timer& clock) {
    return static_cast<u32>(std::min<u64>(u64{waited} + clock.getPeriod(), SCREEN_WAIT_MAX));
}

#include "src/SceneMotion.h"

#include "framework/etc/Timer.h"
#include "framework/geo/Point.h"
#include "src/Level.h"
#include "src/config.h"

#include <algorithm>

bool SceneMotion::advance(Level& level, const Timer& clock) {
    level.update();
    const bool camera_settled = camera_speed.step(clock);
    // Nothing moves in a frame in which no time passed, not even at an infinite acceleration, which a
    // period of 0 would turn into NaN.
    if (clock.getPeriod() == 0)
        return camera_settled;
    ship_speed += clock.getPerSecond(ship_acceleration);
    level.getPlayer().y -= clock.getPerSecond(ship_speed);
    Camera& camera = level.getCamera();
    const geo::Point<double>& view = camera.getPosition();
    camera.setPosition(geo::Point<double>(view.x, view.y - clock.getPerSecond(camera_speed.getValue())));
    return camera_settled;
}

double visibleTiles(const Level& level) {
    return static_cast<double>(MAP_RANGE_Y) / level.getTileHeight();
}

u32 waitedAfter(u32 waited, const Timer& clock) {
    return static_cast<u32>(std::min<u64>(u64{waited} + clock.getPeriod(), SCREEN_WAIT_MAX));
}

#include "src/IntroScene.h"

#include "src/Level.h"
#include "src/config.h"

IntroScene::IntroScene(Level& level) : level(level), motion{0, 0, 0, 0}, phase(0) {
    motion.pa = motion.ca = level.getSpeed() / LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME;
}

bool IntroScene::frame(const Timer& clock) {
    motion.advance(level, clock);
    const double speed = level.getSpeed();
    if (phase == 0) {
        if (motion.cv >= speed) {
            motion.pa = motion.ca = 0;
            motion.pv = speed + LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED;
            phase = 1;
        }
    } else if (phase == 1) {
        // The player has risen to the bottom edge of the visible range.
        const double bottom = level.getCamera().getPosition().y + visibleTiles(level);
        Player& player = level.getPlayer();
        if (bottom >= player.y) {
            player.y = bottom;
            phase = 2;
        }
    }
    return phase == 2;
}

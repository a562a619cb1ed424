#include "src/IntroScene.h"

#include "src/Level.h"
#include "src/config.h"

IntroScene::IntroScene(Level& level) : level(level), motion{0, 0, 0, 0}, phase(0), waited(0) {
    motion.pa = motion.ca = level.getSpeed() / LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME;
}

bool IntroScene::frame(const Timer& clock) {
    const double speed = level.getSpeed();
    Player& player = level.getPlayer();
    const Camera& camera = level.getCamera();
    // How far the player is below the bottom edge of the visible range.
    const auto below = [&] { return player.y - (camera.getPosition().y + visibleTiles(level)); };
    const double before = phase == 0 ? speed - motion.cv : below();
    motion.advance(level, clock);
    waited = waitedAfter(waited, clock);
    const bool overdue = waited == SCREEN_WAIT_MAX;
    if (phase == 0) {
        if (motion.cv >= speed || !isClosing(before, speed - motion.cv, clock) || overdue) {
            motion.pa = motion.ca = 0;
            motion.pv = speed + LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED;
            phase = 1;
            waited = 0;
        }
    } else if (phase == 1) {
        const double after = below();
        if (after <= 0 || !isClosing(before, after, clock) || overdue) {
            player.y = camera.getPosition().y + visibleTiles(level);
            phase = 2;
        }
    }
    return phase == 2;
}

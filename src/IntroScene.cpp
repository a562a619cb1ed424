#include "src/IntroScene.h"

#include "src/Level.h"
#include "src/config.h"

namespace {

double acceleration(const Level& level) {
    return level.getSpeed() / LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME;
}

} // namespace

IntroScene::IntroScene(Level& level)
    : level(level), motion{0, acceleration(level), Slide(0, level.getSpeed(), acceleration(level))},
      phase(Phase::CAMERA_SPEEDS_UP), waited(0) {}

bool IntroScene::frame(const Timer& clock) {
    Player& player = level.getPlayer();
    const Camera& camera = level.getCamera();
    // How far the player is below the bottom edge of the visible range.
    const auto below = [&] { return player.y - (camera.getPosition().y + visibleTiles(level)); };
    const double before = below();
    const bool camera_settled = motion.advance(level, clock);
    waited = waitedAfter(waited, clock);
    bool arrived = false;
    if (phase == Phase::CAMERA_SPEEDS_UP) {
        if (camera_settled) {
            motion.ship_acceleration = 0;
            motion.camera_speed.setSpeed(0);
            motion.ship_speed = level.getSpeed() + LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED;
            phase = Phase::SHIP_CLOSES_IN;
        }
    } else if (phase == Phase::SHIP_CLOSES_IN) {
        const double after = below();
        arrived = after <= 0 || !Slide::isClosing(before, after, clock);
    }
    // The whole scene waits SCREEN_WAIT_MAX at most, the camera's speeding up and the ship's rise together:
    // then it ends as if the ship had arrived.
    if (phase != Phase::OVER && (arrived || waited == SCREEN_WAIT_MAX)) {
        player.y = camera.getPosition().y + visibleTiles(level);
        phase = Phase::OVER;
    }
    return phase == Phase::OVER;
}

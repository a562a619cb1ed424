#include "src/EndScene.h"

#include "framework/etc/Timer.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/geo/coordinate_cast.h"
#include "framework/gfx/Fading.h"
#include "framework/util/Random.h"
#include "src/Level.h"

#include <algorithm>

namespace {

// Success: the camera goes on at the level's speed while the ship speeds up. Failure: the ship stands (it
// has exploded), the camera goes on. Quit: nothing moves.
SceneMotion motionOf(const Level& level, LEVEL_STATE scene) {
    const double speed = level.getSpeed();
    if (scene == LEVEL_SCENE_SUCCESS)
        return SceneMotion{speed, LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION, Slide(speed, speed, 0)};
    if (scene == LEVEL_SCENE_FAILURE)
        return SceneMotion{0, 0, Slide(speed, speed, 0)};
    return SceneMotion{0, 0, Slide(0, speed, 0)};
}

// The success scene's ship waits at most what SCREEN_WAIT_MAX leaves for the fade after it, so that the
// scene ends within a minute however slowly the ship rises.
u32 shipWaitMax() {
    return SCREEN_WAIT_MAX - std::min(FADING_TIME, SCREEN_WAIT_MAX);
}

} // namespace

EndScene::EndScene(Level& level, gfx::Fading& fade, const Timer& clock, LEVEL_STATE scene)
    : level(level), fade(fade), scene(scene), motion(motionOf(level, scene)), fading_in(false),
      stalled(false), waited(0), start(clock.getTicks()) {
    if (scene == LEVEL_SCENE_FAILURE) {
        const geo::Point<double>& position = level.getPlayer();
        // Held to int wherever the ship is.
        const geo::Rect<int, int> rect(
            geo::coordinate_cast<int>(level.getTileWidth() * position.x - Player::getWidth() / 2),
            geo::coordinate_cast<int>(level.getTileHeight() * position.y - Player::getHeight() / 2),
            static_cast<int>(Player::getWidth()), static_cast<int>(Player::getHeight()));
        level.getParticleManager().genExplosionRect(
            rect, LEVEL_SCENE_FAILURE_PLAYER_PARTICLES,
            util::Random<double>(PARTICLES_SPEED_MIN, PARTICLES_SPEED_MAX),
            util::Random<int>(static_cast<int>(PARTICLES_DURATION_MIN),
                              static_cast<int>(PARTICLES_DURATION_MAX)),
            0);
    } else if (scene == LEVEL_SCENE_QUIT) {
        fade.forceStart(gfx::FADE_IN);
    }
}

bool EndScene::frame(const Timer& clock) {
    if (scene == LEVEL_SCENE_SUCCESS)
        return successFrame(clock);
    if (scene == LEVEL_SCENE_FAILURE)
        return failureFrame(clock);
    motion.advance(level, clock);
    return fade.isDone();
}

bool EndScene::successFrame(const Timer& clock) {
    const Player& player = level.getPlayer();
    const Camera& camera = level.getCamera();
    // Measured on the unshaken view, which only the scene's speeds move.
    const auto above = [&] { return player.y - camera.getPosition().y; };
    const double before = above();
    motion.advance(level, clock);
    waited = waitedAfter(waited, clock);
    stalled = stalled || !Slide::isClosing(before, above(), clock) || waited >= shipWaitMax();
    if (!fading_in) {
        // The player has passed the middle of the view.
        if (camera.getY() + visibleTiles(level) / 2 > player.y || stalled) {
            fade.setType(gfx::FADE_IN);
            fading_in = true;
        }
        return false;
    }
    // Done once the player has left the top of the view.
    return fade.isDone() && (player.y - camera.getY() < 0 || stalled);
}

bool EndScene::failureFrame(const Timer& clock) {
    motion.advance(level, clock);
    if (!fading_in) {
        if (clock.getTicks() - start > LEVEL_SCENE_FAILURE_TIME) {
            fade.forceStart(gfx::FADE_IN);
            fading_in = true;
        }
        return false;
    }
    return fade.isDone();
}

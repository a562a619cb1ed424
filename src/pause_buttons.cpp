/*
 * Pauses and resumes a level in play from this frame's buttons, stopping and restarting its clocks
 * and the scene clock together.
 */
#include "src/pause_buttons.h"

#include "framework/etc/Timer.h"
#include "framework/input/Input.h"
#include "src/Level.h"
#include "src/Pause.h"
#include "src/config.h"
#include "src/media.h"

namespace pause_buttons {

void handle(Level& level, const Pause& pause, Timer& scene_clock) {
    if (input::Input::isButtonPressed(input::BUTTON_START) && level.getState() == LEVEL_PLAYING) {
        level.setState(LEVEL_PAUSED);
        level.pause();
        scene_clock.pause();
    }
    // Only B leaves the pause, confirming the highlight the previous frame showed.
    if (level.getState() == LEVEL_PAUSED && input::Input::isButtonPressed(input::BUTTON_B)) {
        // Any choice other than quit goes back to play. Both checks run in one frame, so start and
        // B together pause and leave at once.
        level.setState(pause.getSelection() == PAUSE_QUIT ? LEVEL_SCENE_QUIT : LEVEL_PLAYING);
        scene_clock.run();
        level.run();
        media::sfx::accept.play();
    }
}

} // namespace pause_buttons

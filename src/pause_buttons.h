#ifndef SRC_PAUSE_BUTTONS_H
#define SRC_PAUSE_BUTTONS_H

class Level;
class Pause;
class Timer;

// The buttons of the play loop's pause, as the driver reads them each frame after the level's update: the
// start button pauses a level in play, its clocks and the scenes' clock with it; B leaves the pause by the
// choice the box showed the frame before, back to play or to the quit scene, and lets the clocks run again.
namespace pause_buttons {

void handle(Level& level, const Pause& pause, Timer& scene_clock);

} // namespace pause_buttons

#endif

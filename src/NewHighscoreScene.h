#ifndef SRC_NEWHIGHSCORESCENE_H
#define SRC_NEWHIGHSCORESCENE_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/font/TtfLabel.h"
#include "framework/geo/Point.h"
#include "src/config.h"

#include <optional>

class Highscore;

namespace gfx {
class Fading;
}

// The new high score's screen, a frame at a time on its own clock: a fade out, a hold of
// LEVEL_SCENE_NEW_HIGHSCORE_TIME, a fade in, over them the title and the score. The level is neither
// updated nor drawn. The driver draws each frame and advances the fade once a frame, after drawing; the
// fuzz targets run it on the harness clock.
class NewHighscoreScene {
public:
    // `saved` false: the screen also says that the tables could not be saved. Starts the fade out.
    NewHighscoreScene(u32 score, bool saved, gfx::Fading& fade);
    NewHighscoreScene(const NewHighscoreScene&) = delete;
    NewHighscoreScene& operator=(const NewHighscoreScene&) = delete;

    // One frame: the clock and the phase. True once the screen has reached its end, in this frame.
    bool frame();
    void draw();

    // Offers a run's score to its difficulty's table and, when it ranks, saves the tables: whether they
    // were saved, or nothing when the score does not rank. A save that fails costs the file, not the run:
    // the score stays in the tables, and the failure goes to the error stream.
    static std::optional<bool> offer(Highscore& highscore, LEVEL_DIFFICULTY difficulty, u32 score);

    // Under the new high score when its save failed, in the normal font.
    static constexpr const char* NOT_SAVED_TEXT = "THE SCORES COULD NOT BE SAVED";

private:
    enum class Phase { FADING_OUT, HOLDING, FADING_IN, OVER };

    gfx::Fading& fade;
    font::TtfLabel label;
    font::TtfLabel unsaved;
    geo::Point<int> unsaved_center;
    bool saved;
    Timer clock;
    Phase phase;
};

#endif

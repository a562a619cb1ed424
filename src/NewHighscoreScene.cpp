#include "src/NewHighscoreScene.h"

#include "framework/exception/Exception.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Fading.h"
#include "src/Highscore.h"
#include "src/media.h"

#include <iostream>
#include <string>

// The score in unsigned decimal: a run's score may pass the signed range.
NewHighscoreScene::NewHighscoreScene(u32 score, bool saved, gfx::Fading& fade)
    : fade(fade),
      label(&media::font::new_highscore, std::to_string(score), gfx::Color(gfx::WHITE), font::TTF_SOLID),
      unsaved(&media::font::font, NOT_SAVED_TEXT, gfx::Color(gfx::RED), font::TTF_SOLID), saved(saved),
      phase(Phase::FADING_OUT) {
    // One line below the score, whatever the fonts' sizes.
    label.renderIfChanged();
    unsaved_center =
        geo::Point<double>(LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_X,
                           static_cast<double>(LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_Y) + label.getHeight());
    fade.forceStart(gfx::FADE_OUT);
}

bool NewHighscoreScene::frame() {
    clock.update();
    if (phase == Phase::FADING_OUT && fade.isDone()) {
        fade.forceStart(gfx::FADE_IN);
        clock.reset();
        phase = Phase::HOLDING;
    } else if (phase == Phase::HOLDING && clock.getElapsed() >= LEVEL_SCENE_NEW_HIGHSCORE_TIME) {
        phase = Phase::FADING_IN;
    } else if (phase == Phase::FADING_IN && fade.isDone()) {
        phase = Phase::OVER;
    }
    return phase == Phase::OVER;
}

void NewHighscoreScene::draw() {
    media::gfx::new_highscore.drawByCenter(
        geo::Point<int>(LEVEL_SCENE_NEW_HIGHSCORE_TITLE_MIDDLE_X, LEVEL_SCENE_NEW_HIGHSCORE_TITLE_MIDDLE_Y),
        nullptr);
    label.drawByCenter(
        geo::Point<int>(LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_X, LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_Y),
        nullptr);
    if (!saved)
        unsaved.drawByCenter(unsaved_center, nullptr);
}

std::optional<bool> NewHighscoreScene::offer(Highscore& highscore, LEVEL_DIFFICULTY difficulty, u32 score) {
    if (highscore.getHighscore(difficulty).addEntry(score, "ingame") == -1)
        return std::nullopt;
    // Saved as the screen starts, so that closing the window on it loses nothing; the screen says when
    // the save failed, for a player who never sees the error stream.
    try {
        highscore.save();
    } catch (const exception::Exception& e) {
        std::cerr << "High scores not saved: " << e.getDescription() << std::endl;
        return false;
    }
    return true;
}

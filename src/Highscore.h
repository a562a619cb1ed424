#ifndef SRC_HIGHSCORE_H
#define SRC_HIGHSCORE_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/font/TtfLabel.h"
#include "framework/util/Highscore.h"
#include "src/config.h"

// The three difficulties' score lists, their file, and the main menu's bar that shows them in turn.
class Highscore {
public:
    // Runs before the media are loaded: the labels only point at their font and render when first drawn.
    Highscore();
    ~Highscore();

    // Reads HIGHSCORE_PATH once it exists, else DEFAULT_HIGHSCORE_PATH; a file beyond 1 MB is refused
    // unread, and one whose lists do not fill every place the bar shows is refused.
    void load();
    // Replaces HIGHSCORE_PATH as a whole or not at all (util::string_replace_file); on failure it throws
    // and the lists keep what was added.
    void save();

    // Throws for anything but the three difficulties.
    util::Highscore& getHighscore(LEVEL_DIFFICULTY difficulty);

    // Advances the bar on its own clock and draws it onto the screen; once per menu frame.
    void draw();

    // The words the bar shows beside the scores.
    static constexpr const char* DIFFICULTY_TEXTS[LEVEL_DIFFICULTY_END] = {"EASY", "MEDIUM", "HARD"};
    static constexpr const char* PLACE_TEXTS[HIGHSCORE_BAR_PLACECOUNT] = {"1ST", "2ND", "3RD"};

private:
    Highscore(const Highscore&);
    Highscore& operator=(const Highscore&);

    Timer timer;
    util::Highscore highscore[LEVEL_DIFFICULTY_END];
    double offset;
    u32 haltstart;
    u32 difficulty;
    bool shifting;
    struct {
        font::TtfLabel difficulty[LEVEL_DIFFICULTY_END];
        font::TtfLabel place[HIGHSCORE_BAR_PLACECOUNT];
        font::TtfLabel score[LEVEL_DIFFICULTY_END][HIGHSCORE_BAR_PLACECOUNT];
        font::TtfLabel prescore[LEVEL_DIFFICULTY_END][HIGHSCORE_BAR_PLACECOUNT];
    } label;
};

#endif

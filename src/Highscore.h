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
    // Adds the entries the lists gained since they were last read or saved to the lists as HIGHSCORE_PATH
    // holds them now, read as load() reads it with the file locked against other games' saves, and
    // replaces the file with the result as a whole or not at all (util::string_replace_file); the lists
    // become those saved. So two games on one file lose neither's entries. Where no file stands and none
    // was read, the lists are saved as they are. A file that load() would now refuse, or that is gone since
    // it was read, is left alone: the save throws with the reader's message. On any failure the lists keep
    // what was added, and the next save tries it again.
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
    // The lists as the file held them when last read or saved, and whether that file was HIGHSCORE_PATH:
    // what `highscore` holds beyond them is the game's own, still to be saved.
    util::Highscore stored[LEVEL_DIFFICULTY_END];
    bool stored_in_file;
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

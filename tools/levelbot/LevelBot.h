#ifndef TOOLS_LEVELBOT_LEVELBOT_H
#define TOOLS_LEVELBOT_LEVELBOT_H

#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/input/Input.h"
#include "src/TileRules.h"

#include <deque>
#include <string>
#include <vector>

class Level;
class Path;

// A player at the keyboard who plays a level with the game's own rules, to prove that it can be won. It
// sees what the screen shows (the map, the ship, the view) and acts only through the keys of the move and
// shoot buttons, never an item. Each turn it takes the figure that holds the lowest tile and shoots once
// under each of its columns, nearest first; its skill is how long it takes to react to a new figure and
// how soon it can shoot again. Plays run on the controlled clock of harness/Clock.h and need the
// framework open with the configuration and the media loaded, as the game has them.
class LevelBot {
public:
    struct Skill {
        const char* name;
        u32 reaction_ms;
        u32 shot_ms;
    };
    static const Skill NOVICE;
    static const Skill AVERAGE;
    static const Skill EXPERT;
    // The skill of that name; null when there is none.
    static const Skill* findSkill(const std::string& name);

    struct Result {
        bool won;
        // Of play, from its first frame to its last.
        double seconds;
        // The closest the failure line came to the bottom of the lowest tile, in rows.
        double margin;
        // What the game wrote to its standard streams during the play.
        std::string output;

        // Whether the tiles ever made a pattern that no shape has.
        bool isShapeless() const;
    };

    // Loads the level file into a new level, runs the intro scene as the game does, and plays from where
    // it leaves the ship until the level is won, lost or has run for longer than any level should. Throws
    // what the level's load throws.
    static Result play(const Path& path, const Skill& skill);

private:
    LevelBot(Level& level, const Skill& skill);
    // Lets go of every key, so that the next play starts with none held.
    ~LevelBot();
    LevelBot(const LevelBot&) = delete;
    LevelBot& operator=(const LevelBot&) = delete;

    // Looks at the frame just played and presses or lets go of keys for the next one.
    void act(u32 now);
    void aim(u32 now);
    bool isWatchedCleared() const;
    void hold(input::KEY key);

    Level& level;
    // What the screen shows of the tiles, read as the rules read it.
    const TileRules<const Level> tiles;
    const Skill& skill;
    // The columns still to shoot under, and the cells of the figure they clear.
    std::deque<u32> targets;
    std::vector<geo::Point<int>> watched;
    bool waiting;
    u32 ready_at;
    u32 next_shot;
    u32 last_shot;
    // The direction key held, KEY_UNKNOWN for none, and whether the shoot key is down.
    input::KEY held;
    bool shooting;
};

#endif

#ifndef SRC_CONFIG_H
#define SRC_CONFIG_H

#include "framework/etc/int.h"

#include <string>

// ---------------------------------------------------------------- enumerations

enum LEVEL_DIFFICULTY { LEVEL_EASY, LEVEL_MEDIUM, LEVEL_HARD, LEVEL_DIFFICULTY_END };

enum LEVEL_STATE {
    LEVEL_PLAYING,
    LEVEL_PAUSED,
    LEVEL_SCENE_INTRO,
    LEVEL_SCENE_SUCCESS,
    LEVEL_SCENE_FAILURE,
    LEVEL_SCENE_QUIT
};

enum PLAYER_STATE { PLAYER_NORMAL, PLAYER_SHOOTING };

enum ITEM_TYPE { ITEM_BOMB, ITEM_STOP, ITEM_ROCKET, ITEM_RAPIDFIRE, ITEM_TYPE_END };

enum MAINMENU_MAIN_SELECTION { MAINMENU_START, MAINMENU_HOWTO, MAINMENU_QUIT, MAINMENU_MAIN_END };

enum MAINMENU_SUB_SELECTION { MAINMENU_EASY, MAINMENU_MEDIUM, MAINMENU_HARD, MAINMENU_SUB_END };

enum PAUSE_SELECTION { PAUSE_CONTINUE, PAUSE_QUIT, PAUSE_SELECTION_END };

// ---------------------------------------------------------------- compiled-in constants

inline constexpr u32 SCREEN_WIDTH = 800;
inline constexpr u32 SCREEN_HEIGHT = 480;
inline constexpr bool FULLSCREEN = false;
inline constexpr u32 HIGHSCORE_BAR_PLACECOUNT = 3;
inline constexpr u32 HIGHSCORE_BAR_SCOREDIGITS = 8;
// The bound of every speed in tiles per second, the map's own among them: far beyond any playable level,
// and low enough that a frame's distance, walked a tile at a time, ends.
inline constexpr double TILE_SPEED_MAX = 1000;
// The longest a screen waits on its own, in milliseconds: a time, a slide to its place, a scene's ship,
// and all the waits of a screen that no key leaves together.
inline constexpr u32 SCREEN_WAIT_MAX = 60000;

// ---------------------------------------------------------------- configuration, read by config::load

#define CONFIG_KEY(type, name, limit) extern type name;
#define CONFIG_ARRAY(type, name, count, limit) extern type name[count];
#include "src/config_keys.h"
#undef CONFIG_KEY
#undef CONFIG_ARRAY

namespace config {

// Reads "dat/config.conf" into the globals above; throws exception::Exception naming the failing key.
// Values the game could not run with (a negative number for an unsigned key, a divisor or font size of 0,
// a number that is not finite, a tile id outside the shape table, a place off the screen, a wait longer
// than SCREEN_WAIT_MAX, alone or with the others of a screen that no key leaves, a minimum above its
// maximum) are refused like a missing key.
void load();

} // namespace config

#endif

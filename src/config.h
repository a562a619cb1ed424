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

// ---------------------------------------------------------------- configuration, read by config::load

extern u32 MAP_START_Y;
extern u32 MAP_RANGE_Y;
extern u32 MAP_MIDDLE_X;
extern double BORDER_OFFSET;
extern double PLAYER_OFFSET;
extern double NO_TILES_IN_SCREEN_SPEED;
extern double QUAD_SPEED;
extern double QUAD_RAPIDFIRE_SPEED;
extern double ROCKET_SPEED;
extern double ITEM_SPEED;
extern double ITEM_FASTCOLLECT_SPEED;
extern double PLAYER_SPEED_X;
extern double PLAYER_BUTTON_UP_EXTRA_SPEED;

extern u32 SCORE_PER_TILE;
extern double SCORE_SIZE_FACTOR;
extern u32 QUAD_TILE_ID;

extern u32 PARTICLES_PER_TILE;
extern u32 PARTICLES_SPEED_MIN;
extern u32 PARTICLES_SPEED_MAX;
extern u32 PARTICLES_DURATION_MIN;
extern u32 PARTICLES_DURATION_MAX;

extern double ERUPTION_OFFSET_MAX;
extern u32 ERUPTION_TIME_PER_TILE;
extern u32 ERUPTION_TIME_MAX;
extern u32 ERUPTION_TIME_FAILURE;

extern u32 MULTIPLIER_MAX_FACTOR;
extern double MULTIPLIER_DECREASE_SPEED_BASE;
extern double MULTIPLIER_DECREASE_SPEED_FACTOR;
extern double MULTIPLIER_DECREASE_SPEED_MAX;
extern u32 MULTIPLIER_MAX_FILLING;
extern u32 MULTIPLIER_MIN_DESTRUCTION;
extern double MULTIPLIER_INIT_FILLING;
extern double MULTIPLIER_FAIL_FACTOR;

extern double DESTHALT_PER_TILE;
extern double DESTHALT_MAX;
extern u32 STOP_TIME;
extern u32 RAPIDFIRE_TIME;
extern u32 ITEM_REQUIRED_DESTRUCTION[ITEM_TYPE_END];
extern u32 ITEM_COUNT_LIMIT[ITEM_TYPE_END];

extern u32 ROCKET_CURVE_TIME_DIVIDOR;
extern u32 ROCKET_CURVE_SIN_DIVIDOR;

extern u32 GUI_LEFT_X;
extern u32 GUI_LEFT_Y;
extern u32 GUI_RIGHT_X;
extern u32 GUI_RIGHT_Y;
extern u32 ITEM_COUNT_START_Y;
extern u32 ITEM_COUNT_STEP_Y;
extern u32 ITEM_COUNT_RIGHT_X;
extern u32 ITEM_COUNT_FONT_SIZE;
extern u32 SCORE_X;
extern u32 SCORE_Y;
extern u32 SCORE_DIGIT_COUNT;
extern u32 SCORE_FONT_SIZE;
extern u32 GUI_VIEWPORT_X;
extern u32 GUI_VIEWPORT_Y;
extern u32 GUI_VIEWPORT_WIDTH;
extern u32 GUI_VIEWPORT_HEIGHT;

extern u32 MAINMENU_BLOCK_OFFSET;
extern u32 MAINMENU_BLOCK_SPEED;
extern u32 MAINMENU_MAIN_Y;
extern u32 MAINMENU_SUB_Y;
extern u32 MAINMENU_MAIN_X[MAINMENU_MAIN_END];
extern u32 MAINMENU_SUB_X[MAINMENU_SUB_END];
extern u32 MAINMENU_TITLE_X;
extern u32 MAINMENU_TITLE_Y;
extern double MAINMENU_HOWTO_SPEED;

extern u32 PAUSE_BOX_MIDDLE_X;
extern u32 PAUSE_BOX_MIDDLE_Y;
extern u32 PAUSE_BOX_FIRST_Y;
extern u32 PAUSE_BOX_DISTANCE_Y;

extern u32 MULTIPLIER_BAR_X;
extern u32 MULTIPLIER_BAR_Y;
extern double MULTIPLIER_FILL_SPEED;
extern u32 MULTIPLIER_FONT_SIZE;
extern u32 MULTIPLIER_FACTOR_RIGHT_X;
extern u32 MULTIPLIER_FACTOR_Y;

extern u32 HIGHSCORE_BAR_START_Y;
extern u32 HIGHSCORE_BAR_DIFFICULTY_START_X;
extern u32 HIGHSCORE_BAR_PLACES_START_X;
extern u32 HIGHSCORE_BAR_PLACE_SCORE_SPACING;
extern u32 HIGHSCORE_BAR_SCORE_PLACE_SPACING;
extern u32 HIGHSCORE_BAR_HALT_TIME;
extern double HIGHSCORE_BAR_SPEED;

extern double LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME;
extern double LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED;
extern double LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION;
extern u32 LEVEL_SCENE_FAILURE_TIME;
extern u32 LEVEL_SCENE_FAILURE_PLAYER_PARTICLES;
extern u32 LEVEL_SCENE_QUIT_TIME;
extern u32 LEVEL_SCENE_NEW_HIGHSCORE_TITLE_MIDDLE_X;
extern u32 LEVEL_SCENE_NEW_HIGHSCORE_TITLE_MIDDLE_Y;
extern u32 LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_X;
extern u32 LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_Y;
extern u32 LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE;
extern u32 LEVEL_SCENE_NEW_HIGHSCORE_TIME;

extern std::string HIGHSCORE_PATH;
extern std::string DEFAULT_HIGHSCORE_PATH;

extern u32 FADING_TIME;
extern u32 FONT_NORMAL_SIZE;
extern double SPLASH_SPEED;
extern u32 SPLASH_TIME;

extern u32 SFX_BLOCK_EXPLOSION_MINIMUM[2];

extern u32 DEBUG_STARTLEVEL;

namespace config {

// Reads "dat/config.conf" into the globals above; throws exception::Exception naming the failing key.
// Values the game could not run with (a divisor of 0, a number that is not finite, a tile id outside the
// shape table, a scene that could never reach its end) are refused like a missing key.
void load();

} // namespace config

#endif

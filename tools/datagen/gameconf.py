"""The game's tuning values: the one source of dat/config.conf and of every number the art and levels show.

Screen 800 x 480; the map is a band of 12 columns of 32 x 32 tiles (384 pixels) centred on the screen,
the full screen high (15 rows), with a 208-pixel panel on either side.
"""

import os
import re
import sys

TILE = 32
MAP_COLUMNS = 12
MAP_ROWS_VISIBLE = 15
PANEL_WIDTH = (800 - MAP_COLUMNS * TILE) // 2

# (heading, [(key, value), ...]) in the order the game reads them; a float is written as a float.
GROUPS = [
    ("Map band and movement (tiles per second unless noted)", [
        ("MAP_START_Y", 0),
        ("MAP_RANGE_Y", MAP_ROWS_VISIBLE * TILE),
        ("MAP_MIDDLE_X", 400),
        # The failure line lies at the ship's nose: 1.5 rows above its centre.
        ("BORDER_OFFSET", 1.5),
        # The ship is drawn one row above the bottom edge of the screen.
        ("PLAYER_OFFSET", -1.0),
        ("NO_TILES_IN_SCREEN_SPEED", 5.0),
        ("QUAD_SPEED", 20.0),
        ("QUAD_RAPIDFIRE_SPEED", 45.0),
        ("ROCKET_SPEED", 12.0),
        ("ITEM_SPEED", 2.5),
        ("ITEM_FASTCOLLECT_SPEED", 10.0),
        ("PLAYER_SPEED_X", 9.0),
        ("PLAYER_BUTTON_UP_EXTRA_SPEED", 2.5),
    ]),
    ("Scoring: points = factor * (n * n * SCORE_SIZE_FACTOR + SCORE_PER_TILE * n) for n cleared tiles", [
        ("SCORE_PER_TILE", 10),
        ("SCORE_SIZE_FACTOR", 1.0),
        # A shot block becomes the lone tile, closed on every side.
        ("QUAD_TILE_ID", 20),
    ]),
    ("Tile explosions (pixels per second, milliseconds)", [
        ("PARTICLES_PER_TILE", 10),
        ("PARTICLES_SPEED_MIN", 30),
        ("PARTICLES_SPEED_MAX", 150),
        ("PARTICLES_DURATION_MIN", 250),
        ("PARTICLES_DURATION_MAX", 700),
    ]),
    ("Screen shake (offset in tiles, times in milliseconds)", [
        ("ERUPTION_OFFSET_MAX", 0.18),
        ("ERUPTION_TIME_PER_TILE", 35),
        ("ERUPTION_TIME_MAX", 500),
        ("ERUPTION_TIME_FAILURE", 700),
    ]),
    ("Multiplier (speeds in full bars per second)", [
        ("MULTIPLIER_MAX_FACTOR", 8),
        ("MULTIPLIER_DECREASE_SPEED_BASE", 0.03),
        ("MULTIPLIER_DECREASE_SPEED_FACTOR", 0.02),
        ("MULTIPLIER_DECREASE_SPEED_MAX", 0.2),
        ("MULTIPLIER_MAX_FILLING", 400),
        ("MULTIPLIER_MIN_DESTRUCTION", 6),
        ("MULTIPLIER_INIT_FILLING", 0.35),
        ("MULTIPLIER_FAIL_FACTOR", 0.5),
    ]),
    ("Halts and items (milliseconds; indices: 0 bomb, 1 stop, 2 rocket, 3 rapid fire)", [
        ("DESTHALT_PER_TILE", 60.0),
        ("DESTHALT_MAX", 800.0),
        ("STOP_TIME", 6000),
        ("RAPIDFIRE_TIME", 8000),
        ("ITEM_REQUIRED_DESTRUCTION[0]", 20),
        ("ITEM_REQUIRED_DESTRUCTION[1]", 12),
        ("ITEM_REQUIRED_DESTRUCTION[2]", 9),
        ("ITEM_REQUIRED_DESTRUCTION[3]", 8),
        ("ITEM_COUNT_LIMIT[0]", 2),
        ("ITEM_COUNT_LIMIT[1]", 3),
        ("ITEM_COUNT_LIMIT[2]", 3),
        ("ITEM_COUNT_LIMIT[3]", 3),
    ]),
    ("Rocket swing: x = column + sin(ms / TIME) / SIN", [
        ("ROCKET_CURVE_TIME_DIVIDOR", 80),
        ("ROCKET_CURVE_SIN_DIVIDOR", 8),
    ]),
    ("In-game display (screen pixels, font sizes in points)", [
        ("GUI_LEFT_X", 0),
        ("GUI_LEFT_Y", 0),
        ("GUI_RIGHT_X", 800 - PANEL_WIDTH),
        ("GUI_RIGHT_Y", 0),
        ("ITEM_COUNT_START_Y", 58),
        ("ITEM_COUNT_STEP_Y", 70),
        ("ITEM_COUNT_RIGHT_X", 778),
        ("ITEM_COUNT_FONT_SIZE", 24),
        ("SCORE_X", 31),
        ("SCORE_Y", 88),
        ("SCORE_DIGIT_COUNT", 8),
        ("SCORE_FONT_SIZE", 26),
        ("GUI_VIEWPORT_X", PANEL_WIDTH),
        ("GUI_VIEWPORT_Y", 0),
        ("GUI_VIEWPORT_WIDTH", MAP_COLUMNS * TILE),
        ("GUI_VIEWPORT_HEIGHT", MAP_ROWS_VISIBLE * TILE),
    ]),
    ("Main menu (the difficulty row waits one screen to the right; speeds in pixels and pages per second)", [
        ("MAINMENU_BLOCK_OFFSET", 800),
        ("MAINMENU_BLOCK_SPEED", 2000),
        ("MAINMENU_MAIN_Y", 300),
        ("MAINMENU_SUB_Y", 300),
        ("MAINMENU_MAIN_X[0]", 190),
        ("MAINMENU_MAIN_X[1]", 400),
        ("MAINMENU_MAIN_X[2]", 610),
        ("MAINMENU_SUB_X[0]", 190),
        ("MAINMENU_SUB_X[1]", 400),
        ("MAINMENU_SUB_X[2]", 610),
        ("MAINMENU_TITLE_X", 400),
        ("MAINMENU_TITLE_Y", 140),
        ("MAINMENU_HOWTO_SPEED", 2.0),
    ]),
    ("Pause box", [
        ("PAUSE_BOX_MIDDLE_X", 400),
        ("PAUSE_BOX_MIDDLE_Y", 240),
        ("PAUSE_BOX_FIRST_Y", 100),
        ("PAUSE_BOX_DISTANCE_Y", 12),
    ]),
    ("Multiplier display (the bar fills in relative fillings per second)", [
        ("MULTIPLIER_BAR_X", 24),
        ("MULTIPLIER_BAR_Y", 176),
        ("MULTIPLIER_FILL_SPEED", 1.5),
        ("MULTIPLIER_FONT_SIZE", 24),
        ("MULTIPLIER_FACTOR_RIGHT_X", 186),
        ("MULTIPLIER_FACTOR_Y", 202),
    ]),
    ("High-score bar of the main menu (speed in screen widths per second)", [
        ("HIGHSCORE_BAR_START_Y", 392),
        ("HIGHSCORE_BAR_DIFFICULTY_START_X", 60),
        ("HIGHSCORE_BAR_PLACES_START_X", 190),
        ("HIGHSCORE_BAR_PLACE_SCORE_SPACING", 10),
        ("HIGHSCORE_BAR_SCORE_PLACE_SPACING", 30),
        # The bar's first rest begins before loading and runs through the intro (three slides of 0.4 s
        # and two splashes of 1.8 s, 4.4 s until the menu shows under the last slide): 9 s leaves EASY
        # some 4 s in full view, and each table rests as long in turn.
        ("HIGHSCORE_BAR_HALT_TIME", 9000),
        ("HIGHSCORE_BAR_SPEED", 1.2),
    ]),
    ("Level scenes (the acceleration time in seconds, speeds in tiles per second)", [
        ("LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME", 1.2),
        ("LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED", 3.0),
        ("LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION", 12.0),
        ("LEVEL_SCENE_FAILURE_TIME", 1600),
        ("LEVEL_SCENE_FAILURE_PLAYER_PARTICLES", 80),
        ("LEVEL_SCENE_QUIT_TIME", 800),
        ("LEVEL_SCENE_NEW_HIGHSCORE_TITLE_MIDDLE_X", 400),
        ("LEVEL_SCENE_NEW_HIGHSCORE_TITLE_MIDDLE_Y", 170),
        ("LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_X", 400),
        ("LEVEL_SCENE_NEW_HIGHSCORE_SCORE_MIDDLE_Y", 300),
        ("LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE", 56),
        ("LEVEL_SCENE_NEW_HIGHSCORE_TIME", 2500),
    ]),
    ("High-score files: the game writes HIGHSCORE_PATH and reads it once a file hs.xml exists", [
        ("HIGHSCORE_PATH", "hs.xml"),
        ("DEFAULT_HIGHSCORE_PATH", "dat/highscore.xml"),
    ]),
    ("Driver (milliseconds; the splash speed in screen widths per second)", [
        ("FADING_TIME", 400),
        ("FONT_NORMAL_SIZE", 18),
        ("SPLASH_SPEED", 2.5),
        ("SPLASH_TIME", 1800),
    ]),
    ("Block explosion sounds: the medium sound from [0] cleared tiles on, the big one from [1]", [
        ("SFX_BLOCK_EXPLOSION_MINIMUM[0]", 6),
        ("SFX_BLOCK_EXPLOSION_MINIMUM[1]", 12),
    ]),
    ("The number of the first level of every difficulty", [
        ("DEBUG_STARTLEVEL", 1),
    ]),
]

VALUES = {key: value for _, pairs in GROUPS for key, value in pairs}

ITEM_NAMES = ["BOMB", "STOP", "ROCKET", "RAPID FIRE"]


def button_keys():
    """The key of each virtual button as the art names it, read from the framework's bindings (I_KB_* in
    framework/input/Input.h, by SDL's key names): a letter in capitals, Return as ENTER."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "framework", "input", "Input.h")
    with open(header, encoding="utf-8") as source:
        bindings = dict(re.findall(r"\bI_KB_(\w+) = SDLK_(\w+)", source.read()))
    if len(bindings) != 12:
        sys.exit(f"gameconf.py: {len(bindings)} of the 12 key bindings found in {header}")
    return {button: "ENTER" if key == "RETURN" else key.upper() for button, key in bindings.items()}


BUTTON_KEYS = button_keys()
ITEM_KEYS = [BUTTON_KEYS[button] for button in ("L", "Y", "X", "A")]  # bomb, stop, rocket, rapid fire


def item_threshold(item):
    return VALUES[f"ITEM_REQUIRED_DESTRUCTION[{item}]"]

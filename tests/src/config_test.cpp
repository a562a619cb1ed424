#include "src/config.h"

#include "framework/etc/Path.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "harness/TempDir.h"
#include "tests/src/ConfigKeys.h"
#include "tests/support/Messages.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const std::string PREFIX = "Error whilst loading config: ";

std::string shipped() {
    return util::file_to_string(Path("dat/config.conf"), util::CONFIG_BYTES_MAX);
}

// The shipped file without the line that sets `key`.
std::string without(const std::string& key) {
    const std::string text = shipped();
    const std::string::size_type at = text.find("\n" + key + " ");
    EXPECT_NE(at, std::string::npos) << key;
    const std::string::size_type end = text.find('\n', at + 1);
    return text.substr(0, at) + text.substr(end);
}

// config::load on `content` as dat/config.conf of a folder of its own; the exception's message, if any.
std::string loadFrom(const std::string& content) {
    test::TempDir dir;
    dir.write("dat/config.conf", content);
    test::WorkingDirectory here(dir.path());
    return test::messageOf([] { config::load(); });
}

// The shipped file with `line` added at its end, where it overrides an earlier line of the same key.
std::string loadWith(const std::string& line) {
    return loadFrom(shipped() + line + "\n");
}

} // namespace

TEST(Config, LoadsTheShippedFile) {
    ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
    EXPECT_EQ(MAP_RANGE_Y, 480u);
    EXPECT_EQ(QUAD_TILE_ID, 20u);
    EXPECT_DOUBLE_EQ(PLAYER_OFFSET, -1.0);
    EXPECT_EQ(ITEM_REQUIRED_DESTRUCTION[ITEM_BOMB], 20u);
    EXPECT_EQ(ITEM_COUNT_LIMIT[ITEM_RAPIDFIRE], 3u);
    EXPECT_EQ(MAINMENU_SUB_X[MAINMENU_HARD], 610u);
    EXPECT_EQ(SFX_BLOCK_EXPLOSION_MINIMUM[1], 12u);
    EXPECT_EQ(HIGHSCORE_PATH, "hs.xml");
    EXPECT_EQ(DEFAULT_HIGHSCORE_PATH, "dat/highscore.xml");
    EXPECT_EQ(DEBUG_STARTLEVEL, 1u);
}

TEST(Config, FileAndLineErrorsComeUnprefixed) {
    test::TempDir dir;
    test::WorkingDirectory here(dir.path());
    EXPECT_EQ(test::messageOf([] { config::load(); }), "No such file [Path: 'dat/config.conf']");
    EXPECT_EQ(loadFrom("# tuning\nSPLASH_TIME 1800\n"),
              "Error in line '1'('SPLASH_TIME 1800'): Illegal or missing '='");
}

TEST(Config, MissingKeysAreNamed) {
    struct Case {
        const char* key;
        std::string message;
    };
    const Case cases[] = {
        {"DEBUG_STARTLEVEL",
         "Error whilst reading integer 'DEBUG_STARTLEVEL': No such entry 'DEBUG_STARTLEVEL'"},
        {"SPLASH_SPEED", "Error whilst reading float 'SPLASH_SPEED': No such entry 'SPLASH_SPEED'"},
        {"HIGHSCORE_PATH", "No such entry 'HIGHSCORE_PATH'"},
        {"ITEM_COUNT_LIMIT[2]",
         "Error whilst reading integer 'ITEM_COUNT_LIMIT[2]': No such entry 'ITEM_COUNT_LIMIT[2]'"},
        // Never used by the game, yet required.
        {"MULTIPLIER_FAIL_FACTOR",
         "Error whilst reading float 'MULTIPLIER_FAIL_FACTOR': No such entry 'MULTIPLIER_FAIL_FACTOR'"},
        {"LEVEL_SCENE_QUIT_TIME",
         "Error whilst reading integer 'LEVEL_SCENE_QUIT_TIME': No such entry 'LEVEL_SCENE_QUIT_TIME'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadFrom(without(c.key)), PREFIX + c.message) << c.key;
}

// Every key of the shipped file is read: a key the loader forgot would load without it.
TEST(Config, EveryShippedKeyIsRequired) {
    std::istringstream lines(shipped());
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string key = line.substr(0, line.find_first_of(" ="));
        const std::string message = loadFrom(without(key));
        const std::string named = "No such entry '" + key + "'";
        const bool endsNamingIt = message.size() >= named.size() &&
                                  message.compare(message.size() - named.size(), named.size(), named) == 0;
        EXPECT_TRUE(message.rfind(PREFIX, 0) == 0 && endsNamingIt) << key << ": " << message;
    }
}

TEST(Config, KeysBeforeTheFailingOneAreSet) {
    EXPECT_EQ(loadFrom(without("DEBUG_STARTLEVEL") + "SPLASH_TIME = 1234\n"),
              PREFIX + "Error whilst reading integer 'DEBUG_STARTLEVEL': No such entry 'DEBUG_STARTLEVEL'");
    EXPECT_EQ(SPLASH_TIME, 1234u);
}

TEST(Config, MalformedValuesAreNamed) {
    EXPECT_EQ(loadWith("SCORE_PER_TILE = ten"),
              PREFIX + "Error whilst reading integer 'SCORE_PER_TILE': Couldn't convert 'ten' to integer");
    EXPECT_EQ(loadWith("QUAD_SPEED = 20 tiles"),
              PREFIX + "Error whilst reading float 'QUAD_SPEED': Couldn't convert '20 tiles' to float");
}

TEST(Config, ValuesAsTheReaderGivesThem) {
    ASSERT_EQ(loadWith("QUAD_TILE_ID = 5\nSCORE_PER_TILE = -0\nMAINMENU_MAIN_X[3] = 7\nNOT_A_KEY = 1"),
              test::NO_EXCEPTION);
    EXPECT_EQ(QUAD_TILE_ID, 5u);         // the later line wins
    EXPECT_EQ(SCORE_PER_TILE, 0u);       // minus zero is no negative number
    EXPECT_EQ(MAINMENU_MAIN_X[2], 610u); // index 3 and unknown keys are ignored
    ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
}

TEST(Config, RefusesValuesTheGameCannotRunWith) {
    struct Case {
        const char* line;
        std::string message;
    };
    const Case cases[] = {
        // The shot block's shape indexes the table of 42 shapes.
        {"QUAD_TILE_ID = 42", "Value of 'QUAD_TILE_ID' is 42, has to be below 42"},
        {"QUAD_TILE_ID = -1", "Value of 'QUAD_TILE_ID' is -1, has to be 0 or more"},
        // Divisors.
        {"ERUPTION_TIME_MAX = 0", "Value of 'ERUPTION_TIME_MAX' is 0, has to be above 0"},
        {"MULTIPLIER_MAX_FILLING = 0", "Value of 'MULTIPLIER_MAX_FILLING' is 0, has to be above 0"},
        {"ROCKET_CURVE_TIME_DIVIDOR = 0", "Value of 'ROCKET_CURVE_TIME_DIVIDOR' is 0, has to be above 0"},
        {"ROCKET_CURVE_SIN_DIVIDOR = 0", "Value of 'ROCKET_CURVE_SIN_DIVIDOR' is 0, has to be above 0"},
        // A bar that restarts empty after an overflow: the factor could never rise (a full bar is 400).
        {"MULTIPLIER_INIT_FILLING = 0.002",
         "Value of 'MULTIPLIER_INIT_FILLING' is 0.002, has to be at least 1 / MULTIPLIER_MAX_FILLING"},
        {"MULTIPLIER_INIT_FILLING = 0",
         "Value of 'MULTIPLIER_INIT_FILLING' is 0, has to be at least 1 / MULTIPLIER_MAX_FILLING"},
        {"MULTIPLIER_INIT_FILLING = -0.5",
         "Value of 'MULTIPLIER_INIT_FILLING' is -0.5, has to be at least 1 / MULTIPLIER_MAX_FILLING"},
        // Scenes that could never end.
        {"SPLASH_SPEED = 0", "Value of 'SPLASH_SPEED' is 0, has to be at least 3 / 60"},
        {"SPLASH_SPEED = -2.5", "Value of 'SPLASH_SPEED' is -2.5, has to be at least 3 / 60"},
        {"MAINMENU_HOWTO_SPEED = 0", "Value of 'MAINMENU_HOWTO_SPEED' is 0, has to be at least 1 / 60"},
        {"LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME = 0",
         "Value of 'LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME' is 0, has to be above 0"},
        {"LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED = -1",
         "Value of 'LEVEL_SCENE_INTRO_PLAYER_MOVE_SPEED' is -1, has to be above 0"},
        {"LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION = 0",
         "Value of 'LEVEL_SCENE_SUCCESS_PLAYER_ACCELERATION' is 0, has to be above 0"},
        // Speeds the level walks a tile at a time, and the score's padding, held as text.
        {"QUAD_SPEED = 1e300", "Value of 'QUAD_SPEED' is 1e+300, has to be a number from -1000 to 1000"},
        {"ITEM_FASTCOLLECT_SPEED = -1000.5",
         "Value of 'ITEM_FASTCOLLECT_SPEED' is -1000.5, has to be a number from -1000 to 1000"},
        {"SCORE_DIGIT_COUNT = 100000", "Value of 'SCORE_DIGIT_COUNT' is 100000, has to be below 33"},
        // Fonts opened at size 0 or below draw every text as one unreadable bar.
        {"ITEM_COUNT_FONT_SIZE = 0", "Value of 'ITEM_COUNT_FONT_SIZE' is 0, has to be above 0"},
        {"SCORE_FONT_SIZE = 0", "Value of 'SCORE_FONT_SIZE' is 0, has to be above 0"},
        {"MULTIPLIER_FONT_SIZE = 0", "Value of 'MULTIPLIER_FONT_SIZE' is 0, has to be above 0"},
        {"LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE = 0",
         "Value of 'LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE' is 0, has to be above 0"},
        {"FONT_NORMAL_SIZE = 0", "Value of 'FONT_NORMAL_SIZE' is 0, has to be above 0"},
        {"FONT_NORMAL_SIZE = -1", "Value of 'FONT_NORMAL_SIZE' is -1, has to be above 0"},
        // Counts and sizes that allocate: the failure scene's particles, text rendered at a font's size.
        {"LEVEL_SCENE_FAILURE_PLAYER_PARTICLES = 2147483647",
         "Value of 'LEVEL_SCENE_FAILURE_PLAYER_PARTICLES' is 2147483647, has to be at most 10000"},
        {"LEVEL_SCENE_FAILURE_PLAYER_PARTICLES = 10001",
         "Value of 'LEVEL_SCENE_FAILURE_PLAYER_PARTICLES' is 10001, has to be at most 10000"},
        {"SCORE_FONT_SIZE = 2147483647", "Value of 'SCORE_FONT_SIZE' is 2147483647, has to be at most 480"},
        {"LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE = 481",
         "Value of 'LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE' is 481, has to be at most 480"},
        // Numbers that are not finite, whatever else the key allows.
        {"PLAYER_SPEED_X = inf", "Value of 'PLAYER_SPEED_X' is inf, has to be a finite number"},
        {"SCORE_SIZE_FACTOR = nan", "Value of 'SCORE_SIZE_FACTOR' is nan, has to be a finite number"},
        {"SPLASH_SPEED = -inf", "Value of 'SPLASH_SPEED' is -inf, has to be a finite number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadWith(c.line), PREFIX + c.message) << c.line;
}

// Read as unsigned, -1 would be a count or a size of 4294967295: the first cleared block asked for that
// many particles.
TEST(Config, EveryUnsignedKeyRefusesANegativeNumber) {
    u32 unsigned_keys = 0;
    for (const config_test::Key& key : config_test::allKeys()) {
        if (key.type != config_test::KeyType::INTEGER)
            continue;
        ++unsigned_keys;
        const std::string message = loadWith(key.name + " = -1");
        const std::string refusal = PREFIX + "Value of '" + key.name + "' is -1, has to be ";
        EXPECT_EQ(message.rfind(refusal, 0), 0u) << message;
        EXPECT_TRUE(message == refusal + "0 or more" || message == refusal + "above 0") << message;
    }
    EXPECT_GT(unsigned_keys, 0u);
}

TEST(Config, AcceptsValuesAtTheEdgeOfWhatTheGameRunsWith) {
    const char* lines[] = {
        "QUAD_TILE_ID = 41",
        "ERUPTION_TIME_MAX = 1",
        "SPLASH_SPEED = 0.05\nSPLASH_TIME = 0", // the intro's three screens in a minute
        "PLAYER_OFFSET = -3",
        "MULTIPLIER_INIT_FILLING = 0.0025", // restarts the 400 bar at 1
        "NO_TILES_IN_SCREEN_SPEED = 1000",
        "ROCKET_SPEED = -1000",
        "SCORE_DIGIT_COUNT = 32",
        "FONT_NORMAL_SIZE = 1",
        "MULTIPLIER_FONT_SIZE = 480",
        "LEVEL_SCENE_FAILURE_PLAYER_PARTICLES = 10000",
        "LEVEL_SCENE_FAILURE_PLAYER_PARTICLES = 0",
        "PARTICLES_PER_TILE = 0",
        // Waits of a minute, ranges of one value, rows that have no way to slide, a value never read.
        "FADING_TIME = 30000", // the new high score's screen waits on two
        "LEVEL_SCENE_FAILURE_TIME = 59600\nLEVEL_SCENE_NEW_HIGHSCORE_TIME = 59600",
        "SPLASH_TIME = 29400",
        "LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME = 60",
        "HIGHSCORE_BAR_SPEED = 0.0166667",
        "MAINMENU_BLOCK_SPEED = 14", // 800 pixels in 57 s
        "MAINMENU_BLOCK_OFFSET = 0\nMAINMENU_BLOCK_SPEED = 0",
        "PARTICLES_SPEED_MIN = 150",
        "PARTICLES_DURATION_MIN = 700",
        "PARTICLES_SPEED_MIN = 0\nPARTICLES_SPEED_MAX = 0",
        "MULTIPLIER_FAIL_FACTOR = inf",
    };
    for (const char* line : lines)
        EXPECT_EQ(loadWith(line), test::NO_EXCEPTION) << line;
}

// Values the game took, then ended on at the first explosion, or froze a screen on for days.
TEST(Config, RefusesRangesUpsideDownAndWaitsLongerThanAMinute) {
    struct Case {
        const char* line;
        std::string message;
    };
    const Case cases[] = {
        // A range drawn from at random, named by both its keys (shipped 30 to 150 and 250 to 700).
        {"PARTICLES_SPEED_MIN = 2147483647",
         "Value of 'PARTICLES_SPEED_MAX' is 150, has to be at least PARTICLES_SPEED_MIN (2147483647)"},
        {"PARTICLES_SPEED_MIN = 151",
         "Value of 'PARTICLES_SPEED_MAX' is 150, has to be at least PARTICLES_SPEED_MIN (151)"},
        {"PARTICLES_DURATION_MAX = 249",
         "Value of 'PARTICLES_DURATION_MAX' is 249, has to be at least PARTICLES_DURATION_MIN (250)"},
        // Times a screen waits.
        {"LEVEL_SCENE_FAILURE_TIME = 2147483647",
         "Value of 'LEVEL_SCENE_FAILURE_TIME' is 2147483647, has to be at most 60000"},
        {"LEVEL_SCENE_NEW_HIGHSCORE_TIME = 60001",
         "Value of 'LEVEL_SCENE_NEW_HIGHSCORE_TIME' is 60001, has to be at most 60000"},
        {"LEVEL_SCENE_QUIT_TIME = 60001",
         "Value of 'LEVEL_SCENE_QUIT_TIME' is 60001, has to be at most 60000"},
        {"HIGHSCORE_BAR_HALT_TIME = 2147483647",
         "Value of 'HIGHSCORE_BAR_HALT_TIME' is 2147483647, has to be at most 60000"},
        // In seconds: the intro's camera takes this long to reach the level's speed.
        {"LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME = 60.5",
         "Value of 'LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME' is 60.5, has to be at most 60"},
        // Slides of one screen or page, which a screen waits on: within a minute.
        {"MAINMENU_HOWTO_SPEED = 1e-300",
         "Value of 'MAINMENU_HOWTO_SPEED' is 1e-300, has to be at least 1 / 60"},
        {"HIGHSCORE_BAR_SPEED = 0", "Value of 'HIGHSCORE_BAR_SPEED' is 0, has to be at least 1 / 60"},
        {"HIGHSCORE_BAR_SPEED = -1.2", "Value of 'HIGHSCORE_BAR_SPEED' is -1.2, has to be at least 1 / 60"},
        // The menu's rows slide MAINMENU_BLOCK_OFFSET (800) before the difficulties show.
        {"MAINMENU_BLOCK_SPEED = 0",
         "Value of 'MAINMENU_BLOCK_SPEED' is 0, has to be at least MAINMENU_BLOCK_OFFSET / 60"},
        {"MAINMENU_BLOCK_SPEED = 13",
         "Value of 'MAINMENU_BLOCK_SPEED' is 13, has to be at least MAINMENU_BLOCK_OFFSET / 60"},
        // An offset past the screen is refused before its speed is read.
        {"MAINMENU_BLOCK_OFFSET = 2147483647\nMAINMENU_BLOCK_SPEED = 35791394",
         "Value of 'MAINMENU_BLOCK_OFFSET' is 2147483647, has to be at most 800"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadWith(c.line), PREFIX + c.message) << c.line;
}

// The shipped waits beside their bounds.
TEST(Config, ShippedWaitsLieFarInsideAMinute) {
    ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
    struct Wait {
        const char* key;
        double value;
        double shipped;
        double bound;
    };
    const double seconds = SCREEN_WAIT_MAX / 1000.0;
    const Wait at_most[] = {
        {"FADING_TIME", double(FADING_TIME), 400, SCREEN_WAIT_MAX},
        {"SPLASH_TIME", double(SPLASH_TIME), 1800, SCREEN_WAIT_MAX},
        {"LEVEL_SCENE_FAILURE_TIME", double(LEVEL_SCENE_FAILURE_TIME), 1600, SCREEN_WAIT_MAX},
        {"LEVEL_SCENE_QUIT_TIME", double(LEVEL_SCENE_QUIT_TIME), 800, SCREEN_WAIT_MAX},
        {"LEVEL_SCENE_NEW_HIGHSCORE_TIME", double(LEVEL_SCENE_NEW_HIGHSCORE_TIME), 2500, SCREEN_WAIT_MAX},
        {"HIGHSCORE_BAR_HALT_TIME", double(HIGHSCORE_BAR_HALT_TIME), 9000, SCREEN_WAIT_MAX},
        {"LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME", LEVEL_SCENE_INTRO_CAMERA_ACCELERATION_TIME, 1.2,
         seconds},
    };
    for (const Wait& wait : at_most) {
        EXPECT_DOUBLE_EQ(wait.value, wait.shipped) << wait.key;
        EXPECT_LE(wait.value, wait.bound) << wait.key;
    }
    const Wait at_least[] = {
        {"SPLASH_SPEED", SPLASH_SPEED, 2.5, 3 / seconds},
        {"MAINMENU_HOWTO_SPEED", MAINMENU_HOWTO_SPEED, 2.0, 1 / seconds},
        {"HIGHSCORE_BAR_SPEED", HIGHSCORE_BAR_SPEED, 1.2, 1 / seconds},
        {"MAINMENU_BLOCK_SPEED", double(MAINMENU_BLOCK_SPEED), 2000, MAINMENU_BLOCK_OFFSET / seconds},
    };
    for (const Wait& wait : at_least) {
        EXPECT_DOUBLE_EQ(wait.value, wait.shipped) << wait.key;
        EXPECT_GE(wait.value, wait.bound) << wait.key;
    }
}

// Screens that no key leaves chain their waits; the chains refused at start, naming the later key read,
// with what the others leave it. Shipped: the intro 4.8 s, the failure scene 2 s, the new high score 2.9 s.
TEST(Config, RefusesWaitsThatChainPastAMinute) {
    struct Case {
        const char* line;
        std::string message;
    };
    const std::string intro = " within 60000 ms";
    const Case cases[] = {
        // Three slides of a screen each and two rests: 121 s, 184 s, 300 s before.
        {"SPLASH_TIME = 60000",
         "Value of 'SPLASH_TIME' is 60000, has to be at most 29400: the intro waits on two of it and three "
         "slides at SPLASH_SPEED (2.5)" +
             intro},
        {"SPLASH_SPEED = 0.0166667", "Value of 'SPLASH_SPEED' is 0.0166667, has to be at least 3 / 60"},
        {"SPLASH_SPEED = 0.0166667\nSPLASH_TIME = 60000",
         "Value of 'SPLASH_SPEED' is 0.0166667, has to be at least 3 / 60"},
        {"SPLASH_SPEED = 0.05",
         "Value of 'SPLASH_TIME' is 1800, has to be at most 0: the intro waits on two of it and three "
         "slides at SPLASH_SPEED (0.05)" +
             intro},
        // The failure scene waits, then fades (120 s before); the new high score's screen fades out, then
        // holds as it fades in.
        {"LEVEL_SCENE_FAILURE_TIME = 60000\nFADING_TIME = 60000",
         "Value of 'FADING_TIME' is 60000, has to be at most 30000: the new high score's screen waits on two "
         "of it" +
             intro},
        {"LEVEL_SCENE_FAILURE_TIME = 60000",
         "Value of 'FADING_TIME' is 400, has to be at most 0: the failure scene waits on one of it after "
         "LEVEL_SCENE_FAILURE_TIME (60000)" +
             intro},
        {"FADING_TIME = 2147483647", "Value of 'FADING_TIME' is 2147483647, has to be at most 30000: the new "
                                     "high score's screen waits on "
                                     "two of it" +
                                         intro},
        {"LEVEL_SCENE_NEW_HIGHSCORE_TIME = 59601",
         "Value of 'FADING_TIME' is 400, has to be at most 399: the new high score's screen waits on one of "
         "it and LEVEL_SCENE_NEW_HIGHSCORE_TIME (59601)" +
             intro},
        {"LEVEL_SCENE_FAILURE_TIME = 59601",
         "Value of 'FADING_TIME' is 400, has to be at most 399: the failure scene waits on one of it after "
         "LEVEL_SCENE_FAILURE_TIME (59601)" +
             intro},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadWith(c.line), PREFIX + c.message) << c.line;
}

// Positions, spacings and sizes in pixels lie on the screen, offsets in tiles within a screen of the
// smallest tiles: far beyond, they overflowed the sums that place what is drawn. Shipped, all lie within
// (the band at y 0 to 480, the ship one row up, the failure line 1.5 rows above it).
TEST(Config, RefusesPlacesOffTheScreen) {
    struct Case {
        const char* line;
        std::string message;
    };
    const Case cases[] = {
        {"MAP_START_Y = 2147483647", "Value of 'MAP_START_Y' is 2147483647, has to be at most 480"},
        {"MAP_RANGE_Y = 481", "Value of 'MAP_RANGE_Y' is 481, has to be at most 480"},
        {"MAP_MIDDLE_X = 2147483647", "Value of 'MAP_MIDDLE_X' is 2147483647, has to be at most 800"},
        {"SCORE_X = 801", "Value of 'SCORE_X' is 801, has to be at most 800"},
        {"PAUSE_BOX_MIDDLE_Y = 2147483647",
         "Value of 'PAUSE_BOX_MIDDLE_Y' is 2147483647, has to be at most 480"},
        {"PAUSE_BOX_FIRST_Y = 2147483647",
         "Value of 'PAUSE_BOX_FIRST_Y' is 2147483647, has to be at most 480"},
        {"PAUSE_BOX_DISTANCE_Y = 2147483647",
         "Value of 'PAUSE_BOX_DISTANCE_Y' is 2147483647, has to be at most 480"},
        {"HIGHSCORE_BAR_DIFFICULTY_START_X = 2147483647",
         "Value of 'HIGHSCORE_BAR_DIFFICULTY_START_X' is 2147483647, has to be at most 800"},
        {"HIGHSCORE_BAR_PLACES_START_X = 2147483647",
         "Value of 'HIGHSCORE_BAR_PLACES_START_X' is 2147483647, has to be at most 800"},
        {"HIGHSCORE_BAR_PLACE_SCORE_SPACING = 2147483647",
         "Value of 'HIGHSCORE_BAR_PLACE_SCORE_SPACING' is 2147483647, has to be at most 800"},
        {"HIGHSCORE_BAR_SCORE_PLACE_SPACING = 801",
         "Value of 'HIGHSCORE_BAR_SCORE_PLACE_SPACING' is 801, has to be at most 800"},
        {"MAINMENU_SUB_X[2] = 801", "Value of 'MAINMENU_SUB_X[2]' is 801, has to be at most 800"},
        {"GUI_VIEWPORT_HEIGHT = 481", "Value of 'GUI_VIEWPORT_HEIGHT' is 481, has to be at most 480"},
        {"BORDER_OFFSET = -1e308",
         "Value of 'BORDER_OFFSET' is -1e+308, has to be a number from -480 to 480"},
        {"PLAYER_OFFSET = 1e308", "Value of 'PLAYER_OFFSET' is 1e+308, has to be a number from -480 to 480"},
        {"PLAYER_OFFSET = 480.5", "Value of 'PLAYER_OFFSET' is 480.5, has to be a number from -480 to 480"},
        // The camera's shake, which would put the view far off the map.
        {"ERUPTION_OFFSET_MAX = 1e300",
         "Value of 'ERUPTION_OFFSET_MAX' is 1e+300, has to be a number from -480 to 480"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadWith(c.line), PREFIX + c.message) << c.line;
    for (const char* line : {"MAP_START_Y = 480\nMAP_RANGE_Y = 480\nMAP_MIDDLE_X = 800",
                             "HIGHSCORE_BAR_PLACES_START_X = 800\nHIGHSCORE_BAR_SCORE_PLACE_SPACING = 800",
                             "BORDER_OFFSET = -480\nPLAYER_OFFSET = 480\nERUPTION_OFFSET_MAX = -480"})
        EXPECT_EQ(loadWith(line), test::NO_EXCEPTION) << line;
}

TEST(Config, RefusedValueIsNotStored) {
    ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
    EXPECT_EQ(loadWith("ERUPTION_TIME_MAX = 0"),
              PREFIX + "Value of 'ERUPTION_TIME_MAX' is 0, has to be above 0");
    EXPECT_EQ(ERUPTION_TIME_MAX, 500u);
}

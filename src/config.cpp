#include "src/config.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/util/Config.h"
#include "src/Level.h"
#include "src/MorphTile.h"

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#define CONFIG_KEY(type, name, limit) type name;
#define CONFIG_ARRAY(type, name, count, limit) type name[count];
#include "src/config_keys.h"
#undef CONFIG_KEY
#undef CONFIG_ARRAY

namespace config {

namespace {

// Far beyond any playable score width, and small enough that it cannot exhaust memory.
const u32 DIGIT_COUNT_LIMIT = 33;

// An offset in tiles beyond a screen's height of the smallest tiles, one pixel each, puts the ship or the
// failure line off the screen whatever the map.
const double TILE_OFFSET_MAX = SCREEN_HEIGHT;

// The intro slides its splashes three screens in all (in, on, out) and rests on each of the two.
const u32 INTRO_SLIDES = 3;
const u32 INTRO_RESTS = 2;

// What a value must be for the game to run with it. Every double the game computes with must be finite:
// a per-second rate of infinity turns into NaN as soon as a paused clock scales it by 0.
enum LIMIT {
    ANY,
    FINITE,
    // A divisor, the speed or acceleration of a scene that has to travel to end, or a font size (below
    // 1 the text renders as an unreadable bar).
    ABOVE_ZERO,
    BELOW_SHAPE_COUNT,
    // A speed in tiles per second: the level walks a frame's distance a tile at a time.
    TILE_SPEED,
    // The width the score is padded to, allocated as text.
    DIGIT_COUNT,
    // The multiplier bar restarts at this part of a full bar, cut to whole units: a restart at 0 empties
    // the bar, which drops the factor it has just raised straight back to 1.
    RESTARTS_MULTIPLIER_BAR,
    // Particles made at once, each allocated: no more than the level lets one explosion make.
    PARTICLE_COUNT,
    // A font size in points: text is rendered into a surface whose size grows with its square, and no
    // text taller than the screen shows.
    FONT_SIZE,
    // A position, offset, spacing or size in screen pixels, across the screen or down it: at most the
    // screen's width or height, its edge, and summed with the sizes of what is drawn far inside int.
    SCREEN_X,
    SCREEN_Y,
    // An offset in tiles, at most TILE_OFFSET_MAX either way.
    TILE_OFFSET,
    // The upper end of a range drawn from at random, which must not lie below its lower end.
    AT_LEAST_PARTICLES_SPEED_MIN,
    AT_LEAST_PARTICLES_DURATION_MIN,
    // Milliseconds or seconds a screen waits, at most SCREEN_WAIT_MAX.
    WAIT_TIME,
    WAIT_SECONDS,
    // A speed in screens or pages per second by which a screen slides one of them before it goes on.
    SLIDE_SPEED,
    // The splashes' speed in screens per second: the intro slides INTRO_SLIDES of them.
    INTRO_SLIDE_SPEED,
    // Waits that a screen no key leaves chains with others, all of them within SCREEN_WAIT_MAX: the
    // splashes' rest (the intro) and the fade (the failure scene, the new high score's screen).
    INTRO_REST,
    SCENE_FADE,
    // The pixels per second by which the main menu's rows slide MAINMENU_BLOCK_OFFSET.
    COVERS_MAINMENU_BLOCK_OFFSET,
};

const double WAIT_SECONDS_MAX = SCREEN_WAIT_MAX / 1000.0;

struct Minimum {
    LIMIT limit;
    const char* key;
    const u32& value;
};
const Minimum MINIMA[] = {
    {AT_LEAST_PARTICLES_SPEED_MIN, "PARTICLES_SPEED_MIN", PARTICLES_SPEED_MIN},
    {AT_LEAST_PARTICLES_DURATION_MIN, "PARTICLES_DURATION_MIN", PARTICLES_DURATION_MIN},
};

struct Maximum {
    LIMIT limit;
    u32 value;
};
const Maximum MAXIMA[] = {
    {FONT_SIZE, SCREEN_HEIGHT},   {PARTICLE_COUNT, Level::EXPLOSION_PARTICLES_MAX},
    {WAIT_TIME, SCREEN_WAIT_MAX}, {SCREEN_X, SCREEN_WIDTH},
    {SCREEN_Y, SCREEN_HEIGHT},
};

// The milliseconds the intro's slides take at `speed`.
double introSlidesMs(double speed) {
    return INTRO_SLIDES * 1000.0 / speed;
}

// One screen that waits on a value beside its other waits: the largest value that keeps them all within
// SCREEN_WAIT_MAX, and how the screen waits, for the refusal.
struct Share {
    double most;
    std::string how;
};

std::vector<Share> sharesOf(LIMIT limit) {
    std::ostringstream how;
    if (limit == INTRO_REST) {
        how << "the intro waits on two of it and three slides at SPLASH_SPEED (" << SPLASH_SPEED << ")";
        return {{(SCREEN_WAIT_MAX - introSlidesMs(SPLASH_SPEED)) / INTRO_RESTS, how.str()}};
    }
    if (limit != SCENE_FADE)
        return {};
    // The new high score's screen fades out, then holds while it fades in: one fade and the longer of
    // the hold and the second fade.
    std::ostringstream failure;
    failure << "the failure scene waits on one of it after LEVEL_SCENE_FAILURE_TIME ("
            << LEVEL_SCENE_FAILURE_TIME << ")";
    how << "the new high score's screen waits on one of it and LEVEL_SCENE_NEW_HIGHSCORE_TIME ("
        << LEVEL_SCENE_NEW_HIGHSCORE_TIME << ")";
    return {
        {SCREEN_WAIT_MAX / 2.0, "the new high score's screen waits on two of it"},
        {static_cast<double>(SCREEN_WAIT_MAX) - LEVEL_SCENE_NEW_HIGHSCORE_TIME, how.str()},
        {static_cast<double>(SCREEN_WAIT_MAX) - LEVEL_SCENE_FAILURE_TIME, failure.str()},
    };
}

exception::Exception refusal(const std::string& key) {
    exception::Exception e;
    e << "Value of '" << key << "' is ";
    return e;
}

// A refused value is not stored: its global keeps what it held, like the globals of the keys after it.
void read(const util::Config& file, const std::string& key, u32& global, LIMIT limit) {
    const s32 number = file.getInteger(key);
    // Taken as unsigned, -1 would be a count or size of four thousand million.
    const bool above_zero = limit == ABOVE_ZERO || limit == FONT_SIZE;
    if (number < 0)
        throw refusal(key) << number << (above_zero ? ", has to be above 0" : ", has to be 0 or more");
    const u32 value = static_cast<u32>(number);
    if (above_zero && value == 0)
        throw refusal(key) << value << ", has to be above 0";
    for (const Maximum& maximum : MAXIMA)
        if (limit == maximum.limit && value > maximum.value)
            throw refusal(key) << value << ", has to be at most " << maximum.value;
    if (limit == BELOW_SHAPE_COUNT && value >= MorphTile::SHAPE_COUNT)
        throw refusal(key) << value << ", has to be below " << MorphTile::SHAPE_COUNT;
    if (limit == DIGIT_COUNT && value >= DIGIT_COUNT_LIMIT)
        throw refusal(key) << value << ", has to be below " << DIGIT_COUNT_LIMIT;
    for (const Minimum& minimum : MINIMA)
        if (limit == minimum.limit && value < minimum.value)
            throw refusal(key) << value << ", has to be at least " << minimum.key << " (" << minimum.value
                               << ")";
    for (const Share& share : sharesOf(limit))
        if (value > share.most)
            throw refusal(key) << value << ", has to be at most " << std::floor(share.most) << ": "
                               << share.how << " within " << SCREEN_WAIT_MAX << " ms";
    if (limit == COVERS_MAINMENU_BLOCK_OFFSET &&
        u64{value} * SCREEN_WAIT_MAX < u64{MAINMENU_BLOCK_OFFSET} * 1000)
        throw refusal(key) << value << ", has to be at least MAINMENU_BLOCK_OFFSET / "
                           << SCREEN_WAIT_MAX / 1000;
    global = value;
}

void read(const util::Config& file, const std::string& key, double& global, LIMIT limit) {
    const double value = file.getFloat(key);
    if (limit != ANY && !std::isfinite(value))
        throw refusal(key) << value << ", has to be a finite number";
    if ((limit == ABOVE_ZERO || limit == WAIT_SECONDS) && !(value > 0))
        throw refusal(key) << value << ", has to be above 0";
    if (limit == WAIT_SECONDS && value > WAIT_SECONDS_MAX)
        throw refusal(key) << value << ", has to be at most " << WAIT_SECONDS_MAX;
    if (limit == SLIDE_SPEED && !(value * WAIT_SECONDS_MAX >= 1))
        throw refusal(key) << value << ", has to be at least 1 / " << WAIT_SECONDS_MAX;
    if (limit == INTRO_SLIDE_SPEED && !(value > 0 && introSlidesMs(value) <= SCREEN_WAIT_MAX))
        throw refusal(key) << value << ", has to be at least " << INTRO_SLIDES << " / " << WAIT_SECONDS_MAX;
    if (limit == TILE_OFFSET && !(std::fabs(value) <= TILE_OFFSET_MAX))
        throw refusal(key) << value << ", has to be a number from " << -TILE_OFFSET_MAX << " to "
                           << TILE_OFFSET_MAX;
    if (limit == TILE_SPEED && !(std::fabs(value) <= TILE_SPEED_MAX))
        throw refusal(key) << value << ", has to be a number from " << -TILE_SPEED_MAX << " to "
                           << TILE_SPEED_MAX;
    if (limit == RESTARTS_MULTIPLIER_BAR && !(std::trunc(MULTIPLIER_MAX_FILLING * value) >= 1))
        throw refusal(key) << value << ", has to be at least 1 / MULTIPLIER_MAX_FILLING";
    global = value;
}

void read(const util::Config& file, const std::string& key, std::string& global, LIMIT) {
    global = file.getString(key);
}

template <typename T, std::size_t N>
void read(const util::Config& file, const std::string& name, T (&globals)[N], LIMIT limit) {
    for (std::size_t i = 0; i < N; ++i)
        read(file, name + "[" + std::to_string(i) + "]", globals[i], limit);
}

void readAll(const util::Config& file) {
// The key text is the global's own name, so the two can never drift apart.
#define CONFIG_KEY(type, name, limit) read(file, #name, name, limit);
#define CONFIG_ARRAY(type, name, count, limit) read(file, #name, name, limit);
#include "src/config_keys.h"
#undef CONFIG_KEY
#undef CONFIG_ARRAY
}

} // namespace

void load() {
    const util::Config file(Path("dat/config.conf"));
    exception::with_prefix("Error whilst loading config: ", [&] { readAll(file); });
}

} // namespace config

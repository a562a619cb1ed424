#include "src/config.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/util/Config.h"
#include "src/Level.h"
#include "src/MorphTile.h"

#include <cmath>
#include <cstddef>
#include <string>

#define CONFIG_KEY(type, name, limit) type name;
#define CONFIG_ARRAY(type, name, count, limit) type name[count];
#include "src/config_keys.h"
#undef CONFIG_KEY
#undef CONFIG_ARRAY

namespace config {

namespace {

// Far beyond any playable score width, and small enough that it cannot exhaust memory.
const u32 DIGIT_COUNT_LIMIT = 33;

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
    // The upper end of a range drawn from at random, which must not lie below its lower end.
    AT_LEAST_PARTICLES_SPEED_MIN,
    AT_LEAST_PARTICLES_DURATION_MIN,
    // Milliseconds or seconds a screen waits, at most SCREEN_WAIT_MAX.
    WAIT_TIME,
    WAIT_SECONDS,
    // A speed in screens or pages per second by which a screen slides one of them before it goes on.
    SLIDE_SPEED,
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
    if (limit == FONT_SIZE && value > SCREEN_HEIGHT)
        throw refusal(key) << value << ", has to be at most " << SCREEN_HEIGHT;
    if (limit == PARTICLE_COUNT && value > Level::EXPLOSION_PARTICLES_MAX)
        throw refusal(key) << value << ", has to be at most " << Level::EXPLOSION_PARTICLES_MAX;
    if (limit == BELOW_SHAPE_COUNT && value >= MorphTile::SHAPE_COUNT)
        throw refusal(key) << value << ", has to be below " << MorphTile::SHAPE_COUNT;
    if (limit == DIGIT_COUNT && value >= DIGIT_COUNT_LIMIT)
        throw refusal(key) << value << ", has to be below " << DIGIT_COUNT_LIMIT;
    for (const Minimum& minimum : MINIMA)
        if (limit == minimum.limit && value < minimum.value)
            throw refusal(key) << value << ", has to be at least " << minimum.key << " (" << minimum.value
                               << ")";
    if (limit == WAIT_TIME && value > SCREEN_WAIT_MAX)
        throw refusal(key) << value << ", has to be at most " << SCREEN_WAIT_MAX;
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

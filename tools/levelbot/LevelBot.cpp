#include "tools/levelbot/LevelBot.h"

#include "framework/etc/Path.h"
#include "framework/etc/Timer.h"
#include "framework/input/Input.h"
#include "harness/Clock.h"
#include "harness/Keys.h"
#include "src/IntroScene.h"
#include "src/Level.h"
#include "src/TileRules.h"
#include "src/config.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>

namespace {

// The game holds each frame to at least 16 ms; a frame's own work takes it past that.
const u32 FRAME_MS = 17;
// Far longer than any level takes; a play that runs this long has stalled.
const u32 PLAY_LIMIT_MS = 900 * 1000;
const char* const SHAPELESS = "No such id for nodes ";

// No direction key held; the bot moves with the left and right buttons' keys.
const input::KEY NO_KEY = input::KEY_UNKNOWN;
const input::KEY LEFT_KEY = test::keyOf(input::BUTTON_LEFT);
const input::KEY RIGHT_KEY = test::keyOf(input::BUTTON_RIGHT);
const input::KEY SHOOT_KEY = test::keyOf(input::BUTTON_B);

// Collects what the game writes to the standard streams for as long as it lives.
class Capture {
public:
    Capture() : out(std::cout.rdbuf(&text)), err(std::cerr.rdbuf(&text)) {}
    ~Capture() {
        std::cout.rdbuf(out);
        std::cerr.rdbuf(err);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::string str() const { return text.str(); }

private:
    std::stringbuf text;
    std::streambuf* out;
    std::streambuf* err;
};

// The lowest row that holds a tile; -1 when none does.
int lowestRow(const Level& level) {
    const TileRules<const Level> tiles(level);
    for (int y = static_cast<int>(level.getHeight()) - 1; y >= 0; --y)
        for (u32 x = 0; x < level.getWidth(); ++x)
            if (tiles.isTile(x, y))
                return y;
    return -1;
}

} // namespace

const LevelBot::Skill LevelBot::NOVICE = {"novice", 650, 320};
const LevelBot::Skill LevelBot::AVERAGE = {"average", 450, 240};
const LevelBot::Skill LevelBot::EXPERT = {"expert", 300, 170};

const LevelBot::Skill* LevelBot::findSkill(const std::string& name) {
    for (const Skill* skill : {&NOVICE, &AVERAGE, &EXPERT})
        if (name == skill->name)
            return skill;
    return nullptr;
}

bool LevelBot::Result::isShapeless() const {
    return output.find(SHAPELESS) != std::string::npos;
}

LevelBot::Result LevelBot::play(const Path& path, const Skill& skill) {
    // Every play draws the random values a fresh game draws, so that no verdict hangs on the plays before.
    std::srand(1);
    const Capture capture;
    Level level;
    // Play reads nothing of the difficulty or the number.
    level.load(path, LEVEL_EASY, 0);
    // Play starts where a player's starts: the intro scene brings the ship up into view on a scene clock
    // of its own, and then the multiplier's clock runs as the game runs it during play.
    Timer scene_clock;
    scene_clock.update();
    IntroScene intro(level);
    bool entered = false;
    for (const u32 begin = test::Clock::now(); !entered && test::Clock::now() - begin < PLAY_LIMIT_MS;) {
        test::Clock::advance(FRAME_MS);
        input::Input::update();
        scene_clock.update();
        entered = intro.frame(scene_clock);
    }
    level.setState(LEVEL_PLAYING);
    level.getMultiplier().run();

    LevelBot bot(level, skill);
    const u32 start = test::Clock::now();
    double margin = std::numeric_limits<double>::infinity();
    while (level.getState() == LEVEL_PLAYING && test::Clock::now() - start < PLAY_LIMIT_MS) {
        test::Clock::advance(FRAME_MS);
        input::Input::update();
        level.update();
        const int lowest = lowestRow(level);
        if (lowest >= 0)
            margin = std::min(margin, level.getPlayer().getY() - BORDER_OFFSET - (lowest + 1));
        bot.act(test::Clock::now());
    }
    return Result{level.getState() == LEVEL_SCENE_SUCCESS, (test::Clock::now() - start) / 1000.0, margin,
                  capture.str()};
}

LevelBot::LevelBot(Level& level, const Skill& skill)
    : level(level), tiles(level), skill(skill), waiting(false), ready_at(0), next_shot(0), last_shot(0),
      held(NO_KEY), shooting(false) {}

LevelBot::~LevelBot() {
    hold(NO_KEY);
    if (shooting)
        test::releaseKey(SHOOT_KEY);
    input::Input::update();
}

void LevelBot::act(u32 now) {
    if (shooting) {
        test::releaseKey(SHOOT_KEY);
        shooting = false;
    }
    // The figure clears when the last shot lands; a shot that clears nothing has landed, or left the
    // view, by the time a quad takes to cross it.
    const double flight_ms = MAP_RANGE_Y / QUAD_SPEED * 1000 / level.getTileHeight();
    if (waiting && (isWatchedCleared() || now - last_shot > flight_ms))
        waiting = false;
    if (!waiting && targets.empty())
        aim(now);
    if (targets.empty() || now < ready_at)
        return;

    const Player& player = level.getPlayer();
    const u32 want = targets.front();
    if (player.getTargetX() != want) {
        hold(want < player.getTargetX() ? LEFT_KEY : RIGHT_KEY);
        return;
    }
    hold(NO_KEY);
    if (player.getX() != want || now < next_shot)
        return;
    test::pressKey(SHOOT_KEY);
    shooting = true;
    next_shot = now + skill.shot_ms;
    targets.pop_front();
    if (targets.empty()) {
        waiting = true;
        last_shot = now;
    }
}

// Picks the figure that holds the lowest tile once that tile is in view.
void LevelBot::aim(u32 now) {
    const int lowest = lowestRow(level);
    if (lowest < 0 || lowest + 1 <= level.getCamera().getY())
        return;
    int first = 0;
    while (!tiles.isTile(first, lowest))
        ++first;
    watched = tiles.getFigure(first, lowest);
    // Ordered by column, then by their distance from the ship.
    std::set<u32> seen;
    for (const geo::Point<int>& cell : watched)
        seen.insert(cell.x);
    std::vector<u32> columns(seen.begin(), seen.end());
    const s64 from = level.getPlayer().getTargetX();
    std::stable_sort(columns.begin(), columns.end(),
                     [from](u32 a, u32 b) { return std::abs(a - from) < std::abs(b - from); });
    targets.assign(columns.begin(), columns.end());
    ready_at = now + skill.reaction_ms;
}

bool LevelBot::isWatchedCleared() const {
    for (const geo::Point<int>& cell : watched)
        if (tiles.isTile(cell.x, cell.y))
            return false;
    return true;
}

void LevelBot::hold(input::KEY key) {
    if (key == held)
        return;
    if (held != NO_KEY)
        test::releaseKey(held);
    if (key != NO_KEY)
        test::pressKey(key);
    held = key;
}

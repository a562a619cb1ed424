/*
 * Drives the game from inside its own process. Wrapped draw and play calls note what the game drew
 * into a per-frame Drawn record. At each SDL_Flip, endFrame turns that record into a screen name,
 * logs any change, moves the fake clock by the pace, and runs script commands through step() until
 * one has to wait for a later frame. Keys go through the harness onto SDL's queue, where the game
 * reads them on its next update. Commands come from the SCENARIO_SCRIPT file or from restart(). A
 * soak hands the keys to a seeded RandomPlayer, and failures end in stop().
 */
#include "harness/scenario/Driver.h"

#include "framework/audio/Sound.h"
#include "framework/audio/Track.h"
#include "framework/font/TtfLabel.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Animation.h"
#include "framework/gfx/Bmp.h"
#include "harness/Clock.h"
#include "harness/Keys.h"
#include "src/Level.h"
#include "src/Mainmenu.h"
#include "src/config.h"
#include "src/media.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

// Declared at global scope to match the Mainmenu::draw signature wrapped below, whose linker name
// names a global Highscore.
class Highscore;

namespace {

// Indexed by the entry numbers that observeCenter and the pause highlight find; these names make
// up the screen strings that scripts wait for.
const char* const MAIN_NAMES[MAINMENU_MAIN_END] = {"start", "howto", "quit"};
const char* const SUB_NAMES[MAINMENU_SUB_END] = {"easy", "medium", "hard"};
const char* const PAUSE_NAMES[PAUSE_SELECTION_END] = {"continue", "quit"};
// The number of frames an aim or a soak's way back may wait, and the default patience for until.
const u32 UNTIL_LIMIT = 3000;
// The frames a run may last. readScript raises it by each soak's frame count.
const u32 FRAME_LIMIT = 60000;

// The scripts name the virtual buttons; which key each is on is the shared key table's.
const std::map<std::string, input::BUTTON> BUTTONS = {
    {"up", input::BUTTON_UP},       {"down", input::BUTTON_DOWN},   {"left", input::BUTTON_LEFT},
    {"right", input::BUTTON_RIGHT}, {"a", input::BUTTON_A},         {"b", input::BUTTON_B},
    {"x", input::BUTTON_X},         {"y", input::BUTTON_Y},         {"l", input::BUTTON_L},
    {"r", input::BUTTON_R},         {"start", input::BUTTON_START}, {"select", input::BUTTON_SELECT},
};

std::string levelScreen(LEVEL_STATE state, std::optional<u32> pause_highlight) {
    switch (state) {
    case LEVEL_PLAYING:
        return "level";
    case LEVEL_PAUSED:
        // The pause screen names its highlighted entry, or "?" when no highlight was drawn this
        // frame.
        return std::string("pause ") + (pause_highlight ? PAUSE_NAMES[*pause_highlight] : "?");
    case LEVEL_SCENE_INTRO:
        return "scene intro";
    case LEVEL_SCENE_SUCCESS:
        return "scene success";
    case LEVEL_SCENE_FAILURE:
        return "scene failure";
    case LEVEL_SCENE_QUIT:
        return "scene quit";
    }
    return "level ?";
}

// What the game drew since the last flip.
struct Drawn {
    // Every field starts empty each frame, because endFrame replaces the whole record after using
    // it. The wrapped draw calls fill the fields in as the frame is drawn.
    bool splash = false;
    const Mainmenu* menu = nullptr;
    // Set when a howto page is drawn partly on screen rather than resting at y 0; it blanks the
    // screen name.
    bool howto_moving = false;
    std::optional<u32> howto;
    std::optional<u32> main_at_rest;
    std::optional<u32> sub_at_rest;
    std::optional<LEVEL_STATE> level;
    std::optional<u32> pause_highlight;
    std::optional<std::string> highscore;
    // A line of the game's font under the score.
    std::optional<std::string> highscore_note;
    bool highscore_title = false;
    std::vector<std::string> events;

    // Empty while the menu slides between its resting screens.
    std::string screen() const {
        // The checks run in this order, so the high-score title wins over a level drawn in the
        // same frame, and a level wins over the menu.
        if (highscore_title)
            return "highscore " + highscore.value_or("?") + (highscore_note ? " / " + *highscore_note : "");
        if (level)
            return levelScreen(*level, pause_highlight);
        if (splash)
            return "intro";
        // An empty name makes endFrame keep the screen shown before, so a slide logs no change.
        if (menu == nullptr || howto_moving)
            return "";
        if (howto)
            return "howto " + std::to_string(*howto);
        // Both rows rest at once only where MAINMENU_BLOCK_OFFSET is 0, one over the other: the main menu.
        if (main_at_rest)
            return std::string("menu ") + MAIN_NAMES[*main_at_rest];
        if (sub_at_rest)
            return std::string("difficulty ") + SUB_NAMES[*sub_at_rest];
        return "";
    }
};

// Resident memory of this process in kB, 0 when unknown.
u32 residentKb() {
    // Reads the VmRSS line of the Linux /proc status file. stoul skips the blanks after the
    // 6-character prefix and stops at " kB".
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return static_cast<u32>(std::stoul(line.substr(6)));
    return 0;
}

bool startsWith(const std::string& text, const char* prefix) {
    // rfind from position 0 tests only for a match at the very start.
    return text.rfind(prefix, 0) == 0;
}

struct Weighted {
    const char* button;
    // The key's chance relative to the others on its screen. On the menu, right has weight 4 out
    // of a total of 12, so it comes up a third of the time.
    u32 weight;
    // Frames the button stays down at most; it is held for 1 to that many.
    u32 hold;
};

// The keys a player tries on each screen; on the others every button comes up alike.
const std::vector<Weighted> MENU_KEYS = {{"left", 3, 1}, {"right", 4, 1}, {"b", 3, 1}, {"x", 2, 1}};
const std::vector<Weighted> LEVEL_KEYS = {
    {"left", 6, 8}, {"right", 6, 8}, {"b", 10, 1}, {"up", 3, 90}, {"down", 2, 60},
    {"l", 1, 1},    {"y", 1, 1},     {"x", 1, 1},  {"a", 1, 1},   {"start", 1, 1},
};
const std::vector<Weighted> PAUSE_KEYS = {{"up", 2, 1}, {"down", 2, 1}, {"b", 2, 1}, {"start", 1, 1}};
const std::vector<Weighted> ANY_KEYS = {
    {"up", 1, 1}, {"down", 1, 1}, {"left", 1, 1}, {"right", 1, 1}, {"a", 1, 1},     {"b", 1, 1},
    {"x", 1, 1},  {"y", 1, 1},    {"l", 1, 1},    {"r", 1, 1},     {"start", 1, 1}, {"select", 1, 1},
};

const std::vector<Weighted>& keysOn(const std::string& shown) {
    // The names are those Drawn::screen makes. level is matched exactly, so "level ?" gets the
    // generic keys, while "pause continue" and "pause quit" share PAUSE_KEYS.
    if (startsWith(shown, "menu") || startsWith(shown, "difficulty") || startsWith(shown, "howto"))
        return MENU_KEYS;
    if (shown == "level")
        return LEVEL_KEYS;
    if (startsWith(shown, "pause"))
        return PAUSE_KEYS;
    return ANY_KEYS;
}

// Seeded random presses through the whole game: a chance each frame of one button, from the keys of the
// screen shown. It never confirms quit in the main menu, so the game runs until the soak is over, and then
// steers back there and quits.
class RandomPlayer {
public:
    // left counts the frames still to play, one per call to choose.
    RandomPlayer(u32 frames, u32 seed) : left(frames), random(seed) {}

    bool playing() const { return left > 0; }

    // The button to press down in this frame and how many frames it stays down, if any.
    std::optional<std::pair<std::string, u32>> choose(const std::string& shown, const Mainmenu* menu) {
        // Every call counts as a played frame, whether a key is pressed or not.
        --left;
        // Draws from 0 to 5, so on average one frame in six tries a key.
        if (std::uniform_int_distribution<u32>(0, 5)(random) != 0)
            return std::nullopt;
        // Once the menu's choice is made its fade runs out; a key could still turn it to quit.
        if (menu != nullptr && menu->isSelectionDone())
            return std::nullopt;
        const Weighted& key = pick(keysOn(shown));
        // Pressing b with quit highlighted would end the game before the soak is over, so that
        // press is dropped.
        if (menu != nullptr && menu->getMainSelection() == MAINMENU_QUIT && std::string(key.button) == "b")
            return std::nullopt;
        // The hold is drawn from 1 to the key's hold, so a key whose hold is 1 is always held for
        // exactly one frame.
        return std::make_pair(std::string(key.button),
                              std::uniform_int_distribution<u32>(1, key.hold)(random));
    }

private:
    const Weighted& pick(const std::vector<Weighted>& keys) {
        u32 total = 0;
        for (const Weighted& key : keys)
            total += key.weight;
        // Rolls from 0 to total-1 and walks the weights. With weights 3, 4, 3, 2, a roll of 5
        // passes left (5 ≥ 3, leaving 2) and stops at right (2 < 4). It needs a total above 0,
        // which every list here has.
        u32 roll = std::uniform_int_distribution<u32>(0, total - 1)(random);
        std::size_t i = 0;
        while (roll >= keys[i].weight)
            roll -= keys[i++].weight;
        return keys[i];
    }

    u32 left;
    std::mt19937 random;
};

// The button that leads from the screen shown toward the main menu's quit, or none where the game runs on
// by itself (intro, scenes, the new high score).
const char* towardQuit(const std::string& shown) {
    // Each pair is a screen prefix and the button to press there: start on a level, down and then
    // b in the pause, x on the difficulty screen, b on howto, right on the main menu until quit is
    // shown, then b. Prefix matching in this order lets "level ?" also press start.
    const std::pair<const char*, const char*> ways[] = {
        {"level", "start"}, {"pause continue", "down"}, {"pause quit", "b"},     {"difficulty", "x"},
        {"howto", "b"},     {"menu start", "right"},    {"menu howto", "right"}, {"menu quit", "b"},
    };
    for (const auto& [screen, button] : ways)
        if (startsWith(shown, screen))
            return button;
    return nullptr;
}

struct Command {
    std::string name;
    std::vector<std::string> args;
    // The script line the command came from, counted from 1, for stop messages.
    u32 line;
};

class Driver {
public:
    // Each environment variable is optional: SCENARIO_RECORD names the log file, SCENARIO_SCRIPT
    // the commands, SCENARIO_SHOTS the folder for shots, and SCENARIO_PULSE a descriptor that gets
    // a byte every PULSE_FRAMES frames. If fopen fails, out stays null and nothing is logged to a
    // file.
    Driver() {
        if (const char* path = std::getenv("SCENARIO_RECORD"))
            out = std::fopen(path, "w");
        if (const char* path = std::getenv("SCENARIO_SCRIPT")) {
            std::ifstream in(path);
            readScript(in);
        }
        if (const char* folder = std::getenv("SCENARIO_SHOTS"))
            shots = folder;
        if (const char* fd = std::getenv("SCENARIO_PULSE"))
            pulse = std::atoi(fd);
    }

    void write(const std::string& line) {
        // record() also reaches this from SDL_mixer's thread, so the log and lines are guarded by
        // the mutex.
        const std::lock_guard<std::mutex> lock(mutex);
        // Lines are kept in memory only after a restart, where recorded() hands them back.
        if (restarted)
            lines.push_back(line);
        if (out == nullptr)
            return;
        std::fputs((line + "\n").c_str(), out);
        std::fflush(out);
    }

    // A fresh play of the game in this process, with `text` as its script.
    void restart(const std::string& text) {
        // Keys still held from the previous play are released before the state is cleared, so the
        // next play does not start with them down.
        releaseAll();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            restarted = true;
            lines.clear();
        }
        script.clear();
        std::istringstream in(text);
        readScript(in);
        pc = 0;
        waited = 0;
        frames = 0;
        frame_limit = FRAME_LIMIT;
        pace = 0;
        patience = UNTIL_LIMIT;
        // Clearing the player means the new script's soak builds a fresh RandomPlayer from its own
        // arguments.
        player.reset();
        first_level_rss.reset();
        last_rss.reset();
        shown.clear();
        current = Drawn();
        level = nullptr;
        score.reset();
    }

    std::vector<std::string> recorded() {
        const std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

    Drawn& drawn() { return current; }
    void event(const std::string& name) {
        // Events last for one frame: matches() sees them for until, and the Drawn reset at the
        // frame's end drops them.
        current.events.push_back(name);
        write(name);
    }
    // The level pointer is kept across frames so that later aim and loaded lines can read it;
    // restart clears it.
    void setLevel(Level* shown) { level = shown; }
    // The score is set only by a score command; until then the wrapped getScore returns the
    // level's own score.
    std::optional<u32> getScore() const { return score; }

    void finish(int status) {
        write("frames " + std::to_string(frames) + " in all");
        if (last_rss)
            write("rss last-frame " + std::to_string(*last_rss) + " kB");
        write("exit " + std::to_string(status));
    }

    // At the end of each frame, before it is presented.
    void endFrame() {
        // Time moves by pace every frame, so code that waits on ticks moves forward. With pace 0,
        // only SDL_Delay moves the clock.
        test::Clock::advance(pace);
        const std::string screen = current.screen();
        // Empty names, such as a sliding menu, keep the last screen, so a slide is not logged as a
        // screen change.
        if (!screen.empty() && screen != shown) {
            shown = screen;
            write("screen " + screen);
            if (screen == "scene intro" && level != nullptr)
                write("loaded " + std::string(SUB_NAMES[level->getDifficulty()]) + " " +
                      std::to_string(level->getNumber()));
            // Taken once per soak, at the first scene other than the intro.
            if (player && !first_level_rss && startsWith(screen, "scene ") && screen != "scene intro") {
                first_level_rss = residentKb();
                write("rss first-level " + std::to_string(*first_level_rss) + " kB");
            }
        }
        // Once the soak's random frames are played, the memory figure is refreshed every frame, so
        // finish logs the latest one.
        if (player && !player->playing())
            last_rss = residentKb();
        // Going past the frame limit stops the run with status 4.
        if (++frames > frame_limit)
            stop(4, "game still running after " + std::to_string(frame_limit) + " frames");
        // A failed write to the pulse descriptor turns the pulse off for the rest of the run
        // instead of stopping it.
        if (pulse >= 0 && frames % scenario::PULSE_FRAMES == 0 && ::write(pulse, ".", 1) != 1)
            pulse = -1;
        // step runs after the screen is named and before Drawn is cleared, so until sees this
        // frame's screen and events.
        step();
        current = Drawn();
    }

private:
    void readScript(std::istream& in) {
        std::string text;
        for (u32 number = 1; std::getline(in, text); ++number) {
            // Everything from # on is a comment, and blank lines are skipped, but the line number
            // still counts them.
            std::istringstream words(text.substr(0, text.find('#')));
            Command command;
            command.line = number;
            if (!(words >> command.name))
                continue;
            for (std::string word; words >> word;)
                command.args.push_back(word);
            if (command.name == "soak")
                frame_limit += static_cast<u32>(std::stoul(command.args.at(0)));
            script.push_back(command);
        }
    }

    [[noreturn]] void stop(int status, const std::string& why) {
        write("stopped: " + why);
        // After a restart the process serves further plays, so stop throws to the caller instead
        // of exiting. Otherwise _Exit ends the process at once, without running destructors or
        // atexit handlers.
        if (restarted) {
            releaseAll();
            throw scenario::Stopped(why);
        }
        std::fprintf(stderr, "scenario stopped: %s\n", why.c_str());
        std::_Exit(status);
    }

    // Lets go of every key the script holds down.
    void releaseAll() {
        // Keys can be down in three places: a tap's releases, the soak's held key, and aim's
        // steering. All three are let go here.
        for (const std::string& button : releases)
            push(button, false);
        releases.clear();
        if (!held.empty())
            push(held, false);
        held.clear();
        if (!steering.empty())
            push(steering, false);
        steering.clear();
    }

    bool matches(const std::string& text) const {
        // An until text matches either the screen name shown or one of this frame's events, such
        // as "sound shot".
        if (shown == text)
            return true;
        for (const std::string& e : current.events)
            if (e == text)
                return true;
        return false;
    }

    static void push(const std::string& button, bool down) {
        // BUTTONS.at throws std::out_of_range for a button name it does not know.
        const input::KEY key = test::keyOf(BUTTONS.at(button));
        if (down)
            test::pressKey(key);
        else
            test::releaseKey(key);
    }

    static std::string joined(const std::vector<std::string>& args) {
        std::string text;
        for (const std::string& a : args)
            text += (text.empty() ? "" : " ") + a;
        return text;
    }

    // Runs commands until one has to wait for a later frame.
    void step() {
        // A tap's keys went down in the frame before, so they come up now; each tap is down for
        // exactly one frame.
        for (const std::string& button : releases)
            push(button, false);
        releases.clear();
        while (pc < script.size()) {
            const Command& c = script[pc];
            const std::string where = "line " + std::to_string(c.line) + ": ";
            if (c.name == "until") {
                if (!matches(joined(c.args))) {
                    // waited grows by one each frame. Past patience frames the run stops with
                    // status 3, and next() sets waited back to 0.
                    if (++waited > patience)
                        stop(3, where + "no '" + joined(c.args) + "' (showing '" + shown + "')");
                    return;
                }
            } else if (c.name == "tap") {
                for (const std::string& button : c.args)
                    push(button, true);
                releases = c.args;
                // The loop ends after a tap, so there is at most one tap per frame and the
                // following commands run from the next frame on.
                next();
                return;
            } else if (c.name == "wait") {
                // With N, the command returns for N frames while waited counts from 0 to N-1; on
                // the frame after that, the post-increment sees N and falls through to next().
                if (waited++ < std::stoul(c.args.at(0)))
                    return;
            } else if (c.name == "aim") {
                if (!aim(std::stoul(c.args.at(0)))) {
                    if (++waited > UNTIL_LIMIT)
                        stop(3, where + "cannot aim");
                    return;
                }
            } else if (c.name == "soak") {
                if (!soak(c, where))
                    return;
            } else if (c.name == "pace") {
                // The new pace applies from the next endFrame on.
                pace = static_cast<u32>(std::stoul(c.args.at(0)));
            } else if (c.name == "patience") {
                patience = static_cast<u32>(std::stoul(c.args.at(0)));
            } else if (c.name == "score") {
                score = static_cast<u32>(std::stoul(c.args.at(0)));
            } else if (c.name == "close") {
                // Puts a quit event on SDL's queue, as closing the window would.
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            } else if (c.name == "shot") {
                const std::string file = shots + "/" + c.args.at(0) + ".bmp";
                // This runs inside the wrapped SDL_Flip, before the real flip. A failed save stops
                // the run with status 5.
                if (SDL_SaveBMP(SDL_GetVideoSurface(), file.c_str()) != 0)
                    stop(5, std::string(where).append("cannot write ").append(file));
            } else {
                // An unknown command stops the run with status 2.
                stop(2, where + "unknown command '" + c.name + "'");
            }
            // Commands that do not wait advance, and the loop goes on within the same frame.
            next();
        }
    }

    // Whether the soak is over: its random frames are played and the main menu's quit is confirmed.
    bool soak(const Command& c, const std::string& where) {
        // The first frame of the command builds the player from "soak frames seed"; the player
        // then lasts for the command's later frames.
        if (!player)
            player.emplace(static_cast<u32>(std::stoul(c.args.at(0))),
                           static_cast<u32>(std::stoul(c.args.at(1))));
        // hold_left counts down once per frame, and the held key comes up when it reaches 0.
        if (!held.empty() && --hold_left == 0) {
            push(held, false);
            held.clear();
        }
        if (player->playing()) {
            const auto press = player->choose(shown, current.menu);
            // Only one key is held at a time. A choice made while a key is down is dropped, though
            // it has still used up a frame.
            if (held.empty() && press) {
                push(press->first, true);
                held = press->first;
                hold_left = press->second;
            }
            if (!player->playing())
                write("soak done after " + std::to_string(frames) + " frames");
            return false;
        }
        // The way back to quit starts only after the last held key has come up.
        if (!held.empty())
            return false;
        if (++waited > UNTIL_LIMIT)
            stop(3, where + "soak cannot get back to quit (showing '" + shown + "')");
        const char* button = towardQuit(shown);
        // Keys are pressed only on every second frame, so each key is up for a frame between two
        // presses.
        if (button == nullptr || waited % 2 != 0)
            return false;
        push(button, true);
        releases = {button};
        // The b pressed on "menu quit" is the last step, and the soak ends in the frame it is
        // pressed.
        return shown == "menu quit";
    }

    void next() {
        ++pc;
        waited = 0;
    }

    // Whether the target column is reached; steers toward it otherwise.
    bool aim(u32 column) {
        // Steering happens only while the level screen is shown; anywhere else, aim keeps waiting.
        if (level == nullptr || shown != "level")
            return false;
        const u32 target = level->getPlayer().getTargetX();
        // A target left of the column steers right, one right of it steers left, and an equal one
        // wants nothing, which ends the aim.
        const std::string want = target < column ? "right" : target > column ? "left" : "";
        // Keys change only when the direction changes, so a held direction stays down across
        // frames.
        if (want != steering) {
            if (!steering.empty())
                push(steering, false);
            if (!want.empty())
                push(want, true);
            steering = want;
        }
        return want.empty();
    }

    std::mutex mutex;
    bool restarted = false;
    std::vector<std::string> lines;
    std::FILE* out = nullptr;
    std::string shots = ".";
    std::vector<Command> script;
    std::size_t pc = 0;
    // The frames the current command has waited so far; next() sets it back to 0.
    u32 waited = 0;
    u32 frames = 0;
    u32 frame_limit = FRAME_LIMIT;
    u32 pace = 0;
    u32 patience = UNTIL_LIMIT;
    int pulse = -1;
    std::optional<RandomPlayer> player;
    std::string held;
    u32 hold_left = 0;
    std::optional<u32> first_level_rss;
    std::optional<u32> last_rss;
    std::vector<std::string> releases;
    std::string steering;
    std::string shown;
    Drawn current;
    Level* level = nullptr;
    std::optional<u32> score;
};

Driver& driver() {
    // One driver for the process, built on first use by whichever wrapped call comes first.
    static Driver instance;
    return instance;
}

template <std::size_t N>
std::optional<u32> indexIn(const gfx::Animation* self, gfx::Animation (&looks)[N][2], u32 look) {
    for (u32 i = 0; i < N; ++i)
        if (self == &looks[i][look])
            return i;
    return std::nullopt;
}

std::string soundName(const audio::Sound* sound) {
    namespace sfx = media::sfx;
    // The three block_explosion sounds are logged with their index.
    for (u32 i = 0; i < 3; ++i)
        if (sound == &sfx::block_explosion[i])
            return "block_explosion_" + std::to_string(i);
    const std::pair<const audio::Sound*, const char*> named[] = {
        {&sfx::player_explosion, "player_explosion"},
        {&sfx::shot, "shot"},
        {&sfx::accept, "accept"},
        {&sfx::deny, "deny"},
        {&sfx::item_rocket, "item_rocket"},
        {&sfx::item_stop, "item_stop"},
        {&sfx::item_rapidfire, "item_rapidfire"},
        {&sfx::item_bomb, "item_bomb"},
    };
    for (const auto& [candidate, name] : named)
        if (sound == candidate)
            return name;
    // A sound not in the list is logged as "?".
    return "?";
}

void observeCenter(const gfx::Animation* self, const geo::Point<int>* at) {
    Drawn& drawn = driver().drawn();
    // An entry counts as at rest only when it is drawn at its fixed x from MAINMENU_MAIN_X; while
    // sliding it is drawn elsewhere and records nothing.
    if (const auto i = indexIn(self, media::gfx::mainmenu::SDL_main, 1);
        i && at->x == static_cast<int>(MAINMENU_MAIN_X[*i]))
        drawn.main_at_rest = i;
    if (const auto i = indexIn(self, media::gfx::mainmenu::sub, 1);
        i && at->x == static_cast<int>(MAINMENU_SUB_X[*i]))
        drawn.sub_at_rest = i;
    // Whichever entry of column 1 is drawn this frame is taken as the pause highlight.
    if (const auto i = indexIn(self, media::gfx::pause::selection, 1))
        drawn.pause_highlight = i;
    if (self == &media::gfx::new_highscore)
        drawn.highscore_title = true;
}

void observeCorner(const gfx::Animation* self, const geo::Point<int>* at) {
    for (u32 i = 0; i < 2; ++i) {
        if (self != &media::gfx::mainmenu::howto[i])
            continue;
        // A howto page drawn at y 0 is at rest. Drawn anywhere else within a screen's height above
        // or below, it counts as moving.
        if (at->y == 0)
            driver().drawn().howto = i;
        else if (at->y > -static_cast<int>(SCREEN_HEIGHT) && at->y < static_cast<int>(SCREEN_HEIGHT))
            driver().drawn().howto_moving = true;
    }
}

} // namespace

namespace scenario {

void record(const std::string& line) {
    driver().write(line);
}

void finish(int status) {
    driver().finish(status);
}

void restart(const std::string& script) {
    driver().restart(script);
}

std::vector<std::string> recorded() {
    return driver().recorded();
}

} // namespace scenario

// The wrapped functions, by their linker names (C++ members take the object as their first argument).
extern "C" {

int __real_SDL_Flip(SDL_Surface* screen);
int __wrap_SDL_Flip(SDL_Surface* screen) {
    // Every frame ends here, before the real flip shows it.
    driver().endFrame();
    return __real_SDL_Flip(screen);
}

void __real__ZN5Level4drawEv(Level* self);
void __wrap__ZN5Level4drawEv(Level* self) {
    driver().setLevel(self);
    // The state is recorded before the real draw runs.
    driver().drawn().level = self->getState();
    __real__ZN5Level4drawEv(self);
}

u32 __real__ZNK5Level8getScoreEv(const Level* self);
u32 __wrap__ZNK5Level8getScoreEv(const Level* self) {
    // A score from the script replaces the level's own score wherever getScore is called.
    return driver().getScore().value_or(__real__ZNK5Level8getScoreEv(self));
}

void __real__ZN8Mainmenu4drawER9Highscore(Mainmenu* self, Highscore* highscore);
void __wrap__ZN8Mainmenu4drawER9Highscore(Mainmenu* self, Highscore* highscore) {
    driver().drawn().menu = self;
    __real__ZN8Mainmenu4drawER9Highscore(self, highscore);
}

void __real__ZN3gfx9Animation12drawByCenterERKN3geo5PointIiEEPNS_3BmpE(gfx::Animation* self,
                                                                       const geo::Point<int>* at,
                                                                       gfx::Bmp* target);
void __wrap__ZN3gfx9Animation12drawByCenterERKN3geo5PointIiEEPNS_3BmpE(gfx::Animation* self,
                                                                       const geo::Point<int>* at,
                                                                       gfx::Bmp* target) {
    observeCenter(self, at);
    __real__ZN3gfx9Animation12drawByCenterERKN3geo5PointIiEEPNS_3BmpE(self, at, target);
}

void __real__ZN3gfx9Animation12drawByCornerERKN3geo5PointIiEEPNS_3BmpE(gfx::Animation* self,
                                                                       const geo::Point<int>* at,
                                                                       gfx::Bmp* target);
void __wrap__ZN3gfx9Animation12drawByCornerERKN3geo5PointIiEEPNS_3BmpE(gfx::Animation* self,
                                                                       const geo::Point<int>* at,
                                                                       gfx::Bmp* target) {
    observeCorner(self, at);
    __real__ZN3gfx9Animation12drawByCornerERKN3geo5PointIiEEPNS_3BmpE(self, at, target);
}

void __real__ZNK3gfx3Bmp12drawByCornerERKN3geo5PointIiEEPS0_(const gfx::Bmp* self, const geo::Point<int>* at,
                                                             gfx::Bmp* target);
void __wrap__ZNK3gfx3Bmp12drawByCornerERKN3geo5PointIiEEPS0_(const gfx::Bmp* self, const geo::Point<int>* at,
                                                             gfx::Bmp* target) {
    // A splash image counts only when it overlaps the screen horizontally.
    for (const gfx::Bmp& splash : media::gfx::splash::splash)
        if (self == &splash && at->x > -static_cast<int>(SCREEN_WIDTH) &&
            at->x < static_cast<int>(SCREEN_WIDTH))
            driver().drawn().splash = true;
    __real__ZNK3gfx3Bmp12drawByCornerERKN3geo5PointIiEEPS0_(self, at, target);
}

void __real__ZN4font8TtfLabel12drawByCenterERKN3geo5PointIiEEPN3gfx3BmpE(font::TtfLabel* self,
                                                                         const geo::Point<int>* at,
                                                                         gfx::Bmp* target);
void __wrap__ZN4font8TtfLabel12drawByCenterERKN3geo5PointIiEEPN3gfx3BmpE(font::TtfLabel* self,
                                                                         const geo::Point<int>* at,
                                                                         gfx::Bmp* target) {
    // Text drawn in the new_highscore font becomes the score shown, and text in media::font::font
    // becomes the note under it.
    if (self->getFont() == &media::font::new_highscore)
        driver().drawn().highscore = self->getText();
    else if (self->getFont() == &media::font::font)
        driver().drawn().highscore_note = self->getText();
    __real__ZN4font8TtfLabel12drawByCenterERKN3geo5PointIiEEPN3gfx3BmpE(self, at, target);
}

u32 __real__ZN5audio11SoundPlayer4playERKNS_5SoundE(const audio::Sound* sound);
u32 __wrap__ZN5audio11SoundPlayer4playERKNS_5SoundE(const audio::Sound* sound) {
    // Each sound played becomes an event of this frame and a line in the log.
    driver().event("sound " + soundName(sound));
    return __real__ZN5audio11SoundPlayer4playERKNS_5SoundE(sound);
}

void __real__ZN5audio11MusicPlayer4playEPKNS_5TrackEj(const audio::Track* track, u32 fadein_ms);
void __wrap__ZN5audio11MusicPlayer4playEPKNS_5TrackEj(const audio::Track* track, u32 fadein_ms) {
    // Also called on SDL_mixer's thread, so only the record hears of it.
    for (u32 i = 0; i < 2; ++i)
        if (track == &media::music::track[i])
            scenario::record("music " + std::to_string(i));
    __real__ZN5audio11MusicPlayer4playEPKNS_5TrackEj(track, fadein_ms);
}

} // extern "C"

#include "fuzz/play.h"

#include "framework/etc/Path.h"
#include "framework/etc/Timer.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/ColorFading.h"
#include "framework/input/Input.h"
#include "harness/Clock.h"
#include "harness/Keys.h"
#include "src/EndScene.h"
#include "src/Gui.h"
#include "src/IntroScene.h"
#include "src/Level.h"
#include "src/NewHighscoreScene.h"
#include "src/Pause.h"
#include "src/pause_buttons.h"

#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>

namespace fuzz {

namespace {

const input::BUTTON HELD_BUTTONS[] = {input::BUTTON_LEFT, input::BUTTON_RIGHT, input::BUTTON_UP,
                                      input::BUTTON_DOWN};
const input::BUTTON TAPPED_BUTTONS[] = {input::BUTTON_B, input::BUTTON_L, input::BUTTON_Y, input::BUTTON_X,
                                        input::BUTTON_A};
const unsigned HELD_COUNT = sizeof HELD_BUTTONS / sizeof *HELD_BUTTONS;
const unsigned TAPPED_COUNT = sizeof TAPPED_BUTTONS / sizeof *TAPPED_BUTTONS;
const unsigned START_KEY = 15;
const u32 STEPS_MS[16] = {0, 1, 8, 16, 17, 17, 17, 17, 17, 17, 20, 33, 50, 100, 250, 1000};
const u32 SCENE_STEPS_MS[] = {17, 17, 17, 0, 17, 17, 17, 250, 17, 17, 17, 1000, 17, 17, 17, 15000};
const unsigned SCENE_DRAWN_EVERY = 16;
const ITEM_TYPE ITEMS[] = {ITEM_BOMB, ITEM_STOP, ITEM_ROCKET, ITEM_RAPIDFIRE};
// A player's quit through the pause box, in the script's bytes of 17 ms frames: start, the choice moved
// down to quit (the down key pressed whether it was held or not: one of the two changes presses it), B,
// and the frame whose update ends the level.
const uint8_t QUIT_BYTES[] = {0x40 | START_KEY, 0x44, 0x44, 0x45, 0x40};

bool endsLevel(LEVEL_STATE state) {
    return state == LEVEL_SCENE_SUCCESS || state == LEVEL_SCENE_FAILURE || state == LEVEL_SCENE_QUIT;
}

// A scene's frames as the driver plays them: the scene's own frame, the drawing (`show`, told whether
// this frame is drawn) and the fade, until `frame` says the scene has ended or MAX_SCENE_FRAMES have
// passed.
void sceneFrames(gfx::Fading& fade, const std::function<bool()>& frame,
                 const std::function<void(bool)>& show) {
    bool ended = false;
    for (unsigned f = 0; f < MAX_SCENE_FRAMES && !ended; ++f) {
        test::Clock::advance(SCENE_STEPS_MS[f % std::size(SCENE_STEPS_MS)]);
        input::Input::update();
        ended = frame();
        show(ended || f % SCENE_DRAWN_EVERY == 0);
        fade.update();
    }
}

// The held keys; lets go of them when the play ends, also when a frame throws.
class Keyboard {
public:
    Keyboard() : held{} {}
    ~Keyboard() {
        for (unsigned i = 0; i < HELD_COUNT; ++i)
            if (held[i])
                test::releaseKey(test::keyOf(HELD_BUTTONS[i]));
        input::Input::update();
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void toggle(unsigned index) {
        const input::KEY key = test::keyOf(HELD_BUTTONS[index]);
        held[index] ? test::releaseKey(key) : test::pressKey(key);
        held[index] = !held[index];
    }

private:
    bool held[HELD_COUNT];
};

// What the driver keeps for a whole run: the display, the fade, the scenes' clock and the keyboard; and
// the script's frames played so far.
class Driver {
public:
    Driver() : played(0) {
        gui.load();
        gui.clear();
        fade.load(gfx::Color(gfx::WHITE), FADING_TIME, gfx::FADE_NOT);
        clock.update();
    }

    // The level's intro, its play loop and the scene of its end; the state it ended in.
    LEVEL_STATE playLevel(Level& level, Bytes& script) {
        IntroScene intro(level);
        fade.setType(gfx::FADE_OUT);
        levelSceneFrames(level, [&] { return intro.frame(clock); });
        level.setState(LEVEL_PLAYING);
        level.getMultiplier().run();
        playLoop(level, script);
        level.getMultiplier().pause();
        const LEVEL_STATE end = level.getState();
        clock.update();
        EndScene scene(level, fade, clock, end);
        levelSceneFrames(level, [&] { return scene.frame(clock); });
        return end;
    }

    // The run's end: its score offered to the table of `difficulty`, and the new high score's screen.
    void endRun(Highscore& highscore, LEVEL_DIFFICULTY difficulty, u32 score) {
        const std::optional<bool> saved = NewHighscoreScene::offer(highscore, difficulty, score);
        if (!saved)
            return;
        NewHighscoreScene scene(score, *saved, fade);
        sceneFrames(
            fade, [&] { return scene.frame(); },
            [&](bool drawn) {
                if (drawn)
                    scene.draw();
            });
    }

private:
    // A level scene's frames: the scene clock first, then the scene's frame; the level and the display
    // drawn.
    void levelSceneFrames(Level& level, const std::function<bool()>& frame) {
        sceneFrames(
            fade,
            [&] {
                clock.update();
                return frame();
            },
            [&](bool drawn) { show(level, drawn); });
    }

    void show(Level& level, bool drawn) {
        if (drawn) {
            level.draw();
            gui.draw(level);
        } else {
            gui.update(level);
        }
    }

    // The play loop, a frame a byte, until the level ends; past the script, the quit.
    void playLoop(Level& level, Bytes& script) {
        Pause pause;
        while (played < MAX_FRAMES && !script.empty()) {
            ++played;
            if (playFrame(level, pause, script.next()))
                return;
        }
        for (const uint8_t byte : QUIT_BYTES)
            if (playFrame(level, pause, byte))
                return;
    }

    // One frame of the play loop as the driver runs it: the update, which may end the level and the loop
    // before anything is drawn, then the pause buttons, the drawing, the pause box's choice while it is
    // shown, and the fade. True when the level has ended.
    bool playFrame(Level& level, Pause& pause, uint8_t byte) {
        const unsigned key = byte & 15;
        if (key >= 1 && key <= HELD_COUNT)
            keyboard.toggle(key - 1);
        else if (key > HELD_COUNT && key <= HELD_COUNT + TAPPED_COUNT)
            test::tapKey(test::keyOf(TAPPED_BUTTONS[key - HELD_COUNT - 1]));
        else if (key == START_KEY)
            test::tapKey(test::keyOf(input::BUTTON_START));
        test::Clock::advance(STEPS_MS[byte >> 4]);
        input::Input::update();
        level.update();
        if (endsLevel(level.getState()))
            return true;
        pause_buttons::handle(level, pause, clock);
        // Drawing is most of a frame's cost: only the frames that ask for it are drawn.
        show(level, key > HELD_COUNT + TAPPED_COUNT);
        if (level.getState() == LEVEL_PAUSED)
            pause.update();
        fade.update();
        return false;
    }

    Gui gui;
    gfx::ColorFading fade;
    Timer clock;
    Keyboard keyboard;
    unsigned played;
};

} // namespace

Run::Run(uint8_t byte)
    : difficulty((byte & 3) == 0   ? LEVEL_EASY
                 : (byte & 3) == 1 ? LEVEL_MEDIUM
                                   : LEVEL_HARD),
      levels((byte >> 2 & 3) + 1u) {}

void startPlay() {
    test::Clock::set(1000);
    std::srand(1);
}

void giveItems(Level& level, uint8_t items) {
    for (unsigned i = 0; i < sizeof ITEMS / sizeof *ITEMS; ++i)
        for (unsigned n = items >> (2 * i) & 3; n > 0; --n)
            level.getPlayer().addItem(ITEMS[i]);
}

void play(Level& level, Bytes& script, Highscore* highscore) {
    Driver driver;
    driver.playLevel(level, script);
    if (highscore != nullptr)
        driver.endRun(*highscore, level.getDifficulty(), level.getScore());
}

void playRun(Level& level, const Path& file, const Run& run, Bytes& script, Highscore* highscore) {
    Driver driver;
    for (unsigned n = 0; n < run.levels; ++n) {
        level.load(file, run.difficulty, DEBUG_STARTLEVEL + n);
        if (driver.playLevel(level, script) != LEVEL_SCENE_SUCCESS)
            break;
    }
    if (highscore != nullptr)
        driver.endRun(*highscore, run.difficulty, level.getScore());
}

} // namespace fuzz

#include "fuzz/play.h"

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
#include "src/config.h"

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
const u32 STEPS_MS[16] = {0, 1, 8, 16, 17, 17, 17, 17, 17, 17, 20, 33, 50, 100, 250, 1000};
const u32 FRAME_MS = 17;
const u32 SCENE_STEPS_MS[] = {17, 17, 17, 0, 17, 17, 17, 250, 17, 17, 17, 1000, 17, 17, 17, 15000};
const unsigned SCENE_DRAWN_EVERY = 16;
const ITEM_TYPE ITEMS[] = {ITEM_BOMB, ITEM_STOP, ITEM_ROCKET, ITEM_RAPIDFIRE};

// A frame as the game's level loop plays it; drawn only when asked, as drawing is most of a frame's cost.
void frame(Level& level, Gui& gui, u32 step, bool drawn) {
    test::Clock::advance(step);
    input::Input::update();
    level.update();
    if (drawn) {
        level.draw();
        gui.draw(level);
    } else {
        gui.update(level);
    }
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

// A level scene's frames: the scene clock first, then the scene's frame; the level and the display drawn.
void levelSceneFrames(Level& level, Gui& gui, Timer& clock, gfx::Fading& fade,
                      const std::function<bool()>& frame) {
    sceneFrames(
        fade,
        [&] {
            clock.update();
            return frame();
        },
        [&](bool drawn) {
            if (drawn) {
                level.draw();
                gui.draw(level);
            } else {
                gui.update(level);
            }
        });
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

void playScript(Level& level, Gui& gui, Bytes& script) {
    level.setState(LEVEL_PLAYING);
    level.getMultiplier().run();
    Keyboard keyboard;
    for (unsigned played = 0; played < MAX_FRAMES && !script.empty(); ++played) {
        const uint8_t byte = script.next();
        const unsigned key = byte & 15;
        if (key >= 1 && key <= HELD_COUNT)
            keyboard.toggle(key - 1);
        else if (key > HELD_COUNT && key <= HELD_COUNT + TAPPED_COUNT)
            test::tapKey(test::keyOf(TAPPED_BUTTONS[key - HELD_COUNT - 1]));
        frame(level, gui, STEPS_MS[byte >> 4], key > HELD_COUNT + TAPPED_COUNT);
    }
    for (int plain = 0; plain < 3; ++plain)
        frame(level, gui, FRAME_MS, true);
}

} // namespace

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
    Gui gui;
    gui.load();
    gui.clear();
    gfx::ColorFading fade;
    fade.load(gfx::Color(gfx::WHITE), FADING_TIME, gfx::FADE_NOT);
    Timer clock;
    clock.update();
    IntroScene intro(level);
    fade.setType(gfx::FADE_OUT);
    levelSceneFrames(level, gui, clock, fade, [&] { return intro.frame(clock); });
    playScript(level, gui, script);
    level.getMultiplier().pause();
    for (LEVEL_STATE state : {LEVEL_SCENE_SUCCESS, LEVEL_SCENE_FAILURE, LEVEL_SCENE_QUIT}) {
        level.setState(state);
        clock.update();
        EndScene scene(level, fade, clock, state);
        levelSceneFrames(level, gui, clock, fade, [&] { return scene.frame(clock); });
    }
    if (highscore == nullptr)
        return;
    const std::optional<bool> saved =
        NewHighscoreScene::offer(*highscore, level.getDifficulty(), level.getScore());
    if (!saved)
        return;
    NewHighscoreScene scene(level.getScore(), *saved, fade);
    sceneFrames(
        fade, [&] { return scene.frame(); },
        [&](bool drawn) {
            if (drawn)
                scene.draw();
        });
}

} // namespace fuzz

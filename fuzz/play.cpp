#include "fuzz/play.h"

#include "framework/input/Input.h"
#include "harness/Clock.h"
#include "harness/Keys.h"
#include "src/Gui.h"
#include "src/Level.h"

#include <cstdlib>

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

void play(Level& level, Bytes& script) {
    level.setState(LEVEL_PLAYING);
    level.getMultiplier().run();
    Gui gui;
    gui.load();
    gui.clear();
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

} // namespace fuzz

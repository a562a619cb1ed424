/*
 * Drives Pause through the framework's input layer: keys are tapped, the input state is updated,
 * and then the pause screen updates and its selection is read. The cases cover moving between the
 * two choices and the order in which up and down are handled within one frame. They also cover
 * keys that must not move the selection. The box size is checked against the first frame of the
 * box animation, which is loaded and then cleared around the test.
 */
#include "src/Pause.h"

#include "framework/gfx/Frame.h"
#include "framework/input/Input.h"
#include "harness/Keys.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The buttons' keys, as the framework binds them.
const input::KEY KEY_UP = test::keyOf(input::BUTTON_UP);
const input::KEY KEY_DOWN = test::keyOf(input::BUTTON_DOWN);
const input::KEY KEY_LEFT = test::keyOf(input::BUTTON_LEFT);
const input::KEY KEY_RIGHT = test::keyOf(input::BUTTON_RIGHT);
const input::KEY KEY_B = test::keyOf(input::BUTTON_B);
const input::KEY KEY_START = test::keyOf(input::BUTTON_START);

// Presses and releases the keys between two input updates, so each counts as pressed in that frame.
void frameWith(const std::vector<input::KEY>& keys) {
    // Every key is tapped before the single update, so several keys land in the same frame.
    for (const input::KEY key : keys)
        test::tapKey(key);
    input::Input::update();
}

} // namespace

TEST(PauseTest, StartsOnContinue) {
    EXPECT_EQ(Pause().getSelection(), static_cast<u32>(PAUSE_CONTINUE));
}

TEST(PauseTest, UpAndDownMoveTheHighlightWithinTheTwoChoices) {
    test::openMedia();
    struct Case {
        const char* what;
        std::vector<std::vector<input::KEY>> frames;
        PAUSE_SELECTION expected;
    };
    // Each case is a list of frames, and each frame is a list of keys tapped in it; an empty inner
    // list is a frame with no key.
    const Case cases[] = {
        {"down", {{KEY_DOWN}}, PAUSE_QUIT},
        {"down on the last choice", {{KEY_DOWN}, {KEY_DOWN}}, PAUSE_QUIT},
        {"up on the first choice", {{KEY_UP}}, PAUSE_CONTINUE},
        {"down, then up", {{KEY_DOWN}, {KEY_UP}}, PAUSE_CONTINUE},
        // Up is looked at first: from quit it moves to continue, then down moves back.
        {"up and down in one frame on quit", {{KEY_DOWN}, {KEY_UP, KEY_DOWN}}, PAUSE_QUIT},
        {"up and down in one frame on continue", {{KEY_UP, KEY_DOWN}}, PAUSE_QUIT},
        {"other buttons", {{KEY_B}, {KEY_START}, {KEY_LEFT}, {KEY_RIGHT}}, PAUSE_CONTINUE},
        {"no key", {{}}, PAUSE_CONTINUE},
    };
    for (const Case& c : cases) {
        // A fresh Pause for each case keeps one case's selection from carrying into the next.
        Pause pause;
        for (const std::vector<input::KEY>& keys : c.frames) {
            frameWith(keys);
            pause.update();
        }
        EXPECT_EQ(pause.getSelection(), static_cast<u32>(c.expected)) << c.what;
    }
}

TEST(PauseTest, TheBoxSizeIsItsFirstFrameOrNothing) {
    test::openMedia();
    // With no frames loaded, both sizes must read 0 rather than failing.
    media::gfx::pause::box.clear();
    EXPECT_EQ(Pause::getBoxWidth(), 0);
    EXPECT_EQ(Pause::getBoxHeight(), 0);
    media::gfx::pause::box.load(Path("dat/pause/box.ani"));
    const gfx::Frame& first = media::gfx::pause::box.getFrameConst(0);
    EXPECT_GT(first.width, 0);
    EXPECT_EQ(Pause::getBoxWidth(), first.width);
    EXPECT_EQ(Pause::getBoxHeight(), first.height);
    // Cleared again so that later tests find the box empty, as this test found it after its own
    // clear.
    media::gfx::pause::box.clear();
}

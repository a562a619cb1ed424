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

// Presses and releases the keys between two input updates, so each counts as pressed in that frame.
void frameWith(const std::vector<input::KEY>& keys) {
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
    const Case cases[] = {
        {"down", {{input::KEY_DOWN}}, PAUSE_QUIT},
        {"down on the last choice", {{input::KEY_DOWN}, {input::KEY_DOWN}}, PAUSE_QUIT},
        {"up on the first choice", {{input::KEY_UP}}, PAUSE_CONTINUE},
        {"down, then up", {{input::KEY_DOWN}, {input::KEY_UP}}, PAUSE_CONTINUE},
        // Up is looked at first: from quit it moves to continue, then down moves back.
        {"up and down in one frame on quit",
         {{input::KEY_DOWN}, {input::KEY_UP, input::KEY_DOWN}},
         PAUSE_QUIT},
        {"up and down in one frame on continue", {{input::KEY_UP, input::KEY_DOWN}}, PAUSE_QUIT},
        {"other buttons",
         {{input::KEY_D}, {input::KEY_RETURN}, {input::KEY_LEFT}, {input::KEY_RIGHT}},
         PAUSE_CONTINUE},
        {"no key", {{}}, PAUSE_CONTINUE},
    };
    for (const Case& c : cases) {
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
    media::gfx::pause::box.clear();
    EXPECT_EQ(Pause::getBoxWidth(), 0);
    EXPECT_EQ(Pause::getBoxHeight(), 0);
    media::gfx::pause::box.load(Path("dat/pause/box.ani"));
    const gfx::Frame& first = media::gfx::pause::box.getFrameConst(0);
    EXPECT_GT(first.width, 0);
    EXPECT_EQ(Pause::getBoxWidth(), first.width);
    EXPECT_EQ(Pause::getBoxHeight(), first.height);
    media::gfx::pause::box.clear();
}

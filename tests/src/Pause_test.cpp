#include "src/Pause.h"

#include "framework/gfx/Frame.h"
#include "framework/input/Input.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/support/Media.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Presses and releases the keys between two input updates, so each counts as pressed in that frame.
void frameWith(const std::vector<SDLKey>& keys) {
    for (const Uint8 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        for (const SDLKey key : keys) {
            SDL_Event event{};
            event.type = type;
            event.key.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            ASSERT_EQ(SDL_PushEvent(&event), 0);
        }
    }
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
        std::vector<std::vector<SDLKey>> frames;
        PAUSE_SELECTION expected;
    };
    const Case cases[] = {
        {"down", {{SDLK_DOWN}}, PAUSE_QUIT},
        {"down on the last choice", {{SDLK_DOWN}, {SDLK_DOWN}}, PAUSE_QUIT},
        {"up on the first choice", {{SDLK_UP}}, PAUSE_CONTINUE},
        {"down, then up", {{SDLK_DOWN}, {SDLK_UP}}, PAUSE_CONTINUE},
        // Up is looked at first: from quit it moves to continue, then down moves back.
        {"up and down in one frame on quit", {{SDLK_DOWN}, {SDLK_UP, SDLK_DOWN}}, PAUSE_QUIT},
        {"up and down in one frame on continue", {{SDLK_UP, SDLK_DOWN}}, PAUSE_QUIT},
        {"other buttons", {{SDLK_d}, {SDLK_RETURN}, {SDLK_LEFT}, {SDLK_RIGHT}}, PAUSE_CONTINUE},
        {"no key", {{}}, PAUSE_CONTINUE},
    };
    for (const Case& c : cases) {
        Pause pause;
        for (const std::vector<SDLKey>& keys : c.frames) {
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

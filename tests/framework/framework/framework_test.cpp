/*
 * Tests orvex::open and orvex::close against what SDL, SDL_image, SDL_mixer and SDL_ttf report
 * about themselves. test::openMedia opens everything with the settings checked in the first test.
 * Tests that close, or that fail to open, do so inside test::inFreshProcess or inside a death
 * test's child.
 */
#include "framework/framework/framework.h"

#include "framework/font/font.h"
#include "framework/gfx/gfx.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Framework, OpenStartsVideoAudioAndFontsAsAsked) {
    test::openMedia();
    ASSERT_TRUE(gfx::isOpen());
    const SDL_Surface* screen = SDL_GetVideoSurface();
    EXPECT_EQ(screen->w, 800);
    EXPECT_EQ(screen->h, 480);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    // SDL_QUERY reads the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // IMG_Init(0) starts nothing and returns the loaders already started.
    EXPECT_NE(IMG_Init(0) & IMG_INIT_PNG, 0);

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);
    // A negative count asks SDL_mixer for the number of channels without changing it.
    EXPECT_EQ(Mix_AllocateChannels(-1), 16);
    EXPECT_NE(TTF_WasInit(), 0);
}

TEST(Framework, CloseStopsVideoAudioAndFonts) {
    test::inFreshProcess([] {
        test::openMedia();
        orvex::close();
        EXPECT_FALSE(gfx::isOpen());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
        // With the audio device closed, Mix_QuerySpec returns 0, and it accepts null for each
        // value it would report.
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(TTF_WasInit(), 0);
    });
}

// The second close aborts in the gfx guard. The pattern accepts any path before
// framework/gfx/gfx.cpp and any line number.
TEST(FrameworkDeathTest, SecondCloseStopsInTheVideoGuard) {
    EXPECT_EXIT(
        {
            test::openMedia();
            orvex::close();
            orvex::close();
        },
        testing::KilledBySignal(SIGABRT),
        "^Error: in '[^']*framework/gfx/gfx\\.cpp' line '[0-9]+'\n"
        "Video call before subsystem 'gfx' was opened via gfx::open\\(\\.\\.\\.\\) or "
        "orvx::open\\(\\.\\.\\.\\)\\. "
        "Terminating\\.\n$");
}

// Each case breaks one step: an unknown video driver, a zero size fullscreen or windowed, or an
// unknown audio driver. Only the audio failure leaves video open, and in none of them is SDL_ttf
// left started.
TEST(Framework, OpenFailuresNameTheirCauseAndKeepWhatWasOpened) {
    struct Case {
        const char* videodriver;
        const char* audiodriver;
        u32 width;
        u32 height;
        bool fullscreen;
        const char* message;
        bool videoopen;
    };
    const Case cases[] = {
        {"none-such", "dummy", 800, 480, false, "Error whilst initialising SDL: No available video device",
         false},
        {"dummy", "dummy", 0, 0, true,
         "Error whilst setting video mode to 0x0x16 fullscreen : Invalid width or height", false},
        {"dummy", "dummy", 0, 0, false,
         "Error whilst setting video mode to 0x0x16 windowed : Invalid width or height", false},
        {"dummy", "none-such", 800, 480, false, "Error whilst opening SDL_mixer: 'No available audio device'",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::inFreshProcess([&c] {
            // The drivers are set in the child before open, with overwrite on, so each case sees
            // its own pair.
            setenv("SDL_VIDEODRIVER", c.videodriver, 1);
            setenv("SDL_AUDIODRIVER", c.audiodriver, 1);
            EXPECT_EQ(test::messageOf([&c] { orvex::open(c.width, c.height, 16, c.fullscreen, false); }),
                      c.message);
            EXPECT_EQ(gfx::isOpen(), c.videoopen);
            EXPECT_EQ(TTF_WasInit(), 0);
        });
    }
}

// TTF_WasInit reports how many times SDL_ttf was started, so 1 after two calls shows the second
// _open did not start it again.
TEST(Framework, FontsOpenOnlyOnce) {
    test::inFreshProcess([] {
        font::_open();
        font::_open();
        EXPECT_EQ(TTF_WasInit(), 1);
    });
}

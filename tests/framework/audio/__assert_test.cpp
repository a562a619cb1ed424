/*
 * Death tests for audio::__assert_open, the guard that aborts audio calls when the audio subsystem
 * cannot serve them. Each body runs in a child process under EXPECT_EXIT, so decoder changes and
 * aborts stay out of the test process. The abort message gives the caller's file and line, then
 * AUDIO_LINE.
 */
#include "framework/audio/__assert.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/audio/Track.h"
#include "tests/framework/audio/Decoders.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

const std::string AUDIO_LINE =
    "Audio call before subsystem 'audio' was opened via audio::open(...) or orvx::open(...). Terminating.";

} // namespace

// 4294967295 is the largest u32, which checks that the line number is printed in full.
TEST(AudioGuardDeathTest, MissingOggAbortsNamingTheCallerAndTheModule) {
    EXPECT_EXIT(
        {
            test::setDecoders(test::Decoders::WITHOUT_OGG);
            audio::__assert_open("framework/some/File.cpp", 4294967295u);
        },
        testing::KilledBySignal(SIGABRT),
        "^" + test::literally("Error: in 'framework/some/File.cpp' line '4294967295'\n" + AUDIO_LINE + "\n") +
            "$");
}

// With the default decoders and without openMedia, the guard lets the call through and the child
// reaches exit(0).
TEST(AudioGuardDeathTest, OggDecodingIsEnoughWithoutAnOpenDevice) {
    EXPECT_EXIT(
        {
            audio::__assert_open(__FILE__, __LINE__);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// Without the Ogg decoder, openMedia still succeeds, yet each Sound, SoundPlayer, Track and
// MusicPlayer entry point aborts, naming its own .cpp file. The regex accepts any path prefix and
// any line number.
TEST(AudioGuardDeathTest, WithoutOggAudioOpensButEverySoundAndMusicCallStops) {
    struct Case {
        const char* file;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Sound", [] { audio::Sound().load(Path("beep.wav")); }},
        {"SoundPlayer", [] { audio::SoundPlayer::play(audio::Sound()); }},
        {"SoundPlayer", [] { audio::SoundPlayer::playInChannel(audio::Sound(), 3); }},
        {"Track", [] { audio::Track().load(Path("tune.ogg")); }},
        {"Track", [] { audio::Track().load(audio::Track()); }},
        {"MusicPlayer", [] { audio::MusicPlayer::play(nullptr, 0); }},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                test::setDecoders(test::Decoders::WITHOUT_OGG);
                test::openMedia();
                c.call();
            },
            testing::KilledBySignal(SIGABRT),
            std::string("^Error: in '[^']*framework/audio/") + c.file + "\\.cpp' line '[0-9]+'\n" +
                test::literally(AUDIO_LINE) + "\n$")
            << c.file;
}

/*
 * Tests that audio::_open needs at least one decoder, running each case in a fresh process with a
 * chosen decoder set.
 */
#include "framework/audio/audio.h"

#include "tests/framework/audio/Decoders.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

TEST(Audio, OneOfTheTwoDecodersIsEnough) {
    test::inFreshProcess([] {
        test::setDecoders(test::Decoders::WITHOUT_OGG);
        EXPECT_EQ(test::messageOf(audio::_open), test::NO_EXCEPTION);
        EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
        // Passing -1 queries the channel count without changing it. Opening without Ogg still
        // leaves the default 16.
        EXPECT_EQ(Mix_AllocateChannels(-1), 16);
    });
}

TEST(Audio, WithoutDecodersTheDeviceStaysClosed) {
    test::inFreshProcess([] {
        test::setDecoders(test::Decoders::NONE);
        EXPECT_EQ(test::messageOf(audio::_open), "Error whilst initialising SDL_mixer: 'No decoder here'");
        // A failed open leaves no device for Mix_QuerySpec to report.
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    });
}

#include "framework/audio/Sound.h"

#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class SoundTest : public testing::Test {
protected:
    void SetUp() override { test::openMedia(); }

    test::TempDir dir;
    const std::string wav = test::writeWav(dir, "beep.wav", 100);
};

std::string couldNotLoad(const std::string& path) {
    return "Couldn't load [Path: '" + path + "']: '" + SDL_GetError() + "'";
}

} // namespace

TEST_F(SoundTest, LoadsASampleAtFullVolume) {
    audio::Sound sound(wav);
    EXPECT_EQ(std::string(sound.getPath()), wav);
    EXPECT_EQ(sound.getVolume(), 128);
    sound.setVolume(40);
    EXPECT_EQ(sound.getVolume(), 40);
}

TEST_F(SoundTest, FailedLoadLeavesItEmpty) {
    audio::Sound sound(wav);
    const std::string missing = dir.file("missing.wav");
    const std::string message = test::messageOf([&] { sound.load(missing); });
    EXPECT_EQ(message, couldNotLoad(missing));
    EXPECT_TRUE(sound.getPath().isEmpty());
    EXPECT_EQ(sound.getVolume(), 0);
    sound.setVolume(40);
    EXPECT_EQ(sound.getVolume(), 0);
}

TEST_F(SoundTest, ReloadingFromItselfKeepsTheSample) {
    audio::Sound sound(wav);
    sound.load(sound.getPath());
    EXPECT_EQ(std::string(sound.getPath()), wav);
    EXPECT_EQ(sound.getVolume(), 128);

    // Assigning to itself does not load again, so the volume stays.
    sound.setVolume(40);
    audio::Sound& self = sound;
    sound = self;
    sound.load(self);
    EXPECT_EQ(std::string(sound.getPath()), wav);
    EXPECT_EQ(sound.getVolume(), 40);
}

TEST_F(SoundTest, CopiesLoadASampleOfTheirOwn) {
    audio::Sound original(wav);
    audio::Sound copy(original);
    audio::Sound assigned;
    assigned = original;
    copy.setVolume(10);
    assigned.setVolume(20);
    EXPECT_EQ(original.getVolume(), 128);
    EXPECT_EQ(copy.getVolume(), 10);
    EXPECT_EQ(std::string(assigned.getPath()), wav);
}

TEST_F(SoundTest, CopyingAnEmptySoundTriesItsEmptyPath) {
    const audio::Sound empty;
    const std::string copied = test::messageOf([&] { audio::Sound copy(empty); });
    EXPECT_EQ(copied, couldNotLoad(""));
    audio::Sound assigned(wav);
    const std::string message = test::messageOf([&] { assigned = empty; });
    EXPECT_EQ(message, couldNotLoad(""));
    EXPECT_TRUE(assigned.getPath().isEmpty());
}

#ifndef TESTS_SRC_LEVEL_FIXTURE_H
#define TESTS_SRC_LEVEL_FIXTURE_H

// What the level tests share: the probe into the level's private steps, TMX fixtures, buttons, sound and
// animation stand-ins, and the fixture that gives every test a fresh level.

#include "src/Level.h"

#include "framework/audio/SoundPlayer.h"
#include "framework/etc/Path.h"
#include "framework/etc/Timer.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Fading.h"
#include "framework/gfx/Frame.h"
#include "framework/input/Input.h"
#include "framework/particle/Particle.h"
#include "framework/particle/ParticleFrame.h"
#include "framework/particle/ParticleProfile.h"
#include "harness/Clock.h"
#include "harness/Keys.h"
#include "harness/LevelProbe.h"
#include "harness/TempDir.h"
#include "src/Item.h"
#include "src/MorphTile.h"
#include "src/Quad.h"
#include "src/Rocket.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/src/TileShapes.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/Tmx.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace level_test {

using namespace tile_test;

constexpr u32 TILE = 32;

inline std::string properties(const std::string& speed, const std::string& background) {
    return "<properties><property name=\"speed\" value=\"" + speed +
           "\"/><property name=\"background\" value=\"" + background + "\"/></properties>";
}

inline std::string tileset() {
    return "<tileset firstgid=\"1\" name=\"shapes\" tilewidth=\"32\" tileheight=\"32\"><image "
           "source=\"tiles.bmp\"/></tileset>";
}

inline std::string csvLayer(u32 width, u32 height, const std::vector<u32>& cells) {
    std::string text;
    for (u32 cell : cells)
        text += (text.empty() ? "" : ",") + std::to_string(cell);
    return "<layer name=\"tiles\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><data encoding=\"csv\">" + text + "</data></layer>";
}

inline std::string mapAttributes(u32 width, u32 height, u32 tilewidth = TILE, u32 tileheight = TILE) {
    return "version=\"1.0\" orientation=\"orthogonal\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" tilewidth=\"" + std::to_string(tilewidth) + "\" tileheight=\"" +
           std::to_string(tileheight) + "\"";
}

inline std::vector<u32> cellsOf(const Grid& rows) {
    std::vector<u32> cells;
    for (const std::vector<u32>& row : rows)
        cells.insert(cells.end(), row.begin(), row.end());
    return cells;
}

// The background the fixture's maps name: bands of 16 x 20 pixels, each in a colour of its own.
const u32 BACKGROUND_WIDTH = 160;
const u32 BACKGROUND_BANDS_X = BACKGROUND_WIDTH / 16;

inline test::tmx::Rgb backgroundColour(u32 x, u32 y) {
    // Past the tileset's colours, so that a background pixel is never taken for a tile.
    return test::tmx::tileColour(100 + y / 20 * BACKGROUND_BANDS_X + x / 16);
}

inline void writeBackground(const test::TempDir& dir, const std::string& name, u32 height) {
    gfx::Bmp image(BACKGROUND_WIDTH, height);
    for (u32 y = 0; y < height; y += 20)
        for (u32 x = 0; x < BACKGROUND_WIDTH; x += 16)
            test::tmx::fill(image, x, y, 16, 20, backgroundColour(x, y));
    test::writeBmp(dir, name, image);
}

// The buttons the level reads, pushed on their keys.
inline void press(input::BUTTON button) {
    test::pressKey(test::keyOf(button));
}

inline void release(input::BUTTON button) {
    test::releaseKey(test::keyOf(button));
}

inline void releaseAllButtons() {
    for (int b = 0; b < input::BUTTON_LAST; ++b)
        if (input::Input::isButtonHold(static_cast<input::BUTTON>(b)))
            release(static_cast<input::BUTTON>(b));
    input::Input::update();
}

// Long samples in place of the sounds the level plays, each at a volume of its own, so that a test can
// tell which played on which channel; the shipped sounds are loaded again afterwards.
class SoundSpy {
public:
    explicit SoundSpy(const test::TempDir& dir) {
        audio::SoundPlayer::halt();
        for (std::size_t i = 0; i < watched().size(); ++i) {
            watched()[i].sound->load(test::writeWav(dir, watched()[i].name + std::string(".wav"), 10000));
            watched()[i].sound->setVolume(static_cast<u8>(i + 1));
        }
    }
    ~SoundSpy() {
        audio::SoundPlayer::halt();
        for (const Watched& w : watched())
            w.sound->load(Path(std::string("dat/sfx/") + w.name + ".wav"));
    }

    // The sounds playing, by channel, each named by its file.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) {
                const int volume = Mix_VolumeChunk(Mix_GetChunk(channel), -1);
                names.push_back(volume >= 1 && volume <= int(watched().size()) ? watched()[volume - 1].name
                                                                               : "unknown");
            }
        return names;
    }

private:
    struct Watched {
        audio::Sound* sound;
        const char* name;
    };
    static const std::vector<Watched>& watched() {
        static const std::vector<Watched> sounds = {
            {&media::sfx::block_explosion[0], "block_explosion_0"},
            {&media::sfx::block_explosion[1], "block_explosion_1"},
            {&media::sfx::block_explosion[2], "block_explosion_2"},
            {&media::sfx::player_explosion, "player_explosion"},
            {&media::sfx::shot, "shot"},
            {&media::sfx::item_bomb, "item_bomb"},
            {&media::sfx::item_stop, "item_stop"},
            {&media::sfx::item_rocket, "item_rocket"},
            {&media::sfx::item_rapidfire, "item_rapidfire"},
        };
        return sounds;
    }
};

inline std::vector<std::string> times(std::size_t count, const std::string& name) {
    return std::vector<std::string>(count, name);
}

// Solid squares in place of the game's animations, so that a test can tell where each was drawn; the
// shipped animations are loaded again afterwards.
class AnimationSwap {
public:
    explicit AnimationSwap(const test::TempDir& dir) : dir(dir) {}
    ~AnimationSwap() {
        for (const Swapped& swapped : swaps)
            swapped.animation->load(swapped.path);
    }

    void solid(gfx::Animation& animation, test::tmx::Rgb colour, u32 size) {
        swaps.push_back({&animation, animation.getPath()});
        const std::string name = "swap_" + std::to_string(swaps.size());
        gfx::Bmp image(size, size);
        test::tmx::fill(image, 0, 0, size, size, colour);
        const std::string bmp = test::writeBmp(dir, name + ".bmp", image);
        const std::string side = std::to_string(size);
        animation.load(Path(dir.write(name + ".ani", "<animation><bmp path=\"" + bmp +
                                                         "\"/><frame><rect x=\"0\" y=\"0\" w=\"" + side +
                                                         "\" h=\"" + side + "\"/></frame></animation>")));
    }

private:
    struct Swapped {
        gfx::Animation* animation;
        Path path;
    };
    const test::TempDir& dir;
    std::vector<Swapped> swaps;
};

// A level scene in frames of 17 ms on `clock`, each followed by the fade's update when the scene waits on
// one, as the driver runs it, until it ends or `frames_at_most` have passed: the frames played, or -1 if
// it did not end.
template <typename Scene>
int playUntilEnd(Scene& scene, Timer& clock, int frames_at_most, gfx::Fading* fade = nullptr) {
    for (int frames = 1; frames <= frames_at_most; ++frames) {
        test::Clock::advance(17);
        clock.update();
        const bool ended = scene.frame(clock);
        if (fade != nullptr)
            fade->update();
        if (ended)
            return frames;
    }
    return -1;
}

// A fresh level on a clock that only moves forward: timers made in earlier tests (the animations' among
// them) must never see it go back. The configuration is read again before every test, so a test may set
// any configuration value it needs.
class LevelTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::openMedia();
        config::load();
        media::load();
    }

    void SetUp() override {
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
        test::Clock::advance(1000);
        releaseAllButtons();
        audio::SoundPlayer::halt();
        fresh();
        test::tmx::writeTileImage(dir, "tiles.bmp", 7 * TILE, 6 * TILE, TILE, TILE);
        writeBackground(dir, "bg.bmp", 20);
    }

    // A new level, as a new run starts with.
    void fresh() {
        level = std::make_unique<Level>();
        probe = std::make_unique<LevelProbe>(*level);
    }

    void TearDown() override {
        releaseAllButtons();
        audio::SoundPlayer::halt();
    }

    // Writes a TMX file of that content into the test's folder and returns its path.
    std::string writeMap(const std::string& attributes, const std::string& children,
                         const std::string& name = "level.tmx") {
        return dir.write(name, test::tmx::tmxDocument(attributes, children));
    }

    std::string writeLevel(const Grid& rows, const std::string& speed = "0",
                           const std::string& name = "level.tmx") {
        const u32 width = rows.empty() ? 0 : rows[0].size();
        const u32 height = rows.size();
        return writeMap(mapAttributes(width, height),
                        properties(speed, "bg.bmp") + tileset() + csvLayer(width, height, cellsOf(rows)),
                        name);
    }

    void load(const Grid& rows, const std::string& speed = "0") {
        const std::string path = writeLevel(rows, speed);
        ASSERT_EQ(test::messageOf([&] { level->load(Path(path), LEVEL_MEDIUM, 2); }), test::NO_EXCEPTION);
    }

    std::string loadMessage(const std::string& path) {
        return test::messageOf([&] { level->load(Path(path), LEVEL_EASY, 1); });
    }

    // The player at (x, y), the camera following it as play does.
    void placePlayer(double x, double y) {
        level->getPlayer().setX(x);
        level->getPlayer().setY(y);
        level->getCamera().setPosition(geo::Point<double>(0, y - probe->range()));
    }

    // The rows loaded and in play, the player at (x, y).
    void startPlay(const Grid& rows, const std::string& speed, double x, double y) {
        load(rows, speed);
        placePlayer(x, y);
        level->setState(LEVEL_PLAYING);
    }

    // One frame of `ms` milliseconds, with the buttons pushed before it.
    void frame(u32 ms) {
        test::Clock::advance(ms);
        input::Input::update();
        level->update();
    }

    test::TempDir dir;
    std::unique_ptr<Level> level;
    std::unique_ptr<LevelProbe> probe;
};

} // namespace level_test

#endif

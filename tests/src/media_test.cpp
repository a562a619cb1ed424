/*
 * Checks that media::load brings in the shipped data with the right files and font sizes, decodes
 * each image once, stops at the first failing file with a message naming its group, and checks
 * only the animations that get measured. It also checks that media::free releases only sounds and
 * fonts, and that run-length encoded images draw the same pixels as their keyed files. Tests that
 * break data do so through DataCopy, a copy of dat/ that the test runs from, so removing or
 * overwriting a file leaves the shipped data alone. expectFailuresInOrder then loads again and
 * again, putting back one file per step.
 */
#include "src/media.h"

#include "src/config.h"

#include "framework/etc/Path.h"
#include "framework/geo/Point.h"
#include "framework/geo/Rect.h"
#include "framework/gfx/Animation.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Frame.h"
#include "harness/TempDir.h"
#include "tests/support/ImageDecodes.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Prefixes that media::load puts before a loader's own message, one for each group of files; the
// order test joins each to what the framework's loader says of the removed file.
const std::string IMAGES = "Error whilst loading media: ";
const std::string FONTS = "Error whilst loading fonts: ";
const std::string SOUNDS = "Error whilst loading sounds: ";
const std::string MUSIC = "Error whilst loading music: ";

// All five fonts come from this one file at different sizes, so the fonts group has a single file
// to remove.
const char* const FONT_FILE = "dat/font/FreeUniversal-Bold.ttf";

// Config must load without an exception before any test, because the sizes the fonts are loaded at
// come from it.
class Media : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
    }
};

// A copy of the shipped dat/ in a folder of its own, which the test runs from while the copy lives.
class DataCopy {
public:
    // Members initialise in declaration order, so shipped takes the absolute current path before
    // here moves the working directory. The copy's target is built from dir.path() and not from a
    // relative path.
    DataCopy() : shipped(std::filesystem::current_path()), here(dir.path()) {
        std::filesystem::copy(shipped / "dat", std::filesystem::path(dir.path()) / "dat",
                              std::filesystem::copy_options::recursive);
    }

    // Paths are relative and so resolve inside the copy; std::filesystem::remove returns false for
    // a file that is already absent, which fails the test and names the file.
    void remove(const std::string& file) const { ASSERT_TRUE(std::filesystem::remove(file)) << file; }
    void write(const std::string& file, const std::string& content) const { dir.write(file, content); }
    // Overwrites the copy's file with the shipped one, found by its absolute path, undoing one
    // remove or write.
    void restore(const std::string& file) const {
        std::filesystem::copy_file(shipped / file, file, std::filesystem::copy_options::overwrite_existing);
    }

private:
    const std::filesystem::path shipped;
    const test::TempDir dir;
    const test::WorkingDirectory here;
};

// What the framework's own loader says of `file` as it stands now.
std::string loaderMessage(const std::string& file) {
    // Runs the framework's own loader on the file as it is now, so the expected message follows
    // whatever that loader reports rather than a hand-written text.
    const Path path(file);
    const std::string extension = std::filesystem::path(file).extension().string();
    if (extension == ".ani")
        return test::messageOf([&] { gfx::Animation().load(path); });
    if (extension == ".png" || extension == ".bmp")
        return test::messageOf([&] { gfx::Bmp().load(path); });
    if (extension == ".ttf")
        return test::messageOf([&] { font::TtfFont().load(path, FONT_NORMAL_SIZE); });
    if (extension == ".wav")
        return test::messageOf([&] { audio::Sound().load(path); });
    // Any other extension falls through to here; "dat/music/track_0.ogg" has the extension ".ogg",
    // matches none of the checks above and so is loaded as an audio::Track.
    return test::messageOf([&] { audio::Track().load(path); });
}

struct Step {
    std::string file;
    std::string message;
};

// Loads again and again, putting back the file of each step once its failure was seen: the messages must
// come in the order of the steps, and the load must succeed when all are back.
void expectFailuresInOrder(const DataCopy& data, const std::vector<Step>& steps) {
    // All failing files are in place before the first load, so each load must report the earliest
    // one still broken. Putting it back lets the next load get past it to the next step's file.
    for (const Step& step : steps) {
        EXPECT_EQ(test::messageOf([] { media::load(); }), step.message) << step.file;
        data.restore(step.file);
    }
    // With every file back, a clean load shows that no step left something else broken.
    EXPECT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
}

// The reference binds to a media global that lives for the whole program, so the array never
// dangles.
struct Named {
    const gfx::Animation& animation;
    const char* path;
};

} // namespace

TEST_F(Media, LoadsTheShippedData) {
    ASSERT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);

    // The indexed entries, where a swapped index or look would go unnoticed by a load that succeeds.
    const Named animations[] = {
        {media::gfx::gui::item[3], "dat/gui/item_3.ani"},
        {media::gfx::mainmenu::SDL_main[0][0], "dat/mainmenu/main_0_disabled.ani"},
        {media::gfx::mainmenu::SDL_main[1][1], "dat/mainmenu/main_1_enabled.ani"},
        {media::gfx::mainmenu::SDL_main[2][0], "dat/mainmenu/main_2_disabled.ani"},
        {media::gfx::mainmenu::sub[0][1], "dat/mainmenu/sub_0_enabled.ani"},
        {media::gfx::mainmenu::sub[2][0], "dat/mainmenu/sub_2_disabled.ani"},
        {media::gfx::mainmenu::howto[1], "dat/mainmenu/howto_1.ani"},
        {media::gfx::pause::selection[0][1], "dat/pause/0_enabled.ani"},
        {media::gfx::pause::selection[1][0], "dat/pause/1_disabled.ani"},
        {media::gfx::item[2], "dat/item/2.ani"},
    };
    // The path shows that the index leads to the right file, and a frame count above zero shows
    // that the file was actually parsed.
    for (const Named& named : animations) {
        EXPECT_EQ(std::string(named.animation.getPath()), named.path);
        EXPECT_NE(named.animation.getFrameCount(), 0u) << named.path;
    }
    // Indexed entries of other types are checked by path only.
    EXPECT_EQ(std::string(media::gfx::splash::splash[1].getPath()), "dat/splash/splash_1.png");
    EXPECT_EQ(std::string(media::sfx::block_explosion[2].getPath()), "dat/sfx/block_explosion_2.wav");
    EXPECT_EQ(std::string(media::music::track[1].getPath()), "dat/music/track_1.ogg");

    struct Sized {
        const font::TtfFont& font;
        u32 size;
    };
    const Sized fonts[] = {
        {media::font::font, FONT_NORMAL_SIZE},
        {media::font::item_count, ITEM_COUNT_FONT_SIZE},
        {media::font::score, SCORE_FONT_SIZE},
        {media::font::multiplier, MULTIPLIER_FONT_SIZE},
        {media::font::new_highscore, LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE},
    };
    // Each font is compared with a fresh load of the shipped file at the size its config value
    // names. A font loaded at another size is caught only where its metrics for the digits differ.
    for (const Sized& sized : fonts) {
        const font::TtfFont expected(Path(FONT_FILE), sized.size);
        EXPECT_EQ(sized.font.getTextHeight("0123456789"), expected.getTextHeight("0123456789")) << sized.size;
        EXPECT_EQ(sized.font.getTextWidth("0123456789"), expected.getTextWidth("0123456789")) << sized.size;
    }
}

TEST_F(Media, DecodesNoImageFileTwice) {
    test::startCountingImageDecodes();
    const std::string message = test::messageOf([] { media::load(); });
    // Counting stops before the assertion, so a failing load does not leave counting on for later
    // tests.
    test::stopCountingImageDecodes();
    ASSERT_EQ(message, test::NO_EXCEPTION);
    const std::map<std::string, int>& decodes = test::imageDecodes();
    // An animation's image and a splash screen: the count sees the decodes of both loaders.
    EXPECT_EQ(decodes.count("dat/mainmenu/background.png"), 1u);
    EXPECT_EQ(decodes.count("dat/splash/splash_1.png"), 1u);
    // Every image file decoded must appear exactly once, so a file used by several entries has to
    // be decoded once and shared.
    for (const auto& [file, count] : decodes)
        EXPECT_EQ(count, 1) << file;
}

TEST_F(Media, LoadsInOrderAndNamesTheFailingGroup) {
    // Lists the files in the order the load takes them; reordering a list changes which failure
    // the load must report first.
    const std::vector<std::string> images = {
        "dat/gui/left.ani",
        "dat/gui/right.ani",
        "dat/gui/border.ani",
        "dat/gui/item_0.ani",
        "dat/gui/item_1.ani",
        "dat/gui/item_2.ani",
        "dat/gui/item_3.ani",
        "dat/gui/multiplier.ani",
        "dat/mainmenu/background.ani",
        "dat/mainmenu/title.ani",
        "dat/mainmenu/main_0_disabled.ani",
        "dat/mainmenu/main_0_enabled.ani",
        "dat/mainmenu/main_1_disabled.ani",
        "dat/mainmenu/main_1_enabled.ani",
        "dat/mainmenu/main_2_disabled.ani",
        "dat/mainmenu/main_2_enabled.ani",
        "dat/mainmenu/sub_0_disabled.ani",
        "dat/mainmenu/sub_0_enabled.ani",
        "dat/mainmenu/sub_1_disabled.ani",
        "dat/mainmenu/sub_1_enabled.ani",
        "dat/mainmenu/sub_2_disabled.ani",
        "dat/mainmenu/sub_2_enabled.ani",
        "dat/mainmenu/howto_0.ani",
        "dat/mainmenu/howto_1.ani",
        "dat/pause/box.ani",
        "dat/pause/0_disabled.ani",
        "dat/pause/0_enabled.ani",
        "dat/pause/1_disabled.ani",
        "dat/pause/1_enabled.ani",
        "dat/player/normal.ani",
        "dat/player/shooting.ani",
        "dat/splash/splash_0.png",
        "dat/splash/splash_1.png",
        "dat/quad.ani",
        "dat/cursor.ani",
        "dat/rocket.ani",
        "dat/item/0.ani",
        "dat/item/1.ani",
        "dat/item/2.ani",
        "dat/item/3.ani",
        "dat/new_highscore.ani",
        "dat/particle.bmp",
        "dat/font.bmp",
    };
    const std::vector<std::string> sounds = {
        "dat/sfx/block_explosion_0.wav",
        "dat/sfx/block_explosion_1.wav",
        "dat/sfx/block_explosion_2.wav",
        "dat/sfx/player_explosion.wav",
        "dat/sfx/shot.wav",
        "dat/sfx/accept.wav",
        "dat/sfx/deny.wav",
        "dat/sfx/item_rocket.wav",
        "dat/sfx/item_stop.wav",
        "dat/sfx/item_rapidfire.wav",
        "dat/sfx/item_bomb.wav",
    };
    const std::vector<std::string> music = {"dat/music/track_0.ogg", "dat/music/track_1.ogg"};

    const DataCopy data;
    std::vector<Step> steps;
    // The file is removed before loaderMessage runs, so the recorded message is what the loader
    // says of the missing file.
    const auto add = [&](const std::vector<std::string>& files, const std::string& prefix) {
        for (const std::string& file : files) {
            data.remove(file);
            steps.push_back({file, prefix + loaderMessage(file)});
        }
    };
    // The groups load images, then the font, then sounds, then music. The order of these calls
    // must match the load's own order.
    add(images, IMAGES);
    // One removal covers all five fonts, since they share the file.
    add({FONT_FILE}, FONTS);
    add(sounds, SOUNDS);
    add(music, MUSIC);
    expectFailuresInOrder(data, steps);
}

TEST_F(Media, VerifiesTheMeasuredAnimationsInOrder) {
    const DataCopy data;
    // Animations that nothing measures may lack frames.
    data.write("dat/pause/0_enabled.ani", "<animation></animation>");
    data.write("dat/gui/item_0.ani", "<animation></animation>");
    // These are listed in the order the verification checks them; all four are emptied before the
    // first load.
    const Step steps[] = {
        {"dat/player/normal.ani",
         "Error whilst verifying media: 'Player(normal) has no frames, has to have at least one'"},
        {"dat/player/shooting.ani",
         "Error whilst verifying media: 'Player(shooting) has no frames, has to have at least one'"},
        {"dat/pause/box.ani",
         "Error whilst verifying media: 'Pause/box has no frames, has to have at least one'"},
        {"dat/gui/multiplier.ani",
         "Error whilst verifying media: 'Multiplier has no frames, has to have at least one'"},
    };
    for (const Step& step : steps)
        data.write(step.file, "<animation></animation>");
    // Each step is restored from the shipped copy after its failure, which also undoes the empty
    // animation written here.
    expectFailuresInOrder(data, std::vector<Step>(std::begin(steps), std::end(steps)));
}

TEST_F(Media, FreeReleasesSoundsAndFontsOnly) {
    ASSERT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
    // media::free runs after a complete load, so every asset starts loaded.
    media::free();

    const audio::Sound* sounds[] = {
        &media::sfx::block_explosion[0],
        &media::sfx::block_explosion[1],
        &media::sfx::block_explosion[2],
        &media::sfx::player_explosion,
        &media::sfx::shot,
        &media::sfx::accept,
        &media::sfx::deny,
        &media::sfx::item_rocket,
        &media::sfx::item_stop,
        &media::sfx::item_rapidfire,
        &media::sfx::item_bomb,
    };
    for (const audio::Sound* sound : sounds) {
        // An empty path and a volume of 0 are how a released Sound looks.
        EXPECT_TRUE(sound->getPath().isEmpty()) << sound->getPath();
        EXPECT_EQ(sound->getVolume(), 0);
    }
    const font::TtfFont* fonts[] = {&media::font::font, &media::font::item_count, &media::font::score,
                                    &media::font::multiplier, &media::font::new_highscore};
    // A released font measures even one digit as 0 pixels wide.
    for (const font::TtfFont* font : fonts)
        EXPECT_EQ(font->getTextWidth("0"), 0u);

    // The animation, splash image, bitmap font and music are still loaded after the free.
    EXPECT_NE(media::gfx::player::normal.getFrameCount(), 0u);
    EXPECT_NE(media::gfx::splash::splash[0].getWidth(), 0u);
    EXPECT_NE(media::gfx::font.getCharacterWidth(), 0u);
    EXPECT_FALSE(media::music::track[0].getPath().isEmpty());
}

// The images drawn run-length encoded show, whole, clipped and in part, the pixels that the same files
// loaded as they are show keyed.
TEST_F(Media, EncodedImagesDrawAsTheirFilesDoKeyed) {
    ASSERT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
    std::vector<const gfx::Animation*> encoded = {
        &media::gfx::gui::left,          &media::gfx::gui::right,           &media::gfx::gui::border,
        &media::gfx::gui::multiplier,    &media::gfx::mainmenu::background, &media::gfx::mainmenu::title,
        &media::gfx::mainmenu::howto[0], &media::gfx::mainmenu::howto[1],
    };
    // The main and sub menu entries are arrays of pairs of looks, and every look in them is
    // checked.
    for (const auto* entries : {&media::gfx::mainmenu::SDL_main, &media::gfx::mainmenu::sub})
        for (const gfx::Animation(&looks)[2] : *entries)
            for (const gfx::Animation& look : looks)
                encoded.push_back(&look);

    // An opaque backdrop that the transparent pixels of both draws let show through.
    const gfx::Color backdrop(10, 200, 30, 255);
    for (const gfx::Animation* animation : encoded) {
        // drawn is the bitmap as media loaded it; keyed is loaded straight from the same file and
        // must have its transparency key on.
        const gfx::Bmp& drawn = *animation->getFrameConst(0).getBmp();
        EXPECT_TRUE(drawn.isRleAccelerationActive()) << animation->getPath();
        const gfx::Bmp keyed(drawn.getPath());
        ASSERT_TRUE(keyed.isTransparencyActive());
        const int w = static_cast<int>(keyed.getWidth());
        const int h = static_cast<int>(keyed.getHeight());
        // Each image is drawn three ways: whole at the corner, clipped by a negative offset, and a
        // part of it at an offset.
        const std::function<void(const gfx::Bmp&, gfx::Bmp*)> draws[] = {
            [](const gfx::Bmp& bmp, gfx::Bmp* target) { bmp.drawByCorner(geo::Point<int>(0, 0), target); },
            [](const gfx::Bmp& bmp, gfx::Bmp* target) { bmp.drawByCorner(geo::Point<int>(-13, -7), target); },
            [w, h](const gfx::Bmp& bmp, gfx::Bmp* target) {
                // The rectangle's values are w/3, h/4, w/2 and h/2; for a 90x60 image these are
                // 30, 15, 45 and 30.
                bmp.drawByCorner(geo::Point<int>(17, 11), geo::Rect<int, int>(w / 3, h / 4, w / 2, h / 2),
                                 target);
            },
        };
        for (std::size_t d = 0; d < std::size(draws); ++d) {
            // Both targets are 20 px larger in each direction than the image, so the draw at (17,
            // 11) still lands mostly inside and its clipping at the far edges is compared too.
            gfx::Bmp expected(w + 20, h + 20);
            gfx::Bmp actual(w + 20, h + 20);
            expected.fillEntirely(backdrop);
            actual.fillEntirely(backdrop);
            draws[d](keyed, &expected);
            draws[d](drawn, &actual);
            // Mismatches are counted rather than stopping at the first one, giving one result per
            // image and draw.
            int wrong = 0;
            for (u32 y = 0; y < expected.getHeight(); ++y)
                for (u32 x = 0; x < expected.getWidth(); ++x)
                    wrong += actual.getPixel(x, y) != expected.getPixel(x, y);
            EXPECT_EQ(wrong, 0) << animation->getPath() << ", draw " << d;
        }
    }
}

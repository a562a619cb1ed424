#include "src/font_sizes.h"

#include "src/config.h"
#include "src/media.h"

#include "framework/font/TtfFont.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/TrueType.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

const std::string PREFIX = "Error whilst checking font sizes: ";

class FontSizes : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
    }
    void TearDown() override { config::load(); }
};

} // namespace

// Sizes the configuration takes (up to the screen's height) at which a text the game draws does not
// render: the game ended at that text's first frame. The shipped font, 18 to 56 points.
TEST_F(FontSizes, RefusesASizeAtWhichADrawnTextDoesNotRender) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string refusal; // up to the text that does not render
    };
    const Case cases[] = {
        {"the menu's words", [] { FONT_NORMAL_SIZE = 480; },
         "Value of 'FONT_NORMAL_SIZE' is 480, too large for a text drawn at it: Couldn't render text 'EASY'"},
        // Short enough at 60 points for the bar, not for the screen that follows a failed save.
        {"the unsaved scores' line", [] { FONT_NORMAL_SIZE = 60; },
         "Value of 'FONT_NORMAL_SIZE' is 60, too large for a text drawn at it: Couldn't render text "
         "'THE SCORES COULD NOT BE SAVED'"},
        {"an item count of ten digits", [] { ITEM_COUNT_FONT_SIZE = 480; },
         "Value of 'ITEM_COUNT_FONT_SIZE' is 480, too large for a text drawn at it: Couldn't render text "
         "'0000000000'"},
        {"a score's seven zeros", [] { SCORE_FONT_SIZE = 480; },
         "Value of 'SCORE_FONT_SIZE' is 480, too large for a text drawn at it: Couldn't render text "
         "'0000000'"},
        {"a score of ten digits",
         [] {
             SCORE_FONT_SIZE = 480;
             SCORE_DIGIT_COUNT = 1;
         },
         "Value of 'SCORE_FONT_SIZE' is 480, too large for a text drawn at it: Couldn't render text "
         "'0000000000'"},
        {"the score's zeros",
         [] {
             SCORE_FONT_SIZE = 100;
             SCORE_DIGIT_COUNT = 32;
         },
         "Value of 'SCORE_FONT_SIZE' is 100, too large for a text drawn at it: Couldn't render text '" +
             std::string(31, '0') + "'"},
        {"a factor of six digits",
         [] {
             MULTIPLIER_FONT_SIZE = 480;
             MULTIPLIER_MAX_FACTOR = 100000;
         },
         "Value of 'MULTIPLIER_FONT_SIZE' is 480, too large for a text drawn at it: Couldn't render text "
         "'000000'"},
        {"the new high score", [] { LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE = 480; },
         "Value of 'LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE' is 480, too large for a text drawn at it: Couldn't "
         "render text '0000000000'"},
    };
    for (const Case& c : cases) {
        config::load();
        c.set();
        const std::string message = test::messageOf([] { media::load(); });
        EXPECT_EQ(message.substr(0, PREFIX.size() + c.refusal.size()), PREFIX + c.refusal) << c.what;
    }
}

TEST_F(FontSizes, TakesSizesAtWhichEveryDrawnTextRenders) {
    const std::function<void()> sets[] = {
        [] {}, // the shipped sizes
        // One digit at the screen's height fits: the factor stays below 10.
        [] {
            MULTIPLIER_FONT_SIZE = 480;
            MULTIPLIER_MAX_FACTOR = 9;
        },
        [] { FONT_NORMAL_SIZE = 50; },
        [] { SCORE_DIGIT_COUNT = 32; },
    };
    for (const std::function<void()>& set : sets) {
        config::load();
        set();
        EXPECT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
    }
}

namespace {

// The boxes font with its digits put in place, each (left edge, right edge, advance) in pixels at 56
// points; an edge pair that meets makes a blank digit.
struct Digit {
    s32 left;
    s32 right;
    s32 advance;
};

std::string withDigits(const std::map<char, Digit>& digits) {
    const auto units = [](s32 pixels) { return static_cast<s16>(pixels * 1000 / 56); };
    test::TtfFile file = test::ttfBoxes();
    for (const auto& [digit, d] : digits) {
        const std::string outline =
            d.left == d.right ? "" : test::ttfBox(units(d.left), 0, units(d.right), units(20));
        file.glyphs[file.glyph_of[static_cast<u8>(digit)]] = {outline, static_cast<u16>(units(d.advance)),
                                                              units(d.left)};
    }
    return file.bytes();
}

} // namespace

// Judged by its widest digit repeated, each of these passed the start and ended the game later: at a
// score of 117 ("176" too wide), at the first frame of play (a "0" writing before a text's start) or
// with SDL_ttf's "Text has zero width". Every number of any digits is judged now.
TEST_F(FontSizes, RefusesAFontOfWhichANumberDoesNotRender) {
    std::map<char, Digit> wide = {{'0', {0, 1000, 1}}};
    for (char d = '1'; d <= '9'; ++d)
        wide[d] = {0, 20, 800};
    struct Case {
        const char* name;
        std::map<char, Digit> digits;
        std::string refusal; // after the text's font
    };
    const Case cases[] = {
        {"a 0 of 1000 px that advances 1 beside digits that advance 800", wide,
         "Couldn't render text '1111111110': 'font [Path: 'F'] at 24 points renders it 3516x"},
        {"a 0 reaching 200 px before its pen",
         {{'0', {-200, 20, 34}}},
         "Couldn't render text '10': 'font [Path: 'F'] at 24 points draws a glyph of it 71 px before the "
         "text's "
         "start'"},
        {"a blank 0 that does not advance",
         {{'0', {0, 0, 0}}},
         "Couldn't render text '0': 'font [Path: 'F'] at 24 points renders it 0 px wide'"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("digits.ttf", withDigits(c.digits));
        media::font::font.load(Path("dat/font/FreeUniversal-Bold.ttf"), FONT_NORMAL_SIZE);
        for (font::TtfFont* drawing_numbers : {&media::font::item_count, &media::font::score,
                                               &media::font::multiplier, &media::font::new_highscore})
            drawing_numbers->load(Path(path), 24);
        std::string refusal = c.refusal;
        refusal.replace(refusal.find("'F'"), 3, "'" + path + "'");
        const std::string expected =
            "Value of 'ITEM_COUNT_FONT_SIZE' is 24, too large for a text drawn at it: " + refusal;
        const std::string message = test::messageOf([] { font_sizes::check(); });
        EXPECT_EQ(message.substr(0, expected.size()), expected) << c.name << ": " << message;
    }
    media::load(); // the game's fonts again, for the tests after this one
}

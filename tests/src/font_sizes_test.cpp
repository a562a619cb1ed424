#include "src/font_sizes.h"

#include "src/config.h"
#include "src/media.h"

#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <functional>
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

/*
 * Checks each configured font size against the texts drawn with that font and estimates the fonts'
 * memory. Both check and heldBytes walk the same list that drawnTexts builds.
 */
#include "src/font_sizes.h"

#include "framework/exception/with_prefix.h"
#include "framework/font/TtfFont.h"
#include "src/Highscore.h"
#include "src/NewHighscoreScene.h"
#include "src/config.h"
#include "src/media.h"

#include <algorithm>
#include <string>
#include <vector>

namespace font_sizes {

namespace {

const std::string DIGITS = "0123456789";
// The digits of the largest u32: any count or score.
const u32 NUMBER_DIGITS_MAX = 10;

u32 digitsOf(u32 number) {
    // A value of 0 has 1 digit, and 4294967295 has 10.
    return static_cast<u32>(std::to_string(number).size());
}

// The zeros that pad a score of at least one digit to `width`.
std::string paddingOf(u32 width) {
    // A width of 8 gives 7 zeros, which the score's own digit brings to 8. Widths of 0 and 1 give
    // an empty text.
    return std::string(width > 0 ? width - 1 : 0, '0');
}

// The texts a font draws: some fixed, and numbers of up to `number_digits` digits, any digits in any order.
struct SizedTexts {
    const char* key;
    u32 size;
    const font::TtfFont& font;
    std::vector<std::string> texts;
    u32 number_digits;
};

std::vector<SizedTexts> drawnTexts() {
    using media::font::font;
    using media::font::item_count;
    using media::font::multiplier;
    using media::font::new_highscore;
    using media::font::score;
    std::vector<std::string> normal(std::begin(Highscore::DIFFICULTY_TEXTS),
                                    std::end(Highscore::DIFFICULTY_TEXTS));
    normal.insert(normal.end(), std::begin(Highscore::PLACE_TEXTS), std::end(Highscore::PLACE_TEXTS));
    normal.push_back(paddingOf(HIGHSCORE_BAR_SCOREDIGITS));
    normal.push_back(NewHighscoreScene::NOT_SAVED_TEXT);
    return {
        {"FONT_NORMAL_SIZE", FONT_NORMAL_SIZE, font, normal, NUMBER_DIGITS_MAX},
        {"ITEM_COUNT_FONT_SIZE", ITEM_COUNT_FONT_SIZE, item_count, {}, NUMBER_DIGITS_MAX},
        {"SCORE_FONT_SIZE", SCORE_FONT_SIZE, score, {paddingOf(SCORE_DIGIT_COUNT)}, NUMBER_DIGITS_MAX},
        {"MULTIPLIER_FONT_SIZE",
         MULTIPLIER_FONT_SIZE,
         multiplier,
         {},
         digitsOf(std::max<u32>(MULTIPLIER_MAX_FACTOR, 1))},
        {"LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE",
         LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE,
         new_highscore,
         {},
         NUMBER_DIGITS_MAX},
    };
}

} // namespace

void check() {
    for (const SizedTexts& entry : drawnTexts()) {
        // The prefix names the key and its size, so a failure points at the configuration value to
        // change.
        const std::string prefix = std::string("Value of '") + entry.key + "' is " +
                                   std::to_string(entry.size) + ", too large for a text drawn at it: ";
        // An exception from any text of this font carries the prefix, and it ends the check of
        // every font after it.
        exception::with_prefix(prefix, [&] {
            for (const std::string& text : entry.texts)
                if (!text.empty())
                    entry.font.requireRenderable(text);
            entry.font.requireEveryTextRenderable(DIGITS, entry.number_digits);
        });
    }
}

u64 heldBytes() {
    u64 held = 0;
    for (const SizedTexts& entry : drawnTexts()) {
        // Starts from the digits so that the estimate also covers the numbers each font draws.
        std::string characters = DIGITS;
        for (const std::string& text : entry.texts)
            characters += text;
        held += entry.font.getHeldBytes(characters);
    }
    return held;
}

} // namespace font_sizes

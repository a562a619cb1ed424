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

// The digits of the largest u32: any count or score.
const u32 NUMBER_DIGITS_MAX = 10;

u32 digitsOf(u32 number) {
    return static_cast<u32>(std::to_string(number).size());
}

// The widest number of `count` digits the font draws: its widest digit, `count` times, as kerning is off.
std::string widestNumber(const font::TtfFont& font, u32 count) {
    char widest = '0';
    for (char digit = '1'; digit <= '9'; ++digit)
        if (font.getTextWidth(std::string(1, digit)) > font.getTextWidth(std::string(1, widest)))
            widest = digit;
    return std::string(count, widest);
}

// The zeros that pad a score of at least one digit to `width`.
std::string paddingOf(u32 width) {
    return std::string(width > 0 ? width - 1 : 0, '0');
}

struct SizedTexts {
    const char* key;
    u32 size;
    const font::TtfFont& font;
    std::vector<std::string> texts;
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
    normal.push_back(widestNumber(font, NUMBER_DIGITS_MAX));
    normal.push_back(paddingOf(HIGHSCORE_BAR_SCOREDIGITS));
    normal.push_back(NewHighscoreScene::NOT_SAVED_TEXT);
    return {
        {"FONT_NORMAL_SIZE", FONT_NORMAL_SIZE, font, normal},
        {"ITEM_COUNT_FONT_SIZE",
         ITEM_COUNT_FONT_SIZE,
         item_count,
         {widestNumber(item_count, NUMBER_DIGITS_MAX)}},
        {"SCORE_FONT_SIZE",
         SCORE_FONT_SIZE,
         score,
         {widestNumber(score, NUMBER_DIGITS_MAX), paddingOf(SCORE_DIGIT_COUNT)}},
        {"MULTIPLIER_FONT_SIZE",
         MULTIPLIER_FONT_SIZE,
         multiplier,
         {widestNumber(multiplier, digitsOf(std::max<u32>(MULTIPLIER_MAX_FACTOR, 1)))}},
        {"LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE",
         LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE,
         new_highscore,
         {widestNumber(new_highscore, NUMBER_DIGITS_MAX)}},
    };
}

} // namespace

void check() {
    for (const SizedTexts& entry : drawnTexts()) {
        const std::string prefix = std::string("Value of '") + entry.key + "' is " +
                                   std::to_string(entry.size) + ", too large for a text drawn at it: ";
        exception::with_prefix(prefix, [&] {
            for (const std::string& text : entry.texts)
                if (!text.empty())
                    entry.font.requireRenderable(text);
        });
    }
}

} // namespace font_sizes

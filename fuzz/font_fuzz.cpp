// A font's file as the game's five fonts: each opened at its configured size, then judged by the start's
// font-size check (font_sizes::check). A font the check takes must draw every text the game can draw
// with it later: the fixed texts, and numbers of any digits up to the lengths it shows, some chosen from
// the input's bytes; a refusal then is a finding. Whatever the check says, the texts are drawn solid and
// blended through labels, as the display, the high-score bar and the new-high-score screen draw them.
//
// The input: the file, byte for byte.
#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/font/TtfFont.h"
#include "framework/font/TtfLabel.h"
#include "framework/font/font.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "fuzz/support.h"
#include "src/config.h"
#include "src/font_sizes.h"
#include "src/media.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const FIXED_TEXTS[] = {"EASY", "MEDIUM", "HARD",    "1ST",
                                   "2ND",  "3RD",    "0000000", "THE SCORES COULD NOT BE SAVED"};

// Numbers of `length` digits: each digit repeated, and four of digits read from the input, at that length
// and at two.
std::vector<std::string> numbersOf(const uint8_t* data, size_t size, u32 length) {
    std::vector<std::string> numbers;
    for (char digit = '0'; digit <= '9'; ++digit)
        numbers.push_back(std::string(length, digit));
    for (size_t start = 0; start < 4 && size > 0; ++start)
        for (const u32 digits : {std::min<u32>(length, 2), length}) {
            std::string number;
            for (u32 i = 0; i < digits; ++i)
                number += static_cast<char>('0' + data[(start * 7919 + size_t(i) * 104729) % size] % 10);
            numbers.push_back(number);
        }
    return numbers;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openVideo();
    font::_open();
    std::filesystem::current_path(fuzz::sourceDir());
    config::load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("font.ttf", data, size));
    struct Sized {
        font::TtfFont& font;
        u32 size;
        u32 digits;
    };
    const u32 factor_digits = static_cast<u32>(std::to_string(MULTIPLIER_MAX_FACTOR).size());
    const Sized fonts[] = {
        {media::font::font, FONT_NORMAL_SIZE, 10},
        {media::font::item_count, ITEM_COUNT_FONT_SIZE, 10},
        {media::font::score, SCORE_FONT_SIZE, 10},
        {media::font::multiplier, MULTIPLIER_FONT_SIZE, factor_digits},
        {media::font::new_highscore, LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE, 10},
    };
    for (const Sized& sized : fonts)
        fuzz::expectingErrors([&] { sized.font.load(file, sized.size); });
    bool taken = true;
    fuzz::expectingErrors([&] {
        taken = false;
        font_sizes::check();
        taken = true;
    });
    gfx::Bmp target(64, 48);
    for (const Sized& sized : fonts) {
        std::vector<std::string> texts(std::begin(FIXED_TEXTS), std::end(FIXED_TEXTS));
        for (const std::string& number : numbersOf(data, size, sized.digits))
            texts.push_back(number);
        for (const font::TTF_RENDERMODE mode : {font::TTF_SOLID, font::TTF_BLENDED}) {
            font::TtfLabel label;
            for (const std::string& text : texts) {
                // Only the first font draws the fixed texts in the game, each the numbers it can show.
                const bool judged = &sized.font == &media::font::font ||
                                    (text.find_first_not_of("0123456789") == std::string::npos &&
                                     text.size() <= sized.digits);
                try {
                    label.load(&sized.font, text, gfx::Color(gfx::WHITE), mode);
                    label.drawByCenter(geo::Point<int>(32, 24), &target);
                } catch (const exception::Exception& e) {
                    if (taken && judged && sized.font.getTextHeight("0") > 0) {
                        std::fprintf(stderr, "The font-size check took a font that then refused '%s': %s\n",
                                     text.c_str(), e.getDescription().c_str());
                        std::abort();
                    }
                }
            }
        }
    }
    for (const Sized& sized : fonts)
        sized.font.clear();
    return 0;
}

// A font's file: opened at each of the game's font sizes, as the game opens its fonts, then the game's
// texts rendered through labels and drawn, as its display, high-score bar and new-high-score screen draw
// them.
//
// The input: the file, byte for byte.
#include "framework/etc/Path.h"
#include "framework/font/TtfFont.h"
#include "framework/font/TtfLabel.h"
#include "framework/font/font.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "fuzz/support.h"
#include "src/config.h"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openVideo();
    font::_open();
    std::filesystem::current_path(fuzz::sourceDir());
    config::load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("font.ttf", data, size));
    const u32 sizes[] = {FONT_NORMAL_SIZE, ITEM_COUNT_FONT_SIZE, SCORE_FONT_SIZE, MULTIPLIER_FONT_SIZE,
                         LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE};
    const char* const texts[] = {
        "0123456789", "x8", "EASY", "MEDIUM", "HARD", "1ST", "2ND", "3RD", "THE SCORES COULD NOT BE SAVED"};
    gfx::Bmp target(64, 48);
    for (const u32 size : sizes) {
        font::TtfFont font;
        fuzz::expectingErrors([&] { font.load(file, size); });
        font::TtfLabel label;
        for (const char* text : texts)
            fuzz::expectingErrors([&] {
                label.load(&font, text, gfx::Color(gfx::WHITE), font::TTF_SOLID);
                label.drawByCenter(geo::Point<int>(32, 24), &target);
            });
        fuzz::expectingErrors([&] {
            font.drawByCorner(geo::Point<int>(-3, 5), "9", gfx::Color(gfx::RED), font::TTF_BLENDED, &target);
        });
    }
    return 0;
}

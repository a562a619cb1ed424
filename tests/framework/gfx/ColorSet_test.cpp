#include "framework/gfx/ColorSet.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/gfx.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Packed 0xRRGGBBAA: a picture of few colours, some of them near each other, so that a format that holds
// fewer bits a channel takes two of them for one.
std::vector<u32> pictureOf(u32 width, u32 height) {
    std::vector<u32> pixels;
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            pixels.push_back(((x * 37 + y * 11) % 7 * 40) << 24 | (x / 3 * 9 + 1) << 16 |
                             (y * 5 + x % 2) << 8 | 0xFF);
    return pixels;
}

// What the set must answer, from the bitmap's own pixel reads: whether one of them is the colour as the
// format represents it.
class PixelReads {
public:
    explicit PixelReads(const gfx::Bmp& bmp) : scratch(bmp) {
        scratch.setRleAccelerationActive(false);
        for (u32 y = 0; y < scratch.getHeight(); ++y)
            for (u32 x = 0; x < scratch.getWidth(); ++x)
                pixels.push_back(scratch.getPixel(x, y));
    }

    bool show(const gfx::Color& colour) {
        scratch.setTransparentColor(colour);
        return std::find(pixels.begin(), pixels.end(), scratch.getTransparentColor()) != pixels.end();
    }

private:
    gfx::Bmp scratch;
    std::vector<u32> pixels;
};

// Every colour of the picture, its neighbours one step away in each channel, and a spread of others.
std::vector<gfx::Color> queries(const std::vector<u32>& pixels) {
    std::vector<gfx::Color> colours;
    for (u32 pixel : pixels)
        for (int d = -1; d <= 1; ++d) {
            const gfx::Color c(pixel);
            colours.emplace_back(u8(c.getRed() + d), c.getGreen(), c.getBlue(), 255);
            colours.emplace_back(c.getRed(), u8(c.getGreen() + d), c.getBlue(), 255);
            colours.emplace_back(c.getRed(), c.getGreen(), u8(c.getBlue() + d), 0);
        }
    for (u32 i = 0; i < 512; ++i)
        colours.emplace_back(u8(i * 97), u8(i * 59), u8(i * 31), 255);
    return colours;
}

// The set, and the compare pass for one colour, answer as the pixel reads do, for a picture loaded as the
// format has it and for the same picture run-length encoded.
void expectTheSetMatchesThePixels(const std::string& format) {
    test::TempDir dir;
    // Not a multiple of four, so that a row ends between the copies of the set.
    const u32 width = 23;
    const u32 height = 9;
    const std::vector<u32> pixels = pictureOf(width, height);
    for (bool alpha : {false, true}) {
        gfx::Bmp bmp(Path(test::writePng(dir, "picture.png", width, height, pixels, alpha)));
        for (bool rle : {false, true}) {
            bmp.setRleAccelerationActive(rle);
            const gfx::ColorSet set(bmp);
            PixelReads reads(bmp);
            int wrong = 0;
            int compared_wrong = 0;
            for (const gfx::Color& colour : queries(pixels)) {
                wrong += set.contains(colour) != reads.show(colour);
                compared_wrong += gfx::ColorSet::holdsColor(bmp, colour) != reads.show(colour);
            }
            EXPECT_EQ(wrong, 0) << format << (alpha ? ", with alpha" : "") << (rle ? ", encoded" : "");
            EXPECT_EQ(compared_wrong, 0)
                << "compare pass, " << format << (alpha ? ", with alpha" : "") << (rle ? ", encoded" : "");
        }
    }
}

} // namespace

TEST(ColorSetTest, HoldsTheColoursThePixelsShowAtTheGamesDepth) {
    test::openMedia();
    expectTheSetMatchesThePixels("16 bits");
}

TEST(ColorSetTest, HoldsTheColoursThePixelsShowAtOtherDepths) {
    for (u32 depth : {8u, 24u, 32u})
        test::inFreshProcess([depth] {
            gfx::_open(64, 48, depth, false, false);
            expectTheSetMatchesThePixels(std::to_string(depth) + " bits");
            gfx::_close();
        });
}

TEST(ColorSetTest, AnEmptyBitmapHoldsNoColour) {
    test::openMedia();
    const gfx::Bmp empty;
    const gfx::ColorSet set(empty);
    EXPECT_FALSE(set.contains(gfx::Color(0, 0, 0, 255)));
    EXPECT_FALSE(set.contains(gfx::Color(0, 0, 0, 0)));
    EXPECT_FALSE(gfx::ColorSet::holdsColor(empty, gfx::Color(0, 0, 0, 255)));
}

TEST(ColorSetTest, AScanLeavesAnEncodedBitmapEncodedAndDrawable) {
    test::openMedia();
    gfx::Bmp bmp;
    test::paint(bmp, {"RGK", "B.W"});
    bmp.setRleAccelerationActive(true);
    const gfx::ColorSet set(bmp);
    EXPECT_TRUE(set.contains(gfx::Color(255, 0, 128, 255)));
    EXPECT_TRUE(bmp.isRleAccelerationActive());
    gfx::Bmp target;
    test::blank(target, 3, 2);
    bmp.drawByCorner(geo::Point<int>(0, 0), &target);
    EXPECT_EQ(test::picture(target), (std::vector<std::string>{"RG.", "B.W"}));
}

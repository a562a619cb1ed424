/*
 * Checks gfx::Color's packed u32 form 0xRRGGBBAA both ways, the opaque named colours, equality
 * over all four bytes, and the per-byte setters and clear.
 */
#include "framework/gfx/Color.h"

#include <gtest/gtest.h>

TEST(Color, PackedFormHoldsRedHighestAndAlphaLowest) {
    struct Case {
        u32 rgba;
        u8 r, g, b, a;
    };
    // Distinct bytes in every channel catch swapped channels, and the all-zero and all-ones cases
    // check the extremes.
    const Case cases[] = {
        {0x11223344, 0x11, 0x22, 0x33, 0x44},
        {0xFF0080FF, 255, 0, 128, 255},
        {0x00000000, 0, 0, 0, 0},
        {0xFFFFFFFF, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        const gfx::Color packed(c.rgba);
        EXPECT_EQ(packed.getRed(), c.r) << std::hex << c.rgba;
        EXPECT_EQ(packed.getGreen(), c.g) << std::hex << c.rgba;
        EXPECT_EQ(packed.getBlue(), c.b) << std::hex << c.rgba;
        EXPECT_EQ(packed.getAlpha(), c.a) << std::hex << c.rgba;
        EXPECT_EQ(packed.getRGBA(), c.rgba);
        EXPECT_EQ(gfx::Color(c.r, c.g, c.b, c.a).getRGBA(), c.rgba);

        // setRGBA on a default colour must give the same colour as the packed constructor.
        gfx::Color set;
        set.setRGBA(c.rgba);
        EXPECT_EQ(set, packed);
    }
}

TEST(Color, NamedColoursAreOpaque) {
    struct Case {
        gfx::COLOR name;
        u32 rgba;
    };
    const Case cases[] = {
        {gfx::RED, 0xFF0000FF},    {gfx::GREEN, 0x00FF00FF}, {gfx::BLUE, 0x0000FFFF},
        {gfx::YELLOW, 0xFFFF00FF}, {gfx::BLACK, 0x000000FF}, {gfx::WHITE, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gfx::Color(c.name).getRGBA(), c.rgba) << c.name;

    // Loading COLOR value 6 must leave the colour's earlier bytes as they were.
    gfx::Color kept(1, 2, 3, 4);
    kept.load(static_cast<gfx::COLOR>(6));
    EXPECT_EQ(kept.getRGBA(), 0x01020304u);
}

TEST(Color, EqualOnlyWhenAllFourBytesAre) {
    const gfx::Color base(255, 0, 128, 255);
    EXPECT_EQ(base, gfx::Color(0xFF0080FF));
    EXPECT_FALSE(base != gfx::Color(0xFF0080FF));
    // Each colour differs from the base by one step in exactly one channel, so equality must
    // notice every byte.
    const gfx::Color differing[] = {gfx::Color(254, 0, 128, 255), gfx::Color(255, 1, 128, 255),
                                    gfx::Color(255, 0, 127, 255), gfx::Color(255, 0, 128, 0)};
    for (const gfx::Color& other : differing) {
        EXPECT_NE(base, other) << std::hex << other.getRGBA();
        EXPECT_FALSE(base == other) << std::hex << other.getRGBA();
    }
    // Black differs from the empty colour in alpha only.
    EXPECT_NE(gfx::Color(gfx::BLACK), gfx::Color());
    EXPECT_EQ(gfx::Color(gfx::BLACK), gfx::Color(0, 0, 0, 255));
}

TEST(Color, SettersChangeOneByteAndClearEmpties) {
    gfx::Color color(gfx::WHITE);
    color.setRed(1);
    color.setGreen(2);
    color.setBlue(3);
    color.setAlpha(4);
    EXPECT_EQ(color.getRGBA(), 0x01020304u);
    gfx::Color copy(color);
    // clear zeroes all four bytes, alpha included, and leaves the earlier copy unchanged.
    color.clear();
    EXPECT_EQ(color.getRGBA(), 0u);
    EXPECT_EQ(copy.getRGBA(), 0x01020304u);
    color = copy;
    EXPECT_EQ(color, copy);
}

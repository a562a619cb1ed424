/*
 * Tests for TtfLabel, which renders a text through a TtfFont into its own bitmap. A label keeps
 * the text, colour, font and render mode it was rendered with apart from those requested since.
 * Each test starts from a fresh fixture: the font, a second font loaded from the same file at the
 * same size, and a blue canvas. A request takes effect only at the next drawByCorner, drawByCenter
 * or render call, and only if it differs from what was rendered. Copying carries over both the
 * bitmap and the pending request, and clear drops everything.
 */
#include "framework/font/TtfLabel.h"

#include "tests/support/Media.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using font::TtfFont;
using font::TtfLabel;

namespace {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const u32 RED = gfx::Color(gfx::RED).getRGBA();
// The canvas colour; any canvas pixel that is not blue after a draw came from the label.
const u32 BLUE = gfx::Color(gfx::BLUE).getRGBA();

class TtfLabelTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        font.load(DEJAVU, 16);
        // Equal in file and size to `font`, so when switching to it renders again (see
        // RendersAgainOnlyWhenTheRequestDiffers), the only difference is that it is another
        // object.
        other_font.load(DEJAVU, 16);
        canvas.load(80, 40);
        canvas.fillEntirely(gfx::Color(gfx::BLUE));
    }

    // Paints the label over, so a render shows as its top-left pixel going back to the transparent colour.
    static void mark(TtfLabel& label) { label.fillEntirely(gfx::Color(gfx::GREEN)); }
    // Holds only while pixel (0, 0) of the text "Hi" or "Ho" is not part of a glyph.
    static bool rendered(const TtfLabel& label) {
        return label.getPixel(0, 0) == label.getTransparentColor();
    }

    TtfFont font;
    TtfFont other_font;
    gfx::Bmp canvas;
};

} // namespace

TEST_F(TtfLabelTest, RendersAtOnceOnItsTransparentColour) {
    const TtfLabel label(&font, "Hi", gfx::Color(gfx::RED), font::TTF_SOLID);
    EXPECT_EQ(label.getFont(), &font);
    EXPECT_EQ(label.getText(), "Hi");
    EXPECT_TRUE(label.getColor() == gfx::Color(gfx::RED));
    EXPECT_EQ(label.getRendermode(), font::TTF_SOLID);
    // Asserted, because the loops below walk the label's pixels by its own size.
    ASSERT_EQ(label.getWidth(), font.getTextWidth("Hi"));
    ASSERT_EQ(label.getHeight(), font.getTextHeight("Hi"));
    u32 glyph = 0;
    for (u32 y = 0; y < label.getHeight(); ++y)
        for (u32 x = 0; x < label.getWidth(); ++x) {
            const u32 pixel = label.getPixel(x, y);
            // Solid mode does not smooth, so each pixel is exactly the glyph colour or the
            // transparent one.
            ASSERT_TRUE(pixel == RED || pixel == label.getTransparentColor()) << x << "/" << y;
            glyph += pixel == RED;
        }
    EXPECT_GT(glyph, 0u);
}

TEST_F(TtfLabelTest, DrawingShowsOnlyTheGlyphs) {
    TtfLabel label(&font, "Hi", gfx::Color(gfx::RED), font::TTF_SOLID);
    label.drawByCorner(geo::Point<int>(3, 4), &canvas);
    u32 glyph = 0;
    for (u32 y = 0; y < canvas.getHeight(); ++y)
        for (u32 x = 0; x < canvas.getWidth(); ++x) {
            const u32 pixel = canvas.getPixel(x, y);
            // The label sits at (3, 4); for example, canvas pixel (5, 6) shows label pixel (2, 2).
            const bool inside = x >= 3 && x < 3 + label.getWidth() && y >= 4 && y < 4 + label.getHeight();
            const bool glyph_here = inside && label.getPixel(x - 3, y - 4) == RED;
            // Where the label is transparent, the blue canvas still shows through.
            ASSERT_EQ(pixel, glyph_here ? RED : BLUE) << x << "/" << y;
            glyph += pixel == RED;
        }
    EXPECT_GT(glyph, 0u);
}

TEST_F(TtfLabelTest, WithoutAFontThereIsNothingToDraw) {
    // With no font, nothing renders and getText stays empty, but "Hi" is kept as the request.
    TtfLabel label(nullptr, "Hi", gfx::Color(gfx::RED), font::TTF_SOLID);
    EXPECT_EQ(label.getWidth(), 0u);
    EXPECT_EQ(label.getText(), "");
    label.drawByCorner(geo::Point<int>(0, 0), &canvas);
    EXPECT_EQ(canvas.getPixel(0, 0), BLUE);

    label.setFont(&font);
    // setFont alone does not render; the width stays 0 until the next draw applies the request.
    EXPECT_EQ(label.getWidth(), 0u);
    label.drawByCorner(geo::Point<int>(0, 0), &canvas);
    EXPECT_EQ(label.getWidth(), font.getTextWidth("Hi"));
    EXPECT_EQ(label.getText(), "Hi");
}

TEST_F(TtfLabelTest, RequestsShowAtTheNextDrawThatRenders) {
    TtfLabel label(&font, "Hi", gfx::Color(gfx::RED), font::TTF_SOLID);
    label.setText("Hello");
    EXPECT_EQ(label.getText(), "Hi");
    // The Const draws use the bitmap as it is and never apply a pending request.
    label.drawByCornerConst(geo::Point<int>(0, 0), &canvas);
    label.drawByCenterConst(geo::Point<int>(0, 0), &canvas);
    EXPECT_EQ(label.getText(), "Hi");
    label.drawByCenter(geo::Point<int>(40, 20), &canvas);
    EXPECT_EQ(label.getText(), "Hello");
    EXPECT_EQ(label.getWidth(), font.getTextWidth("Hello"));

    label.setText("Hi");
    // render applies the pending request without drawing anywhere.
    label.render();
    EXPECT_EQ(label.getText(), "Hi");
}

TEST_F(TtfLabelTest, RendersAgainOnlyWhenTheRequestDiffers) {
    struct Case {
        const char* change;
        std::function<void(TtfLabel&)> apply;
        bool renders;
    };
    // A colour built as (255, 0, 0, 255) counts as equal to red, while one differing only in alpha
    // counts as a change.
    const Case cases[] = {
        {"nothing", [](TtfLabel&) {}, false},
        {"an equal text", [](TtfLabel& l) { l.setText(std::string("Hi")); }, false},
        {"an equal colour", [](TtfLabel& l) { l.setColor(gfx::Color(255, 0, 0, 255)); }, false},
        {"the same font", [this](TtfLabel& l) { l.setFont(&font); }, false},
        {"another text", [](TtfLabel& l) { l.setText("Ho"); }, true},
        {"the colour's alpha only", [](TtfLabel& l) { l.setColor(gfx::Color(255, 0, 0, 254)); }, true},
        {"another font", [this](TtfLabel& l) { l.setFont(&other_font); }, true},
        {"the render mode", [](TtfLabel& l) { l.setRendermode(font::TTF_BLENDED); }, true},
    };
    for (const Case& c : cases) {
        TtfLabel label(&font, "Hi", gfx::Color(gfx::RED), font::TTF_SOLID);
        // The bitmap is painted before each change, so a draw that renders shows at pixel (0, 0)
        // going back to transparent.
        mark(label);
        c.apply(label);
        label.drawByCorner(geo::Point<int>(0, 0), &canvas);
        EXPECT_EQ(rendered(label), c.renders) << c.change;
    }
}

TEST_F(TtfLabelTest, CopiesTakeTheBitmapAndBothRequests) {
    TtfLabel original(&font, "Hi", gfx::Color(gfx::RED), font::TTF_SOLID);
    mark(original);
    original.setText("Ho");
    // Copied while "Ho" is still pending and the bitmap is painted green.
    TtfLabel copy(original);
    TtfLabel assigned;
    assigned = original;
    for (TtfLabel* label : {&copy, &assigned}) {
        EXPECT_EQ(label->getText(), "Hi");
        EXPECT_FALSE(rendered(*label)) << "the bitmap is copied, not rendered";
        label->drawByCorner(geo::Point<int>(0, 0), &canvas);
        EXPECT_EQ(label->getText(), "Ho");
    }

    // From itself nothing changes, not even the painted-over bitmap.
    TtfLabel& self = original;
    // Assigning or loading a label from itself keeps the painted bitmap and the width of "Hi".
    original = self;
    original.load(self);
    EXPECT_FALSE(rendered(original));
    EXPECT_EQ(original.getWidth(), font.getTextWidth("Hi"));
}

TEST_F(TtfLabelTest, ClearForgetsBothRequestsAndTheBitmap) {
    TtfLabel label(&font, "Hi", gfx::Color(gfx::RED), font::TTF_BLENDED);
    label.setText("Ho");
    // Also drops the pending "Ho", so the draw below has no font and renders nothing.
    label.clear();
    EXPECT_EQ(label.getWidth(), 0u);
    EXPECT_EQ(label.getFont(), nullptr);
    EXPECT_EQ(label.getText(), "");
    EXPECT_TRUE(label.getColor() == gfx::Color());
    EXPECT_EQ(label.getRendermode(), font::TTF_SOLID);
    label.drawByCorner(geo::Point<int>(0, 0), &canvas);
    EXPECT_EQ(label.getWidth(), 0u);
}

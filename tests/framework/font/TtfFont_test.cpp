#include "framework/font/TtfFont.h"

#include "framework/font/TtfLabel.h"
#include "framework/font/require_truetype.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"
#include "tests/support/TrueType.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using font::TtfFont;

namespace {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();
const u32 WHITE = gfx::Color(gfx::WHITE).getRGBA();
const u32 RED = gfx::Color(gfx::RED).getRGBA();

struct Census {
    u32 matching = 0;                                           // pixels of the colour asked for
    u32 other = 0;                                              // pixels neither of it nor black
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // the box around the matching ones
};

Census census(const gfx::Bmp& bmp, u32 rgba) {
    Census c;
    for (u32 y = 0; y < bmp.getHeight(); ++y)
        for (u32 x = 0; x < bmp.getWidth(); ++x) {
            const u32 pixel = bmp.getPixel(x, y);
            if (pixel == rgba) {
                ++c.matching;
                c.left = std::min(c.left, static_cast<int>(x));
                c.top = std::min(c.top, static_cast<int>(y));
                c.right = std::max(c.right, static_cast<int>(x));
                c.bottom = std::max(c.bottom, static_cast<int>(y));
            } else if (pixel != BLACK) {
                ++c.other;
            }
        }
    return c;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void putBigEndian(std::string& bytes, std::size_t at, u32 value) {
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value);
}

// Where the table `tag` of a TrueType file starts, from its table directory.
std::size_t table(const std::string& font, const std::string& tag) {
    const std::size_t count = (static_cast<u8>(font[4]) << 8) | static_cast<u8>(font[5]);
    for (std::size_t record = 12; record < 12 + 16 * count; record += 16)
        if (font.compare(record, 4, tag) == 0) {
            std::size_t offset = 0;
            for (std::size_t i = 8; i < 12; ++i)
                offset = (offset << 8) | static_cast<u8>(font[record + i]);
            return offset;
        }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// DejaVu Sans with 16 units to its em, the least a font may have, so every glyph is 128 times its size:
// at 18 points the glyphs are thousands of pixels wide. `line_units` above and below the baseline give
// the line's height, which SDL_ttf takes from the font's header and not from its glyphs.
std::string hugeGlyphs(u32 line_units) {
    std::string font = readFile(DEJAVU);
    putBigEndian(font, table(font, "head") + 18, 16);
    const std::size_t hhea = table(font, "hhea");
    putBigEndian(font, hhea + 4, line_units);
    putBigEndian(font, hhea + 6, static_cast<u16>(-static_cast<s16>(line_units)));
    return font;
}

class TtfFontTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        font.load(DEJAVU, 20);
        canvas.load(120, 60);
        canvas.fillEntirely(gfx::Color(gfx::BLACK));
    }

    TtfFont font;
    gfx::Bmp canvas;
};

} // namespace

TEST_F(TtfFontTest, MeasuresTextAtItsSize) {
    EXPECT_GT(font.getTextWidth("WW"), font.getTextWidth("ii"));
    EXPECT_GT(font.getTextWidth("ii"), 0u);
    EXPECT_EQ(font.getTextWidth(""), 0u);
    EXPECT_GT(font.getTextHeight("x"), 0u);

    const TtfFont larger(DEJAVU, 40);
    EXPECT_GT(larger.getTextWidth("WW"), font.getTextWidth("WW"));
    EXPECT_GT(larger.getTextHeight("WW"), font.getTextHeight("WW"));
}

TEST_F(TtfFontTest, SolidTextLiesInItsBoxAtTheCorner) {
    font.drawByCorner(geo::Point<int>(10, 5), "Hi", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    const Census c = census(canvas, RED);
    EXPECT_GT(c.matching, 0u);
    EXPECT_EQ(c.other, 0u) << "solid text is not smoothed";
    EXPECT_GE(c.left, 10);
    EXPECT_GE(c.top, 5);
    EXPECT_LT(c.right, 10 + static_cast<int>(font.getTextWidth("Hi")));
    EXPECT_LT(c.bottom, 5 + static_cast<int>(font.getTextHeight("Hi")));
}

TEST_F(TtfFontTest, BlendedTextIsSmoothed) {
    font.drawByCorner(geo::Point<int>(4, 4), "O", gfx::Color(gfx::WHITE), font::TTF_BLENDED, &canvas);
    const Census c = census(canvas, WHITE);
    EXPECT_GT(c.matching, 0u);
    EXPECT_GT(c.other, 0u);
}

TEST_F(TtfFontTest, CenteredTextStartsHalfItsSizeBack) {
    const std::string text = "Wig";
    const int w = static_cast<int>(font.getTextWidth(text));
    const int h = static_cast<int>(font.getTextHeight(text));
    gfx::Bmp by_corner(canvas);
    font.drawByCorner(geo::Point<int>(60 - w / 2, 30 - h / 2), text, gfx::Color(gfx::RED), font::TTF_SOLID,
                      &by_corner);
    font.drawByCenter(geo::Point<int>(60, 30), text, gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    ASSERT_GT(census(canvas, RED).matching, 0u);
    for (u32 y = 0; y < canvas.getHeight(); ++y)
        for (u32 x = 0; x < canvas.getWidth(); ++x)
            ASSERT_EQ(canvas.getPixel(x, y), by_corner.getPixel(x, y)) << x << "/" << y;
}

TEST_F(TtfFontTest, EmptyTextIsSkippedByCornerButRefusedByCenter) {
    EXPECT_EQ(test::messageOf([&] {
                  font.drawByCorner(geo::Point<int>(0, 0), "", gfx::Color(gfx::RED), font::TTF_SOLID,
                                    &canvas);
              }),
              test::NO_EXCEPTION);
    EXPECT_EQ(census(canvas, RED).matching, 0u);

    const std::string message = test::messageOf([&] {
        font.drawByCenter(geo::Point<int>(0, 0), "", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    });
    EXPECT_EQ(message, std::string("Couldn't render text '': '") + SDL_GetError() + "'");
}

TEST_F(TtfFontTest, NullTargetIsTheScreen) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_FillRect(screen, nullptr, 0);
    font.drawByCorner(geo::Point<int>(0, 0), "Hi", gfx::Color(gfx::WHITE), font::TTF_SOLID, nullptr);
    const Uint16 white = static_cast<Uint16>(SDL_MapRGB(screen->format, 255, 255, 255));
    u32 lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            lit += static_cast<const Uint16*>(screen->pixels)[y * screen->pitch / 2 + x] == white;
    EXPECT_GT(lit, 0u);
}

TEST_F(TtfFontTest, MissingFileKeepsPathAndSizeButDrawsNothing) {
    const std::string missing = "no/such/font.ttf";
    const std::string message = test::messageOf([&] { font.load(missing, 12); });
    EXPECT_EQ(message,
              "Couldn't load font [Path: '" + missing + "']: 'No such file [Path: '" + missing + "']'");
    EXPECT_EQ(font.getTextWidth("Hi"), 0u);
    EXPECT_EQ(font.getTextHeight("Hi"), 0u);
    font.drawByCorner(geo::Point<int>(0, 0), "Hi", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    font.drawByCenter(geo::Point<int>(0, 0), "Hi", gfx::Color(gfx::RED), font::TTF_SOLID, &canvas);
    EXPECT_EQ(census(canvas, RED).matching, 0u);

    // Copies open the same (missing) file again at the same size.
    const std::string copied = test::messageOf([&] { TtfFont copy(font); });
    EXPECT_EQ(copied, message);
}

TEST_F(TtfFontTest, CopiesAndSelfLoadsOpenTheSameFontAtTheSameSize) {
    const u32 width = font.getTextWidth("Wig");
    TtfFont copy(font);
    TtfFont assigned(DEJAVU, 40);
    assigned = font;
    font.load(font);
    TtfFont& self = font;
    font = self;
    for (const TtfFont* f : {&copy, &assigned, &font})
        EXPECT_EQ(f->getTextWidth("Wig"), width);
}

// A font of one huge glyph took the game from 22 MB to 1.85 GB at its menu, as SDL_ttf drew and kept it.
TEST_F(TtfFontTest, RefusesAFontLargerThanTheBoundAtItsSize) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason; // its start
    };
    const Case cases[] = {
        {"glyphs", hugeGlyphs(10), "its glyph 1 is "},
        {"line", hugeGlyphs(2000), "its line is 4501 px high, more than 1024"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("huge.ttf", c.bytes);
        const std::string message = test::messageOf([&] { font.load(path, 18); });
        const std::string head = "Couldn't load font [Path: '" + path + "']: '" + c.reason;
        EXPECT_EQ(message.substr(0, head.size()), head) << c.name << ": " << message;
        EXPECT_NE(message.find("more than 1024"), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(std::string(message.end() - 1, message.end()), "'") << c.name;
        EXPECT_EQ(font.getTextWidth("Hi"), 0u) << c.name;
    }
    // At a twentieth of the size the glyphs fit.
    EXPECT_EQ(test::messageOf([&] { font.load(dir.write("small.ttf", hugeGlyphs(10)), 1); }),
              test::NO_EXCEPTION);
    EXPECT_GT(font.getTextWidth("Hi"), 0u);
}

TEST_F(TtfFontTest, RefusesToRenderATextLargerThanTheBound) {
    const TtfFont large(DEJAVU, 40);
    const std::string text(40, 'W');
    const u32 width = large.getTextWidth(text);
    ASSERT_GT(width, font::TTF_SIDE_MAX);
    const std::string refused = "Couldn't render text '" + text + "': 'font [Path: '" + DEJAVU +
                                "'] at 40 points renders it " + std::to_string(width) + "x" +
                                std::to_string(large.getTextHeight(text)) + " px, more than 1024x1024'";
    EXPECT_EQ(test::messageOf([&] {
                  large.drawByCorner(geo::Point<int>(0, 0), text, gfx::Color(gfx::RED), font::TTF_SOLID,
                                     &canvas);
              }),
              refused);
    EXPECT_EQ(test::messageOf([&] {
                  large.drawByCenter(geo::Point<int>(0, 0), text, gfx::Color(gfx::RED), font::TTF_SOLID,
                                     &canvas);
              }),
              refused);
    font::TtfLabel label;
    EXPECT_EQ(test::messageOf([&] { label.load(&large, text, gfx::Color(gfx::RED), font::TTF_BLENDED); }),
              refused);
    EXPECT_EQ(label.getWidth(), 0u);
    EXPECT_EQ(label.getFont(), nullptr);
    // A text at the bound renders.
    const std::string fits = text.substr(0, text.size() * font::TTF_SIDE_MAX / width);
    EXPECT_EQ(test::messageOf([&] { label.load(&large, fits, gfx::Color(gfx::RED), font::TTF_BLENDED); }),
              test::NO_EXCEPTION);
    EXPECT_EQ(label.getWidth(), large.getTextWidth(fits));
}

// Found by fuzzing: a font whose "S" starts hundreds of pixels left of its pen, so in "EASY" SDL_ttf wrote
// before the text's pixels and the heap broke. As the first glyph it gets room, and alone it renders.
TEST_F(TtfFontTest, RefusesToRenderATextWithAGlyphBeforeItsStart) {
    test::TempDir dir;
    test::TtfFile file = test::ttfBoxes();
    file.glyphs[file.glyph_of['S']].bearing = -20000;
    const std::string path = dir.write("reaching.ttf", file.bytes());
    const TtfFont reaching(path, 18);
    for (const font::TTF_RENDERMODE mode : {font::TTF_SOLID, font::TTF_BLENDED}) {
        font::TtfLabel label;
        EXPECT_EQ(test::messageOf([&] { label.load(&reaching, "EASY", gfx::Color(gfx::RED), mode); }),
                  "Couldn't render text 'EASY': 'font [Path: '" + path +
                      "'] at 18 points draws a glyph of it 338 px before the text's start'");
        EXPECT_EQ(label.getFont(), nullptr);
        for (const char* text : {"S", "SE", "HARD"})
            EXPECT_EQ(test::messageOf([&] { label.load(&reaching, text, gfx::Color(gfx::RED), mode); }),
                      test::NO_EXCEPTION)
                << text;
    }
}

// Kerning is off: the shipped font's texts come out as SDL_ttf draws them with it, and their glyphs'
// places are known before drawing.
TEST_F(TtfFontTest, TextsAreDrawnWithoutKerning) {
    const TtfFont shipped("dat/font/FreeUniversal-Bold.ttf", 56);
    // "AV" is a kerning pair of the font: kerned, the text is narrower than its glyphs' advances.
    int advance_a = 0, advance_v = 0, unused = 0;
    TTF_Font* kerned = TTF_OpenFont("dat/font/FreeUniversal-Bold.ttf", 56);
    ASSERT_NE(kerned, nullptr);
    TTF_GlyphMetrics(kerned, 'A', &unused, &unused, &unused, &unused, &advance_a);
    TTF_GlyphMetrics(kerned, 'V', &unused, &unused, &unused, &unused, &advance_v);
    int kerned_width = 0;
    TTF_SizeText(kerned, "AV", &kerned_width, &unused);
    TTF_CloseFont(kerned);
    EXPECT_LT(kerned_width, advance_a + advance_v);
    EXPECT_GE(static_cast<int>(shipped.getTextWidth("AV")), advance_a + advance_v);
}

TEST_F(TtfFontTest, RefusesWhatIsNoFileBeforeOpeningIt) {
    test::TempDir dir;
    const std::string fifo = dir.file("fifo.ttf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(test::messageOf([&] { font.load(fifo, 18); }),
              "Couldn't load font [Path: '" + fifo + "']: '[Path: '" + fifo + "'] is not a regular file'");
    EXPECT_EQ(font.getTextWidth("Hi"), 0u);
}

namespace {

// The boxes font with glyphs 1 and on put in place of its letters' ("A" the first), for chains of
// composites; "A" draws glyph 1.
std::string withGlyphs(const std::vector<std::string>& outlines,
                       std::map<std::string, std::string> tables = {}) {
    test::TtfFile file = test::ttfBoxes();
    file.glyphs.resize(1);
    file.glyph_of.clear();
    for (const std::string& outline : outlines)
        file.glyphs.push_back({outline});
    for (u16 code = 'A'; code <= 'Z' && code - 'A' + 1u < file.glyphs.size(); ++code)
        file.glyph_of[static_cast<u8>(code)] = static_cast<u16>(code - 'A' + 1);
    file.tables = std::move(tables);
    return file.bytes();
}

// Glyph 1 a composite of glyph 2, and so on: `levels` composites over a square.
std::string nested(u32 levels) {
    std::vector<std::string> outlines;
    for (u32 level = 1; level <= levels; ++level)
        outlines.push_back(test::ttfComposite({static_cast<u16>(level + 1)}));
    outlines.push_back(test::ttfSquare());
    return withGlyphs(outlines);
}

// Glyph 1 `count` copies of glyph 2, a point (squares, each drawn, would be too many for SDL_ttf's
// solid rasteriser).
std::string components(u32 count) {
    return withGlyphs({test::ttfComposite(std::vector<u16>(count, 2)), test::ttfPoints(1)});
}

// Glyph 1 two copies of glyph 2, a contour of `points` / 2 points.
std::string points(u32 count) {
    return withGlyphs({test::ttfComposite({2, 2}), test::ttfPoints(count / 2)});
}

std::string withMagic(const std::string& magic) {
    std::string font = test::ttfBoxes().bytes();
    return font.replace(0, magic.size(), magic);
}

// A BDF font of one glyph without its BITMAP section: SDL_ttf read through a null bitmap drawing it.
const char* const BDF = "STARTFONT 2.1\nFONT f\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nCHARS 1\nSTARTCHAR H\n"
                        "ENCODING 72\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nENDCHAR\nENDFONT\n";

} // namespace

// Fonts are read as TrueType only, each table and glyph within bounds, before SDL_ttf and FreeType see
// them: they opened BDF and WOFF, inflated what WOFF packs, decoded strikes' PNG at their claimed size,
// and walked composites without bound (a stack overflow at 65,000 deep, minutes at a chain of copies).
TEST_F(TtfFontTest, RefusesWhatIsNoTrueTypeFontWithinTheBounds) {
    test::TempDir dir;
    const std::string boxes = test::ttfBoxes().bytes();
    std::string past_end = boxes;
    putBigEndian(past_end, test::ttfRecordOf(past_end, "glyf") + 14, 0xFFFF);
    std::string twice = boxes;
    twice.replace(test::ttfRecordOf(boxes, "hmtx"), 4, "hhea");
    std::string no_glyf = boxes;
    no_glyf.replace(test::ttfRecordOf(boxes, "glyf"), 4, "gly_");
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"WOFF", withMagic("wOFF"), "it is not a TrueType font"},
        {"WOFF2", withMagic("wOF2"), "it is not a TrueType font"},
        {"PostScript outlines", withMagic("OTTO"), "it is not a TrueType font"},
        {"collection", withMagic("ttcf"), "it is not a TrueType font"},
        {"BDF", BDF, "it is not a TrueType font"},
        {"Type 1", "%!PS-AdobeFont-1.0: F 001.000\n", "it is not a TrueType font"},
        {"table past the end", past_end, "its table 'glyf' of "},
        {"tables",
         test::TtfFile{test::ttfBoxes().glyphs,
                       {},
                       [] {
                           std::map<std::string, std::string> many;
                           for (char c = 'a'; c <= 'z'; ++c)
                               for (char d : {'a', 'b', 'c'})
                                   many[std::string("z") + c + d + "z"] = "";
                           return many;
                       }()}
             .bytes(),
         "it has 85 tables, more than 64"},
        {"cvt",
         withGlyphs({test::ttfSquare()}, {{"cvt ", std::string(font::TRUETYPE_PROGRAM_BYTES_MAX + 2, 0)}}),
         "its table 'cvt ' is 65538 bytes, more than 65536"},
        {"name",
         withGlyphs({test::ttfSquare()}, {{"name", std::string(font::TRUETYPE_TABLE_BYTES_MAX + 4, 0)}}),
         "its table 'name' is 1048580 bytes, more than 1048576"},
        {"sbix", withGlyphs({test::ttfSquare()}, {{"sbix", std::string(8, 0)}}),
         "its table 'sbix' holds bitmap or colour glyphs, which are not read"},
        {"CBDT", withGlyphs({test::ttfSquare()}, {{"CBDT", std::string(8, 0)}}),
         "its table 'CBDT' holds bitmap or colour glyphs, which are not read"},
        {"table twice", twice, "its table 'hhea' is listed twice"},
        {"no glyf", no_glyf, "it has no table 'glyf'"},
        {"nesting", nested(font::TRUETYPE_DEPTH_MAX + 1), "its glyph 17 nests composites more than 16 deep"},
        {"cycle", withGlyphs({test::ttfComposite({2}), test::ttfComposite({1})}),
         "its glyph 1 is made of itself"},
        {"components", components(font::TRUETYPE_COMPONENTS_MAX + 1),
         "its glyph 1 is made of more than 256 components"},
        {"points", points(font::TRUETYPE_POINTS_MAX + 2), "its glyph 1 has more than 8192 points"},
        {"too crowded to draw", withGlyphs({test::ttfComposite(std::vector<u16>(128, 2)), test::ttfSquare()}),
         "its glyph 65 does not draw solid: Couldn't find glyph (more edges of its outline cross one row or "
         "column of pixels than the about 225 FreeType's monochrome rasteriser holds)"},
        {"component past the glyphs", withGlyphs({test::ttfComposite({9})}),
         "its glyph 1 is made of glyph 9, of 2"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("font.ttf", c.bytes);
        const std::string message = test::messageOf([&] { font.load(path, 18); });
        const std::string head = "Couldn't load font [Path: '" + path + "']: '" + c.reason;
        EXPECT_EQ(message.substr(0, head.size()), head) << c.name << ": " << message;
        EXPECT_EQ(message.back(), '\'') << c.name;
        EXPECT_EQ(font.getTextWidth("A"), 0u) << c.name;
    }
}

// At each bound the font loads and its glyphs draw.
TEST_F(TtfFontTest, LoadsFontsAtTheBounds) {
    test::TempDir dir;
    const std::string cases[] = {
        nested(font::TRUETYPE_DEPTH_MAX), components(font::TRUETYPE_COMPONENTS_MAX),
        points(font::TRUETYPE_POINTS_MAX),
        withGlyphs({test::ttfSquare()}, {{"cvt ", std::string(font::TRUETYPE_PROGRAM_BYTES_MAX, 0)},
                                         {"name", std::string(font::TRUETYPE_TABLE_BYTES_MAX, 0)}})};
    for (const std::string& bytes : cases) {
        const std::string path = dir.write("font.ttf", bytes);
        EXPECT_EQ(test::messageOf([&] { font.load(path, 18); }), test::NO_EXCEPTION);
        EXPECT_EQ(test::messageOf([&] {
                      font.drawByCorner(geo::Point<int>(0, 0), "A", gfx::Color(gfx::RED), font::TTF_SOLID,
                                        &canvas);
                  }),
                  test::NO_EXCEPTION);
    }
}

// FreeType's walk of a composite stopped at its own bound, the glyph did not load, and the first text
// holding it was refused as "Text has zero width", naming no font.
TEST_F(TtfFontTest, RefusesAtLoadAGlyphThatDoesNotLoad) {
    test::TempDir dir;
    // A contour whose point flags are missing.
    std::string cut = test::ttfPoints(4);
    cut.resize(cut.size() - 4);
    const std::string path = dir.write("cut.ttf", withGlyphs({cut}));
    EXPECT_EQ(test::messageOf([&] { font.load(path, 18); }),
              "Couldn't load font [Path: '" + path + "']: 'its glyph 65 does not load: Couldn't find glyph'");
}

// A font's programs run forever: hinting is off, so FreeType runs none of them and the font draws as it
// would without. Hinted, FreeType stopped the loop, no glyph loaded, and no text drew.
TEST_F(TtfFontTest, RunsNoneOfTheFontsPrograms) {
    test::TempDir dir;
    // Function 0 jumps back to its own start; the font's size program calls it.
    const std::string loop("\xB0\x00\x2C\xB8\xFF\xFD\x1C\x2D", 8);
    const std::string call("\xB0\x00\x2B", 3);
    const TtfFont plain(dir.write("plain.ttf", withGlyphs({test::ttfSquare()})), 18);
    const TtfFont looping(
        dir.write("loop.ttf", withGlyphs({test::ttfSquare()}, {{"fpgm", loop}, {"prep", call}})), 18);
    font::TtfLabel label;
    EXPECT_EQ(test::messageOf([&] { label.load(&looping, "AA", gfx::Color(gfx::RED), font::TTF_SOLID); }),
              test::NO_EXCEPTION);
    EXPECT_EQ(label.getWidth(), plain.getTextWidth("AA"));
    EXPECT_GT(label.getWidth(), 0u);
}

TEST(TtfFontDeathTest, NeedsSdlTtf) {
    const TtfFont font;
    gfx::Bmp* none = nullptr;
    const char* const expected =
        "framework/font/TtfFont.cpp' line '[0-9]+'\nFont call before subsystem 'font'";
    EXPECT_DEATH(TtfFont().load(DEJAVU, 10), expected);
    EXPECT_DEATH(font.getTextWidth("x"), expected);
    EXPECT_DEATH(font.getTextHeight("x"), expected);
    EXPECT_DEATH(font.drawByCorner(geo::Point<int>(0, 0), "x", gfx::Color(), font::TTF_SOLID, none),
                 expected);
    EXPECT_DEATH(font.drawByCenter(geo::Point<int>(0, 0), "x", gfx::Color(), font::TTF_SOLID, none),
                 expected);
}

namespace {

// A font of four digits, each (left edge, right edge, advance) in pixels at 1000 points, where a unit
// is a pixel; an edge pair that meets makes a blank digit. Every other code draws the blank glyph 0.
struct Digit {
    s16 left;
    s16 right;
    u16 advance;
};

std::string digitsFont(const std::vector<Digit>& digits) {
    test::TtfFile file;
    file.glyphs.push_back({"", 0, 0});
    for (const Digit& d : digits) {
        file.glyph_of[static_cast<u8>('0' + file.glyphs.size() - 1)] = static_cast<u16>(file.glyphs.size());
        file.glyphs.push_back(
            {d.left == d.right ? "" : test::ttfBox(d.left, 0, d.right, 20), d.advance, d.left});
    }
    return file.bytes();
}

} // namespace

// SDL_ttf lays a text out from its glyphs' advances and boxes: a digit that is wide but advances little,
// one that reaches back before its pen, one that draws right of its advance. Mixed, such digits make
// texts wider, or starting earlier, than any digit repeated; every text of up to `length` digits is
// tried here, and the check must refuse exactly when one of them does not render.
TEST_F(TtfFontTest, FindsAnyMixOfCharactersThatDoesNotRender) {
    std::vector<std::vector<Digit>> fonts = {
        {{0, 1000, 1}, {0, 20, 300}, {0, 20, 300}, {0, 20, 300}},     // wide, advancing little
        {{-200, 20, 30}, {0, 20, 100}, {0, 20, 100}, {0, 20, 100}},   // reaching back
        {{0, 0, 0}, {0, 20, 100}, {0, 20, 100}, {0, 20, 100}},        // blank
        {{0, 100, 120}, {0, 100, 120}, {0, 100, 120}, {0, 100, 120}}, // plain
    };
    // And fonts of digits drawn by chance around the bound, the same every run.
    u32 seed = 12345;
    const auto next = [&](u32 range) {
        seed = seed * 1103515245 + 12345;
        return static_cast<s32>((seed >> 16) % range);
    };
    for (int i = 0; i < 24; ++i) {
        std::vector<Digit> digits;
        for (int d = 0; d < 4; ++d) {
            const s16 left = static_cast<s16>(next(700) - 450);
            digits.push_back({left, static_cast<s16>(left + next(900)), static_cast<u16>(next(500))});
        }
        fonts.push_back(digits);
    }
    test::TempDir dir;
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        const TtfFont digits(dir.write("digits.ttf", digitsFont(fonts[f])), 1000);
        ASSERT_GT(digits.getTextHeight("0"), 0u) << f;
        std::vector<std::string> texts = {""};
        for (u32 length = 1; length <= 3; ++length) {
            std::vector<std::string> longer;
            for (const std::string& text : texts)
                for (const char d : std::string("0123"))
                    longer.push_back(text + d);
            texts.insert(texts.end(), longer.begin(), longer.end());
            std::string failing;
            for (const std::string& text : texts)
                if (!text.empty() && failing.empty() &&
                    test::messageOf([&] { digits.requireRenderable(text); }) != test::NO_EXCEPTION)
                    failing = text;
            const std::string refusal =
                test::messageOf([&] { digits.requireEveryTextRenderable("0123", length); });
            EXPECT_EQ(refusal == test::NO_EXCEPTION, failing.empty())
                << "font " << f << ", " << length << " digits: " << refusal << " / " << failing;
            texts = longer;
        }
    }
}

// The load draws every code solid and blended: a glyph whose outline zigzags 128 times across its box
// took 23 to 27 s to reach the menu, 384 times over 4 minutes. The shipped font at the screen's height
// stays within the bound.
TEST_F(TtfFontTest, RefusesAFontWhoseGlyphsTakeTooLongToDraw) {
    test::TempDir dir;
    test::TtfFile zigzag = test::ttfBoxes();
    zigzag.glyphs.push_back({test::ttfZigzag(128)});
    for (u16 code = 1; code <= 255; ++code)
        zigzag.glyph_of[static_cast<u8>(code)] = static_cast<u16>(zigzag.glyphs.size() - 1);
    const std::string path = dir.write("zigzag.ttf", zigzag.bytes());
    const std::string head = "Couldn't load font [Path: '" + path + "']: 'its glyphs of codes 1 to 255 take ";
    const std::string message = test::messageOf([&] { font.load(path, 18); });
    EXPECT_EQ(message.substr(0, head.size()), head) << message;
    EXPECT_NE(message.find(" to draw at 18 points, more than 67108864; glyph 96 (code 1) the most, "),
              std::string::npos)
        << message;
    EXPECT_EQ(test::messageOf([&] { font.load(path, 1); }), test::NO_EXCEPTION);
    EXPECT_EQ(test::messageOf([&] { font.load("dat/font/FreeUniversal-Bold.ttf", 480); }),
              test::NO_EXCEPTION);
}

// What a font holds grows with the glyphs it has drawn, by their boxes, beyond twice its file.
TEST_F(TtfFontTest, HeldBytesCountTheFileAndEachGlyphDrawn) {
    const u64 file = readFile(DEJAVU).size();
    const u64 held = font.getHeldBytes("");
    EXPECT_EQ(held, 2 * file + font::TTF_FONT_BYTES);
    const TtfFont larger(DEJAVU, 200);
    EXPECT_GT(font.getHeldBytes("W"), held);
    EXPECT_EQ(font.getHeldBytes("WWW"), font.getHeldBytes("W"));
    EXPECT_GT(larger.getHeldBytes("W") - held, 16 * (font.getHeldBytes("W") - held));
    EXPECT_EQ(TtfFont().getHeldBytes("W"), 0u);
}

#include "framework/font/require_truetype.h"

#include "framework/exception/Exception.h"
#include "tests/support/TrueType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The message require_truetype throws, or "" when it takes the font.
std::string refusalOf(const std::string& bytes) {
    try {
        font::require_truetype(bytes);
    } catch (const exception::Exception& e) {
        return e.getDescription();
    }
    return "";
}

// Glyph 1 holding `outline`, and glyphs 2 and on the rest, each of `codes` after the other.
test::TtfFile withGlyphs(const std::vector<std::string>& outlines) {
    test::TtfFile file;
    file.glyphs.push_back({test::ttfSquare()});
    for (const std::string& outline : outlines)
        file.glyphs.push_back({outline});
    file.glyph_of['A'] = 1;
    return file;
}

void putBigEndian(std::string& bytes, std::size_t at, u32 value, u32 count) {
    for (u32 i = 0; i < count; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * (count - 1 - i)));
}

// Where the table `tag` starts and how long it is, from the directory.
u32 recordField(const std::string& font, const std::string& tag, std::size_t field) {
    const std::size_t record = test::ttfRecordOf(font, tag);
    u32 value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<u8>(font[record + field + i]);
    return value;
}

} // namespace

// The length is the sum of each line's width and height through the points of each closed contour; a
// composite's part is stretched by its transformation's largest row or column. A component read with
// the wrong size of transformation takes the next component's flags from the numbers of the matrix.
TEST(RequireTrueType, ReadsEveryOutlineAsFreeTypeLoadsIt) {
    const std::string box = test::ttfBox(0, 0, 300, 100);  // 4 points, 800 long
    const std::string tall = test::ttfBox(0, 0, 100, 500); // 4 points, 1200 long
    struct Case {
        const char* name;
        std::vector<s16> scales; // of the first of the composite's two components
        double length;
    };
    const Case cases[] = {
        {"placed", {}, 800 + 1200},
        {"scaled by one half", {8192}, 400 + 1200},
        {"scaled by one and one half", {16384, 8192}, 800 + 1200},
        {"by a matrix with a sheer", {16384, -16384, 0, 16384}, 1600 + 1200},
        {"by a matrix of quarters", {4096, 4096, 4096, 4096}, 400 + 1200},
    };
    for (const bool short_locations : {false, true})
        for (const Case& c : cases) {
            test::TtfFile file =
                withGlyphs({test::ttfTransformedComposite({{2, c.scales}, {3, {}}}), box, tall});
            file.short_locations = short_locations;
            const font::TrueTypeFigures figures = font::require_truetype(file.bytes());
            ASSERT_EQ(figures.outlines.size(), 4u) << c.name;
            EXPECT_EQ(figures.outlines[1].points, 8u) << c.name;
            EXPECT_DOUBLE_EQ(figures.outlines[1].length, c.length) << c.name << " " << short_locations;
            EXPECT_EQ(figures.components, 2u) << c.name;
            EXPECT_DOUBLE_EQ(figures.outlines[2].length, 800) << c.name;
            EXPECT_EQ(figures.units_per_em, 1000u);
        }
    // A zigzag of 128 points: 127 lines across and up, and one back down.
    EXPECT_DOUBLE_EQ(font::require_truetype(withGlyphs({test::ttfZigzag(128)}).bytes()).outlines[1].length,
                     128 * 1000 + 2 * 1000);
}

// Bitmap strikes, colour layers, PNG and SVG documents: FreeType decodes them at the sizes they claim.
TEST(RequireTrueType, RefusesEveryTableOfBitmapOrColourGlyphs) {
    for (const char* tag :
         {"EBDT", "EBLC", "EBSC", "CBDT", "CBLC", "sbix", "bdat", "bloc", "COLR", "CPAL", "SVG "}) {
        test::TtfFile file = withGlyphs({});
        file.tables[tag] = std::string(8, '\0');
        EXPECT_EQ(refusalOf(file.bytes()),
                  std::string("its table '") + tag + "' holds bitmap or colour glyphs, which are not read");
    }
}

// Each edge the check draws, on both of its sides.
TEST(RequireTrueType, TakesWhatLiesJustInsideEachEdge) {
    const std::string plain = withGlyphs({test::ttfSquare()}).bytes();
    test::TtfFile short_locations = withGlyphs({test::ttfSquare()});
    short_locations.short_locations = true;
    const std::string short_bytes = short_locations.bytes();

    // The directory as FreeType reads it: 'true' too, and a table that ends where the file does.
    std::string apple = plain;
    apple.replace(0, 4, "true");
    test::TtfFile last = withGlyphs({test::ttfSquare()});
    last.tables["zzzz"] = "four";
    std::string past_last = last.bytes();
    putBigEndian(past_last, test::ttfRecordOf(past_last, "zzzz") + 12, 5, 4);
    test::TtfFile most = withGlyphs({});
    test::TtfFile too_many = withGlyphs({});
    for (char c = 'a'; most.tables.size() + 7 < font::TRUETYPE_TABLES_MAX; ++c)
        most.tables[std::string("zz") + c + "z"] = "";
    too_many.tables = most.tables;
    too_many.tables["yyyy"] = "";

    // The glyph locations: one more than the glyphs, 2 or 4 bytes each, the last ending at 'glyf''s end.
    const auto withLocaLength = [](std::string bytes, u32 length) {
        putBigEndian(bytes, test::ttfRecordOf(bytes, "loca") + 12, length, 4);
        return bytes;
    };
    const u32 loca = recordField(plain, "loca", 12);
    const u32 short_loca = recordField(short_bytes, "loca", 12);
    std::string format_2 = plain;
    putBigEndian(format_2, recordField(plain, "head", 8) + 50, 2, 2);
    std::string past_glyf = plain;
    putBigEndian(past_glyf, test::ttfRecordOf(past_glyf, "glyf") + 12, recordField(plain, "glyf", 12) - 2, 4);

    struct Case {
        const char* name;
        std::string bytes;
        std::string refusal; // "" when taken
    };
    const Case cases[] = {
        {"long locations", plain, ""},
        {"short locations", short_bytes, ""},
        {"'true'", apple, ""},
        {"a table ending at the end of the file", last.bytes(), ""},
        {"a table one byte past it", past_last, "its table 'zzzz' of 5 bytes at byte "},
        {"64 tables", most.bytes(), ""},
        {"65 tables", too_many.bytes(), "it has 65 tables, more than 64"},
        {"locations one entry short", withLocaLength(plain, loca - 4),
         "its table 'loca' is " + std::to_string(loca - 4) + " bytes, less than " + std::to_string(loca)},
        {"short locations one entry short", withLocaLength(short_bytes, short_loca - 2),
         "its table 'loca' is " + std::to_string(short_loca - 2) + " bytes, less than " +
             std::to_string(short_loca)},
        {"location format 2", format_2, "its glyph locations are of format 2, not 0 or 1"},
        {"the last glyph past 'glyf'", past_glyf, "its glyph 1 lies outside its table 'glyf'"},
        {"an empty glyph", withGlyphs({"", test::ttfSquare()}).bytes(), ""},
        {"a component that is the last glyph",
         withGlyphs({test::ttfComposite({2}), test::ttfSquare()}).bytes(), ""},
        {"a component past it", withGlyphs({test::ttfComposite({3}), test::ttfSquare()}).bytes(),
         "its glyph 1 is made of glyph 3, of 3"},
    };
    for (const Case& c : cases) {
        const std::string refusal = refusalOf(c.bytes);
        EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << c.name << ": " << refusal;
        EXPECT_EQ(refusal.empty(), c.refusal.empty()) << c.name << ": " << refusal;
    }
}

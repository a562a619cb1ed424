#ifndef TESTS_SUPPORT_TRUETYPE_H
#define TESTS_SUPPORT_TRUETYPE_H

#include "framework/etc/int.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// One glyph of a written font: its outline as the 'glyf' table holds it (empty for a glyph without one),
// its advance and its left side bearing in font units (1000 to the em).
struct TtfGlyph {
    std::string outline;
    u16 advance = 600;
    s16 bearing = 100;
};

// Outlines: a square of four points; a rectangle; one contour of `points` points on one spot, at any
// count, in a few bytes; one contour of `points` points from side to side of a 1000-unit box as it
// climbs; a composite of the glyphs named, each placed at (0, 0).
std::string ttfSquare();
std::string ttfBox(s16 left, s16 bottom, s16 right, s16 top);
std::string ttfPoints(u32 points);
std::string ttfZigzag(u32 points);
std::string ttfComposite(const std::vector<u16>& components);

// A component of a composite, transformed by `scales` (2.14 fixed-point numbers): none, one for both
// axes, one for each, or a 2 x 2 matrix.
struct TtfComponent {
    u16 glyph = 0;
    std::vector<s16> scales;
};
std::string ttfTransformedComposite(const std::vector<TtfComponent>& components);

// A TrueType font, as small as its glyphs: glyph 0 (.notdef) and the others in order, each code of
// `glyph_of` mapped to its glyph (others to glyph 0), and `tables` added or put in place of the written
// ones.
struct TtfFile {
    std::vector<TtfGlyph> glyphs;
    std::map<u8, u16> glyph_of;
    std::map<std::string, std::string> tables;
    // Glyph locations as 16-bit halves of the offsets (format 0) rather than 32-bit offsets (format 1).
    bool short_locations = false;

    std::string bytes() const;
};

// A font of a square for .notdef and one for every code from 32 to 126.
TtfFile ttfBoxes();

// Where the record of the table `tag` lies in the font's table directory; 0 when it has none.
std::size_t ttfRecordOf(const std::string& font, const std::string& tag);

} // namespace test

#endif

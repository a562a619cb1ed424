#ifndef FRAMEWORK_FONT_REQUIRE_TRUETYPE_H
#define FRAMEWORK_FONT_REQUIRE_TRUETYPE_H

#include "framework/etc/int.h"

#include <string>
#include <vector>

namespace font {

// The bounds of a font file's tables and glyphs. FreeType reads and keeps what the file claims: each
// bound is set from what a glyph load and an open font may cost the game, far above its own font.
constexpr u32 TRUETYPE_TABLES_MAX = 64;
// 'cvt ', 'fpgm' and 'prep', which FreeType copies into every size it opens.
constexpr u32 TRUETYPE_PROGRAM_BYTES_MAX = 64 << 10;
// Every other table but 'glyf', which is read a glyph at a time.
constexpr u32 TRUETYPE_TABLE_BYTES_MAX = 1 << 20;
// A glyph as FreeType loads it: composites in composites, every component it loads on the way (each
// use counted) and the points of its outline. FreeType loads composites by recursion and holds a
// glyph's points at once.
constexpr u32 TRUETYPE_DEPTH_MAX = 16;
constexpr u32 TRUETYPE_COMPONENTS_MAX = 256;
constexpr u32 TRUETYPE_POINTS_MAX = 8192;

// What a glyph's outline gives the rasterisers to walk, with its components' as they are placed: its
// points, and the length of the lines through them (each point on or off the curve, each contour closed),
// as the sum of their widths and heights in font units. A curve is no longer than the lines through its
// points, and a rasteriser visits a cell for every pixel of width or height a line crosses.
struct TrueTypeOutline {
    u32 points = 0;
    double length = 0;
};

// A font's own largest figures against those bounds, with what its glyphs' outlines (indexed by glyph)
// and its units to the em, which scale them, give the drawing of each.
struct TrueTypeFigures {
    u32 tables = 0;
    u32 program_bytes = 0;
    u32 table_bytes = 0;
    u32 glyphs = 0;
    u32 depth = 0;
    u32 components = 0;
    u32 points = 0;
    u32 units_per_em = 0;
    std::vector<TrueTypeOutline> outlines;
};

// Checks the bytes of a font file before the font library sees them: an sfnt of TrueType outlines
// (version 0x00010000 or 'true'; no collection, no PostScript outlines, no WOFF), its table directory
// within the file and the bounds, no bitmap or colour glyphs, and every glyph of the font within the
// bounds, composites walked through 'loca' and 'glyf' without a cycle. Every glyph, not only those of
// the codes the game draws: the walk is linear in the file and needs no guess at which character map
// the library picks. Throws exception::Exception saying why; returns the font's figures.
TrueTypeFigures require_truetype(const std::string& bytes);

} // namespace font

#endif

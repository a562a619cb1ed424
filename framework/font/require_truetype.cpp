/*
 * Checks a TrueType file's bytes before SDL_ttf opens them and gathers the figures TtfFont uses to
 * price drawing. readDirectory validates the header and each table record, refusing ranges outside
 * the file, tables over their bound, picture-glyph tables and repeated tags. GlyphWalk follows
 * loca into glyf for each glyph, storing one Cost per glyph and recursing into composites, with a
 * state per glyph to refuse cycles. require_truetype keeps the largest depth, component and point
 * counts, plus each glyph's points and outline length.
 */
#include "framework/font/require_truetype.h"

#include "framework/exception/Exception.h"
#include "framework/util/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace font {

namespace {

const u32 SFNT_TRUETYPE = 0x00010000;
const u32 SFNT_APPLE_TRUETYPE = 0x74727565; // 'true'
// The header runs to byte 12; each record is 16 bytes, read as a tag at 0, an offset at 8 and a
// length at 12.
const u64 DIRECTORY_BYTES = 12;
const u64 RECORD_BYTES = 16;

// Glyphs drawn from pictures instead of outlines: bitmap strikes, colour layers, PNG and SVG documents,
// which FreeType decodes at the sizes they claim.
const char* const STRIKE_TABLES[] = {"EBDT", "EBLC", "EBSC", "CBDT", "CBLC", "sbix",
                                     "bdat", "bloc", "COLR", "CPAL", "SVG "};
// These are bounded by TRUETYPE_PROGRAM_BYTES_MAX instead of TRUETYPE_TABLE_BYTES_MAX, and their
// largest size goes to figures.program_bytes.
const char* const PROGRAM_TABLES[] = {"cvt ", "fpgm", "prep"};

// A composite glyph's flags.
const u16 ARGS_ARE_WORDS = 0x0001;
// HAS_SCALE, HAS_X_AND_Y_SCALE and HAS_TWO_BY_TWO mean 2, 4 or 8 bytes of scale follow a
// component's arguments; MORE_COMPONENTS means another record follows.
const u16 HAS_SCALE = 0x0008;
const u16 MORE_COMPONENTS = 0x0020;
const u16 HAS_X_AND_Y_SCALE = 0x0040;
const u16 HAS_TWO_BY_TWO = 0x0080;

// A simple glyph's point flags.
const u32 X_IS_BYTE = 0x02;
const u32 Y_IS_BYTE = 0x04;
// A flag with REPEATS is followed by a count byte n and stands for n + 1 points.
const u32 REPEATS = 0x08;
// With the byte bit, this makes the one-byte delta positive, else negative; without it, this means
// a delta of 0 and no bytes, and neither bit means 2 signed bytes.
const u32 X_IS_SAME_OR_POSITIVE = 0x10;
const u32 Y_IS_SAME_OR_POSITIVE = 0x20;

// A glyph's first 2 bytes are its signed contour count, negative for a composite; the walk skips
// the other 8.
const u64 GLYPH_HEADER_BYTES = 10;
// A composite's scales are 2.14 fixed-point numbers.
const double SCALE_ONE = 1 << 14;

struct Table {
    u64 offset = 0;
    u64 length = 0;
};

// The four letters of a table's tag at `at`, which the caller has checked to lie within the file.
std::string tagAt(const util::ByteReader& file, u64 at) {
    std::string tag;
    for (u64 i = 0; i < 4; ++i)
        tag += static_cast<char>(file.byteAt(at + i));
    return tag;
}

std::map<std::string, Table> readDirectory(const util::ByteReader& file, TrueTypeFigures& figures) {
    if (!file.holds(0, DIRECTORY_BYTES) ||
        (file.bigEndianAt(0, 4) != SFNT_TRUETYPE && file.bigEndianAt(0, 4) != SFNT_APPLE_TRUETYPE))
        throw exception::Exception() << "it is not a TrueType font";
    // The count fixes how many records follow the header: 10 tables take bytes 12 to 171.
    figures.tables = file.bigEndianAt(4, 2);
    if (figures.tables > TRUETYPE_TABLES_MAX)
        throw exception::Exception() << "it has " << figures.tables << " tables, more than "
                                     << TRUETYPE_TABLES_MAX;
    if (!file.holds(DIRECTORY_BYTES, RECORD_BYTES * figures.tables))
        throw exception::Exception() << "its table directory runs past the end of the file";
    std::map<std::string, Table> tables;
    for (u64 record = DIRECTORY_BYTES; record < DIRECTORY_BYTES + RECORD_BYTES * figures.tables;
         record += RECORD_BYTES) {
        const std::string tag = tagAt(file, record);
        const Table table{file.bigEndianAt(record + 8, 4), file.bigEndianAt(record + 12, 4)};
        if (!file.holds(table.offset, table.length))
            throw exception::Exception()
                << "its table '" << tag << "' of " << table.length << " bytes at byte " << table.offset
                << " runs past the end of the file";
        const bool program =
            std::find(std::begin(PROGRAM_TABLES), std::end(PROGRAM_TABLES), tag) != std::end(PROGRAM_TABLES);
        const u32 bound = program ? TRUETYPE_PROGRAM_BYTES_MAX : TRUETYPE_TABLE_BYTES_MAX;
        // glyf has no size bound here and no place in the largest sizes; GlyphWalk prices its
        // glyphs one by one instead.
        if (tag != "glyf" && table.length > bound)
            throw exception::Exception()
                << "its table '" << tag << "' is " << table.length << " bytes, more than " << bound;
        if (std::find(std::begin(STRIKE_TABLES), std::end(STRIKE_TABLES), tag) != std::end(STRIKE_TABLES))
            throw exception::Exception()
                << "its table '" << tag << "' holds bitmap or colour glyphs, which are not read";
        u32& largest = program ? figures.program_bytes : figures.table_bytes;
        if (tag != "glyf")
            largest = std::max(largest, static_cast<u32>(table.length));
        // FreeType takes the first of a tag that is not empty, which need not be the one checked here.
        if (!tables.emplace(tag, table).second)
            throw exception::Exception() << "its table '" << tag << "' is listed twice";
    }
    return tables;
}

// Throws when the tag is missing or its table is shorter than length_min, so callers read fixed
// offsets below that length unchecked.
Table requireTable(const std::map<std::string, Table>& tables, const std::string& tag, u64 length_min) {
    const auto found = tables.find(tag);
    if (found == tables.end())
        throw exception::Exception() << "it has no table '" << tag << "'";
    if (found->second.length < length_min)
        throw exception::Exception() << "its table '" << tag << "' is " << found->second.length
                                     << " bytes, less than " << length_min;
    return found->second;
}

// What loading a glyph costs FreeType, with the glyph's own and its components' loads, and the length of
// its outline in font units.
struct Cost {
    // depth is 0 for a simple glyph and one more than its deepest component for a composite;
    // components counts every component at every level, a glyph used twice counting twice.
    u32 depth = 0;
    u32 components = 0;
    u32 points = 0;
    double length = 0;
};

// The most a component's transformation stretches a line's width plus height: the largest sum of a column's
// or a row's magnitudes, whichever way the matrix is read.
double stretchOf(const util::ByteReader& file, u64 at, u16 flags) {
    // Each 2-byte slot is a signed 2.14 value taken as its magnitude: -16384 gives 1.0, 8192 gives
    // 0.5.
    const auto scale = [&](u64 i) {
        return std::fabs(static_cast<s16>(file.bigEndianAt(at + 2 * i, 2)) / SCALE_ONE);
    };
    if ((flags & HAS_SCALE) != 0)
        return scale(0);
    if ((flags & HAS_X_AND_Y_SCALE) != 0)
        return std::max(scale(0), scale(1));
    // Four slots of 0.5 stretch by 1.0, every row and column summing to it.
    if ((flags & HAS_TWO_BY_TWO) != 0)
        return std::max({scale(0) + scale(1), scale(2) + scale(3), scale(0) + scale(2), scale(1) + scale(3)});
    return 1;
}

// Prices each glyph once, keeping a Cost and a walk state per glyph index.
class GlyphWalk {
public:
    // Requires glyf of any length, head of 54 bytes and loca of glyphs + 1 entries: 100 glyphs of
    // 2-byte entries need 202 bytes.
    GlyphWalk(const util::ByteReader& file, const std::map<std::string, Table>& tables, u32 glyphs)
        : file(file), glyphs(glyphs), glyf(requireTable(tables, "glyf", 0)), costs(glyphs),
          states(glyphs, State::UNSEEN) {
        // The 2-byte field at byte 50 of head decides the entry size; only 0 and 1 are taken.
        const u32 format = file.bigEndianAt(requireTable(tables, "head", 54).offset + 50, 2);
        if (format > 1)
            throw exception::Exception() << "its glyph locations are of format " << format << ", not 0 or 1";
        loca_entry_bytes = format == 0 ? 2 : 4;
        loca = requireTable(tables, "loca", (static_cast<u64>(glyphs) + 1) * loca_entry_bytes);
    }

    // A glyph met again while its own walk is still on the stack is part of a cycle and throws.
    // The caller keeps glyph below glyphs.
    Cost costOf(u32 glyph) {
        if (states[glyph] == State::WALKED)
            return costs[glyph];
        if (states[glyph] == State::WALKING)
            throw exception::Exception() << "its glyph " << glyph << " is made of itself";
        states[glyph] = State::WALKING;
        const Table outline = outlineOf(glyph);
        Cost cost;
        // An outline under 10 bytes, such as an empty one whose loca entries are equal, keeps the
        // all-zero Cost.
        if (within(outline, outline.offset, GLYPH_HEADER_BYTES)) {
            const s16 contours = static_cast<s16>(file.bigEndianAt(outline.offset, 2));
            cost = contours >= 0 ? simpleCost(glyph, outline, static_cast<u32>(contours))
                                 : compositeCost(glyph, outline);
        }
        states[glyph] = State::WALKED;
        return costs[glyph] = cost;
    }

    const std::vector<Cost>& walked() const { return costs; }

private:
    enum class State { UNSEEN, WALKING, WALKED };

    // 2-byte entries hold half the byte offset: 37 means byte 74 of glyf.
    u64 locationOf(u32 glyph) const {
        const u64 at = loca.offset + static_cast<u64>(glyph) * loca_entry_bytes;
        return loca_entry_bytes == 2 ? 2 * static_cast<u64>(file.bigEndianAt(at, 2))
                                     : file.bigEndianAt(at, 4);
    }

    Table outlineOf(u32 glyph) const {
        const u64 start = locationOf(glyph);
        const u64 end = locationOf(glyph + 1);
        if (start > end || end > glyf.length)
            throw exception::Exception() << "its glyph " << glyph << " lies outside its table 'glyf'";
        return Table{glyf.offset + start, end - start};
    }

    // FreeType refuses a glyph whose outline or components are cut before it loads any of it: such a
    // glyph costs nothing, and if the game can draw it the font is refused once it is open.
    static bool within(const Table& outline, u64 at, u64 length) {
        // Compares differences rather than sums, so no u64 addition is formed from values read out
        // of the file.
        return at >= outline.offset && length <= outline.length &&
               at - outline.offset <= outline.length - length;
    }

    // FreeType refuses a contour without points as well, so the points bound bounds the contours too.
    Cost simpleCost(u32 glyph, const Table& outline, u32 contours) const {
        const u64 ends = outline.offset + GLYPH_HEADER_BYTES;
        if (!within(outline, ends, 2 * static_cast<u64>(contours)))
            return Cost();
        std::vector<u32> contour_ends;
        u32 points = 0;
        for (u32 contour = 0; contour < contours; ++contour) {
            const u32 end = file.bigEndianAt(ends + 2 * static_cast<u64>(contour), 2);
            // Each end must exceed the one before: ends 3 and 3 make an empty contour, and the
            // glyph costs nothing.
            if (end < points)
                return Cost();
            points = end + 1;
            contour_ends.push_back(end);
        }
        Cost cost;
        cost.points = points;
        // Bounded before any coordinate is decoded, so lengthOf's vectors hold at most
        // TRUETYPE_POINTS_MAX entries.
        requireCost(glyph, cost);
        cost.length = lengthOf(outline, ends + 2 * static_cast<u64>(contours), contour_ends);
        return cost;
    }

    // The points' coordinates, decoded as FreeType does, within the bounds just checked; 0 for an outline
    // cut short, which FreeType does not load.
    double lengthOf(const Table& outline, u64 at, const std::vector<u32>& contour_ends) const {
        const u32 points = contour_ends.empty() ? 0 : contour_ends.back() + 1;
        if (!within(outline, at, 2))
            return 0;
        // Skips the 2-byte instruction length and the instructions; the checks below turn a length
        // past the outline into 0.
        at += 2 + file.bigEndianAt(at, 2); // the instructions
        std::vector<u32> flags;
        while (flags.size() < points) {
            if (!within(outline, at, 1))
                return 0;
            const u32 flag = file.byteAt(at++);
            u32 copies = 1;
            if ((flag & REPEATS) != 0) {
                if (!within(outline, at, 1))
                    return 0;
                copies += file.byteAt(at++);
            }
            // Copies are clipped to the points left: with 3 needed, a REPEATS count of 5 yields 6
            // copies, of which 3 are kept.
            flags.insert(flags.end(), std::min<std::size_t>(copies, points - flags.size()), flag);
        }
        std::vector<s64> xs, ys;
        // All x values are read first, then all y values, each against the same flags and as a
        // running sum.
        for (const auto& [coordinates, is_byte, same_or_positive] :
             {std::make_tuple(&xs, X_IS_BYTE, X_IS_SAME_OR_POSITIVE),
              std::make_tuple(&ys, Y_IS_BYTE, Y_IS_SAME_OR_POSITIVE)}) {
            s64 value = 0;
            for (const u32 flag : flags) {
                const u64 bytes = (flag & is_byte) != 0 ? 1 : (flag & same_or_positive) != 0 ? 0 : 2;
                if (!within(outline, at, bytes))
                    return 0;
                if (bytes == 1)
                    value += (flag & same_or_positive) != 0 ? s64(file.byteAt(at)) : -s64(file.byteAt(at));
                else if (bytes == 2)
                    value += static_cast<s16>(file.bigEndianAt(at, 2));
                at += bytes;
                coordinates->push_back(value);
            }
        }
        double length = 0;
        u32 first = 0;
        // Sums, per contour, the horizontal plus vertical distance between neighbouring points,
        // closing from the first back to the last: a 10 by 10 square adds 40.
        for (const u32 last : contour_ends) {
            for (u32 point = first; point <= last; ++point) {
                const u32 previous = point == first ? last : point - 1;
                length += static_cast<double>(std::llabs(xs[point] - xs[previous]) +
                                              std::llabs(ys[point] - ys[previous]));
            }
            first = last + 1;
        }
        return length;
    }

    // Reads records while the last flags held MORE_COMPONENTS, seeded with it so the first is
    // read.
    Cost compositeCost(u32 glyph, const Table& outline) {
        Cost cost;
        cost.depth = 1;
        u64 at = outline.offset + GLYPH_HEADER_BYTES;
        for (u16 flags = MORE_COMPONENTS; (flags & MORE_COMPONENTS) != 0;) {
            // A cut record makes the composite cost nothing, while an out-of-range component index
            // throws.
            if (!within(outline, at, 4))
                return Cost();
            flags = static_cast<u16>(file.bigEndianAt(at, 2));
            const u32 component = file.bigEndianAt(at + 2, 2);
            const u64 arguments = (flags & ARGS_ARE_WORDS) != 0 ? 4 : 2;
            const u64 scale = (flags & HAS_SCALE) != 0           ? 2
                              : (flags & HAS_X_AND_Y_SCALE) != 0 ? 4
                              : (flags & HAS_TWO_BY_TWO) != 0    ? 8
                                                                 : 0;
            if (!within(outline, at + 4, arguments + scale))
                return Cost();
            const double stretch = stretchOf(file, at + 4 + arguments, flags);
            at += 4 + arguments + scale;
            if (component >= glyphs)
                throw exception::Exception()
                    << "its glyph " << glyph << " is made of glyph " << component << ", of " << glyphs;
            // Bounded before the component is walked, so that the walk's own recursion stops there.
            if (++nesting > TRUETYPE_DEPTH_MAX)
                requireCost(glyph, Cost{nesting, 0, 0});
            const Cost part = costOf(component);
            --nesting;
            // A composite of a composite of a simple glyph has depth 2.
            cost.depth = std::max(cost.depth, part.depth + 1);
            cost.components += 1 + part.components;
            cost.points += part.points;
            // The component's length scaled by its stretch: a stretch of 2 doubles it.
            cost.length += stretch * part.length;
            requireCost(glyph, cost);
        }
        return cost;
    }

    // The sums stay far from overflowing: each part is within the bounds before it is added.
    static void requireCost(u32 glyph, const Cost& cost) {
        if (cost.depth > TRUETYPE_DEPTH_MAX)
            throw exception::Exception()
                << "its glyph " << glyph << " nests composites more than " << TRUETYPE_DEPTH_MAX << " deep";
        if (cost.components > TRUETYPE_COMPONENTS_MAX)
            throw exception::Exception() << "its glyph " << glyph << " is made of more than "
                                         << TRUETYPE_COMPONENTS_MAX << " components";
        if (cost.points > TRUETYPE_POINTS_MAX)
            throw exception::Exception()
                << "its glyph " << glyph << " has more than " << TRUETYPE_POINTS_MAX << " points";
    }

    const util::ByteReader& file;
    const u32 glyphs;
    const Table glyf;
    Table loca;
    u64 loca_entry_bytes = 0;
    u32 nesting = 0;
    std::vector<Cost> costs;
    std::vector<State> states;
};

} // namespace

TrueTypeFigures require_truetype(const std::string& bytes) {
    const util::ByteReader file(bytes);
    TrueTypeFigures figures;
    const std::map<std::string, Table> tables = readDirectory(file, figures);
    // The glyph count is the 2-byte field at byte 4 of maxp, which must hold 6 bytes.
    figures.glyphs = file.bigEndianAt(requireTable(tables, "maxp", 6).offset + 4, 2);
    GlyphWalk walk(file, tables, figures.glyphs);
    // Glyphs are walked in index order; components met earlier come back from the stored costs.
    for (u32 glyph = 0; glyph < figures.glyphs; ++glyph) {
        const Cost cost = walk.costOf(glyph);
        figures.depth = std::max(figures.depth, cost.depth);
        figures.components = std::max(figures.components, cost.components);
        figures.points = std::max(figures.points, cost.points);
    }
    // Read from head's byte 18; TtfFont divides the point size by it for pixels per font unit.
    figures.units_per_em = file.bigEndianAt(requireTable(tables, "head", 54).offset + 18, 2);
    // walked() holds one Cost per glyph index, so outlines is indexed as TtfFont looks glyphs up;
    // a composite's entry holds its components' summed points and stretched length.
    for (const Cost& cost : walk.walked())
        figures.outlines.push_back({cost.points, cost.length});
    return figures;
}

} // namespace font

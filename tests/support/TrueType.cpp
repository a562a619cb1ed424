/*
 * Writes minimal TrueType fonts in memory, all numbers big-endian. The outline builders produce
 * single 'glyf' records, simple or composite, which a TtfFile holds per glyph. `TtfFile::bytes`
 * lays those out into hmtx, loca and glyf, writes head, hhea, maxp and a format-4 cmap, lets
 * `tables` add to or replace any of them, and puts them behind a directory in tag order with each
 * table padded to four bytes. `ttfRecordOf` reads that directory back so a test can find and patch
 * one record.
 */
#include "tests/support/TrueType.h"

namespace test {

namespace {

// Ascent 800 and descent -200 span exactly the 1000 units per em; head and hhea both use them.
const u16 UNITS_PER_EM = 1000;
const s16 ASCENT = 800;
const s16 DESCENT = -200;
// A composite's flags: arguments as words, which are offsets, and more components follow.
const u16 ARGS_ARE_OFFSET_WORDS = 0x0003;
const u16 HAS_SCALE = 0x0008;
const u16 MORE_COMPONENTS = 0x0020;
const u16 HAS_X_AND_Y_SCALE = 0x0040;
const u16 HAS_TWO_BY_TWO = 0x0080;
// A simple glyph's flag for a point on the curve at the last point's place.
const u8 ON_CURVE_IN_PLACE = 0x31;

// High byte first, keeping only the low 16 bits, e.g. 0x12345 gives 0x23 0x45.
void put16(std::string& out, u32 value) {
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

void put32(std::string& out, u32 value) {
    put16(out, value >> 16);
    put16(out, value);
}

// numberOfContours and the box.
std::string glyphHeader(s16 contours, s16 left, s16 bottom, s16 right, s16 top) {
    // Each value is cast to u16, so a negative one is written in two's complement, e.g. -1 as FF
    // FF.
    std::string out;
    for (const s16 value : {contours, left, bottom, right, top})
        put16(out, static_cast<u16>(value));
    return out;
}

std::string padded(std::string bytes) {
    // Rounds up to a multiple of four with zeros, e.g. 10 bytes gain 2.
    bytes.append(bytes.size() % 4 == 0 ? 0 : 4 - bytes.size() % 4, '\0');
    return bytes;
}

std::string cmap(const std::map<u8, u16>& glyph_of) {
    // Format 4, one segment a code and the closing one.
    std::vector<u16> ends, starts, deltas;
    // Each code is a segment of its own; the delta wraps modulo 65536, e.g. code 65 to glyph 34
    // stores 65505.
    for (const auto& [code, glyph] : glyph_of) {
        ends.push_back(code);
        starts.push_back(code);
        deltas.push_back(static_cast<u16>(glyph - code));
    }
    // The closing 0xFFFF segment with delta 1 wraps to glyph 0.
    ends.push_back(0xFFFF);
    starts.push_back(0xFFFF);
    deltas.push_back(1);
    const u32 segments = static_cast<u32>(ends.size());
    u32 search = 1, selector = 0;
    // Finds the largest power of two not above the segment count and its log2, e.g. 96 segments
    // give 64 and 6, so the header holds 192, 128, 6, 64.
    while (search * 2 <= segments) {
        search *= 2;
        ++selector;
    }
    std::string body;
    for (const u32 value : {2 * segments, 2 * search, selector, 2 * segments - 2 * search})
        put16(body, value);
    for (const u16 end : ends)
        put16(body, end);
    // The reserved word between the end and start codes.
    put16(body, 0);
    for (const u16 start : starts)
        put16(body, start);
    for (const u16 delta : deltas)
        put16(body, delta);
    // Range offsets of zero make each segment's delta apply directly.
    for (u32 i = 0; i < segments; ++i)
        put16(body, 0);
    std::string table;
    // cmap version 0, one encoding record (platform 3, encoding 1) whose subtable starts at 12,
    // right after it.
    for (const u32 value : {0u, 1u, 3u, 1u})
        put16(table, value);
    put32(table, 12);
    // Format 4, its length counting the format, length and language words (6 bytes) plus the body,
    // and language 0.
    for (const u32 value : {4u, static_cast<u32>(6 + body.size()), 0u})
        put16(table, value);
    return table + body;
}

} // namespace

std::string ttfSquare() {
    return ttfBox(100, 0, 500, 700);
}

std::string ttfBox(s16 left, s16 bottom, s16 right, s16 top) {
    // One contour ending at point 3 with no instructions; flag 0x01 puts each point on the curve
    // with 16-bit deltas, tracing (left, bottom), (left, top), (right, top), (right, bottom).
    std::string out = glyphHeader(1, left, bottom, right, top);
    put16(out, 3);
    put16(out, 0);
    out += std::string(4, '\x01'); // on the curve, coordinates as words
    const s16 width = static_cast<s16>(right - left);
    const s16 height = static_cast<s16>(top - bottom);
    for (const s16 delta : {left, s16(0), width, s16(0), bottom, height, s16(0), s16(-height)})
        put16(out, static_cast<u16>(delta));
    return out;
}

std::string ttfZigzag(u32 points) {
    std::string out = glyphHeader(1, 0, 0, 1000, 1000);
    put16(out, points - 1);
    put16(out, 0);
    out += std::string(points, '\x01');
    for (u32 i = 0; i < points; ++i)
        put16(out, i == 0 ? 0 : static_cast<u16>(i % 2 == 1 ? 1000 : -1000));
    for (u32 i = 0; i < points; ++i)
        put16(out, static_cast<u16>(1000 * i / (points - 1) - (i == 0 ? 0 : 1000 * (i - 1) / (points - 1))));
    return out;
}

std::string ttfPoints(u32 points) {
    std::string out = glyphHeader(1, 0, 0, 0, 0);
    put16(out, points - 1);
    put16(out, 0);
    // With the same-x and same-y bits set, no coordinate bytes follow and every point stays at (0,
    // 0).
    out += std::string(points, static_cast<char>(ON_CURVE_IN_PLACE));
    return out;
}

std::string ttfComposite(const std::vector<u16>& components) {
    std::vector<TtfComponent> placed;
    for (const u16 component : components)
        placed.push_back({component, {}});
    return ttfTransformedComposite(placed);
}

std::string ttfTransformedComposite(const std::vector<TtfComponent>& components) {
    // -1 contours marks a composite; its box is always the square's.
    std::string out = glyphHeader(-1, 100, 0, 500, 700);
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::size_t scales = components[i].scales.size();
        // One, two or four scales pick the matching flag.
        const u16 scaled = scales == 1   ? HAS_SCALE
                           : scales == 2 ? HAS_X_AND_Y_SCALE
                           : scales == 4 ? HAS_TWO_BY_TWO
                                         : 0;
        // More components follow on every record but the last.
        put16(out, ARGS_ARE_OFFSET_WORDS | scaled | (i + 1 < components.size() ? MORE_COMPONENTS : 0));
        put16(out, components[i].glyph);
        // Both offset words are 0, placing each component at (0, 0).
        put32(out, 0);
        for (const s16 scale : components[i].scales)
            put16(out, static_cast<u16>(scale));
    }
    return out;
}

std::string TtfFile::bytes() const {
    std::string hmtx, loca, glyf;
    // Short locations halve the offsets, which stay exact because every outline is padded to a
    // multiple of four.
    const auto putLocation = [&](std::string& out, u32 offset) {
        if (short_locations)
            put16(out, offset / 2);
        else
            put32(out, offset);
    };
    for (const TtfGlyph& glyph : glyphs) {
        put16(hmtx, glyph.advance);
        put16(hmtx, static_cast<u16>(glyph.bearing));
        putLocation(loca, static_cast<u32>(glyf.size()));
        glyf += padded(glyph.outline);
    }
    // The final location is the end of the last glyph, so loca has one entry more than there are
    // glyphs.
    putLocation(loca, static_cast<u32>(glyf.size()));
    // Both hhea's metric count and maxp's glyph count use this, since every glyph has a metric of
    // its own.
    const u16 count = static_cast<u16>(glyphs.size());

    std::map<std::string, std::string> all;
    // References into the map stay valid while later tables are inserted.
    std::string& head = all["head"];
    put32(head, 0x10000);
    put32(head, 0x10000);
    put32(head, 0);
    put32(head, 0x5F0F3CF5);
    put16(head, 0x000B);
    put16(head, UNITS_PER_EM);
    head += std::string(16, '\0'); // created, modified
    // The font's box: x from 0 to 1000, y from DESCENT to ASCENT.
    for (const s16 value : {s16(0), DESCENT, s16(1000), ASCENT})
        put16(head, static_cast<u16>(value));
    // style, smallest size, direction, location format, glyph format
    for (const u32 value : {0u, 8u, 2u, short_locations ? 0u : 1u, 0u})
        put16(head, value);
    std::string& hhea = all["hhea"];
    put32(hhea, 0x10000);
    for (const s16 value : {ASCENT, DESCENT, s16(0)})
        put16(hhea, static_cast<u16>(value));
    put16(hhea, 1000);
    for (int i = 0; i < 6; ++i)
        put16(hhea, 0);
    hhea += std::string(8, '\0');
    put16(hhea, 0);
    put16(hhea, count);
    std::string& maxp = all["maxp"];
    put32(maxp, 0x10000);
    // glyphs, points, contours, composite points and contours, zones, twilight points, storage, function
    // definitions, instruction definitions, stack, instructions, components, depth
    for (const u32 value :
         {u32(count), 10000u, 100u, 10000u, 100u, 2u, 0u, 16u, 8u, 0u, 64u, 1000u, 300u, 20u})
        put16(maxp, value);
    all["hmtx"] = hmtx;
    all["loca"] = loca;
    all["glyf"] = glyf;
    all["cmap"] = cmap(glyph_of);
    // Added last, so a table given in `tables` replaces the written one of the same tag.
    for (const auto& [tag, table] : tables)
        all[tag] = table;

    std::string out;
    const u32 records = static_cast<u32>(all.size());
    u32 search = 1, selector = 0;
    while (search * 2 <= records) {
        search *= 2;
        ++selector;
    }
    put32(out, 0x10000);
    for (const u32 value : {records, 16 * search, selector, 16 * records - 16 * search})
        put16(out, value);
    std::string body;
    // The 12-byte header and 16 bytes per record come before the first table, which the map keeps
    // in tag order.
    const std::size_t start = 12 + 16 * all.size();
    for (const auto& [tag, table] : all) {
        out += tag;
        // Checksums are written as 0.
        put32(out, 0);
        put32(out, static_cast<u32>(start + body.size()));
        // The length stays unpadded while the padding keeps each next offset a multiple of four.
        put32(out, static_cast<u32>(table.size()));
        body += padded(table);
    }
    return out + body;
}

TtfFile ttfBoxes() {
    TtfFile file;
    file.glyphs.push_back({ttfSquare()});
    for (u16 code = 32; code <= 126; ++code) {
        // The index is the count before the push, so code 32 maps to glyph 1 and 126 to glyph 95.
        file.glyph_of[static_cast<u8>(code)] = static_cast<u16>(file.glyphs.size());
        // The space has an empty outline, giving it a zero-length loca range.
        file.glyphs.push_back({code == ' ' ? "" : ttfSquare()});
    }
    return file;
}

std::size_t ttfRecordOf(const std::string& font, const std::string& tag) {
    // The table count is the big-endian word at bytes 4 and 5.
    const std::size_t count = (static_cast<u8>(font[4]) << 8) | static_cast<u8>(font[5]);
    // Stays inside the stated records and the string; records start at 12, so 0 never names one.
    for (std::size_t record = 12; record < 12 + 16 * count && record + 16 <= font.size(); record += 16)
        if (font.compare(record, 4, tag) == 0)
            return record;
    return 0;
}

} // namespace test

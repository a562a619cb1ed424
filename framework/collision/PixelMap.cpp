/*
 * Keeps a collision mask as one bit per pixel, packed row by row into 64-bit words, and answers
 * whether it overlaps a pixel map, a raster map or a rectangle map placed on the same plane.
 * Loading and resizing build new storage aside and swap it in. Every public collision form goes
 * through collides, which turns each point into a corner, then collidesWithin, which returns false
 * for a map without storage and throws when a part lies outside its map, then collidesByCorner,
 * which scans only where the two placed parts overlap. Against another pixel map it ANDs whole
 * words; against a raster map it lets the raster map pick cells and tests the pixels under them;
 * against a rectangle map it tests the pixels under each rectangle.
 */
#include "framework/collision/PixelMap.h"

#include "framework/collision/RasterMap.h"
#include "framework/collision/RectMap.h"
#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/gfx/Bmp.h"

#include <algorithm>
#include <type_traits>

namespace {

// Reasons given to plane::check_cover; the pairing with a rectangle map reuses
// PIXELMAP1_NOT_COVERED for this map.
const char* const PIXELMAP1_NOT_COVERED = "pixelmap1 doesn't fully cover rect";
const char* const PIXELMAP2_NOT_COVERED = "pixelmap2 doesn't fully cover rect";
const char* const RECTMAP_NOT_COVERED = "rectmap doesn't fully cover rect";
const char* const PIXELMAP_NOT_COVERED = "pixelmap doesn't fully cover rect";
const char* const RASTERMAP_NOT_COVERED = "rastermap doesn't fully cover rect";

const u32 WORD_BITS = 64;

// Words a row takes, rounded up: 64 pixels take 1, 65 take 2.
u64 wordsFor(u32 width) {
    return width / WORD_BITS + (width % WORD_BITS != 0);
}

// Bytes a row takes, rounded up: 10 pixels take 2, so 16 bits.
u64 bytesFor(u32 width) {
    return width / 8 + (width % 8 != 0);
}

// A count of 64 is handled apart because shifting a 64-bit value by 64 is undefined; lowBits(3) is
// 0b111.
u64 lowBits(u64 count) {
    return count >= WORD_BITS ? ~u64(0) : (u64(1) << count) - 1;
}

// `count` (1 to 64) bits of a row from bit `first` on, in the low bits of the answer.
u64 bitsOf(const u64* row, u64 first, u64 count) {
    // Example: first 60, count 8 takes bits 60 to 63 of word 0, then ORs in the low 4 bits of word
    // 1 shifted up by 4, then masks to 8 bits. The second word is read only when the run crosses a
    // word boundary. When that happens the shift is never 0, so the left shift by 64 - shift is
    // always below 64.
    const u64 word = first / WORD_BITS;
    const u64 shift = first % WORD_BITS;
    u64 bits = row[word] >> shift;
    if (shift + count > WORD_BITS)
        bits |= row[word + 1] << (WORD_BITS - shift);
    return bits & lowBits(count);
}

} // namespace

namespace collision {

// Every constructor runs init first, because load and setWidth and setHeight compare against width
// and height and read them.
PixelMap::PixelMap() {
    init();
}

PixelMap::PixelMap(const Path& path) {
    init();
    load(path);
}

PixelMap::PixelMap(const gfx::Bmp& bmp) {
    init();
    load(bmp);
}

PixelMap::PixelMap(u32 width, u32 height) {
    init();
    load(width, height);
}

PixelMap::PixelMap(const PixelMap& pixelmap) {
    init();
    load(pixelmap);
}

PixelMap::~PixelMap() {
    clear();
}

// Self-assignment is caught inside load(const PixelMap&).
PixelMap& PixelMap::operator=(const PixelMap& pixelmap) {
    load(pixelmap);
    return *this;
}

void PixelMap::init() {
    width = 0;
    height = 0;
}

void PixelMap::load(const Path& bmppath) {
    gfx::Bmp bmp;
    // The bitmap loads into a local, so a failed load throws with the prefix before this map is
    // touched.
    exception::with_prefix("Error whilst loading bmp: ", [&] { bmp.load(bmppath); });
    load(bmp);
}

void PixelMap::load(const gfx::Bmp& bmp) {
    // Built aside, so that a pixel read that throws leaves this map as it was.
    PixelMap built(bmp.getWidth(), bmp.getHeight());
    const u32 transparent = bmp.getTransparentColor();
    for (u32 y = 0; y < built.height; ++y) {
        u64* row = &built.map[y * built.getStride()];
        // Pixel x sets bit x mod 64 of word x / 64 of its row.
        for (u32 x = 0; x < built.width; ++x)
            if (bmp.getPixel(x, y) != transparent)
                row[x / WORD_BITS] |= u64(1) << x % WORD_BITS;
    }
    // After the swap, the old storage belongs to `built` and is freed when `built` goes out of
    // scope.
    map.swap(built.map);
    width = built.width;
    height = built.height;
}

void PixelMap::load(const PixelMap& pixelmap) {
    if (&pixelmap == this)
        return;
    // The copy is made before anything changes. A failed allocation therefore leaves this map as
    // it was.
    std::vector<u64> copy(pixelmap.map);
    map.swap(copy);
    width = pixelmap.width;
    height = pixelmap.height;
}

void PixelMap::load(u32 width, u32 height) {
    // Order matters here. clear leaves 0 by 0. setWidth then allocates nothing, because the height
    // is still 0. setHeight then allocates zeroed rows. Example: load(100, 3) ends with a stride
    // of 2 and 6 zero words.
    clear();
    setWidth(width);
    setHeight(height);
}

void PixelMap::clear() {
    // Swapping with an empty temporary also releases the capacity, which map.clear() would keep.
    std::vector<u64>().swap(map);
    init();
}

u32 PixelMap::getWidth() const {
    return width;
}

u32 PixelMap::getHeight() const {
    return height;
}

void PixelMap::setWidth(u32 width) {
    if (width == this->width)
        return;
    std::vector<u64> resized;
    // If either size is 0, `resized` stays empty, which keeps the rule that an empty map has no
    // storage.
    if (width != 0 && height != 0) {
        const u64 stride = wordsFor(width);
        resized.assign(height * stride, 0);
        // Example: narrowing from 70 to 10 gives bytesFor 9 and 2, so 16 bits are kept. No whole
        // word is copied, and to[0] gets from[0] masked to 16 bits. Bits 10 to 15 survive beyond
        // the new width.
        const u64 kept = std::min(bytesFor(this->width), bytesFor(width)) * 8;
        const u64 oldstride = getStride();
        // When the old width is 0, kept is 0 and the loop never reads the empty old storage.
        for (u64 y = 0; y < height && kept != 0; ++y) {
            const u64* from = &map[y * oldstride];
            u64* to = &resized[y * stride];
            std::copy(from, from + kept / WORD_BITS, to);
            if (kept % WORD_BITS != 0)
                to[kept / WORD_BITS] = from[kept / WORD_BITS] & lowBits(kept % WORD_BITS);
        }
    }
    map.swap(resized);
    this->width = width;
}

void PixelMap::setHeight(u32 height) {
    if (height == this->height)
        return;
    std::vector<u64> resized;
    if (width != 0 && height != 0) {
        // Rows share the stride, so the first rows' words copy as one block. Example: width 100
        // and height 3 to 5 keeps 6 words and pads to 10 zeros. When the old height is 0, kept is
        // 0.
        const u64 kept = std::min(this->height, height) * getStride();
        resized.assign(map.begin(), map.begin() + kept);
        resized.resize(height * getStride(), 0);
    }
    map.swap(resized);
    this->height = height;
}

bool PixelMap::isPixel(const geo::Point<int>& pixel) const {
    // isBit does no bounds check, so isInside must come first.
    return isInside(pixel) && isBit(pixel.x, pixel.y);
}

void PixelMap::setPixel(const geo::Point<int>& pixel, bool is) {
    // Negative or too-large coordinates return here, before they can index `map`.
    if (!isInside(pixel))
        return;
    u64& word = map[pixel.y * getStride() + pixel.x / WORD_BITS];
    const u64 bit = u64(1) << pixel.x % WORD_BITS;
    word = is ? word | bit : word & ~bit;
}

bool PixelMap::isInside(const geo::Point<int>& pixel) const {
    // The casts to u32 come only after the sign tests, so a negative value never wraps into range.
    return pixel.x >= 0 && pixel.y >= 0 && static_cast<u32>(pixel.x) < width &&
           static_cast<u32>(pixel.y) < height;
}

plane::Rect PixelMap::getExtent() const {
    return plane::Rect(0, 0, width, height);
}

plane::Point PixelMap::getCorner(plane::PLACEMENT placement, const geo::Point<int>& point,
                                 const plane::Rect& part, bool besideRectMap) const {
    return plane::place(placement, point, besideRectMap ? getExtent() : part);
}

u64 PixelMap::getStride() const {
    return wordsFor(width);
}

// There is no range check here; callers guarantee that x and y lie inside the map.
bool PixelMap::isBit(u64 x, u64 y) const {
    return map[y * getStride() + x / WORD_BITS] >> x % WORD_BITS & 1;
}

// Each row is split into pieces that end at word boundaries, so each call to bitsOf reads a single
// word. Example: x 60 and width 10 gives a piece of 4 bits, then a piece of 6 bits starting at bit
// 64.
bool PixelMap::isAnyPixel(const plane::Rect& local) const {
    const u64 stride = getStride();
    const u64 left = local.x;
    const u64 count = local.width;
    for (u64 y = local.y; y < static_cast<u64>(local.y + local.height); ++y) {
        const u64* row = &map[y * stride];
        for (u64 done = 0; done < count;) {
            const u64 first = left + done;
            const u64 length = std::min(WORD_BITS - first % WORD_BITS, count - done);
            if (bitsOf(row, first, length) != 0)
                return true;
            done += length;
        }
    }
    return false;
}

// ---- every pairing

template <typename Other>
bool PixelMap::collides(plane::PLACEMENT placement, const geo::Point<int>& point1, const plane::Rect& part1,
                        const Other& other, const geo::Point<int>& point2, const plane::Rect& part2) const {
    // Beside a rectangle map, this map's corner is found from its whole extent rather than from
    // its part. The other map is always asked for its corner with false.
    return collidesWithin(getCorner(placement, point1, part1, std::is_same<Other, RectMap>::value), part1,
                          other, other.getCorner(placement, point2, part2, false), part2);
}

// ---- against a pixel map

bool PixelMap::isCollisionByCorner(const geo::Point<int>& corner1, const PixelMap& pixelmap2,
                                   const geo::Point<int>& corner2) const {
    // The whole-map forms pass each map's full extent as its part.
    return collides(plane::BY_CORNER, corner1, getExtent(), pixelmap2, corner2, pixelmap2.getExtent());
}

bool PixelMap::isCollisionByCenter(const geo::Point<int>& center1, const PixelMap& pixelmap2,
                                   const geo::Point<int>& center2) const {
    return collides(plane::BY_CENTER, center1, getExtent(), pixelmap2, center2, pixelmap2.getExtent());
}

bool PixelMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                   const PixelMap& pixelmap2, const geo::Point<int>& corner2,
                                   const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CORNER, corner1, plane::widen(rect1), pixelmap2, corner2, plane::widen(rect2));
}

bool PixelMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                   const PixelMap& pixelmap2, const geo::Point<int>& center2,
                                   const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CENTER, center1, plane::widen(rect1), pixelmap2, center2, plane::widen(rect2));
}

bool PixelMap::collidesWithin(const plane::Point& corner1, const plane::Rect& rect1,
                              const PixelMap& pixelmap2, const plane::Point& corner2,
                              const plane::Rect& rect2) const {
    // The other map needs no such answer: without storage it covers only parts without area.
    if (map.empty())
        return false;
    // These checks run after the empty-map test, so a map without storage returns false even when
    // a part lies outside it.
    plane::check_cover(getExtent(), rect1, PIXELMAP1_NOT_COVERED);
    plane::check_cover(pixelmap2.getExtent(), rect2, PIXELMAP2_NOT_COVERED);
    return collidesByCorner(corner1, rect1, pixelmap2, corner2, rect2);
}

bool PixelMap::collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1,
                                const PixelMap& pixelmap2, const plane::Point& corner2,
                                const plane::Rect& rect2) const {
    plane::Rect cut;
    // If the placed parts do not overlap, nothing needs scanning.
    if (!plane::cut_frames(corner1, rect1, corner2, rect2, cut))
        return false;
    // The overlap expressed in each map's own pixel coordinates. Both results have the same size,
    // so offset i and done line up in both maps.
    const plane::Rect local1 = plane::into_map(cut, corner1, rect1);
    const plane::Rect local2 = plane::into_map(cut, corner2, rect2);
    const u64 stride1 = getStride();
    const u64 stride2 = pixelmap2.getStride();
    const u64 count = cut.width;
    for (s64 i = 0; i < cut.height; ++i) {
        const u64* row1 = &map[(local1.y + i) * stride1];
        const u64* row2 = &pixelmap2.map[(local2.y + i) * stride2];
        // Pieces end at this map's word boundaries, so only the other's words need shifting.
        for (u64 done = 0; done < count;) {
            const u64 first1 = local1.x + done;
            const u64 length = std::min(WORD_BITS - first1 % WORD_BITS, count - done);
            // Example: local1.x 60 and local2.x 3. The first piece ANDs bits 60 to 63 of this
            // map's row with bits 3 to 6 of the other map's row.
            if ((bitsOf(row1, first1, length) & bitsOf(row2, local2.x + done, length)) != 0)
                return true;
            done += length;
        }
    }
    return false;
}

// ---- against a raster map

bool PixelMap::isCollisionByCorner(const geo::Point<int>& corner1, const RasterMap& rastermap,
                                   const geo::Point<int>& corner2) const {
    return collides(plane::BY_CORNER, corner1, getExtent(), rastermap, corner2, rastermap.getExtent());
}

bool PixelMap::isCollisionByCenter(const geo::Point<int>& center1, const RasterMap& rastermap,
                                   const geo::Point<int>& center2) const {
    return collides(plane::BY_CENTER, center1, getExtent(), rastermap, center2, rastermap.getExtent());
}

bool PixelMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                   const RasterMap& rastermap, const geo::Point<int>& corner2,
                                   const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CORNER, corner1, plane::widen(rect1), rastermap, corner2, plane::widen(rect2));
}

bool PixelMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                   const RasterMap& rastermap, const geo::Point<int>& center2,
                                   const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CENTER, center1, plane::widen(rect1), rastermap, center2, plane::widen(rect2));
}

bool PixelMap::collidesWithin(const plane::Point& corner1, const plane::Rect& rect1,
                              const RasterMap& rastermap, const plane::Point& corner2,
                              const plane::Rect& rect2) const {
    if (map.empty())
        return false;
    plane::check_cover(getExtent(), rect1, PIXELMAP_NOT_COVERED);
    plane::check_cover(rastermap.getExtent(), rect2, RASTERMAP_NOT_COVERED);
    return collidesByCorner(corner1, rect1, rastermap, corner2, rect2);
}

bool PixelMap::collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1,
                                const RasterMap& rastermap, const plane::Point& corner2,
                                const plane::Rect& rect2) const {
    plane::Rect cut;
    if (!plane::cut_frames(corner1, rect1, corner2, rect2, cut))
        return false;
    // Cell by cell: an empty cell costs one bit, a solid one a word-wise look at the pixels it covers.
    return rastermap.isAnySolidCellIn(plane::into_map(cut, corner2, rect2), [&](const plane::Rect& pixels) {
        // A solid cell's pixels go from raster coordinates onto the plane, then into this map's
        // coordinates, before its words are tested.
        return isAnyPixel(plane::into_map(plane::onto_plane(pixels, corner2, rect2), corner1, rect1));
    });
}

// ---- against a rectangle map

bool PixelMap::isCollisionByCorner(const geo::Point<int>& corner1, const RectMap& rectmap,
                                   const geo::Point<int>& corner2) const {
    return collides(plane::BY_CORNER, corner1, getExtent(), rectmap, corner2, rectmap.getExtent());
}

bool PixelMap::isCollisionByCenter(const geo::Point<int>& center1, const RectMap& rectmap,
                                   const geo::Point<int>& center2) const {
    return collides(plane::BY_CENTER, center1, getExtent(), rectmap, center2, rectmap.getExtent());
}

bool PixelMap::isCollisionByCorner(const geo::Point<int>& corner1, const geo::Rect<int, int>& rect1,
                                   const RectMap& rectmap, const geo::Point<int>& corner2,
                                   const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CORNER, corner1, plane::widen(rect1), rectmap, corner2, plane::widen(rect2));
}

bool PixelMap::isCollisionByCenter(const geo::Point<int>& center1, const geo::Rect<int, int>& rect1,
                                   const RectMap& rectmap, const geo::Point<int>& center2,
                                   const geo::Rect<int, int>& rect2) const {
    return collides(plane::BY_CENTER, center1, plane::widen(rect1), rectmap, center2, plane::widen(rect2));
}

bool PixelMap::collidesWithin(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap,
                              const plane::Point& corner2, const plane::Rect& rect2) const {
    if (map.empty())
        return false;
    // The rectangle map's side is checked against its bounds rather than a pixel extent.
    plane::check_cover(getExtent(), rect1, PIXELMAP1_NOT_COVERED);
    plane::check_cover(rectmap.bounds, rect2, RECTMAP_NOT_COVERED);
    return collidesByCorner(corner1, rect1, rectmap, corner2, rect2);
}

bool PixelMap::collidesByCorner(const plane::Point& corner1, const plane::Rect& rect1, const RectMap& rectmap,
                                const plane::Point& corner2, const plane::Rect& rect2) const {
    plane::Rect cut;
    if (!plane::cut_frames(corner1, rect1, corner2, rect2, cut))
        return false;
    plane::Rect piece;
    // Each rectangle is placed on the plane like the other part, then clipped to the overlap.
    // Rectangles outside the overlap cost no pixel test, and an empty list returns false.
    for (const geo::Rect<int, int>& rect : rectmap.rectlist)
        if (plane::cut(plane::onto_plane(plane::widen(rect), corner2, rect2), cut, piece) &&
            isAnyPixel(plane::into_map(piece, corner1, rect1)))
            return true;
    return false;
}

} // namespace collision

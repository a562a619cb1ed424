/*
 * A bitmap font that is itself the glyph image. Every load replaces the image through gfx::Bmp and
 * then measures the cell size from it, and clear empties the image and zeroes the cells. Drawing
 * copies, for each character, the cell at its code's column and row to successive positions one
 * cell width apart.
 */
#include "framework/font/BmpFont.h"

#include "framework/geo/Rect.h"

namespace font {

namespace {

const u32 COLUMNS = 16;

} // namespace

BmpFont::BmpFont() {
    init();
}

BmpFont::BmpFont(const gfx::Bmp& bmp) {
    init();
    load(bmp);
}

BmpFont::BmpFont(const Path& path) {
    init();
    load(path);
}

BmpFont::BmpFont(const BmpFont& other) : gfx::Bmp() {
    init();
    load(other);
}

BmpFont::~BmpFont() {
    clear();
}

BmpFont& BmpFont::operator=(const BmpFont& other) {
    load(other);
    return *this;
}

void BmpFont::load(const gfx::Bmp& bmp) {
    if (&bmp == this)
        return;
    clear();
    gfx::Bmp::operator=(bmp);
    measureCells();
}

void BmpFont::load(const Path& path) {
    // `path` may be our own, which clear() empties.
    const Path wanted(path);
    clear();
    gfx::Bmp::load(wanted);
    measureCells();
}

void BmpFont::load(const BmpFont& other) {
    load(static_cast<const gfx::Bmp&>(other));
}

void BmpFont::clear() {
    gfx::Bmp::clear();
    init();
}

u32 BmpFont::getCharacterWidth() const {
    return cw;
}

u32 BmpFont::getCharacterHeight() const {
    return ch;
}

void BmpFont::drawByCorner(const geo::Point<int>& corner, const std::string& text, gfx::Bmp* target) const {
    const int width = static_cast<int>(cw);
    const int height = static_cast<int>(ch);
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        // Cast through unsigned char so codes above 127 index rows 8 to 15 instead of going
        // negative. Example: code 65 with cw 8 and ch 16 takes column 1 and row 4, source (8, 64).
        const u32 code = static_cast<unsigned char>(text[i]);
        const geo::Rect<int, int> cell(static_cast<int>(code % COLUMNS * cw),
                                       static_cast<int>(code / COLUMNS * ch), width, height);
        gfx::Bmp::drawByCorner(geo::Point<int>(corner.x + static_cast<int>(i) * width, corner.y), cell,
                               target);
    }
}

void BmpFont::drawByCenter(const geo::Point<int>& center, const std::string& text, gfx::Bmp* target) const {
    // Half the whole text's width, truncated: 5 characters of width 7 give 35 / 2 = 17.
    const u32 half_width = static_cast<u32>(text.size()) * cw / 2;
    drawByCorner(
        geo::Point<int>(center.x - static_cast<int>(half_width), center.y - static_cast<int>(ch / 2)), text,
        target);
}

void BmpFont::init() {
    cw = 0;
    ch = 0;
}

void BmpFont::measureCells() {
    cw = getWidth() / COLUMNS;
    // Example: a 128x128 image gives 8x8 cells in 16 rows, and a 128x64 image gives 8x8 cells in 8
    // rows.
    ch = getHeight() / (getHeight() >= getWidth() ? 16 : 8);
}

} // namespace font

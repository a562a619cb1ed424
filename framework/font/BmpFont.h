#ifndef FRAMEWORK_FONT_BMPFONT_H
#define FRAMEWORK_FONT_BMPFONT_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Bmp.h"

#include <string>

namespace font {

// A fixed-width font: an image of 16 columns of character cells, one per character code, 16 rows when the
// image is at least as high as wide, else 8. Every character is one cell wide, whatever its glyph.
class BmpFont : public gfx::Bmp {
public:
    BmpFont();
    explicit BmpFont(const gfx::Bmp& bmp);
    explicit BmpFont(const Path& path);
    BmpFont(const BmpFont& other);
    ~BmpFont();

    BmpFont& operator=(const BmpFont& other);

    void load(const gfx::Bmp& bmp);
    void load(const Path& path);
    void load(const BmpFont& other);
    void clear();

    u32 getCharacterWidth() const;
    u32 getCharacterHeight() const;

    // Control characters too are drawn as the cell of their code; codes 128 to 255 take rows 8 to 15.
    void drawByCorner(const geo::Point<int>& corner, const std::string& text, gfx::Bmp* target) const;
    void drawByCenter(const geo::Point<int>& center, const std::string& text, gfx::Bmp* target) const;

private:
    void init();
    void measureCells();

    u32 cw;
    u32 ch;
};

} // namespace font

#endif

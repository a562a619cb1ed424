#ifndef FRAMEWORK_FONT_TTFFONT_H
#define FRAMEWORK_FONT_TTFFONT_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"

#include <string>

struct _TTF_Font;
struct SDL_Surface;

namespace gfx {
class Bmp;
class Color;
} // namespace gfx

namespace font {

// Any value other than TTF_SOLID renders blended.
enum TTF_RENDERMODE { TTF_SOLID = 0, TTF_BLENDED = 1 };

// The largest side, in pixels, of a glyph's box, a line and a rendered text. SDL_ttf keeps every glyph it
// has drawn, so a font's worst case is its glyphs' boxes times the characters drawn; the game's largest
// label is far below, a few hundred pixels wide on its 800 x 480 screen.
constexpr u32 TTF_SIDE_MAX = 1024;
// The work of drawing a font's glyphs of codes 1 to 255 at its size, each once solid and once blended as
// the load does, in units of one pixel of a glyph's box (see TtfFont.cpp). A unit took at most 1.8 ns of
// this machine's time, so a font at the bound loads in about 0.12 s; the game's font takes 47.1 million at
// 480 points, the screen's height.
constexpr double TTF_DRAW_WORK_MAX = 1 << 26;
// What an open font holds besides its file and its glyphs' drawings: FreeType's face and size and
// SDL_ttf's font with its glyph cache, measured at 43 kB a font of a 2 KB file (40 fonts open).
constexpr u64 TTF_FONT_BYTES = 64 << 10;

// A TrueType font opened at one point size, unhinted. Path and size stay set when the file cannot be
// opened, is not a TrueType font within the bounds of require_truetype, or when a glyph of the texts it
// can draw (codes 1 to 255) does not load or draw, or, as its line, is larger than TTF_SIDE_MAX at that
// size, or when drawing those glyphs takes more than TTF_DRAW_WORK_MAX; the font then measures 0 and
// draws nothing.
class TtfFont {
public:
    TtfFont();
    TtfFont(const Path& path, u32 height);
    TtfFont(const TtfFont& other);
    ~TtfFont();

    TtfFont& operator=(const TtfFont& other);

    void load(const Path& path, u32 height);
    void load(const TtfFont& other);
    void clear();

    u32 getTextWidth(const std::string& text) const;
    u32 getTextHeight(const std::string& text) const;
    // Throws the render failure, naming the font, when the text would be wider or higher than
    // TTF_SIDE_MAX, or one of its glyphs would start before the text's first pixel; every draw asks it
    // before anything is allocated.
    void requireRenderable(const std::string& text) const;
    // Throws as requireRenderable for any text of 1 to `length` characters of `characters`, mixed in any
    // order, that would not render: the extremes of SDL_ttf's layout are found from the glyphs' metrics,
    // then measured by SDL_ttf itself.
    void requireEveryTextRenderable(const std::string& characters, u32 length) const;
    // An upper estimate of the bytes the font holds once it has drawn each of `characters` once solid and
    // once blended; 0 for a font that is not open.
    u64 getHeldBytes(const std::string& characters) const;

    // Renders the text once and blits it; the colour's alpha is not used. A null bitmap means the screen.
    void drawByCorner(const geo::Point<int>& corner, const std::string& text, const gfx::Color& color,
                      TTF_RENDERMODE rendermode, gfx::Bmp* bmp) const;
    // Unlike drawByCorner, an empty text goes to SDL_ttf, which refuses it.
    void drawByCenter(const geo::Point<int>& center, const std::string& text, const gfx::Color& color,
                      TTF_RENDERMODE rendermode, gfx::Bmp* bmp) const;

private:
    void init();
    // The target bitmap's surface, or the screen's for null.
    static SDL_Surface* destinationOf(gfx::Bmp* bmp);

    Path path;
    u32 height;
    _TTF_Font* font;
    // The file's bytes, which SDL_ttf reads glyphs from as long as the font is open.
    std::string bytes;
};

} // namespace font

#endif

#include "framework/font/TtfFont.h"

#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/font/__assert.h"
#include "framework/font/require_truetype.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include <sstream>

namespace font {

namespace {

// The codes of the texts SDL_ttf's Latin-1 calls can draw: a text's bytes, up to its first NUL.
const u16 FIRST_CODE = 1;
const u16 LAST_CODE = 255;

struct Size {
    int width = 0;
    int height = 0;
};

// SDL_ttf leaves the sizes unwritten when it fails.
Size measure(TTF_Font* font, const std::string& text) {
    Size size;
    if (font == nullptr || TTF_SizeText(font, text.c_str(), &size.width, &size.height) != 0)
        return Size();
    return size;
}

bool withinSides(s64 width, s64 height) {
    return width >= 0 && height >= 0 && width <= TTF_SIDE_MAX && height <= TTF_SIDE_MAX;
}

// Draws the glyph as each render mode does, and forgets it: SDL_ttf keeps what it drew until its cache is
// emptied, which setting the hinting again does.
bool drawsGlyph(TTF_Font* font, u16 code) {
    const SDL_Color white = {255, 255, 255, 0};
    for (SDL_Surface* (*draw)(TTF_Font*, Uint16, SDL_Color) :
         {TTF_RenderGlyph_Solid, TTF_RenderGlyph_Blended}) {
        SDL_Surface* drawn = draw(font, code, white);
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        if (drawn == nullptr)
            return false;
        SDL_FreeSurface(drawn);
    }
    return true;
}

// SDL_ttf draws each glyph at the size of its box, whatever the text around it, and keeps the drawing. A
// glyph FreeType does not load or draw (its programs stopped, its outline too crowded for the solid
// rasteriser) would refuse every text it is in, long after the font was opened.
void requireGlyphsDrawable(TTF_Font* font) {
    if (!withinSides(0, TTF_FontHeight(font)))
        throw exception::Exception() << "its line is " << TTF_FontHeight(font) << " px high, more than "
                                     << TTF_SIDE_MAX;
    for (u16 code = FIRST_CODE; code <= LAST_CODE; ++code) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0)
            throw exception::Exception() << "its glyph " << code << " does not load: " << SDL_GetError();
        const s64 width = static_cast<s64>(maxx) - minx;
        const s64 height = static_cast<s64>(maxy) - miny;
        if (!withinSides(width, height) || !withinSides(advance, 0))
            throw exception::Exception()
                << "its glyph " << code << " is " << width << "x" << height << " px, advancing " << advance
                << ", more than " << TTF_SIDE_MAX << "x" << TTF_SIDE_MAX;
        if (!drawsGlyph(font, code))
            throw exception::Exception() << "its glyph " << code << " does not draw: " << SDL_GetError();
    }
}

// How far left of the text's first pixel the furthest glyph of `text` starts; 0 when none does. SDL_ttf
// moves its pen by each glyph's advance and draws a glyph from its left bearing, making room before the
// first glyph only: a later glyph whose bearing reaches back past the pen's start writes before the
// text's pixels. Kerning is off, so the glyphs' metrics alone give every position.
s64 reachBeforeText(TTF_Font* font, const std::string& text) {
    s64 pen = 0;
    s64 reach = 0;
    for (std::string::size_type i = 0; font != nullptr && i < text.size(); ++i) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // SDL_ttf refuses a text with a glyph that does not load.
        if (TTF_GlyphMetrics(font, static_cast<u8>(text[i]), &minx, &maxx, &miny, &maxy, &advance) != 0)
            return 0;
        if (i == 0 && minx < 0)
            pen = -minx;
        reach = std::max(reach, -(pen + minx));
        pen += advance;
    }
    return reach;
}

std::string couldNotLoad(const Path& path) {
    std::ostringstream prefix;
    prefix << "Couldn't load font " << path << ": '";
    return prefix.str();
}

std::string couldNotRender(const std::string& text) {
    return "Couldn't render text '" + text + "': '";
}

SDL_Surface* render(TTF_Font* font, const std::string& text, const gfx::Color& color,
                    TTF_RENDERMODE rendermode) {
    const SDL_Color sdl_color = {color.getRed(), color.getGreen(), color.getBlue(), 0};
    SDL_Surface* rendered = rendermode != TTF_SOLID ? TTF_RenderText_Blended(font, text.c_str(), sdl_color)
                                                    : TTF_RenderText_Solid(font, text.c_str(), sdl_color);
    if (rendered == nullptr)
        throw exception::Exception() << couldNotRender(text) << SDL_GetError() << "'";
    return rendered;
}

void blitAndFree(SDL_Surface* rendered, int x, int y, SDL_Surface* destination) {
    SDL_Rect corner = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_UpperBlit(rendered, nullptr, destination, &corner);
    SDL_FreeSurface(rendered);
}

} // namespace

TtfFont::TtfFont() {
    init();
}

TtfFont::TtfFont(const Path& path, u32 height) {
    init();
    load(path, height);
}

TtfFont::TtfFont(const TtfFont& other) {
    init();
    load(other);
}

TtfFont::~TtfFont() {
    clear();
}

TtfFont& TtfFont::operator=(const TtfFont& other) {
    if (&other != this)
        load(other);
    return *this;
}

void TtfFont::load(const Path& path, u32 height) {
    __assert_open(__FILE__, __LINE__);
    // `path` may be our own, which clear() empties.
    const Path wanted(path);
    clear();
    this->path = wanted;
    this->height = height;
    exception::with_prefix(
        couldNotLoad(wanted),
        [&] {
            bytes = util::file_to_bytes(wanted, util::FONT_BYTES_MAX).bytes;
            try {
                require_truetype(bytes);
                font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                                      static_cast<int>(height));
                if (font == nullptr)
                    throw exception::Exception() << SDL_GetError();
                // SDL_ttf's kerning would move glyphs by amounts that no call tells before it draws.
                TTF_SetFontKerning(font, 0);
                // Unhinted, FreeType runs none of the font's programs, whose loops no bound on the file
                // can price.
                TTF_SetFontHinting(font, TTF_HINTING_NONE);
                requireGlyphsDrawable(font);
            } catch (const exception::Exception&) {
                // Unusable, with its path and size kept.
                if (font != nullptr)
                    TTF_CloseFont(font);
                font = nullptr;
                std::string().swap(bytes);
                throw;
            }
        },
        "'");
}

void TtfFont::load(const TtfFont& other) {
    load(other.path, other.height);
}

void TtfFont::clear() {
    if (font != nullptr)
        TTF_CloseFont(font);
    init();
}

u32 TtfFont::getTextWidth(const std::string& text) const {
    __assert_open(__FILE__, __LINE__);
    return static_cast<u32>(measure(font, text).width);
}

u32 TtfFont::getTextHeight(const std::string& text) const {
    __assert_open(__FILE__, __LINE__);
    return static_cast<u32>(measure(font, text).height);
}

void TtfFont::requireRenderable(const std::string& text) const {
    const Size size = measure(font, text);
    if (!withinSides(size.width, size.height))
        throw exception::Exception() << couldNotRender(text) << "font " << path << " at " << height
                                     << " points renders it " << size.width << "x" << size.height
                                     << " px, more than " << TTF_SIDE_MAX << "x" << TTF_SIDE_MAX << "'";
    const s64 reach = reachBeforeText(font, text);
    if (reach > 0)
        throw exception::Exception() << couldNotRender(text) << "font " << path << " at " << height
                                     << " points draws a glyph of it " << reach
                                     << " px before the text's start'";
}

void TtfFont::drawByCorner(const geo::Point<int>& corner, const std::string& text, const gfx::Color& color,
                           TTF_RENDERMODE rendermode, gfx::Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    if (font == nullptr || text.empty())
        return;
    requireRenderable(text);
    blitAndFree(render(font, text, color, rendermode), corner.x, corner.y, destinationOf(bmp));
}

void TtfFont::drawByCenter(const geo::Point<int>& center, const std::string& text, const gfx::Color& color,
                           TTF_RENDERMODE rendermode, gfx::Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    if (font == nullptr)
        return;
    requireRenderable(text);
    SDL_Surface* rendered = render(font, text, color, rendermode);
    blitAndFree(rendered, center.x - rendered->w / 2, center.y - rendered->h / 2, destinationOf(bmp));
}

SDL_Surface* TtfFont::destinationOf(gfx::Bmp* bmp) {
    return bmp != nullptr ? bmp->surface : SDL_GetVideoSurface();
}

void TtfFont::init() {
    path.clear();
    height = 0;
    font = nullptr;
    std::string().swap(bytes);
}

} // namespace font

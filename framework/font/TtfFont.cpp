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
#include <string>
#include <vector>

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

// A glyph as SDL_ttf lays it out, in whole pixels from its pen: its box and its advance.
struct Metrics {
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int advance = 0;
};

// False when the glyph does not load, as SDL_ttf then refuses every text holding it.
bool metricsOf(TTF_Font* font, u8 code, Metrics& metrics) {
    return TTF_GlyphMetrics(font, code, &metrics.minx, &metrics.maxx, &metrics.miny, &metrics.maxy,
                            &metrics.advance) == 0;
}

// The work of drawing a glyph once solid and once blended, in units of one pixel of its box: SDL_ttf and
// FreeType clear, fill and copy the box, and each rasteriser walks every edge of the outline across its
// length, keeping the edges that cross a row or column of pixels in order; the edges that cross one are
// at most the outline's points. Measured on FreeType's two rasterisers, a point costs about as much as 40
// pixels of box, a point times a pixel of outline length as 2.
const double WORK_PER_POINT = 40;
const double WORK_PER_POINT_AND_PIXEL = 2;

double workOf(const Metrics& metrics, const TrueTypeOutline& outline, double pixels_per_unit) {
    const double box = (static_cast<double>(metrics.maxx) - metrics.minx + 1) *
                       (static_cast<double>(metrics.maxy) - metrics.miny + 1);
    return box +
           outline.points * (WORK_PER_POINT + WORK_PER_POINT_AND_PIXEL * outline.length * pixels_per_unit);
}

// Draws the glyph as each render mode does, and forgets it: SDL_ttf keeps what it drew until its cache is
// emptied, which setting the hinting again does. Returns the mode that failed, or null.
const char* failedDrawing(TTF_Font* font, u16 code) {
    const SDL_Color white = {255, 255, 255, 0};
    const struct {
        SDL_Surface* (*draw)(TTF_Font*, Uint16, SDL_Color);
        const char* mode;
    } modes[] = {{TTF_RenderGlyph_Blended, "blended"}, {TTF_RenderGlyph_Solid, "solid"}};
    for (const auto& mode : modes) {
        SDL_Surface* drawn = mode.draw(font, code, white);
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        if (drawn == nullptr)
            return mode.mode;
        SDL_FreeSurface(drawn);
    }
    return nullptr;
}

// SDL_ttf draws each glyph at the size of its box, whatever the text around it, and keeps the drawing. A
// glyph FreeType does not load or draw (its programs stopped, its outline too crowded for the solid
// rasteriser) would refuse every text it is in, long after the font was opened. Its glyphs' work is
// bounded before any is drawn, as the load draws each code in both modes.
void requireGlyphsDrawable(TTF_Font* font, const TrueTypeFigures& figures, u32 height) {
    if (!withinSides(0, TTF_FontHeight(font)))
        throw exception::Exception() << "its line is " << TTF_FontHeight(font) << " px high, more than "
                                     << TTF_SIDE_MAX;
    const double pixels_per_unit = static_cast<double>(height) / figures.units_per_em;
    double work = 0;
    double costliest = -1;
    u32 costliest_code = 0;
    u32 costliest_glyph = 0;
    for (u16 code = FIRST_CODE; code <= LAST_CODE; ++code) {
        Metrics metrics;
        if (!metricsOf(font, static_cast<u8>(code), metrics))
            throw exception::Exception() << "its glyph " << code << " does not load: " << SDL_GetError();
        const s64 width = static_cast<s64>(metrics.maxx) - metrics.minx;
        const s64 glyph_height = static_cast<s64>(metrics.maxy) - metrics.miny;
        if (!withinSides(width, glyph_height) || !withinSides(metrics.advance, 0))
            throw exception::Exception()
                << "its glyph " << code << " is " << width << "x" << glyph_height << " px, advancing "
                << metrics.advance << ", more than " << TTF_SIDE_MAX << "x" << TTF_SIDE_MAX;
        // SDL_ttf draws the glyph FreeType's character map gives, which is in range (0 when none is).
        const u32 glyph = static_cast<u32>(TTF_GlyphIsProvided(font, code));
        const double glyph_work =
            workOf(metrics, glyph < figures.outlines.size() ? figures.outlines[glyph] : TrueTypeOutline(),
                   pixels_per_unit);
        work += glyph_work;
        if (glyph_work > costliest) {
            costliest = glyph_work;
            costliest_code = code;
            costliest_glyph = glyph;
        }
    }
    if (work > TTF_DRAW_WORK_MAX)
        throw exception::Exception() << "its glyphs of codes " << FIRST_CODE << " to " << LAST_CODE
                                     << " take " << static_cast<u64>(work) << " to draw at " << height
                                     << " points, more than " << static_cast<u64>(TTF_DRAW_WORK_MAX)
                                     << "; glyph " << costliest_glyph << " (code " << costliest_code
                                     << ") the most, " << static_cast<u64>(costliest);
    for (u16 code = FIRST_CODE; code <= LAST_CODE; ++code) {
        const char* failed = failedDrawing(font, code);
        if (failed == nullptr)
            continue;
        exception::Exception refusal;
        refusal << "its glyph " << code << " does not draw " << failed << ": " << SDL_GetError();
        // Blended, it drew: FreeType's monochrome rasteriser holds the edges crossing a row or column of
        // pixels in a pool of 16 KB, 72 bytes each, and gives up past about 225, at any size.
        if (std::string(failed) == "solid")
            refusal << " (more edges of its outline cross one row or column of pixels than the about 225 "
                       "FreeType's monochrome rasteriser holds)";
        throw refusal;
    }
}

// How far left of the text's first pixel the furthest glyph of `text` starts; 0 when none does. SDL_ttf
// moves its pen by each glyph's advance and draws a glyph from its left bearing, making room before the
// first glyph only: a later glyph whose bearing reaches back past the pen's start writes before the
// text's pixels. Kerning is off, so the glyphs' metrics alone give every position.
s64 reachBeforeText(TTF_Font* font, const std::string& text) {
    s64 pen = 0;
    s64 reach = 0;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        Metrics metrics;
        if (!metricsOf(font, static_cast<u8>(text[i]), metrics))
            return 0;
        if (i == 0 && metrics.minx < 0)
            pen = -metrics.minx;
        reach = std::max(reach, -(pen + metrics.minx));
        pen += metrics.advance;
    }
    return reach;
}

// The texts of 1 to `length` characters of `characters` that come out widest, narrowest, deepest and
// reaching furthest back before their start, from SDL_ttf's layout: a text is as wide as the furthest
// right any glyph reaches (its pen plus the larger of its advance and its box's right edge) less the
// furthest left (its pen plus its box's left edge, or the text's start), each pen the sum of the advances
// before it. Adding a character never narrows a text, so the widest are `length` long, and of all the
// pairs of a glyph reaching right and one reaching left, these take the extremes: the advances between
// them all the largest, or none.
std::vector<std::string> extremeTexts(TTF_Font* font, const std::string& characters, u32 length) {
    struct Character {
        char code;
        Metrics metrics;
        s64 right() const { return std::max(metrics.advance, metrics.maxx); }
    };
    std::vector<Character> all;
    for (const char code : characters) {
        Character c{code, Metrics()};
        if (metricsOf(font, static_cast<u8>(code), c.metrics))
            all.push_back(c);
    }
    if (all.empty() || length == 0)
        return {};
    const auto most = [&](auto value) {
        return std::max_element(all.begin(), all.end(),
                                [&](const Character& a, const Character& b) { return value(a) < value(b); })
            ->code;
    };
    const auto repeated = [&](u32 count) {
        return std::string(count, most([](const Character& c) { return c.metrics.advance; }));
    };
    const char right = most([](const Character& c) { return c.right(); });
    const char left = most([](const Character& c) { return -c.metrics.minx; });
    std::vector<std::string> texts = {
        std::string(1, most([](const Character& c) { return -(c.right() - std::min(0, c.metrics.minx)); })),
        std::string(1, most([](const Character& c) { return -c.metrics.miny; })),
        repeated(length - 1) + right,
        most([](const Character& c) { return c.right() - c.metrics.minx; }) + repeated(length - 1),
    };
    if (length >= 2) {
        const char advancing_past =
            most([](const Character& c) { return -(c.metrics.advance - std::min(0, c.metrics.minx)); });
        texts.push_back(std::string(1, advancing_past) + left);
        texts.push_back(most([](const Character& c) { return c.metrics.advance - c.metrics.minx; }) +
                        repeated(length - 2) + right);
        texts.push_back(
            std::string(1, most([](const Character& c) { return c.right() - c.metrics.advance; })) + left +
            repeated(length - 2));
    }
    return texts;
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
                const TrueTypeFigures figures = require_truetype(bytes);
                font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                                      static_cast<int>(height));
                if (font == nullptr)
                    throw exception::Exception() << SDL_GetError();
                // SDL_ttf's kerning would move glyphs by amounts that no call tells before it draws.
                TTF_SetFontKerning(font, 0);
                // Unhinted, FreeType runs none of the font's programs, whose loops no bound on the file
                // can price.
                TTF_SetFontHinting(font, TTF_HINTING_NONE);
                requireGlyphsDrawable(font, figures, height);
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
    if (font == nullptr)
        return;
    const Size size = measure(font, text);
    if (!withinSides(size.width, size.height))
        throw exception::Exception() << couldNotRender(text) << "font " << path << " at " << height
                                     << " points renders it " << size.width << "x" << size.height
                                     << " px, more than " << TTF_SIDE_MAX << "x" << TTF_SIDE_MAX << "'";
    // SDL_ttf refuses to render a text of no width.
    if (!text.empty() && size.width == 0)
        throw exception::Exception() << couldNotRender(text) << "font " << path << " at " << height
                                     << " points renders it 0 px wide'";
    const s64 reach = reachBeforeText(font, text);
    if (reach > 0)
        throw exception::Exception() << couldNotRender(text) << "font " << path << " at " << height
                                     << " points draws a glyph of it " << reach
                                     << " px before the text's start'";
}

void TtfFont::requireEveryTextRenderable(const std::string& characters, u32 length) const {
    if (font == nullptr)
        return;
    for (const std::string& text : extremeTexts(font, characters, length))
        requireRenderable(text);
}

u64 TtfFont::getHeldBytes(const std::string& characters) const {
    if (font == nullptr)
        return 0;
    // The file's bytes, ours and FreeType's copy of the tables it reads whole (never more than the file),
    // the open font's own records, and each character's glyph SDL_ttf keeps once drawn: solid, a byte a
    // pixel in rows of whole 16 pixels, and blended, a byte a pixel in rows of whole 4.
    u64 held = 2 * static_cast<u64>(bytes.size()) + TTF_FONT_BYTES;
    std::string drawn;
    for (const char code : characters)
        if (drawn.find(code) == std::string::npos)
            drawn += code;
    for (const char code : drawn) {
        Metrics metrics;
        if (!metricsOf(font, static_cast<u8>(code), metrics))
            continue;
        const u64 width = static_cast<u64>(static_cast<s64>(metrics.maxx) - metrics.minx + 2);
        const u64 rows = static_cast<u64>(static_cast<s64>(metrics.maxy) - metrics.miny + 2);
        held += ((width + 15) / 16 * 16 + (width + 3) / 4 * 4) * rows;
    }
    return held;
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

#include "framework/font/TtfFont.h"

#include "framework/exception/Exception.h"
#include "framework/font/__assert.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace font {

namespace {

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

SDL_Surface* render(TTF_Font* font, const std::string& text, const gfx::Color& color,
                    TTF_RENDERMODE rendermode) {
    const SDL_Color sdl_color = {color.getRed(), color.getGreen(), color.getBlue(), 0};
    SDL_Surface* rendered = rendermode != TTF_SOLID ? TTF_RenderText_Blended(font, text.c_str(), sdl_color)
                                                    : TTF_RenderText_Solid(font, text.c_str(), sdl_color);
    if (rendered == nullptr)
        throw exception::Exception() << "Couldn't render text '" << text << "': '" << SDL_GetError() << "'";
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
    font = TTF_OpenFont(std::string(wanted).c_str(), static_cast<int>(height));
    if (font == nullptr)
        throw exception::Exception() << "Couldn't load font " << wanted << ": '" << SDL_GetError() << "'";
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

void TtfFont::drawByCorner(const geo::Point<int>& corner, const std::string& text, const gfx::Color& color,
                           TTF_RENDERMODE rendermode, gfx::Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    if (font == nullptr || text.empty())
        return;
    blitAndFree(render(font, text, color, rendermode), corner.x, corner.y, destinationOf(bmp));
}

void TtfFont::drawByCenter(const geo::Point<int>& center, const std::string& text, const gfx::Color& color,
                           TTF_RENDERMODE rendermode, gfx::Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    if (font == nullptr)
        return;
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
}

} // namespace font

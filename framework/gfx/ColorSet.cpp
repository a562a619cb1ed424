#include "framework/gfx/ColorSet.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/rows.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Enough for 8 bits a channel, all SDL keeps; a wider span keeps its top bits, which can only take two
// colours for one.
const u32 INDEX_BITS_MAX = 24;

u32 lowestBit(u32 mask) {
    u32 bit = 0;
    while (bit < 31 && (mask >> bit & 1) == 0)
        ++bit;
    return bit;
}

u32 highestBit(u32 mask) {
    u32 bit = 31;
    while (bit > 0 && (mask >> bit & 1) == 0)
        --bit;
    return bit;
}

// A pixel value read as `gfx::Bmp::getPixel` reads it.
template <int BYTES> u32 readPixel(const Uint8* at);
template <> u32 readPixel<1>(const Uint8* at) {
    return *at;
}
template <> u32 readPixel<2>(const Uint8* at) {
    Uint16 pixel = 0;
    std::memcpy(&pixel, at, sizeof pixel);
    return pixel;
}
template <> u32 readPixel<3>(const Uint8* at) {
    return at[0] | at[1] << 8 | at[2] << 16;
}
template <> u32 readPixel<4>(const Uint8* at) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, at, sizeof pixel);
    return pixel;
}

// The bits of a pixel value that tell its colour.
u32 colourBitsOf(const SDL_PixelFormat* format) {
    // A paletted pixel value is its entry, whose colour the palette gives.
    return format->palette != nullptr ? 0xFF : format->Rmask | format->Gmask | format->Bmask;
}

// How far those bits move down to index one bit for each colour.
u32 indexShiftOf(u32 mask) {
    const u32 high = highestBit(mask);
    const u32 low = std::min(lowestBit(mask), high);
    return std::max(low, high + 1 > INDEX_BITS_MAX ? high + 1 - INDEX_BITS_MAX : 0);
}

// Calls `visit` with each pixel value of the locked surface, row by row, until it returns false.
template <typename Visit> void visitPixels(const SDL_Surface* surface, Visit visit) {
    const auto scan = [&](auto read, std::ptrdiff_t bytes) {
        for (int y = 0; y < surface->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(surface->pixels) + std::size_t(y) * surface->pitch;
            for (std::ptrdiff_t x = 0; x < surface->w; ++x)
                if (!visit(read(row + x * bytes)))
                    return;
        }
    };
    if (surface->w <= 0)
        return;
    switch (surface->format->BytesPerPixel) {
    case 1:
        scan(readPixel<1>, 1);
        break;
    case 2:
        scan(readPixel<2>, 2);
        break;
    case 3:
        scan(readPixel<3>, 3);
        break;
    case 4:
        scan(readPixel<4>, 4);
        break;
    default:
        // `getPixel` reads every pixel of such a format as 0.
        if (surface->h > 0)
            visit(0);
    }
}

} // namespace

namespace gfx {

ColorSet::ColorSet(const Bmp& bmp) : format(nullptr), mask(0), shift(0) {
    SDL_Surface* surface = bmp.surface;
    if (surface == nullptr)
        return;
    format = surface->format;
    mask = colourBitsOf(format);
    shift = indexShiftOf(mask);
    const u32 index_bits = highestBit(mask) + 1 - shift;
    bits.assign(std::max<std::size_t>(1, (std::size_t(1) << index_bits) / 64), 0);

    // Locking brings back the pixels of an RLE-accelerated surface.
    SDL_LockSurface(surface);
    visitPixels(surface, [this](u32 pixel) {
        add(pixel);
        return true;
    });
    SDL_UnlockSurface(surface);
    if (format->palette != nullptr)
        mergePaletteTwins();
}

bool ColorSet::holdsColor(const Bmp& bmp, const Color& color) {
    SDL_Surface* surface = bmp.surface;
    // A palette's twin entries take the set's own way.
    if (surface == nullptr || surface->format->palette != nullptr)
        return ColorSet(bmp).contains(color);
    const u32 mask = colourBitsOf(surface->format);
    const u32 shift = indexShiftOf(mask);
    const u32 wanted = SDL_MapRGB(surface->format, color.getRed(), color.getGreen(), color.getBlue()) & mask;
    bool found = false;
    SDL_LockSurface(surface);
    if (surface->format->BytesPerPixel == 2) {
        // At 16 bits the index is the colour bits moved down by their lowest: equal bits, equal index.
        for (int y = 0; y < surface->h && !found; ++y)
            found = rowHolds16(static_cast<const Uint8*>(surface->pixels) + std::size_t(y) * surface->pitch,
                               surface->w, static_cast<u16>(mask), static_cast<u16>(wanted));
    } else {
        // Compared by index, as the set compares them.
        visitPixels(surface, [&](u32 pixel) {
            found = (pixel & mask) >> shift == wanted >> shift;
            return !found;
        });
    }
    SDL_UnlockSurface(surface);
    return found;
}

bool ColorSet::contains(const Color& color) const {
    if (format == nullptr)
        return false;
    return has(indexOf(
        SDL_MapRGB(const_cast<SDL_PixelFormat*>(format), color.getRed(), color.getGreen(), color.getBlue())));
}

void ColorSet::add(u32 pixel) {
    const u32 index = indexOf(pixel);
    bits[index / 64] |= u64(1) << index % 64;
}

bool ColorSet::has(u32 index) const {
    return (bits[index / 64] >> index % 64 & 1) != 0;
}

// A paletted pixel shows its entry's colour: entries of the same colour are the same colour.
void ColorSet::mergePaletteTwins() {
    const SDL_Palette& palette = *format->palette;
    const auto same = [&](int a, int b) {
        const SDL_Color& x = palette.colors[a];
        const SDL_Color& y = palette.colors[b];
        return x.r == y.r && x.g == y.g && x.b == y.b;
    };
    const int count = std::min(palette.ncolors, 256);
    std::vector<u64> merged = bits;
    for (int a = 0; a < count; ++a)
        for (int b = 0; b < count && !(merged[a / 64] >> a % 64 & 1); ++b)
            if (has(static_cast<u32>(b)) && same(a, b))
                merged[a / 64] |= u64(1) << a % 64;
    bits = merged;
}

} // namespace gfx

/*
 * Wraps one SDL surface per bitmap. Images are read as bytes, and their header is checked against
 * size, layout and pixel budgets before they are decoded and converted to the screen's format;
 * blank and copied surfaces are made directly. A file-wide counter, held, adds each surface's
 * pixels in hold() and subtracts them in clear(), so every surface a bitmap takes must go through
 * hold() and every release through clear(). Colour-key transparency is kept in the object and
 * handed to SDL lazily before each blit, except while RLE acceleration is on, when the key is set
 * at once. Primitives go through SDL_gfx and refuse RLE-encoded surfaces.
 */
#include "framework/gfx/Bmp.h"

#include "framework/exception/Exception.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/__assert.h"
#include "framework/gfx/image_check.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

// Applied by every image load and blank load; a copy takes its source's colour instead.
const gfx::Color DEFAULT_TRANSPARENT_COLOR(255, 0, 128, 255);

// What SDL reports for a pixel value, packed 0xRRGGBBAA with alpha opaque.
u32 packRGB(SDL_PixelFormat* format, Uint32 pixel) {
    // SDL_GetRGB expands each channel to 8 bits; in a 32-bit format, red 255, green 0 and blue 128
    // come back as 0xFF0080FF.
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, format, &r, &g, &b);
    return static_cast<u32>(r) << 24 | static_cast<u32>(g) << 16 | static_cast<u32>(b) << 8 | 0xFF;
}

// SDL's rectangle fields: positions cut to signed, sizes to unsigned 16 bits.
SDL_Rect toSdlRect(int x, int y, int width, int height) {
    // Values outside 16 bits wrap: an x of 70000 becomes 4464.
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(width);
    rect.h = static_cast<Uint16>(height);
    return rect;
}

// The largest surface SDL 1.2 creates: it refuses a side beyond these, as its 16-bit row length and
// its int sizes could not hold it.
const u32 SURFACE_WIDTH_MAX = 16383;
const u32 SURFACE_HEIGHT_MAX = 65535;

// A corner of an SDL_gfx primitive, computed wide so that it cannot overflow before the cut.
Sint16 toCorner(int start, int size) {
    // SDL_gfx takes inclusive corners, so a start of 10 with a size of 5 ends at 14; a start near
    // INT_MAX is summed in 64 bits and only then cut.
    return static_cast<Sint16>(static_cast<s64>(start) + size - 1);
}

// The part of a surface a whole-bitmap draw takes.
geo::Rect<int, int> wholeOf(const SDL_Surface* surface) {
    // Without a surface the rect is default-constructed, and the blit that takes it returns before
    // using it.
    return surface != nullptr ? geo::Rect<int, int>(0, 0, surface->w, surface->h) : geo::Rect<int, int>();
}

// Whether a primitive has a surface to draw on; RLE-encoded pixels are not there to draw on.
bool canDrawPrimitive(const SDL_Surface* surface, bool rleaccelerationactive) {
    // A missing surface draws nothing silently, while an RLE surface is an error the caller is
    // told of.
    if (surface == nullptr)
        return false;
    if (rleaccelerationactive)
        throw exception::Exception() << "Cannot draw if rle - encoded";
    return true;
}

// Row by row in the source's own format: a blit would drop colour-keyed pixels and the alpha channel.
SDL_Surface* copySurface(SDL_Surface* source) {
    SDL_PixelFormat* format = source->format;
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, source->w, source->h, format->BitsPerPixel,
                                             format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (copy == nullptr)
        return nullptr;
    // A paletted surface's pixels are indices: without the same colours they would show others.
    if (format->palette != nullptr)
        SDL_SetColors(copy, format->palette->colors, 0, format->palette->ncolors);
    // Locking decodes an RLE-accelerated source, whose pixels SDL otherwise releases.
    SDL_LockSurface(source);
    // Bytes per row come from the width, not the pitch, since the two surfaces may pad their rows
    // differently.
    const std::size_t row = static_cast<std::size_t>(source->w) * format->BytesPerPixel;
    // A signed pointer-sized index keeps y * pitch from overflowing int on tall surfaces.
    for (std::ptrdiff_t y = 0; y < source->h; ++y)
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(source->pixels) + y * source->pitch, row);
    SDL_UnlockSurface(source);
    return copy;
}

// Hands SDL the colour key before a blit, only when it differs from what the surface carries.
void syncColorKey(SDL_Surface* surface, bool active, Uint32 colorkey) {
    // Three cases: keyed but inactive clears the key; active but unkeyed, or keyed with another
    // value, sets it; otherwise SDL already holds the right state and nothing is called.
    const bool keyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
    if (keyed && !active)
        SDL_SetColorKey(surface, 0, colorkey);
    else if (active && (!keyed || surface->format->colorkey != colorkey))
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, colorkey);
}

// Always throws; load(u32, u32) relies on it never returning, or it would go on to hold a null
// surface.
void refuseBlank(u32 width, u32 height, const std::string& reason) {
    throw exception::Exception() << "Couldn't create a bitmap of '" << width << "x" << height
                                 << "' pixels: " << reason;
}

// The pixels of every surface the bitmaps own.
u64 held = 0;

// Widened before multiplying, so the product of two int sides cannot overflow.
u64 pixelsOf(const SDL_Surface* surface) {
    return surface != nullptr ? u64(surface->w) * u64(surface->h) : 0;
}

// Refuses an image or a copy whose pixels the program's bitmaps may no longer hold. Created bitmaps are
// held without this check, so the count may already stand above the bound.
void checkHeld(const Path& path, u64 width, u64 height) {
    // Saturates at 0 once created bitmaps have pushed held past the bound, so the subtraction
    // cannot wrap; any non-empty image is then refused.
    const u64 left = held < gfx::HELD_PIXELS_MAX ? gfx::HELD_PIXELS_MAX - held : 0;
    if (width * height > left)
        throw exception::Exception() << "Couldn't load " << path << ": its '" << width << "x" << height
                                     << "' pixels are more than the '" << left
                                     << "' that the program may still hold";
}

void refuse(const Path& path, const std::string& reason) {
    throw exception::Exception() << "Couldn't load " << path << ": " << reason;
}

// The decoder of the format the content showed, given only that content.
SDL_Surface* decode(const std::string& bytes, gfx::ImageType type) {
    // The stream reads the string's bytes in place, so it is closed before decode returns, while
    // the string still lives.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr)
        return nullptr;
    // The type read from the header picks the decoder, so a file is decoded only as the format its
    // content showed.
    SDL_Surface* decoded = type == gfx::ImageType::PNG ? IMG_LoadPNG_RW(source) : IMG_LoadBMP_RW(source);
    SDL_RWclose(source);
    return decoded;
}

int clampedToInt(s64 value) {
    // For example, 3000000000 becomes INT_MAX and -3000000000 becomes INT_MIN.
    return static_cast<int>(std::clamp<s64>(value, INT_MIN, INT_MAX));
}

} // namespace

namespace gfx {

geo::Point<int> clampedPoint(s64 x, s64 y) {
    return geo::Point<int>(clampedToInt(x), clampedToInt(y));
}

u64 heldPixels() {
    return held;
}

util::FileBytes readImageFile(const Path& path) {
    return util::file_to_bytes(path, util::IMAGE_BYTES_MAX);
}

// Example: with 1000 left, a 20 x 30 image leaves 400, and a second image of that size is refused
// with the count unchanged.
void spendPixels(const Path& path, u64 width, u64 height, u64& pixelsleft) {
    // Both sides are at most IMAGE_SIDE_MAX here, so the product cannot wrap.
    const u64 pixels = width * height;
    if (pixels > pixelsleft)
        throw exception::Exception() << "Couldn't load " << path << ": its '" << width << "x" << height
                                     << "' pixels are more than the '" << pixelsleft
                                     << "' that this load may still hold";
    pixelsleft -= pixels;
}

Bmp::Bmp() {
    // init() must come before load(), which starts with clear() and would otherwise free an
    // uninitialised surface pointer.
    init();
}

Bmp::Bmp(const Path& path) {
    init();
    load(path);
}

Bmp::Bmp(u32 width, u32 height) {
    init();
    load(width, height);
}

Bmp::Bmp(const Bmp& bmp) {
    init();
    load(bmp);
}

Bmp::~Bmp() {
    // Frees the surface and takes its pixels off the held count.
    clear();
}

Bmp& Bmp::operator=(const Bmp& bmp) {
    // load(const Bmp&) returns at once on self-assignment.
    load(bmp);
    return *this;
}

void Bmp::init() {
    // Forgets the surface without freeing it; only clear() and the constructors call it, after the
    // surface is gone or before one exists.
    path.clear();
    colorkey = 0;
    transparentcolor = 0;
    surface = nullptr;
    transparencyactive = false;
    rleaccelerationactive = false;
}

void Bmp::load(const Path& path) {
    // No per-load budget: spendPixels never refuses, yet checkHeld still bounds the program as a
    // whole.
    u64 unbounded = std::numeric_limits<u64>::max();
    load(path, unbounded);
}

void Bmp::load(const Path& path, u64& pixelsleft) {
    __assert_open(__FILE__, __LINE__);
    // The argument may be this bitmap's own path, which clear() empties.
    const Path source = path;
    // Cleared before reading, so a refused or unreadable file leaves this bitmap empty rather than
    // holding its old image.
    clear();
    load(source, readImageFile(source), pixelsleft);
}

void Bmp::load(const Path& path, const util::FileBytes& file, u64& pixelsleft) {
    __assert_open(__FILE__, __LINE__);
    const Path source = path;
    // Clearing first also takes the old image's pixels off held, so checkHeld below does not count
    // the image being replaced.
    clear();
    // Only the header is parsed here; every refusal up to the decode works from it and the raw
    // bytes.
    const std::optional<ImageHead> head = readImageHead(file.bytes);
    if (!head)
        refuse(source, "it is neither PNG nor BMP");
    if (const std::optional<std::string> refusal = imageSizeRefusal(head->size))
        refuse(source, *refusal);
    const u64 width = head->size.absoluteWidth();
    const u64 height = head->size.absoluteHeight();
    // Taken from the caller's pixels only once the image is loaded.
    u64 left = pixelsleft;
    // Both pixel checks come before the whole-file check, the layout check and the decode, so an
    // oversized image is refused from its header alone.
    spendPixels(source, width, height, left);
    checkHeld(source, width, height);
    if (!imageIsWhole(file.bytes, *head))
        refuse(source, "it is cut short");
    if (const std::optional<std::string> refusal = imageLayoutRefusal(*head))
        refuse(source, *refusal);
    SDL_Surface* loaded = decode(file.bytes, head->type);
    // SDL_image leaves its reason in SDL_GetError.
    if (loaded == nullptr)
        throw exception::Exception() << SDL_GetError();
    // An image with an alpha mask keeps per-pixel alpha through the conversion; others take the
    // screen's plain format.
    SDL_Surface* converted =
        loaded->format->Amask != 0 ? SDL_DisplayFormatAlpha(loaded) : SDL_DisplayFormat(loaded);
    // The decoded surface is freed whether or not conversion worked, and it is never counted in
    // held.
    SDL_FreeSurface(loaded);
    if (converted == nullptr)
        throw exception::Exception() << "Couldn't convert " << source << " to the screen's format: '"
                                     << SDL_GetError() << "'";
    hold(converted);
    // The budget and the path are committed only here, after every step that can throw.
    pixelsleft = left;
    this->path = source;
    // After clear() transparency is off, so this turns it on; with RLE off, the key reaches SDL
    // only at the next draw.
    setTransparencyActive(true);
    // Maps the default colour into the converted surface's format.
    setTransparentColor(DEFAULT_TRANSPARENT_COLOR);
}

void Bmp::load(u32 width, u32 height) {
    __assert_open(__FILE__, __LINE__);
    clear();
    // Checked before SDL is asked, so the refusal names the limit rather than an SDL error.
    if (width > SURFACE_WIDTH_MAX || height > SURFACE_HEIGHT_MAX)
        refuseBlank(width, height,
                    "its size is above '" + std::to_string(SURFACE_WIDTH_MAX) + "x" +
                        std::to_string(SURFACE_HEIGHT_MAX) + "'");
    // Zero masks let SDL choose its default masks for the screen's depth; flags 0 asks for a
    // software surface.
    SDL_Surface* made = SDL_CreateRGBSurface(0, static_cast<int>(width), static_cast<int>(height),
                                             SDL_GetVideoSurface()->format->BitsPerPixel, 0, 0, 0, 0);
    if (made == nullptr)
        refuseBlank(width, height, std::string("'") + SDL_GetError() + "'");
    // The path stays empty after clear(), so a blank bitmap names no file.
    hold(made);
    setTransparencyActive(true);
    setTransparentColor(DEFAULT_TRANSPARENT_COLOR);
}

void Bmp::load(const Bmp& bmp) {
    __assert_open(__FILE__, __LINE__);
    // Without this, clear() would free the very surface about to be copied.
    if (&bmp == this)
        return;
    clear();
    if (bmp.surface != nullptr) {
        // The source's path names the image in the refusal; the copy of a blank bitmap names none.
        checkHeld(bmp.path, u64(bmp.surface->w), u64(bmp.surface->h));
        hold(copySurface(bmp.surface));
    }
    path = bmp.path;
    // The settings go in this order, transparency and the mapped key first and RLE last, so that
    // turning RLE on hands SDL both the key and the flag in one call.
    setTransparencyActive(bmp.transparencyactive);
    // The source's packed colour is mapped again into this surface's format, which copySurface
    // keeps identical.
    setTransparentColor(Color(bmp.transparentcolor));
    setRleAccelerationActive(bmp.rleaccelerationactive);
}

void Bmp::clear() {
    if (surface != nullptr) {
        // Taken off held before freeing, while the surface's size can still be read.
        held -= pixelsOf(surface);
        SDL_FreeSurface(surface);
    }
    init();
}

void Bmp::hold(SDL_Surface* made) {
    // A null surface adds nothing, as pixelsOf gives 0 for it.
    surface = made;
    held += pixelsOf(made);
}

const Path& Bmp::getPath() const {
    return path;
}

u32 Bmp::getWidth() const {
    return surface != nullptr ? static_cast<u32>(surface->w) : 0;
}

u32 Bmp::getHeight() const {
    return surface != nullptr ? static_cast<u32>(surface->h) : 0;
}

u8 Bmp::getAlpha() const {
    // 0 without a surface; otherwise the per-surface alpha that SDL stores in the format.
    return surface != nullptr ? surface->format->alpha : 0;
}

void Bmp::setAlpha(u8 alpha) {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    // Keeps the RLE flag, so changing alpha does not drop the encoding.
    SDL_SetAlpha(surface, SDL_SRCALPHA | (rleaccelerationactive ? SDL_RLEACCEL : 0), alpha);
}

u32 Bmp::getPixel(u32 x, u32 y) const {
    __assert_open(__FILE__, __LINE__);
    // Unlike the setters, which return quietly, reading from an empty bitmap throws.
    if (surface == nullptr)
        throw exception::Exception() << "No such pixel. Size is '0x0'!";
    if (x >= getWidth() || y >= getHeight())
        throw exception::Exception() << "No such pixel '" << x << "/" << y << "'. Size is '" << getWidth()
                                     << "x" << getHeight() << "'!";
    // RLE-encoded pixels are not laid out by pitch, so they cannot be read here.
    if (rleaccelerationactive)
        throw exception::Exception() << "Cannot read if rle - encoded";
    // Offsets are computed in size_t, so y * pitch cannot overflow on large surfaces.
    const Uint8 bytes = surface->format->BytesPerPixel;
    const Uint8* at =
        static_cast<const Uint8*>(surface->pixels) + std::size_t{y} * surface->pitch + std::size_t{x} * bytes;
    Uint32 value = 0;
    switch (bytes) {
    case 1:
        value = at[0];
        break;
    // memcpy avoids an unaligned 16-bit read; the value comes out in the machine's byte order, as
    // SDL stores it.
    case 2: {
        Uint16 word = 0;
        std::memcpy(&word, at, sizeof word);
        value = word;
        break;
    }
    case 3:
        // Least significant byte first, whatever the machine's byte order.
        value = at[0] | at[1] << 8 | at[2] << 16;
        break;
    case 4:
        std::memcpy(&value, at, sizeof value);
        break;
    }
    // Converted through the format, so a paletted pixel reports its palette colour.
    return packRGB(surface->format, value);
}

u32 Bmp::getTransparentColor() const {
    return transparentcolor;
}

void Bmp::setTransparentColor(const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    // The nearest value the format can hold; it is handed to SDL now only while RLE is on, and
    // otherwise by syncColorKey at the next draw.
    colorkey = SDL_MapRGB(surface->format, color.getRed(), color.getGreen(), color.getBlue());
    if (rleaccelerationactive && transparencyactive)
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, colorkey);
    // Read back from the mapped key, so a format with fewer bits per channel may report a colour
    // other than the one set.
    transparentcolor = packRGB(surface->format, colorkey);
}

bool Bmp::isTransparencyActive() const {
    return transparencyactive;
}

void Bmp::setTransparencyActive(bool active) {
    __assert_open(__FILE__, __LINE__);
    // Without a surface the flag is not stored, and the next image or blank load turns it on
    // anyway.
    if (active == transparencyactive || surface == nullptr)
        return;
    transparencyactive = active;
    // Without RLE the key is handed over lazily, at the next draw.
    if (rleaccelerationactive) {
        if (active)
            SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, colorkey);
        else
            SDL_SetColorKey(surface, 0, 0);
    }
}

bool Bmp::isRleAccelerationActive() const {
    return rleaccelerationactive;
}

void Bmp::setRleAccelerationActive(bool active) {
    __assert_open(__FILE__, __LINE__);
    // Without a surface the request is dropped, and a later load starts with RLE off.
    if (active == rleaccelerationactive || surface == nullptr)
        return;
    rleaccelerationactive = active;
    // With transparency on, the key goes with RLE or alone; with transparency off, neither key nor
    // RLE reaches SDL, whatever `active` says, though the flag is still stored.
    Uint32 flags = 0;
    if (transparencyactive)
        flags = active ? SDL_SRCCOLORKEY | SDL_RLEACCEL : SDL_SRCCOLORKEY;
    // The key is passed on every call, so turning RLE off also hands SDL the current key instead
    // of waiting for the next draw.
    SDL_SetColorKey(surface, flags, colorkey);
}

void Bmp::fillEntirely(const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    // Refused like the primitives, since the pixels are RLE-encoded.
    if (rleaccelerationactive)
        throw exception::Exception() << "Cannot draw on if rle - encoded";
    SDL_Rect whole = toSdlRect(0, 0, surface->w, surface->h);
    // The colour's alpha is ignored: the fill overwrites pixels rather than blending them.
    SDL_FillRect(surface, &whole,
                 SDL_MapRGB(surface->format, color.getRed(), color.getGreen(), color.getBlue()));
}

void Bmp::drawRect(const geo::Rect<int, int>& rect, const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (!canDrawPrimitive(surface, rleaccelerationactive))
        return;
    // SDL_gfx would draw a mirrored or 2-pixel outline for these.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // For an x of 10 and a width of 5, the outline spans columns 10 to 14; the corners are cut to
    // 16 bits like SDL's own rectangles.
    rectangleColor(surface, static_cast<Sint16>(rect.x), static_cast<Sint16>(rect.y),
                   toCorner(rect.x, rect.width), toCorner(rect.y, rect.height), color.getRGBA());
}

void Bmp::drawBox(const geo::Rect<int, int>& box, const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (!canDrawPrimitive(surface, rleaccelerationactive))
        return;
    // SDL_gfx would fill a mirrored or 2 x 2 box for these.
    if (box.width <= 0 || box.height <= 0)
        return;
    // Same inclusive corners as drawRect; the box is filled and blended by the colour's alpha.
    boxColor(surface, static_cast<Sint16>(box.x), static_cast<Sint16>(box.y), toCorner(box.x, box.width),
             toCorner(box.y, box.height), color.getRGBA());
}

void Bmp::drawPixel(const geo::Point<int>& pixel, const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (!canDrawPrimitive(surface, rleaccelerationactive))
        return;
    // Coordinates outside 16 bits wrap, and SDL_gfx then clips the point to the surface.
    pixelColor(surface, static_cast<Sint16>(pixel.x), static_cast<Sint16>(pixel.y), color.getRGBA());
}

void Bmp::drawByCorner(const geo::Point<int>& corner, Bmp* bmp) const {
    // The whole surface is the source rectangle.
    drawByCorner(corner, wholeOf(surface), bmp);
}

void Bmp::drawByCenter(const geo::Point<int>& center, Bmp* bmp) const {
    drawByCenter(center, wholeOf(surface), bmp);
}

void Bmp::drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& blitrect, Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    // Source and destination share the blit rect's size; SDL_UpperBlit clips both against their
    // surfaces.
    SDL_Rect source = toSdlRect(blitrect.x, blitrect.y, blitrect.width, blitrect.height);
    SDL_Rect destination = toSdlRect(corner.x, corner.y, blitrect.width, blitrect.height);
    // A null target means the screen; with no screen set up, nothing is drawn.
    SDL_Surface* target = bmp != nullptr ? bmp->surface : SDL_GetVideoSurface();
    if (target == nullptr)
        return;
    // Each blit first brings SDL's colour key in line with this bitmap's settings, which is why
    // the setters may defer it.
    syncColorKey(surface, transparencyactive, colorkey);
    SDL_UpperBlit(surface, &source, target, &destination);
}

void Bmp::drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& blitrect, Bmp* bmp) const {
    // Halves truncate: a 31-wide rect centred on x 100 starts at 85, and the sum is clamped before
    // the cut to 16 bits.
    drawByCorner(clampedPoint(s64(center.x) - blitrect.width / 2, s64(center.y) - blitrect.height / 2),
                 blitrect, bmp);
}

} // namespace gfx

#include "framework/gfx/Bmp.h"

#include "framework/exception/Exception.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/__assert.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

const gfx::Color DEFAULT_TRANSPARENT_COLOR(255, 0, 128, 255);

// What SDL reports for a pixel value, packed 0xRRGGBBAA with alpha opaque.
u32 packRGB(SDL_PixelFormat* format, Uint32 pixel) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, format, &r, &g, &b);
    return static_cast<u32>(r) << 24 | static_cast<u32>(g) << 16 | static_cast<u32>(b) << 8 | 0xFF;
}

// SDL's rectangle fields: positions cut to signed, sizes to unsigned 16 bits.
SDL_Rect toSdlRect(int x, int y, int width, int height) {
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
    return static_cast<Sint16>(static_cast<s64>(start) + size - 1);
}

// The part of a surface a whole-bitmap draw takes.
geo::Rect<int, int> wholeOf(const SDL_Surface* surface) {
    return surface != nullptr ? geo::Rect<int, int>(0, 0, surface->w, surface->h) : geo::Rect<int, int>();
}

// Whether a primitive has a surface to draw on; RLE-encoded pixels are not there to draw on.
bool canDrawPrimitive(const SDL_Surface* surface, bool rleaccelerationactive) {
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
    const std::size_t row = static_cast<std::size_t>(source->w) * format->BytesPerPixel;
    for (std::ptrdiff_t y = 0; y < source->h; ++y)
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(source->pixels) + y * source->pitch, row);
    SDL_UnlockSurface(source);
    return copy;
}

// Hands SDL the colour key before a blit, only when it differs from what the surface carries.
void syncColorKey(SDL_Surface* surface, bool active, Uint32 colorkey) {
    const bool keyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
    if (keyed && !active)
        SDL_SetColorKey(surface, 0, colorkey);
    else if (active && (!keyed || surface->format->colorkey != colorkey))
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, colorkey);
}

// An image's width and height as its file states them, signed as BMP stores them.
struct ImageSize {
    s64 width;
    s64 height;
};

enum class ImageType { PNG, BMP };

// What the first bytes of an image file tell: its format and the size it states; for a BMP also where its
// pixels start, their bits and how they are stored.
struct ImageHead {
    ImageType type;
    ImageSize size;
    u64 start = 0;
    // Where what the decoder reads before the pixels ends.
    u64 headerend = 0;
    u32 bits = 0;
    u32 compression = 0;
};

u32 bigEndian(const std::string& bytes, u64 at) {
    const auto byte = [&](u64 i) { return u32(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

u32 littleEndian(const std::string& bytes, u64 at, int count) {
    u32 value = 0;
    for (int i = count; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

const char PNG_SIGNATURE[] = "\x89PNG\r\n\x1a\n";
const u64 PNG_SIGNATURE_SIZE = 8;
// A BMP's file header; the size of the information header that follows tells its layout.
const u64 BMP_FILE_HEADER = 14;
const u32 BMP_CORE_HEADER = 12;
const u64 BMP_INFO_FIELDS = 40;
// Red, green, blue and alpha.
const u64 BMP_MASKS = 16;
const u32 BMP_RGB = 0;
const u32 BMP_RLE8 = 1;
const u32 BMP_RLE4 = 2;
const u32 BMP_BITFIELDS = 3;

// The pixel layouts that BMP defines and its decoder reads: any other would have it make a surface of
// no bytes a pixel, or run codes into a surface of the wrong depth.
bool isBmpLayout(u32 bits, u32 compression) {
    switch (compression) {
    case BMP_RGB:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BMP_RLE8:
        return bits == 8;
    case BMP_RLE4:
        return bits == 4;
    case BMP_BITFIELDS:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

// The format and the size a PNG's first chunk or a BMP's header states, nothing for other content. The
// same bytes are then handed to that format's decoder, so the size checked is the size decoded.
std::optional<ImageHead> readHead(const std::string& bytes) {
    const u64 size = bytes.size();
    if (size >= 24 && bytes.compare(0, PNG_SIGNATURE_SIZE, PNG_SIGNATURE, PNG_SIGNATURE_SIZE) == 0 &&
        bytes.compare(12, 4, "IHDR") == 0)
        return ImageHead{ImageType::PNG, ImageSize{bigEndian(bytes, 16), bigEndian(bytes, 20)}};
    if (size < BMP_FILE_HEADER + 4 || bytes.compare(0, 2, "BM") != 0)
        return std::nullopt;
    ImageHead head{ImageType::BMP, ImageSize{0, 0}};
    const u32 infosize = littleEndian(bytes, BMP_FILE_HEADER, 4);
    const bool core = infosize == BMP_CORE_HEADER;
    u32 colours = 0;
    if (core) {
        if (size < 26)
            return std::nullopt;
        head.size = ImageSize{littleEndian(bytes, 18, 2), littleEndian(bytes, 20, 2)};
        head.bits = littleEndian(bytes, 24, 2);
    } else {
        // The decoder reads the fields of a 40-byte header whatever size the header states.
        if (size < 34)
            return std::nullopt;
        head.size = ImageSize{s32(littleEndian(bytes, 18, 4)), s32(littleEndian(bytes, 22, 4))};
        head.bits = littleEndian(bytes, 28, 2);
        head.compression = littleEndian(bytes, 30, 4);
        colours = size >= 50 ? littleEndian(bytes, 46, 4) : 0;
    }
    if (!isBmpLayout(head.bits, head.compression))
        return std::nullopt;
    // The decoder fills a palette of 2^bits colours with as many as the header names.
    if (head.bits <= 8 && colours > (1u << head.bits))
        return std::nullopt;
    // What the decoder reads before the pixels, each byte of it from the file: the whole header, the
    // channel masks after its first 40 bytes where it takes them from the file, and the palette.
    const u32 offset = littleEndian(bytes, 10, 4);
    const u64 fields = core ? BMP_CORE_HEADER : BMP_INFO_FIELDS;
    head.headerend = BMP_FILE_HEADER + std::max<u64>(infosize, fields);
    if ((head.bits == 16 || head.bits == 32) &&
        (head.compression == BMP_BITFIELDS || offset != BMP_FILE_HEADER + infosize))
        head.headerend = std::max<u64>(head.headerend, BMP_FILE_HEADER + BMP_INFO_FIELDS + BMP_MASKS);
    if (head.bits <= 8)
        head.headerend += u64(colours != 0 ? colours : 1u << head.bits) * (core ? 3 : 4);
    // Without an offset the pixels follow what was read before them.
    head.start = offset != 0 ? offset : head.headerend;
    return head;
}

// Whether the chunks after the signature run to the end chunk with every length inside the file: the
// decoder's reader would otherwise go on past the end of the bytes.
bool pngIsWhole(const std::string& bytes) {
    const u64 size = bytes.size();
    for (u64 at = PNG_SIGNATURE_SIZE; at + 8 <= size;) {
        const u64 length = bigEndian(bytes, at);
        // Length, type, data and checksum.
        const u64 next = at + 12 + length;
        if (length > 0x7FFFFFFF || next > size)
            return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0)
            return true;
        at = next;
    }
    return false;
}

// Whether the run-length codes from `at` on reach the code that ends the bitmap inside the file, which
// the decoder reads up to, whatever the rows before it held.
bool runsAreWhole(const std::string& bytes, u64 at, bool fourbits) {
    const u64 size = bytes.size();
    while (at + 2 <= size) {
        const unsigned count = static_cast<unsigned char>(bytes[at]);
        const unsigned code = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        // A run of one value, or an escape: end of row, end of bitmap, a move, or pixels as they are,
        // padded to 16 bits.
        if (count != 0 || code == 0)
            continue;
        if (code == 1)
            return true;
        if (code == 2)
            at += 2;
        else
            at += u64((fourbits ? (code + 1) / 2 : code) + 1) / 2 * 2;
    }
    return false;
}

// Whether the file holds all the pixel data that its header states: its rows in full, or run-length codes
// that end inside it.
bool bmpIsWhole(const std::string& bytes, const ImageHead& head) {
    if (head.headerend > bytes.size())
        return false;
    if (head.compression == BMP_RLE8 || head.compression == BMP_RLE4)
        return runsAreWhole(bytes, head.start, head.compression == BMP_RLE4);
    // Rows padded to four bytes; the sides are checked, so nothing here can wrap.
    const u64 row = (static_cast<u64>(std::llabs(head.size.width)) * head.bits + 31) / 32 * 4;
    const u64 rows = static_cast<u64>(std::llabs(head.size.height));
    return head.start <= bytes.size() && row * rows <= bytes.size() - head.start;
}

// A BMP stored top-down states a negative height.
void checkSize(const Path& path, const ImageSize& size) {
    const u64 width = static_cast<u64>(std::llabs(size.width));
    const u64 height = static_cast<u64>(std::llabs(size.height));
    if (width > gfx::IMAGE_SIDE_MAX || height > gfx::IMAGE_SIDE_MAX)
        throw exception::Exception() << "Couldn't load " << path << ": its size '" << size.width << "x"
                                     << size.height << "' is above '" << gfx::IMAGE_SIDE_MAX << "x"
                                     << gfx::IMAGE_SIDE_MAX << "'";
    if (width * height > gfx::IMAGE_PIXELS_MAX)
        throw exception::Exception() << "Couldn't load " << path << ": its size '" << size.width << "x"
                                     << size.height << "' is above '" << gfx::IMAGE_PIXELS_MAX << "' pixels";
}

void refuseBlank(u32 width, u32 height, const std::string& reason) {
    throw exception::Exception() << "Couldn't create a bitmap of '" << width << "x" << height
                                 << "' pixels: " << reason;
}

// The pixels of every surface the bitmaps own.
u64 held = 0;

u64 pixelsOf(const SDL_Surface* surface) {
    return surface != nullptr ? u64(surface->w) * u64(surface->h) : 0;
}

// Refuses an image or a copy whose pixels the program's bitmaps may no longer hold. Created bitmaps are
// held without this check, so the count may already stand above the bound.
void checkHeld(const Path& path, u64 width, u64 height) {
    const u64 left = held < gfx::HELD_PIXELS_MAX ? gfx::HELD_PIXELS_MAX - held : 0;
    if (width * height > left)
        throw exception::Exception() << "Couldn't load " << path << ": its '" << width << "x" << height
                                     << "' pixels are more than the '" << left
                                     << "' that the program may still hold";
}

void refuse(const Path& path, const char* reason) {
    throw exception::Exception() << "Couldn't load " << path << ": " << reason;
}

// The decoder of the format the content showed, given only that content.
SDL_Surface* decode(const std::string& bytes, ImageType type) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr)
        return nullptr;
    SDL_Surface* decoded = type == ImageType::PNG ? IMG_LoadPNG_RW(source) : IMG_LoadBMP_RW(source);
    SDL_RWclose(source);
    return decoded;
}

int clampedToInt(s64 value) {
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
    clear();
}

Bmp& Bmp::operator=(const Bmp& bmp) {
    load(bmp);
    return *this;
}

void Bmp::init() {
    path.clear();
    colorkey = 0;
    transparentcolor = 0;
    surface = nullptr;
    transparencyactive = false;
    rleaccelerationactive = false;
}

void Bmp::load(const Path& path) {
    u64 unbounded = std::numeric_limits<u64>::max();
    load(path, unbounded);
}

void Bmp::load(const Path& path, u64& pixelsleft) {
    __assert_open(__FILE__, __LINE__);
    // The argument may be this bitmap's own path, which clear() empties.
    const Path source = path;
    clear();
    load(source, readImageFile(source), pixelsleft);
}

void Bmp::load(const Path& path, const util::FileBytes& file, u64& pixelsleft) {
    __assert_open(__FILE__, __LINE__);
    const Path source = path;
    clear();
    const std::optional<ImageHead> head = readHead(file.bytes);
    if (!head)
        refuse(source, "it is neither PNG nor BMP");
    const ImageSize& size = head->size;
    checkSize(source, size);
    const u64 width = static_cast<u64>(std::llabs(size.width));
    const u64 height = static_cast<u64>(std::llabs(size.height));
    // Taken from the caller's pixels only once the image is loaded.
    u64 left = pixelsleft;
    spendPixels(source, width, height, left);
    checkHeld(source, width, height);
    if (!(head->type == ImageType::PNG ? pngIsWhole(file.bytes) : bmpIsWhole(file.bytes, *head)))
        refuse(source, "it is cut short");
    SDL_Surface* loaded = decode(file.bytes, head->type);
    if (loaded == nullptr)
        throw exception::Exception() << SDL_GetError();
    SDL_Surface* converted =
        loaded->format->Amask != 0 ? SDL_DisplayFormatAlpha(loaded) : SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (converted == nullptr)
        throw exception::Exception() << "Couldn't convert " << source << " to the screen's format: '"
                                     << SDL_GetError() << "'";
    hold(converted);
    pixelsleft = left;
    this->path = source;
    setTransparencyActive(true);
    setTransparentColor(DEFAULT_TRANSPARENT_COLOR);
}

void Bmp::load(u32 width, u32 height) {
    __assert_open(__FILE__, __LINE__);
    clear();
    if (width > SURFACE_WIDTH_MAX || height > SURFACE_HEIGHT_MAX)
        refuseBlank(width, height,
                    "its size is above '" + std::to_string(SURFACE_WIDTH_MAX) + "x" +
                        std::to_string(SURFACE_HEIGHT_MAX) + "'");
    SDL_Surface* made = SDL_CreateRGBSurface(0, static_cast<int>(width), static_cast<int>(height),
                                             SDL_GetVideoSurface()->format->BitsPerPixel, 0, 0, 0, 0);
    if (made == nullptr)
        refuseBlank(width, height, std::string("'") + SDL_GetError() + "'");
    hold(made);
    setTransparencyActive(true);
    setTransparentColor(DEFAULT_TRANSPARENT_COLOR);
}

void Bmp::load(const Bmp& bmp) {
    __assert_open(__FILE__, __LINE__);
    if (&bmp == this)
        return;
    clear();
    if (bmp.surface != nullptr) {
        checkHeld(bmp.path, u64(bmp.surface->w), u64(bmp.surface->h));
        hold(copySurface(bmp.surface));
    }
    path = bmp.path;
    setTransparencyActive(bmp.transparencyactive);
    setTransparentColor(Color(bmp.transparentcolor));
    setRleAccelerationActive(bmp.rleaccelerationactive);
}

void Bmp::clear() {
    if (surface != nullptr) {
        held -= pixelsOf(surface);
        SDL_FreeSurface(surface);
    }
    init();
}

void Bmp::hold(SDL_Surface* made) {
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
    return surface != nullptr ? surface->format->alpha : 0;
}

void Bmp::setAlpha(u8 alpha) {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    SDL_SetAlpha(surface, SDL_SRCALPHA | (rleaccelerationactive ? SDL_RLEACCEL : 0), alpha);
}

u32 Bmp::getPixel(u32 x, u32 y) const {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        throw exception::Exception() << "No such pixel. Size is '0x0'!";
    if (x >= getWidth() || y >= getHeight())
        throw exception::Exception() << "No such pixel '" << x << "/" << y << "'. Size is '" << getWidth()
                                     << "x" << getHeight() << "'!";
    if (rleaccelerationactive)
        throw exception::Exception() << "Cannot read if rle - encoded";
    const Uint8 bytes = surface->format->BytesPerPixel;
    const Uint8* at =
        static_cast<const Uint8*>(surface->pixels) + std::size_t{y} * surface->pitch + std::size_t{x} * bytes;
    Uint32 value = 0;
    switch (bytes) {
    case 1:
        value = at[0];
        break;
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
    return packRGB(surface->format, value);
}

u32 Bmp::getTransparentColor() const {
    return transparentcolor;
}

void Bmp::setTransparentColor(const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    colorkey = SDL_MapRGB(surface->format, color.getRed(), color.getGreen(), color.getBlue());
    if (rleaccelerationactive && transparencyactive)
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, colorkey);
    transparentcolor = packRGB(surface->format, colorkey);
}

bool Bmp::isTransparencyActive() const {
    return transparencyactive;
}

void Bmp::setTransparencyActive(bool active) {
    __assert_open(__FILE__, __LINE__);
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
    if (active == rleaccelerationactive || surface == nullptr)
        return;
    rleaccelerationactive = active;
    Uint32 flags = 0;
    if (transparencyactive)
        flags = active ? SDL_SRCCOLORKEY | SDL_RLEACCEL : SDL_SRCCOLORKEY;
    SDL_SetColorKey(surface, flags, colorkey);
}

void Bmp::fillEntirely(const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    if (rleaccelerationactive)
        throw exception::Exception() << "Cannot draw on if rle - encoded";
    SDL_Rect whole = toSdlRect(0, 0, surface->w, surface->h);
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
    boxColor(surface, static_cast<Sint16>(box.x), static_cast<Sint16>(box.y), toCorner(box.x, box.width),
             toCorner(box.y, box.height), color.getRGBA());
}

void Bmp::drawPixel(const geo::Point<int>& pixel, const Color& color) {
    __assert_open(__FILE__, __LINE__);
    if (!canDrawPrimitive(surface, rleaccelerationactive))
        return;
    pixelColor(surface, static_cast<Sint16>(pixel.x), static_cast<Sint16>(pixel.y), color.getRGBA());
}

void Bmp::drawByCorner(const geo::Point<int>& corner, Bmp* bmp) const {
    drawByCorner(corner, wholeOf(surface), bmp);
}

void Bmp::drawByCenter(const geo::Point<int>& center, Bmp* bmp) const {
    drawByCenter(center, wholeOf(surface), bmp);
}

void Bmp::drawByCorner(const geo::Point<int>& corner, const geo::Rect<int, int>& blitrect, Bmp* bmp) const {
    __assert_open(__FILE__, __LINE__);
    if (surface == nullptr)
        return;
    SDL_Rect source = toSdlRect(blitrect.x, blitrect.y, blitrect.width, blitrect.height);
    SDL_Rect destination = toSdlRect(corner.x, corner.y, blitrect.width, blitrect.height);
    SDL_Surface* target = bmp != nullptr ? bmp->surface : SDL_GetVideoSurface();
    if (target == nullptr)
        return;
    syncColorKey(surface, transparencyactive, colorkey);
    SDL_UpperBlit(surface, &source, target, &destination);
}

void Bmp::drawByCenter(const geo::Point<int>& center, const geo::Rect<int, int>& blitrect, Bmp* bmp) const {
    drawByCorner(clampedPoint(s64(center.x) - blitrect.width / 2, s64(center.y) - blitrect.height / 2),
                 blitrect, bmp);
}

} // namespace gfx

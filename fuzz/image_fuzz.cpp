// An image file, PNG or BMP or anything else under an image's name: loaded and used as the game uses its
// images, converted to the screen's format, keyed on a colour none of its pixels has as the level keys its
// background, drawn whole and in part with RLE on and off and through the surface alpha, read pixel by
// pixel at its corners, and copied as tilesets and animations copy their bitmaps, whatever its size.
//
// The input: the file's bytes, all of them.
#include "framework/etc/Path.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/ColorSet.h"
#include "fuzz/support.h"

#include <climits>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openVideo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("image.png", data, size));
    gfx::Bmp bmp;
    fuzz::expectingErrors([&] { bmp.load(file); });
    if (bmp.getWidth() == 0 || bmp.getHeight() == 0)
        return 0;
    const u32 right = bmp.getWidth() - 1;
    const u32 bottom = bmp.getHeight() - 1;
    bmp.getPixel(0, 0);
    bmp.getPixel(right, bottom);
    const gfx::ColorSet colours(bmp);
    const gfx::Color key(colours.contains(gfx::Color(255, 0, 255, 255)) ? 0 : 255, 0, 255, 255);
    gfx::ColorSet::holdsColor(bmp, key);
    bmp.setTransparentColor(key);

    gfx::Bmp target(16, 16);
    const geo::Point<int> points[] = {{0, 0}, {-3, 5}, {INT_MAX, INT_MIN}};
    const geo::Rect<int, int> part(1, 1, 7, 5);
    for (const geo::Point<int>& point : points) {
        bmp.drawByCorner(point, &target);
        bmp.drawByCenter(point, part, &target);
        bmp.drawByCenter(point, nullptr);
    }
    // Encoded, it is drawn on the screen alone, as the game draws its encoded images, and faded only
    // unencoded: SDL encodes the pixels again for every other target and every change of the surface
    // alpha, a cost that grows with the image and would take one at the bound past the time limit.
    bmp.setRleAccelerationActive(true);
    for (const geo::Point<int>& point : points) {
        bmp.drawByCorner(point, nullptr);
        bmp.drawByCenter(point, part, nullptr);
    }
    bmp.setRleAccelerationActive(false);
    bmp.setAlpha(128);
    bmp.drawByCorner(geo::Point<int>(0, 0), &target);
    bmp.setTransparencyActive(false);
    bmp.drawByCorner(geo::Point<int>(0, 0), &target);

    const gfx::Bmp copy(bmp);
    copy.getPixel(right, bottom);
    copy.drawByCorner(geo::Point<int>(-1, -1), &target);
    return 0;
}

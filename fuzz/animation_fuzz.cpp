// The animation file: loading it, then playing and drawing it by corner and by centre, whole and cut by
// a rectangle, at points near the limits of int.
//
// The input: the animation file up to the first NUL (a file alone is an input as it is), then 5 bytes for
// the image "image.png" or "image.bmp" beside it, named "./image.png" or "./image.bmp" (fuzz/image.h);
// missing bytes read as 0.
#include "framework/etc/Path.h"
#include "framework/gfx/Animation.h"
#include "framework/gfx/Bmp.h"
#include "fuzz/image.h"
#include "fuzz/support.h"

#include <climits>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openVideo();
    // Paths with "./" are taken from the file's folder, the others from the working directory.
    fuzz::copyToScratch("dat/quad.png", "quad.png");
    fuzz::copyToScratch("dat/cursor.png", "cursor.png");
    fuzz::copyToScratch("dat/item/0.png", "items.png");
    std::filesystem::current_path(fuzz::sourceDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const Path file(fuzz::writeScratch("sprite.ani", input.file, input.file_size));
    fuzz::writeImage(input.tail);
    gfx::Animation animation;
    fuzz::expectingErrors([&] { animation.load(file); });
    gfx::Bmp target(16, 16);
    const geo::Point<int> points[] = {{0, 0}, {5, -3}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
    const geo::Rect<int, int> rect(-2, 1, 9, 7);
    for (const geo::Point<int>& point : points) {
        animation.drawByCorner(point, &target);
        animation.drawByCenter(point, &target);
        animation.drawByCorner(point, rect, &target);
        animation.drawByCenter(point, rect, &target);
        animation.drawByCornerConst(point, &target);
        animation.drawByCenterConst(point, &target);
    }
    const gfx::Animation copy(animation);
    if (copy.getFrameCount() > 0)
        copy.getFrameConst(copy.getFrameCount() - 1);
    return 0;
}

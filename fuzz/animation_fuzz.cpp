// The animation file: loading it, then playing it on the controlled clock as the game plays its sprites,
// frame after frame: the clock moves, then the animation is drawn, and so advanced, by corner or by centre,
// whole or cut by a rectangle, at points near the limits of int; now and then restarted as a one-off
// action restarts it, or copied, the copy playing on in its place.
//
// The input: the animation file up to the first NUL (a file alone is an input as it is), then 5 bytes for
// the image "image.png" or "image.bmp" beside it, named "./image.png" or "./image.bmp" (fuzz/image.h), then
// one byte a frame, at most MAX_FRAMES of them:
//   bits 0-3: how far the clock moves before the frame (STEPS_MS);
//   bits 4-6: what the frame does (Action);
//   bit 7:    the animation is copied first, and the copy plays on (at most COPIES_MAX times, as each copy
//             copies its images).
// Missing image bytes read as 0; without frame bytes it plays DEFAULT_FRAMES frames of 17 ms.
#include "framework/etc/Path.h"
#include "framework/gfx/Animation.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Frame.h"
#include "fuzz/image.h"
#include "fuzz/support.h"
#include "harness/Clock.h"

#include <climits>
#include <filesystem>
#include <iterator>
#include <memory>

namespace {

// Mostly the game's frames of 17 ms; a frame of no time; and the gaps of a sprite that was not drawn for a
// while, as the menu's and the scenes' sprites wait while another screen plays.
const u32 STEPS_MS[16] = {0, 1, 16, 17, 17, 17, 17, 17, 17, 33, 50, 100, 250, 1000, 15000, 60000};
const unsigned MAX_FRAMES = 1024;
const unsigned DEFAULT_FRAMES = 8;
const unsigned COPIES_MAX = 4;

enum Action {
    DRAW_BY_CORNER,
    DRAW_BY_CENTER,
    DRAW_PART_BY_CORNER,
    DRAW_PART_BY_CENTER,
    CURRENT_FRAME,
    DRAW_WITHOUT_ADVANCING,
    // A one-off action starts, as the ship's shot does, and reads how often its animation looped.
    RESET,
    RESET_FRAME,
};

const geo::Point<int> POINTS[] = {{0, 0}, {5, -3}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
const geo::Rect<int, int> PART(-2, 1, 9, 7);

void play(gfx::Animation& animation, Action action, const geo::Point<int>& point, gfx::Bmp& target) {
    switch (action) {
    case DRAW_BY_CORNER:
        animation.drawByCorner(point, &target);
        break;
    case DRAW_BY_CENTER:
        animation.drawByCenter(point, &target);
        break;
    case DRAW_PART_BY_CORNER:
        animation.drawByCorner(point, PART, &target);
        break;
    case DRAW_PART_BY_CENTER:
        animation.drawByCenter(point, PART, &target);
        break;
    case CURRENT_FRAME:
        animation.getCurrentFrame().getMilliseconds();
        animation.getCurrentFrameConst();
        break;
    case DRAW_WITHOUT_ADVANCING:
        animation.drawByCornerConst(point, &target);
        animation.drawByCenterConst(point, &target);
        break;
    case RESET:
        animation.getLoopCount();
        animation.reset();
        animation.drawByCorner(point, &target);
        break;
    case RESET_FRAME:
        animation.resetFrame();
        animation.drawByCenter(point, &target);
        break;
    }
}

} // namespace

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
    // The animation's clock starts at its load: the same input plays the same frames.
    test::Clock::set(1000);
    auto animation = std::make_unique<gfx::Animation>();
    fuzz::expectingErrors([&] { animation->load(file); });
    gfx::Bmp target(16, 16);
    const bool scripted = !input.tail.empty();
    unsigned copies = 0;
    for (unsigned f = 0; f < (scripted ? MAX_FRAMES : DEFAULT_FRAMES) && (!scripted || !input.tail.empty());
         ++f) {
        const uint8_t byte = scripted ? input.tail.next() : 4;
        test::Clock::advance(STEPS_MS[byte & 15]);
        if ((byte & 0x80) != 0 && copies++ < COPIES_MAX)
            fuzz::expectingErrors([&] { animation = std::make_unique<gfx::Animation>(*animation); });
        fuzz::expectingErrors([&] {
            play(*animation, static_cast<Action>(byte >> 4 & 7), POINTS[f % std::size(POINTS)], target);
        });
    }
    const gfx::Animation copy(*animation);
    if (copy.getFrameCount() > 0)
        copy.getFrameConst(copy.getFrameCount() - 1);
    return 0;
}

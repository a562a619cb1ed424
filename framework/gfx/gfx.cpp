/*
 * Opens and closes SDL video and SDL_image, and paces screen flips to a frame-rate cap. _open
 * initialises video, sets the mode, the cursor and PNG loading; only when all of these succeed
 * does it turn on the 60 fps cap that flip() uses. The other calls assert that a video surface
 * exists first.
 */
#include "framework/gfx/gfx.h"

#include "framework/exception/Exception.h"
#include "framework/gfx/__assert.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {
// The cap applies only once a mode is set.
s32 target_fps = -1;
} // namespace

namespace gfx {

void _open(u32 w, u32 h, u32 bpp, bool fullscreen, bool showcursor) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw exception::Exception() << "Error whilst initialising SDL: " << SDL_GetError();
    const Uint32 flags = SDL_DOUBLEBUF | (fullscreen ? SDL_FULLSCREEN : 0);
    if (SDL_SetVideoMode(w, h, bpp, flags) == nullptr)
        throw exception::Exception() << "Error whilst setting video mode to " << w << "x" << h << "x" << bpp
                                     << " " << (fullscreen ? "fullscreen" : "windowed") << " : "
                                     << SDL_GetError();
    SDL_ShowCursor(showcursor ? 1 : 0);
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        throw exception::Exception() << "Failed to init SDL_image: '" << SDL_GetError() << "'";
    target_fps = 60;
}

void _close() {
    __assert_open(__FILE__, __LINE__);
    SDL_Quit();
    IMG_Quit();
}

bool isOpen() {
    // Open means video is initialised and a mode is set, so after SDL_Init alone this still
    // returns false.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetVideoSurface() != nullptr;
}

void flip(bool clear) {
    __assert_open(__FILE__, __LINE__);
    // Kept across calls and 0 at first, so the first flip measures from SDL's start.
    static u32 last_flip = 0;
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_Flip(screen);
    if (clear)
        SDL_FillRect(screen, nullptr, 0);
    if (target_fps > 0) {
        // Unsigned, so a wrap of the tick counter still gives the true difference.
        const u32 elapsed = SDL_GetTicks() - last_flip;
        // Integer division: 1000 / 60 gives 16 ms, so the cap is about 62 frames a second.
        const u32 frame = static_cast<u32>(1000 / target_fps);
        if (elapsed < frame)
            SDL_Delay(frame - elapsed);
    }
    last_flip = SDL_GetTicks();
}

u32 getScreenWidth() {
    __assert_open(__FILE__, __LINE__);
    const SDL_Surface* screen = SDL_GetVideoSurface();
    return screen != nullptr ? static_cast<u32>(screen->w) : 0;
}

u32 getScreenHeight() {
    __assert_open(__FILE__, __LINE__);
    const SDL_Surface* screen = SDL_GetVideoSurface();
    return screen != nullptr ? static_cast<u32>(screen->h) : 0;
}

} // namespace gfx

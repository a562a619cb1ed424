/*
 * Starts SDL_ttf only when it is not already initialised, throwing SDL's error on failure; closing
 * calls TTF_Quit.
 */
#include "framework/font/font.h"

#include "framework/exception/Exception.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace font {

void _open() {
    if (TTF_WasInit() == 0 && TTF_Init() == -1)
        throw exception::Exception() << "Could initialise SDL_ttf: '" << SDL_GetError() << "'";
}

void _close() {
    TTF_Quit();
}

} // namespace font

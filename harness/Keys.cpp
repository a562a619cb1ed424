/*
 * Builds SDL key events by hand and pushes them onto SDL's queue. tapKey queues the down event
 * before the up event, so a single update reads both.
 */
#include "harness/Keys.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

namespace {

void push(Uint8 type, input::KEY key) {
    SDL_Event event;
    // The event is zeroed so the fields not set here, such as the modifiers, read as none.
    std::memset(&event, 0, sizeof(event));
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    if (SDL_PushEvent(&event) != 0)
        throw std::runtime_error("SDL's event queue is full: a key event was lost");
}

} // namespace

namespace test {

void pressKey(input::KEY key) {
    push(SDL_KEYDOWN, key);
}

void releaseKey(input::KEY key) {
    push(SDL_KEYUP, key);
}

void tapKey(input::KEY key) {
    pressKey(key);
    releaseKey(key);
}

input::KEY keyOf(input::BUTTON button) {
    return input::Input::getButtonKey(button);
}

} // namespace test

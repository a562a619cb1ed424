#include "harness/Keys.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

namespace {

void push(Uint8 type, input::KEY key) {
    SDL_Event event;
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
    static const input::KEY keys[input::BUTTON_LAST] = {
        input::KEY_UP, input::KEY_DOWN, input::KEY_LEFT,   input::KEY_RIGHT,
        input::KEY_A,  input::KEY_D,    input::KEY_S,      input::KEY_W,
        input::KEY_Q,  input::KEY_E,    input::KEY_RETURN, input::KEY_RSHIFT};
    return keys[button];
}

} // namespace test

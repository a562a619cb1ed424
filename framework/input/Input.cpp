/*
 * Keeps the keyboard state for one frame in static flag vectors that Input::update rebuilds from
 * SDL's event queue, so every query answers for the events that the last update drained. Pressed
 * and released flags are cleared at the start of each update, while hold flags carry over until a
 * key-up arrives. A key bound to a button sets that button's flags beside its own key flags.
 * Printable characters from key-downs feed a queue of at most 32, numbered by two running
 * counters.
 */
#include "framework/input/Input.h"

#include "framework/input/__assert.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace input {

namespace {

// With more characters than this, the oldest is dropped and the first number moves up by one.
const u32 QUEUE_LENGTH = 32;

// Keeps the vector's size, so indexing by any BUTTON or KEY value stays in range after a clear.
void clearFlags(std::vector<bool>& flags) {
    flags.assign(flags.size(), false);
}

// Printable ASCII from space (32) to tilde (126); return, backspace, shift and the arrows never
// enter the queue.
bool isQueued(u32 symbol) {
    return symbol >= ' ' && symbol <= '~';
}

} // namespace

std::vector<bool> Input::button::pressed(BUTTON_LAST + 1, false);
std::vector<bool> Input::button::released(BUTTON_LAST + 1, false);
std::vector<bool> Input::button::hold(BUTTON_LAST + 1, false);
std::vector<bool> Input::key::pressed(KEY_LAST + 1, false);
std::vector<bool> Input::key::released(KEY_LAST + 1, false);
std::vector<bool> Input::key::hold(KEY_LAST + 1, false);
u32 Input::queue::first = 0;
u32 Input::queue::last = 0;
std::list<char> Input::queue::list;
_SDL_Joystick* Input::joystick = nullptr;
// The order must follow BUTTON's values, since buttonOf and getButtonKey index this table by them.
const Input::INTERNAL_BUTTON Input::bindings[BUTTON_LAST] = {I_KB_UP, I_KB_DOWN, I_KB_LEFT,  I_KB_RIGHT,
                                                             I_KB_A,  I_KB_B,    I_KB_X,     I_KB_Y,
                                                             I_KB_L,  I_KB_R,    I_KB_START, I_KB_SELECT};

void Input::update() {
    __assert_open(__FILE__, __LINE__);

    // Gives BUTTON_LAST for a symbol that no button is bound to, which the caller takes as no
    // button.
    const auto buttonOf = [](u32 symbol) {
        u32 index = 0;
        while (index < BUTTON_LAST && static_cast<u32>(bindings[index]) != symbol)
            ++index;
        return index;
    };

    // Only the edge flags are cleared; a hold flag stays set across frames until its key-up event
    // comes.
    clearFlags(button::pressed);
    clearFlags(button::released);
    clearFlags(key::pressed);
    clearFlags(key::released);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            std::exit(0);
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
            continue;
        // An event pushed by hand can carry any number, even one that is no SDLKey: read it as a plain
        // number, and give flags only to SDL's own key symbols.
        u32 symbol;
        static_assert(sizeof(symbol) == sizeof(event.key.keysym.sym), "SDLKey is an int");
        std::memcpy(&symbol, &event.key.keysym.sym, sizeof(symbol));
        // Symbols at or above KEY_LAST + 1 have no slot in the key vectors, so the event is
        // dropped whole.
        if (symbol >= key::pressed.size())
            continue;
        const u32 index = buttonOf(symbol);
        const bool down = event.type == SDL_KEYDOWN;
        if (index < BUTTON_LAST) {
            (down ? button::pressed : button::released)[index] = true;
            button::hold[index] = down;
        }
        (down ? key::pressed : key::released)[symbol] = true;
        key::hold[symbol] = down;
        if (down && isQueued(symbol)) {
            queue::list.push_back(static_cast<char>(symbol));
            ++queue::last;
            // Example: the 33rd character makes the list 33 long, so the oldest is popped, leaving
            // first at 1 and last at 33.
            if (queue::list.size() > QUEUE_LENGTH) {
                queue::list.pop_front();
                ++queue::first;
            }
        }
    }
}

bool Input::isButtonPressed(BUTTON button) {
    return Input::button::pressed[button];
}

bool Input::isButtonReleased(BUTTON button) {
    return Input::button::released[button];
}

bool Input::isButtonHold(BUTTON button) {
    return Input::button::hold[button];
}

KEY Input::getButtonKey(BUTTON button) {
    return static_cast<KEY>(bindings[button]);
}

bool Input::isKeyPressed(KEY key) {
    return Input::key::pressed[key];
}

bool Input::isKeyReleased(KEY key) {
    return Input::key::released[key];
}

bool Input::isKeyHold(KEY key) {
    return Input::key::hold[key];
}

bool Input::isKeyPressed(unsigned char character) {
    return isKeyPressed(getKey(character));
}

bool Input::isKeyReleased(unsigned char character) {
    return isKeyReleased(getKey(character));
}

bool Input::isKeyHold(unsigned char character) {
    return isKeyHold(getKey(character));
}

// Valid numbers run from first to last - 1; for number 5 with first at 2 the list is walked 3
// steps, to its fourth character.
char Input::getCharInQueue(u32 index) {
    if (index < queue::first || index >= queue::last)
        return 0;
    auto character = queue::list.begin();
    std::advance(character, index - queue::first);
    return *character;
}

u32 Input::getFirstCharInQueue() {
    return queue::first;
}

u32 Input::getLastCharInQueue() {
    return queue::last;
}

KEY Input::getKey(unsigned char character) {
    return static_cast<KEY>(character);
}

} // namespace input

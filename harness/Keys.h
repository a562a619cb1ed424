#ifndef HARNESS_KEYS_H
#define HARNESS_KEYS_H

#include "framework/input/Input.h"

namespace test {

// A player's keyboard: each call puts the key's event on SDL's queue, where the next input::Input::update()
// reads it. A full queue throws std::runtime_error, so that a lost key never passes unseen.
void pressKey(input::KEY key);
void releaseKey(input::KEY key);
// Down and up again before the next update: the key counts as pressed and released, and is not held.
void tapKey(input::KEY key);

// The key that the virtual button is on, as the framework binds it.
input::KEY keyOf(input::BUTTON button);

} // namespace test

#endif

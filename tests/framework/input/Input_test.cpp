/*
 * Tests the keyboard layer: SDL key events pushed onto SDL's queue are read by Input::update.
 * Update turns them into per-key pressed, held and released flags, button flags through each
 * button's bound key, and a queue of typed characters. Flags and the character queue outlive a
 * test in the process, so the fixture opens media and updates once before each test, and
 * afterwards releases every held key. Pressed and released last one update; held lasts until the
 * key goes up.
 */
#include "framework/input/Input.h"

#include "tests/support/Media.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using input::Input;

namespace {

// Builds a zeroed key event of the given type and pushes it onto SDL's queue; nothing is seen
// until the next Input::update.
void push(Uint8 type, int symbol) {
    SDL_Event event;
    SDL_memset(&event, 0, sizeof(event));
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Copied in as a plain number: the tests also push values that are no SDLKey.
    std::memcpy(&event.key.keysym.sym, &symbol, sizeof(symbol));
    // A failed push stops the test rather than losing the key without notice.
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void press(int symbol) {
    push(SDL_KEYDOWN, symbol);
}

void release(int symbol) {
    push(SDL_KEYUP, symbol);
}

void type(const std::string& text) {
    for (char character : text) {
        // Through unsigned char, so each character is pushed as its code from 0 to 255 and never
        // as a negative number.
        press(static_cast<unsigned char>(character));
        release(static_cast<unsigned char>(character));
    }
}

// Hold flags outlive a test in the same process: every key a test presses is let go again here.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        // One update first, so one-frame flags from earlier events are over before the test
        // presses anything.
        Input::update();
    }
    void TearDown() override {
        // Keys a test left held are let go through real release events, followed by one more
        // update.
        for (int symbol = input::KEY_FIRST; symbol <= input::KEY_LAST; ++symbol)
            if (Input::isKeyHold(static_cast<input::KEY>(symbol)))
                release(symbol);
        Input::update();
    }
};

} // namespace

// The keys come from the bindings, so that moving a button to another key changes no test.
TEST_F(InputTest, EachButtonFollowsItsOneKeyAndNoOtherKeyDrivesAButton) {
    const int NONE = -1;
    // buttonOn maps each key to the button bound to it, or NONE; a second button on the same key
    // fails.
    std::vector<int> buttonOn(input::KEY_LAST + 1, NONE);
    for (int b = 0; b < input::BUTTON_LAST; ++b) {
        const input::KEY key = Input::getButtonKey(static_cast<input::BUTTON>(b));
        ASSERT_GE(key, input::KEY_FIRST) << "button " << b;
        ASSERT_LE(key, input::KEY_LAST) << "button " << b;
        EXPECT_EQ(buttonOn[key], NONE) << "buttons " << buttonOn[key] << " and " << b << " on key " << key;
        buttonOn[key] = b;
    }
    // Each key alone: pressed, it drives only its own button, if any; released, that button
    // reports released and no longer held.
    for (int symbol = input::KEY_FIRST; symbol <= input::KEY_LAST; ++symbol) {
        const input::KEY key = static_cast<input::KEY>(symbol);
        press(key);
        Input::update();
        for (int b = 0; b < input::BUTTON_LAST; ++b) {
            const input::BUTTON other = static_cast<input::BUTTON>(b);
            EXPECT_EQ(Input::isButtonPressed(other), b == buttonOn[key]) << "key " << key << ", button " << b;
            EXPECT_EQ(Input::isButtonHold(other), b == buttonOn[key]) << "key " << key << ", button " << b;
        }
        EXPECT_TRUE(Input::isKeyPressed(key)) << key;
        release(key);
        Input::update();
        if (buttonOn[key] != NONE) {
            const input::BUTTON button = static_cast<input::BUTTON>(buttonOn[key]);
            EXPECT_TRUE(Input::isButtonReleased(button)) << key;
            EXPECT_FALSE(Input::isButtonHold(button)) << key;
        }
        EXPECT_TRUE(Input::isKeyReleased(key)) << key;
    }
}

TEST_F(InputTest, PressedAndReleasedLastOneFrameHoldLastsUntilKeyUp) {
    const input::KEY key = Input::getButtonKey(input::BUTTON_A);
    press(key);
    Input::update();
    EXPECT_TRUE(Input::isKeyPressed(key));
    EXPECT_TRUE(Input::isKeyHold(key));

    // A second update with no new events ends pressed while hold goes on.
    Input::update();
    EXPECT_FALSE(Input::isKeyPressed(key));
    EXPECT_FALSE(Input::isButtonPressed(input::BUTTON_A));
    EXPECT_TRUE(Input::isKeyHold(key));
    EXPECT_TRUE(Input::isButtonHold(input::BUTTON_A));

    release(key);
    Input::update();
    EXPECT_TRUE(Input::isKeyReleased(key));
    EXPECT_FALSE(Input::isKeyHold(key));

    // Released also lasts a single update.
    Input::update();
    EXPECT_FALSE(Input::isKeyReleased(key));
    EXPECT_FALSE(Input::isButtonReleased(input::BUTTON_A));
}

TEST_F(InputTest, KeyDownAndUpWithinOneFrame) {
    const input::KEY key = Input::getButtonKey(input::BUTTON_B);
    press(key);
    release(key);
    // Down and up in the same frame set both one-frame flags and leave the key not held.
    Input::update();
    EXPECT_TRUE(Input::isButtonPressed(input::BUTTON_B));
    EXPECT_TRUE(Input::isButtonReleased(input::BUTTON_B));
    EXPECT_FALSE(Input::isButtonHold(input::BUTTON_B));
    EXPECT_TRUE(Input::isKeyPressed(key));
    EXPECT_TRUE(Input::isKeyReleased(key));
    EXPECT_FALSE(Input::isKeyHold(key));
}

TEST_F(InputTest, CharacterFormsNameTheKeyOfTheirCode) {
    press(input::KEY_A);
    press(input::KEY_1);
    press(input::KEY_SPACE);
    Input::update();
    // isKeyPressed accepts a character and matches it against the key of that code; 'A' is not the
    // key pressed here.
    EXPECT_TRUE(Input::isKeyPressed('a'));
    EXPECT_TRUE(Input::isKeyHold('1'));
    EXPECT_TRUE(Input::isKeyPressed(' '));
    EXPECT_FALSE(Input::isKeyPressed('A'));
    release(input::KEY_A);
    Input::update();
    EXPECT_TRUE(Input::isKeyReleased('a'));
}

TEST_F(InputTest, QueuesPrintableKeysOnly) {
    // The queue's indices keep counting across tests, so positions are taken relative to where it
    // stood.
    const u32 first = Input::getLastCharInQueue();
    // Return, Tab, Backspace, Escape, Delete, cursor up, right Shift and keypad 0 queue nothing.
    for (int symbol : {13, 9, 8, 27, 127, 273, 303, 256}) {
        press(symbol);
        release(symbol);
    }
    type("a ~");
    // Shift changes no key symbol.
    press(input::KEY_LSHIFT);
    type("q");
    Input::update();
    // getLastCharInQueue is one past the newest character: four were queued at first to first + 3,
    // and first + 4 reads as 0.
    ASSERT_EQ(Input::getLastCharInQueue(), first + 4);
    EXPECT_EQ(Input::getCharInQueue(first), 'a');
    EXPECT_EQ(Input::getCharInQueue(first + 1), ' ');
    EXPECT_EQ(Input::getCharInQueue(first + 2), '~');
    EXPECT_EQ(Input::getCharInQueue(first + 3), 'q');
    EXPECT_EQ(Input::getCharInQueue(first + 4), 0);
}

TEST_F(InputTest, QueueKeepsTheLast32Characters) {
    const u32 start = Input::getLastCharInQueue();
    const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789";
    type(typed);
    Input::update();
    // 36 typed with room for 32: indices last - 32 to last - 1 are kept, so the first kept is
    // typed[4], 'e', and indices before them or at last read 0.
    const u32 last = start + static_cast<u32>(typed.size());
    EXPECT_EQ(Input::getLastCharInQueue(), last);
    EXPECT_EQ(Input::getFirstCharInQueue(), last - 32);
    EXPECT_EQ(Input::getCharInQueue(last - 33), 0);
    EXPECT_EQ(Input::getCharInQueue(last - 32), typed[typed.size() - 32]);
    EXPECT_EQ(Input::getCharInQueue(last - 1), typed.back());
    EXPECT_EQ(Input::getCharInQueue(last), 0);
}

TEST_F(InputTest, KeySymbolsBeyondTheFlagsAreIgnored) {
    const u32 last = Input::getLastCharInQueue();
    // Past KEY_LAST, far past it and negative: none sets a flag or queues a character, while
    // KEY_LAST itself still counts.
    for (int symbol : {input::KEY_LAST + 1, 5000, -1}) {
        press(symbol);
        release(symbol);
    }
    press(input::KEY_LAST);
    Input::update();
    EXPECT_TRUE(Input::isKeyPressed(input::KEY_LAST));
    EXPECT_EQ(Input::getLastCharInQueue(), last);
}

TEST(InputDeathTest, WindowCloseEndsTheProcessAtOnce) {
    // The quit event is pushed ahead of a key press; update must end the process with status 0, so
    // reaching exit(1) means it returned.
    EXPECT_EXIT(
        {
            test::openMedia();
            SDL_Event quit;
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            press(input::KEY_A);
            Input::update();
            std::exit(1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(InputDeathTest, UpdateNeedsVideo) {
    // Without media opened, update stops with the input guard's message, naming Input.cpp as the
    // caller.
    EXPECT_DEATH(Input::update(),
                 "framework/input/Input.cpp' line '[0-9]+'\nInput call before subsystem 'input'");
}

#include "framework/input/Input.h"

#include "tests/support/Media.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using input::Input;

namespace {

void push(Uint8 type, int symbol) {
    SDL_Event event;
    SDL_memset(&event, 0, sizeof(event));
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Copied in as a plain number: the tests also push values that are no SDLKey.
    std::memcpy(&event.key.keysym.sym, &symbol, sizeof(symbol));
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
        press(static_cast<unsigned char>(character));
        release(static_cast<unsigned char>(character));
    }
}

// Hold flags outlive a test in the same process: every key a test presses is let go again here.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        Input::update();
    }
    void TearDown() override {
        for (int symbol = input::KEY_FIRST; symbol <= input::KEY_LAST; ++symbol)
            if (Input::isKeyHold(static_cast<input::KEY>(symbol)))
                release(symbol);
        Input::update();
    }
};

} // namespace

TEST_F(InputTest, EachButtonFollowsItsOneKey) {
    struct Case {
        input::BUTTON button;
        input::KEY key;
    };
    const Case cases[] = {
        {input::BUTTON_UP, input::KEY_UP},        {input::BUTTON_DOWN, input::KEY_DOWN},
        {input::BUTTON_LEFT, input::KEY_LEFT},    {input::BUTTON_RIGHT, input::KEY_RIGHT},
        {input::BUTTON_A, input::KEY_A},          {input::BUTTON_B, input::KEY_D},
        {input::BUTTON_X, input::KEY_S},          {input::BUTTON_Y, input::KEY_W},
        {input::BUTTON_L, input::KEY_Q},          {input::BUTTON_R, input::KEY_E},
        {input::BUTTON_START, input::KEY_RETURN}, {input::BUTTON_SELECT, input::KEY_RSHIFT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Input::getButtonKey(c.button), c.key);
        press(c.key);
        Input::update();
        for (int b = 0; b < input::BUTTON_LAST; ++b) {
            const input::BUTTON other = static_cast<input::BUTTON>(b);
            EXPECT_EQ(Input::isButtonPressed(other), other == c.button) << c.key << " button " << b;
            EXPECT_EQ(Input::isButtonHold(other), other == c.button) << c.key << " button " << b;
        }
        EXPECT_TRUE(Input::isKeyPressed(c.key)) << c.key;
        release(c.key);
        Input::update();
        EXPECT_TRUE(Input::isButtonReleased(c.button)) << c.key;
        EXPECT_FALSE(Input::isButtonHold(c.button)) << c.key;
        EXPECT_TRUE(Input::isKeyReleased(c.key)) << c.key;
    }

    press(input::KEY_LSHIFT);
    Input::update();
    EXPECT_TRUE(Input::isKeyPressed(input::KEY_LSHIFT));
    for (int b = 0; b < input::BUTTON_LAST; ++b)
        EXPECT_FALSE(Input::isButtonPressed(static_cast<input::BUTTON>(b))) << b;
}

TEST_F(InputTest, PressedAndReleasedLastOneFrameHoldLastsUntilKeyUp) {
    press(input::KEY_A);
    Input::update();
    EXPECT_TRUE(Input::isKeyPressed(input::KEY_A));
    EXPECT_TRUE(Input::isKeyHold(input::KEY_A));

    Input::update();
    EXPECT_FALSE(Input::isKeyPressed(input::KEY_A));
    EXPECT_FALSE(Input::isButtonPressed(input::BUTTON_A));
    EXPECT_TRUE(Input::isKeyHold(input::KEY_A));
    EXPECT_TRUE(Input::isButtonHold(input::BUTTON_A));

    release(input::KEY_A);
    Input::update();
    EXPECT_TRUE(Input::isKeyReleased(input::KEY_A));
    EXPECT_FALSE(Input::isKeyHold(input::KEY_A));

    Input::update();
    EXPECT_FALSE(Input::isKeyReleased(input::KEY_A));
    EXPECT_FALSE(Input::isButtonReleased(input::BUTTON_A));
}

TEST_F(InputTest, KeyDownAndUpWithinOneFrame) {
    press(input::KEY_D);
    release(input::KEY_D);
    Input::update();
    EXPECT_TRUE(Input::isButtonPressed(input::BUTTON_B));
    EXPECT_TRUE(Input::isButtonReleased(input::BUTTON_B));
    EXPECT_FALSE(Input::isButtonHold(input::BUTTON_B));
    EXPECT_TRUE(Input::isKeyPressed(input::KEY_D));
    EXPECT_TRUE(Input::isKeyReleased(input::KEY_D));
    EXPECT_FALSE(Input::isKeyHold(input::KEY_D));
}

TEST_F(InputTest, CharacterFormsNameTheKeyOfTheirCode) {
    press(input::KEY_A);
    press(input::KEY_1);
    press(input::KEY_SPACE);
    Input::update();
    EXPECT_TRUE(Input::isKeyPressed('a'));
    EXPECT_TRUE(Input::isKeyHold('1'));
    EXPECT_TRUE(Input::isKeyPressed(' '));
    EXPECT_FALSE(Input::isKeyPressed('A'));
    release(input::KEY_A);
    Input::update();
    EXPECT_TRUE(Input::isKeyReleased('a'));
}

TEST_F(InputTest, QueuesPrintableKeysOnly) {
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
    EXPECT_DEATH(Input::update(),
                 "framework/input/Input.cpp' line '[0-9]+'\nInput call before subsystem 'input'");
}

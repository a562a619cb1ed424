#ifndef FRAMEWORK_INPUT_INPUT_H
#define FRAMEWORK_INPUT_INPUT_H

#include "framework/etc/int.h"

#include <list>
#include <vector>

struct _SDL_Joystick;

namespace input {

// The virtual buttons, each on one fixed key.
enum BUTTON {
    BUTTON_UP = 0,
    BUTTON_DOWN = 1,
    BUTTON_LEFT = 2,
    BUTTON_RIGHT = 3,
    BUTTON_A = 4,
    BUTTON_B = 5,
    BUTTON_X = 6,
    BUTTON_Y = 7,
    BUTTON_L = 8,
    BUTTON_R = 9,
    BUTTON_START = 10,
    BUTTON_SELECT = 11,
    BUTTON_LAST = 12
};

// SDL 1.2's key symbol numbers, so an SDL key symbol is a KEY as it is.
enum KEY {
    KEY_UNKNOWN = 0,
    KEY_FIRST = 0,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_CLEAR = 12,
    KEY_RETURN = 13,
    KEY_PAUSE = 19,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_EXCLAIM = 33,
    KEY_QUOTEDBL = 34,
    KEY_HASH = 35,
    KEY_DOLLAR = 36,
    KEY_AMPERSAND = 38,
    KEY_QUOTE = 39,
    KEY_LEFTPAREN = 40,
    KEY_RIGHTPAREN = 41,
    KEY_ASTERISK = 42,
    KEY_PLUS = 43,
    KEY_COMMA = 44,
    KEY_MINUS = 45,
    KEY_PERIOD = 46,
    KEY_SLASH = 47,
    KEY_0 = 48,
    KEY_1 = 49,
    KEY_2 = 50,
    KEY_3 = 51,
    KEY_4 = 52,
    KEY_5 = 53,
    KEY_6 = 54,
    KEY_7 = 55,
    KEY_8 = 56,
    KEY_9 = 57,
    KEY_COLON = 58,
    KEY_SEMICOLON = 59,
    KEY_LESS = 60,
    KEY_EQUALS = 61,
    KEY_GREATER = 62,
    KEY_QUESTION = 63,
    KEY_AT = 64,
    KEY_LEFTBRACKET = 91,
    KEY_BACKSLASH = 92,
    KEY_RIGHTBRACKET = 93,
    KEY_CARET = 94,
    KEY_UNDERSCORE = 95,
    KEY_BACKQUOTE = 96,
    KEY_A = 97,
    KEY_B = 98,
    KEY_C = 99,
    KEY_D = 100,
    KEY_E = 101,
    KEY_F = 102,
    KEY_G = 103,
    KEY_H = 104,
    KEY_I = 105,
    KEY_J = 106,
    KEY_K = 107,
    KEY_L = 108,
    KEY_M = 109,
    KEY_N = 110,
    KEY_O = 111,
    KEY_P = 112,
    KEY_Q = 113,
    KEY_R = 114,
    KEY_S = 115,
    KEY_T = 116,
    KEY_U = 117,
    KEY_V = 118,
    KEY_W = 119,
    KEY_X = 120,
    KEY_Y = 121,
    KEY_Z = 122,
    KEY_DELETE = 127,
    KEY_KP_0 = 256,
    KEY_KP_1 = 257,
    KEY_KP_2 = 258,
    KEY_KP_3 = 259,
    KEY_KP_4 = 260,
    KEY_KP_5 = 261,
    KEY_KP_6 = 262,
    KEY_KP_7 = 263,
    KEY_KP_8 = 264,
    KEY_KP_9 = 265,
    KEY_KP_PERIOD = 266,
    KEY_KP_DIVIDE = 267,
    KEY_KP_MULTIPLY = 268,
    KEY_KP_MINUS = 269,
    KEY_KP_PLUS = 270,
    KEY_KP_ENTER = 271,
    KEY_KP_EQUALS = 272,
    KEY_UP = 273,
    KEY_DOWN = 274,
    KEY_RIGHT = 275,
    KEY_LEFT = 276,
    KEY_INSERT = 277,
    KEY_HOME = 278,
    KEY_END = 279,
    KEY_PAGEUP = 280,
    KEY_PAGEDOWN = 281,
    KEY_F1 = 282,
    KEY_F2 = 283,
    KEY_F3 = 284,
    KEY_F4 = 285,
    KEY_F5 = 286,
    KEY_F6 = 287,
    KEY_F7 = 288,
    KEY_F8 = 289,
    KEY_F9 = 290,
    KEY_F10 = 291,
    KEY_F11 = 292,
    KEY_F12 = 293,
    KEY_F13 = 294,
    KEY_F14 = 295,
    KEY_F15 = 296,
    KEY_NUMLOCK = 300,
    KEY_CAPSLOCK = 301,
    KEY_SCROLLOCK = 302,
    KEY_RSHIFT = 303,
    KEY_LSHIFT = 304,
    KEY_RCTRL = 305,
    KEY_LCTRL = 306,
    KEY_RALT = 307,
    KEY_LALT = 308,
    KEY_LAST = 323
};

// The keyboard as seen once a frame: what went down, what came up and what is held, for the virtual buttons
// and for every key, plus the last 32 printable characters typed.
class Input {
public:
    // Drains SDL's event queue; a window-close request ends the process here with status 0.
    static void update();

    static bool isButtonPressed(BUTTON button);
    static bool isButtonReleased(BUTTON button);
    static bool isButtonHold(BUTTON button);

    static bool isKeyPressed(KEY key);
    static bool isKeyReleased(KEY key);
    static bool isKeyHold(KEY key);
    // The key whose symbol is the character's code: 'a' is KEY_A, while 'A' names no key.
    static bool isKeyPressed(unsigned char character);
    static bool isKeyReleased(unsigned char character);
    static bool isKeyHold(unsigned char character);

    // Characters are numbered in the order typed; a number no longer (or not yet) queued gives 0.
    static char getCharInQueue(u32 index);
    static u32 getFirstCharInQueue();
    static u32 getLastCharInQueue();

private:
    Input();
    Input(const Input&);
    Input& operator=(const Input&);

    enum INTERNAL_BUTTON {
        I_KB_UP = 273,
        I_KB_DOWN = 274,
        I_KB_LEFT = 276,
        I_KB_RIGHT = 275,
        I_KB_A = 97,
        I_KB_B = 100,
        I_KB_X = 115,
        I_KB_Y = 119,
        I_KB_L = 113,
        I_KB_R = 101,
        I_KB_START = 13,
        I_KB_SELECT = 303
    };

    static KEY getKey(unsigned char character);

    struct button {
        static std::vector<bool> pressed;
        static std::vector<bool> released;
        static std::vector<bool> hold;
    };
    struct key {
        static std::vector<bool> pressed;
        static std::vector<bool> released;
        static std::vector<bool> hold;
    };
    struct queue {
        static u32 first;
        static u32 last;
        static std::list<char> list;
    };

    static _SDL_Joystick* joystick;
};

} // namespace input

#endif

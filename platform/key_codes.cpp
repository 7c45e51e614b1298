/*
 * Maps SDL key symbols to virtual-key codes, and those codes to the characters that have to be
 * made from the key press itself. VirtualKeyFromSdl handles the runs of consecutive symbols by
 * arithmetic and the rest by a switch. The two character functions take its result, not an SDL
 * symbol, and use 0 for "no character".
 */
#include "platform/key_codes.h"

#include <SDL.h>

#include "platform/window_messages.h"

namespace plat {

int VirtualKeyFromSdl(std::int32_t key)
{
    // SDL names letter keys by their lower-case ASCII codes, virtual keys use upper case: SDLK_c
    // gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return key;
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
    // SDL numbers keypad 1 to 9 in a row with 0 after the 9, so keypad 0 needs its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::kNumpad0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return vk::kBack;
    case SDLK_TAB: return vk::kTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::kReturn;
    // Left and right modifiers share one code, so callers cannot tell the sides apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::kControl;
    case SDLK_LALT:
    case SDLK_RALT: return vk::kAlt;
    case SDLK_PAUSE: return vk::kPause;
    case SDLK_CAPSLOCK: return vk::kCapital;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_PAGEUP: return vk::kPageUp;
    case SDLK_PAGEDOWN: return vk::kPageDown;
    case SDLK_END: return vk::kEnd;
    case SDLK_HOME: return vk::kHome;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_INSERT: return vk::kInsert;
    case SDLK_DELETE: return vk::kDelete;
    case SDLK_KP_0: return vk::kNumpad0;
    case SDLK_KP_MULTIPLY: return vk::kMultiply;
    case SDLK_KP_PLUS: return vk::kAdd;
    case SDLK_KP_MINUS: return vk::kSubtract;
    case SDLK_KP_PERIOD: return vk::kDecimal;
    case SDLK_KP_DIVIDE: return vk::kDivide;
    case SDLK_NUMLOCKCLEAR: return vk::kNumLock;
    case SDLK_SCROLLLOCK: return vk::kScroll;
    case SDLK_SEMICOLON: return vk::kSemicolon;
    case SDLK_EQUALS: return vk::kPlus;
    case SDLK_COMMA: return vk::kComma;
    case SDLK_MINUS: return vk::kMinus;
    case SDLK_PERIOD: return vk::kPeriod;
    case SDLK_SLASH: return vk::kSlash;
    case SDLK_BACKQUOTE: return vk::kBackquote;
    case SDLK_LEFTBRACKET: return vk::kOpenBracket;
    case SDLK_BACKSLASH: return vk::kBackslash;
    case SDLK_RIGHTBRACKET: return vk::kCloseBracket;
    case SDLK_QUOTE: return vk::kQuote;
    default: return 0;
    }
}

int ControlCharacterOfKey(int virtualKey)
{
    // Ctrl+C: 'C' is 67, and 67 - 65 + 1 = 3.
    return virtualKey >= 'A' && virtualKey <= 'Z' ? virtualKey - 'A' + 1 : 0;
}

int ImplicitCharacterOfKey(int virtualKey)
{
    // The key code is returned as the character, which relies on both having the same value for
    // these four keys.
    switch (virtualKey) {
    case vk::kReturn:
    case vk::kEscape:
    case vk::kBack:
    case vk::kTab: return virtualKey;
    default: return 0;
    }
}

} // namespace plat

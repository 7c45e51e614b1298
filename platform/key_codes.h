// SDL key symbols to the virtual-key codes the game works with.
#pragma once

#include <cstdint>

namespace plat {

// The virtual-key code of an SDL key symbol (SDL_Keycode), 0 for keys the game has no code for.
int VirtualKeyFromSdl(std::int32_t sdlKey);
// The control character Ctrl with this key types (Ctrl+A = 1 ...), 0 for none.
int ControlCharacterOfKey(int virtualKey);
// The character a key types that SDL's text input does not report (Enter, Esc, backspace, tab), else 0.
int ImplicitCharacterOfKey(int virtualKey);

} // namespace plat

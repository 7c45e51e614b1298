// The game's 256-colour palette, the one the palette picture carries and the
// editor previews sprites with. Its layout serves the fixed colours the game
// draws with:
//   0        black, the text background and the cleared screen
//   1..9     the bevel greys of buttons, dark to light
//   10..15   text inks (plain 10, button 11, value 13, highlight 14, label 15)
//   16..127  eight-step ramps of terrain, unit and flag colours; 83 is the shadow
//   128..239 darker copies of 16..127 (the shade table adds 112)
//   112..127 and 224..255 the palette-cycling ranges (water, fire, lights, smoke)
#pragma once

#include <array>
#include <cstdint>

namespace fmt {

inline constexpr int kShadeOffset = 112;
inline constexpr std::uint8_t kShadowColour = 83;

const std::array<std::uint8_t, 768>& GamePalette();

} // namespace fmt

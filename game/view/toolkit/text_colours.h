// The six glyph colour tables of text output (plain text, button normal,
// highlighted, pressed, fourth state, label) and the ink schemes that set
// their ink entry.
#pragma once

#include <array>
#include <cstdint>

#include "platform/draw_glyphs.h"

inline constexpr int kTextColourTableCount = 6;
inline constexpr int kGlyphInk = 9;

extern std::array<plat::GlyphColourTable, kTextColourTableCount> gTextColourTables;
// The order text output walks the tables in.
inline constexpr std::array<int, 5> kTextSchemeList = {1, 2, 4, 5, 3};

// Each table maps 0 to 0, the font's marker value to 255 and the ink to its
// default colour.
void BuildTextColourTables(std::int32_t fontMarker);

void SetDefaultTextColours();
void SetTextColourScheme1();
void SetTextColourScheme2();
void SetTextColourScheme3();
void SetTextColourScheme4();
void SetTextColourScheme5();
void SetTextColourScheme6();
void SetTextColourScheme7();
void SetTextColourScheme8();

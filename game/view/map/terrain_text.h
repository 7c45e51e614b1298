// The words that name a hex's terrain on the hover line.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the terrain words of the hex into out (always NUL-terminated).
void HexTerrainWords(std::int16_t x, std::int16_t y, char* out, std::size_t size);
// Prints them at the text cursor (the hover line).
void HexTerrainText(std::int16_t x, std::int16_t y);

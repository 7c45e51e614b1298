// Level and COIN bombers: a straight run over a scattered aim point, dropping
// along the course while bombs last.
#pragma once

#include <cstdint>

void FlyBombRun(std::int16_t unit);
// Drops on the hex; true when the bomber had rounds left before the drop.
bool DropBombsAtHex(std::int16_t unit, std::int16_t x, std::int16_t y);

// The end-of-turn phase of a side.
#pragma once

#include <cstdint>

void EndOfTurnPhase(std::int16_t side);

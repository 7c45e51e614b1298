// The pieces of the computer's half-turn that follow from the victory hexes
// and the battle's length alone.
#pragma once

#include <cstdint>

// The percentage chance that a held formation is released this half-turn,
// from the share of victory value the side lacks, the turn and the length.
std::int16_t ReleaseChance(int lacking, int turn, int length);
// Share (0..100) of the victory hexes' value that the side does not own.
int LackingVictoryShare(std::int16_t side);
// The hold byte a formation of the mission gets on turn 1 (length the game's).
std::uint8_t TurnOneHoldByte(int mission, int length);

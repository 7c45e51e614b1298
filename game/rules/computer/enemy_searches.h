// The small searches the computer asks again and again: the nearest enemy
// (and the nearest one not hidden; the combat rules' own), the victory hex to
// head for, whether a straight run is clear, the nearest obstacle ahead and
// whether a transport helicopter is armed.
#pragma once

#include <cstdint>

#include "game/rules/combat/nearest_enemies.h"

// Codes of NearestUnheldVictoryHex besides a victory-hex index.
inline constexpr std::int16_t kNoVictoryHex = 222;
inline constexpr std::int16_t kHeadForFlank = 223;

// The victory hex (0..20) to head for, 222 none, 223 the flank destination;
// may lapse or jitter the unit's flank destination.
std::int16_t NearestUnheldVictoryHex(std::int16_t unit);
std::uint8_t StraightRunIsClear(std::int16_t unit);
std::int16_t MinefieldAheadDistance(std::int16_t unit);
std::uint8_t IsArmedHelicopter(std::int16_t unit);

// Columns of the computer's rules laid out on 100 columns, on this map:
// ScaledColumn(c) is c x MapWidth / 100.
std::int16_t ScaledColumn(int column);

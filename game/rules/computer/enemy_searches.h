// The small searches the computer asks again and again: the nearest enemy
// (and the nearest one not hidden), the victory hex to head for, whether a
// straight run is clear, the nearest obstacle ahead and whether a transport
// helicopter is armed.
#pragma once

#include <cstdint>

// Codes of NearestUnheldVictoryHex besides a victory-hex index.
inline constexpr std::int16_t kNoVictoryHex = 222;
inline constexpr std::int16_t kHeadForFlank = 223;
// What the searches answer when nothing qualifies.
inline constexpr std::int16_t kNoEnemy = 999;

// Distance to the nearest enemy in play (Demolition charges and off-map
// units aside, Ready or Pinned); 999 when none. Forgets gComputerTurn.NearestVisibleEnemy.
std::int16_t NearestEnemyDistance(std::int16_t unit);
// As NearestEnemyDistance, leaving out hidden enemies; enemy gets the first
// at the least distance, or -1.
std::int16_t NearestEnemyUnit(std::int16_t unit, std::int16_t& enemy);
std::int16_t NearestEnemyUnit(std::int16_t unit);
// The victory hex (0..20) to head for, 222 none, 223 the flank destination;
// may lapse or jitter the unit's flank destination.
std::int16_t NearestUnheldVictoryHex(std::int16_t unit);
std::uint8_t StraightRunIsClear(std::int16_t unit);
std::int16_t MinefieldAheadDistance(std::int16_t unit);
std::uint8_t IsArmedHelicopter(std::int16_t unit);

// Columns of the computer's rules laid out on 100 columns, on this map:
// ScaledColumn(c) is c x MapWidth / 100.
std::int16_t ScaledColumn(int column);

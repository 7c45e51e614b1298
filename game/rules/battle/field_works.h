// Field works of the set-up phase: minefields, dragon's teeth, barbed wire
// and the removal of fire trenches, each paid from or refunded to a side's
// build points. Each command returns whether it acted; a refused command
// changes nothing.
#pragma once

#include <cstdint>

inline constexpr int kTeethObjects = 2021;        // 2021..2220, one a hex
inline constexpr int kTeethObjectCount = 200;
inline constexpr int kMineWireObjects = 5221;     // 5221..6220, one a hex
inline constexpr int kMineWireObjectCount = 1000;
inline constexpr std::int16_t kWirePicture = 1491;
inline constexpr std::int16_t kMinefieldPicture = 1426;
inline constexpr std::int16_t kMinefieldStrengthLimit = 900;

// The picture of a minefield of that strength: one of four, by tens.
std::int16_t MinefieldPicture(std::int16_t strength);

// The column that bounds the side's own half: half the map width, or a user
// campaign's deployment line, kept 5 columns from either edge.
std::int16_t BuildLine(std::int16_t side);
// Whether the side may build in the column (anywhere in the scenario editor).
bool InOwnHalf(std::int16_t side, std::int16_t x);

// The object of the hex among first..first + count - 1, else the last free
// one (column and row below 1); -1 when there is neither.
std::int16_t WorksObjectAt(int first, int count, std::int16_t x, std::int16_t y, bool orFree);

bool AddMinefield(std::int16_t side, std::int16_t x, std::int16_t y);
bool RemoveMinefield(std::int16_t side, std::int16_t x, std::int16_t y);
bool AddDragonsTeeth(std::int16_t side, std::int16_t x, std::int16_t y);
bool RemoveDragonsTeeth(std::int16_t side, std::int16_t x, std::int16_t y);
bool AddBarbedWire(std::int16_t side, std::int16_t x, std::int16_t y);
bool RemoveBarbedWire(std::int16_t side, std::int16_t x, std::int16_t y);
// Clears the hex's fire trench, rebuilds the terrain pictures and refunds a point.
bool RemoveFireTrench(std::int16_t side, std::int16_t x, std::int16_t y);

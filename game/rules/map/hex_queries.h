// Small questions about hexes: who stands where, and which way one hex lies
// from another. HexUnitCount is the crowding input of the movement cost.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// Units standing in each hex as last counted by RebuildHexStackCounts (index
// HexIndex). A scratch plane: never saved, rebuilt before every use.
extern std::uint8_t HexUnitCount[kHexes];

// Refills HexUnitCount. A computer side's own abandoned or destroyed units
// weigh twice, so that it steers round its wrecks.
void RebuildHexStackCounts(std::int16_t side);

std::int16_t CountUnitsAtHex(std::int16_t x, std::int16_t y);
std::int16_t CountUnhiddenUnitsAtHex(std::int16_t x, std::int16_t y);
// Lowest unit in use on the hex; -1 when none or the hex is outside the map.
std::int16_t FirstUnitAtHex(std::int16_t x, std::int16_t y);

// Direction 0..5 from one hex towards another: exact for neighbours, else the
// nearest of the six by the slope of the line.
std::int16_t HexDirection(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Doubled coordinates: the reference cell of a hex, and the hex of a cell.
void HexToDoubled(std::int16_t x, std::int16_t y, std::int16_t& outX, std::int16_t& outY);
void DoubledToHex(std::int32_t& outColumn, std::int32_t& outRow, std::int16_t X, std::int16_t Y);

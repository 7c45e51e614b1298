// The deployment's special cases: a Defend side's wire, mines and dragon's
// teeth bought with its build points, and the demolition charges put on the
// bridges and roads of the own half.
#pragma once

#include <cstdint>

// Spends the build points of the side being deployed (CurrentSide).
void LayDefenderObstacles();
// Up to count wire hexes in three belts in front of the side's half.
void LayWireBelts(std::int16_t side, std::int16_t count, std::int16_t homeEdge);
bool TryWireAtHex(std::int16_t x, std::int16_t y);
// Barbed wire on the hex for one build point; false on wire or mines already there.
bool PlaceWireAtHex(std::int16_t x, std::int16_t y);
// One more level of minefield (up to 40) or dragon's teeth on the hex for
// the side being deployed, in the hex's own obstacle object or a free one.
void LayDefenderMinefield(std::int16_t x, std::int16_t y);
void LayDefenderDragonsTeeth(std::int16_t x, std::int16_t y);

// Every demolition charge of the side on a crossing, or on a random hex.
void PlaceDemolitionUnits(std::int16_t side);
bool TryDemolitionAtHex(std::int16_t unit, std::int16_t x, std::int16_t y);
void PlaceDemolitionRandomly(std::int16_t unit);
bool IsOtherDemolitionAtHex(std::int16_t unit, std::int16_t x, std::int16_t y);

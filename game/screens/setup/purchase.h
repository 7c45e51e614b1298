// Force purchase: the purchase screen, the unit list and clearing a side's force.
#pragma once

#include <cstdint>

#include "game/rules/setup/unit_costs.h"

// The human purchase with gAllowed points; false when the player cancels it.
bool PurchaseScreen(std::int16_t side);
// Frees every formation record of the side.
void RemovePlayerFormations(std::int16_t side);
// Takes every in-use unit of the side out of play.
void RemovePlayerUnitsFromMap(std::int16_t side);
// Lists the side's bought units from the first unit; nothing is chosen.
void UnitListScreen(std::int16_t mode, std::int16_t firstUnit, std::int16_t a, std::int16_t b, std::int16_t c);

// Force purchase: the purchase screen and the unit list.
#pragma once

#include <cstdint>

#include "game/rules/setup/unit_costs.h"

// Buys the default formation template of the side's nation.
void BuyDefaultFormation(std::int16_t side);
// The human purchase with gAllowed points; false when the player cancels it.
bool PurchaseScreen(std::int16_t side);
// Lists the side's bought units from the first unit; nothing is chosen.
void UnitListScreen(std::int16_t mode, std::int16_t firstUnit, std::int16_t a, std::int16_t b, std::int16_t c);

// The campaigns' part in a battle's forces: the computer's purchase and per-battle flags.
#pragma once

#include <cstdint>

// The value of the side's force: the price paid for every unit slot in use
// of the side, whatever the unit's state.
std::uint32_t SumForceCost(std::int16_t side);
// Buys the computer side's force with gAllowed; gMineBuy holds the mine spending afterwards.
void ComputerPurchase(std::int16_t side);
// An empty hook of the one-hex move and the stack-count rebuild.
void EmptyHook2();
// Refreshes op-fire ranges and clears the per-battle flags of units and formations.
void ResetBattleFlags();

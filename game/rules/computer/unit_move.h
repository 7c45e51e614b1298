// One step of a computer unit: hold, fire at armour or at a soft target
// close by, walk the formation's way-points, or pick a destination and move
// one hex towards it. Beside it the two movement orders of the pass.
#pragma once

#include <cstdint>

// 1 when the unit moved at least one hex, else 0.
std::uint8_t PlanComputerUnitMove(std::int16_t unit);
// A Ready unit drives up to three forced hexes at its target or victory hex, then holds.
void AdvanceTowardsTarget(std::int16_t unit);
// Infantry rushes a near enemy that cannot fire back, then fires at it.
void ChargeTarget(std::int16_t unit);

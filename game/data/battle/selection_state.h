// What the orders screen has selected and is picking, which the map view's
// hover help and the rules read.
#pragma once

#include <cstdint>

extern std::int16_t CurrentUnit;            // the unit the player gives orders to
extern std::uint8_t CurrentUnitCanFire;     // it has a weapon with shots left
extern std::uint8_t PickingPriorityHex;     // the orders screen picks a priority target hex
extern std::uint8_t PickingTargetHex;       // a screen picks a target hex
extern std::uint8_t TargetHexNeedsRange;    // a picked hex must be in range for the gunsight
// The unit the HQ menu, the rally point screen and the roster leave for their
// caller to select (-1 none).
extern std::int16_t LastSelectedUnit;
// 1: a move order moves the current unit's whole formation, and the fire
// range screen opens set to the whole formation. 0 at each orders phase.
extern std::uint8_t FormationMoveMode;
// 1 while the player picks the hex of an area-fire order.
extern std::uint8_t AreaFireAimFlag;

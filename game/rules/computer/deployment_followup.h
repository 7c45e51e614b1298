// What the automatic deployment does after the formations stand: transports
// paired with their passengers, water craft on water, a defender's hidden
// outpost, helicopters and armoured platoons held back as reinforcements, and
// the corrections of stacking, water, the map edges and the deployment line.
#pragma once

#include <cstdint>

// The unit, a transport of its own side, takes the nearest free infantry.
void AssignPassengersToTransport(std::int16_t unit, std::int16_t side);
// A water craft goes to the first free water hex of its side's flank band.
void PlaceWaterCraft(std::int16_t unit);
// A defending side hides an infantry formation forward on the way from its
// first victory hex toward the enemy.
void PlaceForwardOutpost();
void SetReinforcementEntry(std::int16_t unit, std::uint8_t x, std::uint8_t y, std::uint8_t turn);

bool IsArmourOrCarrierClass(int unitClass);
bool IsArmouredPlatoon(std::uint16_t formation, std::int16_t side);
std::int16_t CountArmouredPlatoons(std::int16_t side);
// Every unit of an armoured platoon enters at (x, y) on the turn; false when
// the formation is no armoured platoon of the side or already held back.
bool DelayFormationEntry(std::int16_t formation, std::int16_t x, std::int16_t y, std::int16_t turn,
                         std::int16_t side);
// A computer side keeps some of its armoured platoons back for later turns.
void HoldBackArmouredPlatoons(std::int16_t side);

// A unit in the top or bottom five rows moves inward (step: the column step).
void PullUnitFromMapEdge(std::int16_t unit, std::int8_t step);
// The side's first unit goes to its rear; every other unit beyond the
// side's line comes back behind it (step: the column step toward its edge).
void EnforceDeploymentLine(std::int16_t side, std::int16_t step);
// Units on hexes with more than two go to a neighbouring dry hex.
void SpreadOverstackedUnits(std::int16_t side);
// Units standing on water without a bridge walk toward their edge to land.
void MoveUnitsOutOfWater(std::int16_t side);

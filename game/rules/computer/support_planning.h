// The computer's artillery, smoke and air planning that the half-turn and the
// unit moves call: mortar smoke and the defence of big victory hexes, smoke
// screens and missions, support fire and the review of bombardments at the
// turn's end.
#pragma once

#include <cstdint>

void PlanMortarSmoke(std::int16_t side);
// True when the side's mortars and guns were sent against an enemy near a victory hex worth 50 or more.
bool DefendMajorVictoryHexes(std::int16_t side);
// The unit (not of the side, not hidden) stands within radius of a victory hex worth 50 or more.
bool IsNearMajorVictoryHex(std::int16_t side, std::int16_t unit, std::int16_t radius);
void ChooseAiBombardTarget(std::int16_t unit);
// A smoke screen between the spotter and the most valuable enemy it sees.
void PlanSmokeScreen(std::int16_t unit);
// One smoke firer of the unit's side gets a smoke mission on the hex.
void AssignSmokeMission(std::int16_t unit, std::int16_t x, std::int16_t y);
// The spotter calls fire on the best enemy it knows of, or on a hex.
void CallSupportFire(std::int16_t unit);
// The side's bombard missions moved onto better hexes or called off near own troops.
void ShiftBombardTargets(std::int16_t side);
bool IsMortarClass(std::int16_t unit);
bool IsGunClass(std::int16_t unit);
bool IsOffMapArtilleryClass(std::int16_t unit);

// The points, purchases and map of a generated campaign battle.
#pragma once

#include <cstdint>

// Sets side 0's points and runs its purchase, then (unless skipComputer) the
// computer's points and purchase; 0 when the player cancelled.
std::uint8_t CampaignBattlePoints(std::uint8_t skipComputer);

// The air strikes, the location's generator values, the wind, the map sides
// and the generated map; with extraTurns the location's extra turns lengthen the battle.
void BuildCampaignBattleMap(bool extraTurns);

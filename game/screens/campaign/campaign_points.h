// The points and purchases of both sides before a campaign battle.
#pragma once

#include <cstdint>

// Sets side 0's points and runs its purchase, then (unless skipComputer) the
// computer's points and purchase; 0 when the player cancelled.
std::uint8_t CampaignBattlePoints(std::uint8_t skipComputer);

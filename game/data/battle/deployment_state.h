// Set-up values the deployment and build screens share with the purchase
// screen and the save.
#pragma once

#include <cstdint>

#include "game/data/records/chunk_blocks.h"

// Set by the purchase screen: its map view may regenerate, load and save the map.
extern std::uint8_t ViewMapEditFlag;

// Each side's build points for field works (saved as the chunk gMineBuy2).
inline std::uint16_t (&BuildPoints)[2] = gMineBuy2;

// A user-campaign battle's deployment line of a side (0 none).
std::int16_t UserCampaignDeploymentLine(std::int16_t side);
void SetUserCampaignDeploymentLine(std::int16_t side, std::int16_t column);

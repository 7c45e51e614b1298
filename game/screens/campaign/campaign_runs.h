// The campaign drivers and the user campaign files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/campaign/user_campaign_record.h"

void PlayUserCampaign(std::int16_t number);
void RunGeneratedCampaign();
void RunLongCampaign();
// One e-mail campaign step at the stored step byte; returns to the opening menu.
void RunPbemCampaign();
// Player 2's points from both forces and his missions, then his purchase;
// 0 when he cancelled it.
std::uint8_t BuyPbemPlayer2Force();
void UserCampaignEditor(std::int16_t number);

// The campaign drivers and the user campaign files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/campaign/user_campaign_record.h"

void PlayUserCampaign(std::int16_t number);
void RunGeneratedCampaign();
void RunLongCampaign();
void RunPbemCampaign();
void UserCampaignEditor(std::int16_t number);

#include "game/data/battle/deployment_state.h"

#include "game/core/shell/state_resets.h"

#include "game/data/records/records_tables.h"

std::uint8_t ViewMapEditFlag = 0;

// The two lines are the 16-bit words at offset 467 of the battle header.
std::int16_t UserCampaignDeploymentLine(std::int16_t side)
{
    return side == 0 ? ScenarioState.UserCampaignNode : side == 1 ? ScenarioState.UserCampaignValue469 : 0;
}

void SetUserCampaignDeploymentLine(std::int16_t side, std::int16_t column)
{
    if (side == 0) ScenarioState.UserCampaignNode = column;
    if (side == 1) ScenarioState.UserCampaignValue469 = column;
}

namespace {
KRV_BATTLE_TABLE(ViewMapEditFlag);
} // namespace

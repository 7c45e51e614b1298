#include "game/data/campaign/user_campaign_record.h"

#include <cstring>

#include "game/data/records/chunk_blocks.h"

UserCampaignRecord gUserCampaign{};

void ClearUserCampaign()
{
    std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
    gUsrCampNum = 0;
}

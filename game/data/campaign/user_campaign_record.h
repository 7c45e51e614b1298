// The user campaign file's record, as the slot lists read its name, and the
// one copy of it in memory that the campaign screens read.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kUserCampaignNodes = 999;

#pragma pack(push, 1)
// A whole user campaign file; its name is the NUL-terminated text from offset 1.
struct UserCampaignRecord {
    std::uint8_t Head[36];
    std::uint16_t ScoreLevel[4];        // the summary's verdict thresholds, lowest first
    std::int16_t VictoryDivisor;        // above 0: the money divided by it adds to the score
    std::uint8_t Reserved46[108891];
    std::int32_t NodeSupport[kUserCampaignNodes];  // a node's support points: < 0 set, > 0 cap
    std::int32_t NodeBuyPoints[kUserCampaignNodes];  // a node's repair points: < 0 set, > 0 cap
    std::uint8_t Reserved116929[23976];
};
#pragma pack(pop)
static_assert(sizeof(UserCampaignRecord) == 140905);
static_assert(offsetof(UserCampaignRecord, ScoreLevel) == 36 && offsetof(UserCampaignRecord, VictoryDivisor) == 44);
static_assert(offsetof(UserCampaignRecord, NodeSupport) == 108937);
static_assert(offsetof(UserCampaignRecord, NodeBuyPoints) == 112933);

constexpr std::size_t UserCampaignNameOffset = 1;

// The user campaign in play; all zero outside user campaigns.
extern UserCampaignRecord gUserCampaign;

// Empties gUserCampaign and gUsrCampNum: a campaign other than a user campaign starts.
void ClearUserCampaign();

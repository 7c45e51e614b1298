// The campaign drivers and the user campaign files.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// A whole user campaign file; its name is the NUL-terminated text from offset 1.
struct UserCampaignRecord {
    std::uint8_t Bytes[140905];
};
#pragma pack(pop)
static_assert(sizeof(UserCampaignRecord) == 140905);

constexpr std::size_t UserCampaignNameOffset = 1;

void PlayUserCampaign(std::int16_t number);
void RunGeneratedCampaign();
void RunLongCampaign();
void RunPbemCampaign();
void UserCampaignEditor(std::int16_t number);

// The user campaign file's record, as the slot lists read its name.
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

// The structure of one company with its platoons, and the cross-attachment
// of a platoon to another company HQ.
#pragma once

#include <cstdint>

void CompanyStructureScreen(std::int16_t formation, std::int16_t side);

// Returns 1 when the player chose CANCEL, 0 after an assignment or Esc.
std::uint8_t CrossAttachPlatoon(std::int16_t platoon, std::int16_t platoonHqUnit, std::int16_t company,
                                std::int16_t side);

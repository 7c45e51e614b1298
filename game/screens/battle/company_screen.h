// The structure of one company with its platoons, and the cross-attachment
// of a platoon to another company HQ.
#pragma once

#include <cstdint>

void CompanyStructureScreen(std::int16_t formation, std::int16_t side);

// Returns 1 when the player chose CANCEL, 0 after an assignment or Esc.
std::uint8_t CrossAttachPlatoon(std::int16_t platoon, std::int16_t platoonHqUnit, std::int16_t company,
                                std::int16_t side);

#include <vector>

// The company's platoons: formations of the side at level 0 under its HQ unit.
std::vector<std::int16_t> CompanyPlatoons(std::int16_t companyHq, std::int16_t side);
// Companies a platoon may join: the side's formations in use above platoon
// level other than its own company; a core platoon only under a core HQ.
std::vector<std::int16_t> CrossAttachCandidates(std::int16_t platoon, std::int16_t company, std::int16_t side);
// The platoon comes under the company's HQ unit.
void AssignPlatoon(std::int16_t platoon, std::int16_t company);

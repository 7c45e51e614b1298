// The unit-type description pages of the information sheet: one file per
// nation and OB entry of the starter order of battle, "game data/text/et<nation><entry>.txt".
#pragma once

#include <string>

namespace starter {

bool BuildUnitTexts(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter

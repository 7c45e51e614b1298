// The formation text pages: one file per nation and formation type of the
// starter order of battle, "game data/text/ft<nation><type>.txt".
#pragma once

#include <string>

namespace starter {

bool BuildFormationTexts(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter

// The sprite files the unit database editor previews: the sprites its icon
// table names for the starter icon numbers, drawn from the map icons' own
// pictures, and the soldier figures "Icon0010.shp" to "Icon0013.shp" (one
// file a nation group). The unit pictures are the game's own unit photos.
#pragma once

#include <string>
#include <vector>

#include "starter/builder/flags.h"

namespace starter {

bool BuildEditorIcons(const std::string& contentDir, const std::string& outDir, const std::vector<FlagRow>& flags,
                      std::string& error);

} // namespace starter

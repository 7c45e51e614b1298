// The interface pictures: the palette picture, the cursors, the window icon
// and the intro picture.
#pragma once

#include <string>

namespace starter {

bool BuildPictures(const std::string& outDir, std::string& error);

} // namespace starter

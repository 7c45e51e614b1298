// The starter game folder: every file the game and the tools read at start.
#pragma once

#include <string>

namespace starter {

// Writes the whole folder at outDir from the sources in contentDir.
// Returns false with a message in error when a source is bad or a write fails.
bool BuildGameFolder(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter

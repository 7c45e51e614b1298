// The unit database editor's own folder in the game folder: its settings
// file, its help page and its splash and about pictures.
#pragma once

#include <string>

namespace starter {

inline constexpr const char* kEditorFolder = "GravlinKRV";

bool BuildEditorFiles(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter

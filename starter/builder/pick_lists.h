// The computer's pick lists of the starter folder, "game data/picklists":
// index files, date tables and pick lists from content/picklists.txt.
#pragma once

#include <string>

namespace starter {

// Writes every file of content/picklists.txt; false with a message when a
// line is bad or a formation field names no template of the nation's OB.
bool BuildPickLists(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter

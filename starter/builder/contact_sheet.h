// Contact sheets: every shape sheet and picture of a game folder rendered
// into PNG files, so that a person can look at what the builder drew.
#pragma once

#include <string>
#include <vector>

namespace starter {

struct ContactResult {
    std::vector<std::string> written;  // the PNG files
    std::vector<std::string> failed;   // "file: message" for files that did not decode
};

// Renders every .shp and .lbm file and every font under gameFolder into outDir (one PNG a
// file, named after its path in the folder).
ContactResult WriteContactSheets(const std::string& gameFolder, const std::string& outDir);

} // namespace starter

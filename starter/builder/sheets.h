// The interface shape sheets of the game folder: pointers, button sheets in
// their five states (normal, highlighted, pressed, highlighted and pressed,
// label), flag sheets, the preferences screen and the full-screen backgrounds.
#pragma once

#include <string>
#include <vector>

#include "formats/picture.h"

#include "starter/builder/flags.h"

namespace starter {

struct SheetFile {
    std::string path;  // relative to the game folder
    fmt::ShapeSheet sheet;
};

// Every interface sheet, drawn by the recipes of content/sheets.txt and the
// flag table. False with a message when a recipe line is bad.
bool BuildInterfaceSheets(const std::string& recipePath, const std::vector<FlagRow>& flags,
                          std::vector<SheetFile>& out, std::string& error);

} // namespace starter

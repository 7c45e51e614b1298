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

// The mouse pointer shapes: arrow, gunsight, hourglass, hand, six directions.
fmt::ShapeSheet MouseSheet();

// Every interface sheet, drawn from the flag table.
std::vector<SheetFile> BuildInterfaceSheets(const std::vector<FlagRow>& flags);

} // namespace starter

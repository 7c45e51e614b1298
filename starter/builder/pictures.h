// The interface pictures: the palette picture, the cursors, the window icon
// and the intro picture.
#pragma once

#include <string>

#include "formats/picture.h"

namespace starter {

// The palette picture: its colour table is the game palette; the picture
// shows the 256 colours as a grid of swatches.
fmt::Picture8 PalettePicture();
fmt::Shape8 WindowIconShape();

bool BuildPictures(const std::string& outDir, std::string& error);

} // namespace starter

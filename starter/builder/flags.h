// Flag pictures: the rows of content/flags.txt and the drawing of a flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "starter/builder/canvas.h"

namespace starter {

struct FlagRow {
    int nation = -1;
    int buttonFrame = 0;  // first of five frames in the button sheet
    int smallFrame = 0;   // frame of the small flag in the flag sheet
    std::string style;    // h, v, cross, canton, stripes
    std::uint8_t colours[3] = {0, 0, 0};
};

bool LoadFlags(const std::string& path, std::vector<FlagRow>& out, std::string& error);

// Draws the flag into the rectangle (exclusive right and bottom).
void DrawFlag(Canvas& c, int x0, int y0, int x1, int y1, const FlagRow& flag);

} // namespace starter

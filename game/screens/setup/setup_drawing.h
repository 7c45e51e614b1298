// The drawing the set-up screens share: frames of the button sheet and headings.
#pragma once

#include <cstdint>

// A frame of the current button sheet on the whole screen.
void DrawSheetFrame(std::int16_t frame, std::int16_t x, std::int16_t y);
// A heading in the small heading font and ink, leaving the text font selected.
void SetupHeading(std::int16_t x, std::int16_t y, const char* text);

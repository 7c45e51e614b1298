// A marker put on the map and shown for the unit move delay.
#pragma once

#include <cstdint>

// Moves the object, puts the cursor on (x, y) and waits the unit move delay.
bool PlaceMarkerAndPause(std::int16_t ignored, std::int16_t object, std::int16_t x, std::int16_t y);

#include "game/view/computer/hex_circle.h"

// not yet built: the circle display.
void DrawHexCircle(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

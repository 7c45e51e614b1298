// The minimap: pane 7 shows a 100 x 80 hex window of the map at one pixel a
// hex, coloured by terrain, with the victory hexes, the outline of the
// tactical view and the units the viewing side may see. The whole map is
// first painted into the minimap buffer and the window copied from it.
#pragma once

#include <cstdint>

struct HexCell;

// 1 until the game-state start-up clears it; while 1 the minimap is not drawn.
extern std::uint8_t MinimapDisabled;

// The minimap colour of a hex (last applicable rule wins).
std::uint8_t MinimapTerrainColour(const HexCell& cell, std::int16_t terrainId, int x, int y);

void DrawMinimap(std::int16_t side, std::uint8_t present);
// A left click in pane 7 centres the map there; true when it was one.
bool MinimapClickScroll(std::int16_t side, std::uint8_t setCursor);

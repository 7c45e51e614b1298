// Moving the tactical view and picking on it: centring, scrolling by keys,
// by the screen edge and with the cursor, the map cursor, and the left and
// right clicks that pick a hex and a unit of its stack. The battle and editor
// screens call these once per loop pass.
#pragma once

#include <cstdint>

// Centres the view on the hex (clamped to the map), redraws the map and moves
// the minimap window to the new view origin.
void CentreMapOnHex(std::int32_t x, std::int32_t y, std::uint8_t present, std::int16_t side);
// True when the origin changed; waits the scroll delay in every case.
bool ScrollViewBy(std::int16_t dx, std::int16_t dy);
bool ScrollMapByInput();
void MoveMapCursor(std::int16_t direction, std::uint8_t redraw, std::uint8_t centre, std::int16_t steps);
void ScrollViewToCursor();
void ScrollViewToCursorInner();
void ScrollViewToHex(std::int16_t x, std::int16_t y);

// A latched left click in the map view; true when a hex was picked.
bool TrackMouseHex();
// A right click in the map view; side below 0 sees every unit.
bool PickUnitUnderMouse(std::int16_t side);

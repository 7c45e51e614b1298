// State of the orders and deployment screens that the map view reads.
#pragma once

#include <cstdint>

extern std::uint8_t ShowFormationTags;
extern std::uint8_t ShowMapLabels;
extern std::int16_t CurrentFormation;
extern std::int16_t ClickedUnit;

// What the map screens' shared routines show, through the installed map effects and sounds:
// the hex becomes the map cursor and the view is centred on it for the
// viewing side without a redraw; a unit's movement sound; the minimap told
// that the map changed as a whole.
void MapCursorAndCentre(std::int16_t x, std::int16_t y);
void MapPlayMoveSound(std::int16_t unit);
void SetMinimapDirty();

// Makes the unit's hex the cursor and centres the map there; a carrier still
// at the map edge (column 0) is shown by its passenger's hex instead. Nothing
// changes for a hex on the border ring or off the map.
void CentreMapOnUnit(std::int16_t unit);
// Removes the movement-range and view shading from every hex of the map.
void ClearHexShading();

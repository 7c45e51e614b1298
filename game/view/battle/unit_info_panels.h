// The armour panels of the unit screens: slope-corrected armour numbers
// placed around the vehicle sketch of the screen's background, and the unit's
// pictures, at fixed offsets from a panel origin in the current pane.
#pragma once

#include <cstdint>

// Frame of the action-menu sheet at (0, 0) of the pane; with present, the pane is refreshed.
void DrawActionIcon(std::int32_t pane, std::int16_t frame, std::uint8_t present);
// The large and the small panel of entry e of the loaded OB file.
void DrawUnitInfoPanel(std::int16_t x, std::int16_t y, std::int16_t entry);
void DrawUnitInfoPanelSmall(std::int16_t x, std::int16_t y, std::int16_t entry);
// A battle unit's panel. Mode 0 and 1 show the second and fourth armour
// value of each facing, mode 2 the reactive armour.
void DrawUnitDataPanel(std::int16_t x, std::int16_t y, std::int16_t unit, std::uint8_t fromMap, std::int16_t mode);

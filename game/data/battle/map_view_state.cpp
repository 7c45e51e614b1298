/*
 * Keeps the view switches and selections that other screens set, and passes cursor, sound and
 * minimap requests to the map effects and sounds installed at the moment of the call.
 * CentreMapOnUnit checks a unit's position and then goes through MapCursorAndCentre, while
 * ClearHexShading writes the hex table directly. A registered reset restores the shared values.
 */
#include "game/data/battle/map_view_state.h"

#include <algorithm>

#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/sounds.h"
#include "game/data/records/records_tables.h"

std::uint8_t ShowFormationTags = 0;
std::uint8_t ShowMapLabels = 0;
std::int16_t CurrentFormation = -1;
std::int16_t ClickedUnit = -1;

namespace {
// Start values as start-up leaves them: the map labels on.
const battle_reset::Registrar kReset([] {
    ShowFormationTags = 0;
    ShowMapLabels = 1;
    CurrentFormation = -1;
    ClickedUnit = -1;
});
} // namespace

void MapCursorAndCentre(std::int16_t x, std::int16_t y)
{
    CurrentMapEffects().SetCursorHex(x, y);
    CurrentMapEffects().CentreMapOnHex(x, y, 0, -1);
}

void MapPlayMoveSound(std::int16_t unit)
{
    CurrentSounds().PlayMoveSound(unit);
}

void SetMinimapDirty()
{
    CurrentMapEffects().MinimapDirty();
}

void CentreMapOnUnit(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const std::int16_t passenger = gUnit[unit].Passenger;
    // Column 0 fails the range test below, so a carrier there would move nothing; a passenger
    // number outside the unit slots is ignored.
    if (passenger >= 0 && passenger < kMaxUnits && gLoc[unit].X < 1) unit = passenger;
    const std::int16_t x = gLoc[unit].X;
    const std::int16_t y = gLoc[unit].Y;
    if (x >= 1 && x <= MapWidth - 1 && y >= 1 && y <= MapHeight - 1) MapCursorAndCentre(x, y);
}

void ClearHexShading()
{
    // The map size comes from a file: never clear past the hex table.
    const int width = std::clamp(MapWidth, 0, kMapColumns);
    // A negative size becomes 0, and the loops then clear nothing.
    const int height = std::clamp(MapHeight, 0, kMapRows);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) gBlock[HexIndex(x, y)].Shading = 0;
}

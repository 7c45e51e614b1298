#include "game/screens/state/map_view_state.h"

#include "game/shell/core/state_resets.h"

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

// not yet built: centring the map view.
void CentreMapOnUnit(std::int16_t) {}

// not yet built: the shading bytes of the hex cells.
void ClearHexShading() {}

#include "game/screens/battle/rule_display_hooks.h"

#include "game/computer/ui/hex_circle.h"
#include "game/rules/flow/battle_driver.h"
#include "game/rules/units/rule_display.h"
#include "game/screens/ui/unit_panels.h"
#include "game/shell/mapview/map_view_geometry.h"
#include "game/shell/mapview/map_view_scroll.h"
#include "game/screens/state/map_view_state.h"
#include "game/shell/sound/sound_move.h"
#include "game/shell/state/unit_icons.h"
#include "game/shell/ui/drawing_surfaces.h"
#include "game/shell/ui/message_bar.h"
#include "game/shell/ui/unit_info_panels.h"
#include "game/shell/mapview/marker_pause.h"
#include "game/rules/state/battle_state.h"

void InstallRuleDisplay()
{
    RuleDisplay d;
    d.CentreMapOnHex = [](std::int16_t x, std::int16_t y, std::int16_t side) {
        CentreMapOnHex(x, y, 1, side < 0 ? static_cast<std::int16_t>(ViewingSide) : side);
    };
    d.Present = PresentScreen;
    d.ShowStep = [](std::int16_t unit, std::int16_t x, std::int16_t y) {
        return PlaceMarkerAndPause(0, unit, x, y);
    };
    d.DrawUnitPanel = [](std::int16_t unit) { DrawUnitPanel(unit, 0); };
    d.PlaceUnitMarkers = PlaceUnitMarkers;
    d.SetUnitDisplayIcon = SetUnitDisplayIcon;
    d.DrawHexCircle = DrawHexCircle;
    d.PrepareEngineerBar = [] {
        if (gScreenLayout.width == kLayoutWidth)
            DrawActionIcon(kPaneWholeScreen, 0, 0);
        else
            ClearMessageBar();
    };
    SetRuleDisplay(d);

    MapScreenHooks m;
    m.CursorAndCentre = [](std::int16_t x, std::int16_t y) {
        CursorX = x;
        CursorY = y;
        CentreMapOnHex(x, y, 0, ViewingSide);
    };
    m.PlayMoveSound = [](std::int16_t unit) { PlayMoveSound(unit); };
    SetMapScreenHooks(m);
}

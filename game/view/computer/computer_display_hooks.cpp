/*
 * Gives the computer player's turn its screen and keyboard functions through a ComputerDisplay
 * passed to SetComputerDisplay. PrepareTurnScreen sets up the panes, PumpAndTakeKey collects
 * input, and the other entries redraw, show messages or switch view options. The preferences and
 * smoke layer functions come from the caller of InstallComputerDisplay. Map views are centred for
 * ViewingSide, the watching side.
 */
#include "game/view/computer/computer_display_hooks.h"

#include "game/core/shell/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"
#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/computer/computer_display.h"
#include "game/view/battle/deployment_map.h"
#include "game/view/battle/status_line.h"
#include "game/view/mapview/hover_help.h"
#include "game/view/mapview/map_view_geometry.h"
#include "game/view/mapview/map_view_scroll.h"
#include "game/view/mapview/minimap.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/view/shell/input_state.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/mission_banner.h"
#include "game/view/shell/panels.h"
#include "game/view/shell/pump.h"
#include "game/view/shell/text_output.h"
#include "game/view/shell/unit_info_panels.h"

namespace {

// Stays null until InstallComputerDisplay sets it; until then Preferences returns without drawing.
void (*gPreferences)() = nullptr;

void PrepareTurnScreen()
{
    SetGameCursor(nullptr, kCursorHourglass);
    ApplyScreenLayout();
    FillPaneRecorded(kPaneMessageBar, 0);
    FillPaneRecorded(kPaneSidePanel, 0);
    FillPaneRecorded(kPaneStatusLine, 0);
    FillPaneRecorded(kPaneMapView, 0);
    PumpAndRefreshPane(0);
    // Integer division picks the middle hex: a map 41 hexes wide is centred on column 20.
    CentreMapOnHex(MapWidth / 2, MapHeight / 2, 0, ViewingSide);
}

int PumpAndTakeKey()
{
    // Pumping first lets a key that has just arrived be seen in this call. Clearing lastKey
    // afterwards means each key is handed out once, and 0 stands for no key.
    GameWindowLayer().Pump();
    const int key = gInputState.lastKey;
    gInputState.lastKey = 0;
    return key;
}

void Preferences()
{
    if (gPreferences == nullptr) return;
    gPreferences();
    // The preferences screen may have drawn over everything, so the layout, panes, map, banner,
    // minimap, buttons and status line are restored after it returns.
    ApplyScreenLayout();
    FillPaneRecorded(kPaneMessageBar, 0);
    FillPaneRecorded(kPaneSidePanel, 0);
    CentreMapOnHex(MapWidth / 2, MapHeight / 2, 0, ViewingSide);
    // The mask keeps the mission index at 0 or 1 whatever ViewingSide holds.
    ShowMissionBanner(ViewingSide, ScenarioState.Mission[ViewingSide & 1]);
    DrawMinimap(ViewingSide, 0);
    SelectButtonSheet("batbut.shp");
    RestoreStatusLinePane();
}

void KeyMessage(const char* text)
{
    ClearMessageBar();
    CurrentPane = kPaneMessageBar;
    PrintAt(18, 4, "%s", text);
    // The message has to be presented before the delay, or the wait would pass with the old
    // picture on screen.
    PumpAndRefresh();
    CombatMessageDelay();
}

} // namespace

void InstallComputerDisplay(void (*preferencesScreen)(), void (*toggleSmokeLayer)())
{
    // Preferences takes no arguments, so it finds the caller's screen through this variable.
    gPreferences = preferencesScreen;
    ComputerDisplay d;
    d.PrepareTurnScreen = PrepareTurnScreen;
    d.ShowMissionBanner = ShowMissionBanner;
    d.Present = PresentScreen;
    d.PumpAndTakeKey = PumpAndTakeKey;
    d.Pump = [] { GameWindowLayer().Pump(); };
    d.CentreMapOnHex = [](std::int16_t x, std::int16_t y, std::uint8_t redraw, std::int16_t side) {
        CentreMapOnHex(x, y, redraw, side);
    };
    d.DrawMinimap = DrawMinimap;
    d.SetMapCursorHidden = [](std::uint8_t hidden) { CursorHidden = hidden; };
    d.ArrowCursor = [] { SetGameCursor(nullptr, kCursorArrow); };
    d.PanelsForTurn = [] {
        ClearActivePanels();
        ClearButtonHelp();
        SelectButtonSheet("batbut.shp");
    };
    d.ClearHexShading = ClearHexShading;
    d.NextZoomLevel = [] {
        // The zoom level goes up by one and wraps: 4 becomes 5, and 5 becomes 0. The map is then
        // centred on the cursor again to show the new level.
        SetZoomLevel(static_cast<std::int16_t>(ViewState.ZoomLevel >= 5 ? 0 : ViewState.ZoomLevel + 1));
        CentreMapOnHex(CursorX, CursorY, 1, ViewingSide);
    };
    // The pointer is handed on as it is, without the null test that Preferences makes for its own.
    d.ToggleSmokeLayer = toggleSmokeLayer;
    d.PreferencesScreen = Preferences;
    d.ToggleVictoryMarkers = [] { UpdateVictoryHexMarkers(1, true); };
    d.KeyMessage = KeyMessage;
    d.PlanningScreen = [] {
        // The picture is used only at the layout's own width; other widths get a plain fill.
        if (gScreenLayout.width == kLayoutWidth)
            DrawActionIcon(kPaneWholeScreen, 0, 0);
        else
            FillPaneRecorded(kPaneWholeScreen, 0);
    };
    d.ClearWholeScreen = [] { FillPaneRecorded(kPaneWholeScreen, 0); };
    SetComputerDisplay(d);
}

/*
 * Connects rule code to the screen by filling tables of callbacks and handing them to the rules'
 * setter functions, so that rules can centre the map, draw or ask a question through them.
 * InstallRuleDisplay sets up the whole group and calls InstallMapGeneratorDisplay last, which can
 * also be called alone. The lambdas capture nothing: they read the cursor, side and layout globals
 * when called, not when installed.
 */
#include "game/screens/battle/rule_display_hooks.h"

#include "game/view/computer/hex_circle.h"
#include "game/view/computer/landing_craft_question.h"
#include "game/screens/flow/battle_driver.h"
#include "game/rules/units/rule_display.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/mapview/map_view_geometry.h"
#include "game/view/mapview/map_view_scroll.h"
#include "game/view/mapview/tactical_map.h"
#include "game/data/battle/map_view_state.h"
#include "game/view/sound/sound_move.h"
#include "game/data/shell/unit_icons.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/unit_info_panels.h"
#include "game/view/mapview/marker_pause.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/rules/editor/map_generator.h"
#include "game/view/shell/input_state.h"
#include "game/view/shell/panels.h"
#include "game/view/shell/pump.h"
#include "game/view/shell/text_output.h"

#include <cctype>

namespace {

// The generator's river question: the last key in lower case, 0 for a click.
char AskRiverWidth()
{
    // On the whole screen, over a cleared strip, whatever screen is up.
    CurrentPane = kPaneWholeScreen;
    ClearPaneRect(kPaneWholeScreen, 8, 64, 340, 80);
    SetPlainInk(15);
    PrintAt(10, 66, " How wide should the river be? (0-9 (x2)) ");
    // The question must reach the screen before the wait begins.
    PumpAndRefresh();
    WaitForKeyOrClick();
    // Masking to one byte keeps the argument in the range std::tolower accepts; 'D' comes back as
    // 'd'.
    const char key = static_cast<char>(std::tolower(gInputState.lastKey & 0xFF));
    // Keeps the answer from being read again as a command by the screen underneath.
    gInputState.lastKey = 0;
    return key;
}

} // namespace

void InstallMapGeneratorDisplay()
{
    MapGeneratorDisplay g;
    g.AskRiverWidth = AskRiverWidth;
    g.CentreOnCursor = [] { CentreMapOnHex(CursorX, CursorY, 0, CurrentSide); };
    SetMapGeneratorDisplay(g);
}

void InstallRuleDisplay()
{
    RuleDisplay d;
    d.CentreMapOnHex = [](std::int16_t x, std::int16_t y, std::int16_t side) {
        // A negative side stands for the side now viewing the map; 0 or 1 is passed on as given.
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
    // Clears the strip for engineer messages: a picture at the kLayoutWidth layout, a plain clear
    // at other widths.
    d.PrepareEngineerBar = [] {
        if (gScreenLayout.width == kLayoutWidth)
            DrawActionIcon(kPaneWholeScreen, 0, 0);
        else
            ClearMessageBar();
    };
    SetRuleDisplay(d);
    InstallDeploymentDisplay();

    MapScreenHooks m;
    // Sets the cursor before centring, and uses ViewingSide where the map generator's hook uses
    // CurrentSide.
    m.CursorAndCentre = [](std::int16_t x, std::int16_t y) {
        CursorX = x;
        CursorY = y;
        CentreMapOnHex(x, y, 0, ViewingSide);
    };
    m.PlayMoveSound = [](std::int16_t unit) { PlayMoveSound(unit); };
    SetMapScreenHooks(m);
    InstallMapGeneratorDisplay();
}

/*
 * Connects the air phase's display requests to the shell's drawing code. InstallAirDisplay fills
 * an AirDisplay table with the functions here and hands it to SetAirDisplay, so the combat rules
 * can call them through the table. The callbacks share the shell's globals, such as the cursor,
 * the viewing side and the text background.
 */
#include "game/combat/ui/air_display_hooks.h"

#include <cstdint>

#include "game/combat/rules/air_display.h"
#include "game/rules/state/battle_state.h"
#include "game/rules/state/turn_state.h"
#include "game/shell/core/screen_layout.h"
#include "game/shell/mapview/map_view_geometry.h"
#include "game/shell/mapview/map_view_scroll.h"
#include "game/shell/mapview/minimap.h"
#include "game/shell/state/unit_icons.h"
#include "game/shell/ui/drawing_surfaces.h"
#include "game/shell/ui/message_bar.h"
#include "game/shell/ui/text_output.h"
#include "game/shell/ui/unit_info_panels.h"

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

void ShowFlightStart(bool clearPane)
{
    // The icon needs a screen exactly kLayoutWidth wide; at another width, or when clearPane is
    // set, the pane is filled with 0 instead.
    if (!clearPane && gScreenLayout.width == kLayoutWidth)
        DrawActionIcon(kPaneWholeScreen, 5, 0);
    else
        FillPaneRecorded(kPaneWholeScreen, 0);
}

void CentreView(int x, int y)
{
    CursorX = S16(x);
    CursorY = S16(y);
    CentreMapOnHex(x, y, 1, ViewingSide);
    DrawMinimap(ViewingSide, 1);
}

// The view follows the aircraft for the watching side, not the side whose phase runs.
void ScrollToHex(int x, int y)
{
    // ScrollViewToHex takes no side argument, so CurrentSide is swapped for the call and must be
    // put back before the phase goes on.
    const std::int16_t saved = CurrentSide;
    CurrentSide = ViewingSide;
    ScrollViewToHex(S16(x), S16(y));
    CurrentSide = saved;
}

void FillMessageBar(int colour)
{
    FillPaneRecorded(kPaneMessageBar, static_cast<std::uint8_t>(colour));
    // Text written after this goes to the bar, on a background that matches the fill.
    CurrentPane = kPaneMessageBar;
    TextBackground = S16(colour);
}

} // namespace

void ShowAirPhaseLayout()
{
    ApplyScreenLayout();
    FillPaneRecorded(kPaneWholeScreen, 0);
}

void InstallAirDisplay()
{
    AirDisplay d;
    d.ShowLayout = ShowAirPhaseLayout;
    d.ShowFlightStart = ShowFlightStart;
    d.CentreView = CentreView;
    d.ScrollToHex = ScrollToHex;
    d.FillMessageBar = FillMessageBar;
    d.SetTextBackground = [](int colour) { TextBackground = S16(colour); };
    d.SetMapCursorHidden = [](bool hidden) { CursorHidden = hidden ? 1 : 0; };
    d.PlaceUnitMarkers = PlaceUnitMarkers;
    SetAirDisplay(d);
}

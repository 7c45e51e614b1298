/*
 * Fills an AirDisplay with functions that draw and hands it to SetAirDisplay, which is how the
 * flight rules reach the screen. The functions work through shared view state such as the cursor
 * hex, CurrentPane and TextBackground. They follow ViewingSide where the map is concerned.
 */
#include "game/view/combat/air_display_hooks.h"

#include <cstdint>

#include "game/rules/combat/air_display.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/core/shell/screen_layout.h"
#include "game/view/mapview/map_view_geometry.h"
#include "game/view/mapview/map_view_scroll.h"
#include "game/view/mapview/minimap.h"
#include "game/data/shell/unit_icons.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/text_output.h"
#include "game/view/shell/unit_info_panels.h"
#include "game/core/shell/narrowing.h"

namespace {

void ShowFlightStart(bool clearPane)
{
    // The background frame is drawn only if no clearing is asked for and the screen has the
    // layout's own width; at any other width the pane is filled with 0 instead.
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
    // ScrollViewToHex takes no side, so CurrentSide is swapped for the call. It must be put back,
    // or the phase would go on under the wrong side.
    const std::int16_t saved = CurrentSide;
    CurrentSide = ViewingSide;
    ScrollViewToHex(S16(x), S16(y));
    CurrentSide = saved;
}

void FillMessageBar(int colour)
{
    FillPaneRecorded(kPaneMessageBar, static_cast<std::uint8_t>(colour));
    // The bar stays the current pane, with the fill colour as text background, so that text
    // printed next blends into it.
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

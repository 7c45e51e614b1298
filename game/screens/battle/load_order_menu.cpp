/*
 * Carries out the load order for one unit. A unit that already has a passenger is unloaded at
 * once; otherwise a small menu waits for a click on the partner unit or for one of the two mount
 * commands. LoadOntoClickedUnit checks such a click and works out which of the two carries the
 * other. LoadOrderMenu returns the unit that should be current afterwards: the carrier when one
 * was found, or the unit itself after a cancel or a refusal.
 */
#include "game/screens/battle/load_order_menu.h"

#include <algorithm>

#include "platform/clock.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/hex_queries.h"

#include "game/view/battle/hover_help.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"

#include "game/screens/battle/auxiliary_status.h"

namespace {


// In the editor and on turn 0 distance does not matter, and a whole formation can be put into its
// transports directly.
bool SetUpFreely() { return InScenarioEditor != 0 || ScenarioState.Turn == 0; }

// In play both units must share a hex, or be one hex apart if either is a landing barge or assault
// boat. A truck next to a barge passes, a truck next to infantry does not, and nothing passes at
// distance 2.
bool CloseEnough(std::int16_t a, std::int16_t b)
{
    if (SetUpFreely())
        return true;
    const int d = HexDistance(gLoc[a].X, gLoc[a].Y, gLoc[b].X, gLoc[b].Y);
    const auto boat = [](int u) {
        return gUnit[u].UnitClass == kLandingBargeClass || gUnit[u].UnitClass == kAssaultBoatClass;
    };
    return d == 0 || (d <= 1 && (boat(a) || boat(b)));
}

// The message is shown for the unit under orders but names the passenger, which may be either of
// the two. A code without its own text falls back to the general one.
void RefuseLoad(std::int16_t unit, std::int16_t code, std::int16_t passenger)
{
    const char* name = gUnit[passenger].Name;
    switch (code) {
    case kLoadTooHeavy: ShowOrderMessage(unit, "<<< %.15s IS TOO HEAVY>>>", name); break;
    case kLoadAirHex: ShowOrderMessage(unit, "<<<YOU CANNOT LOAD TROOPS HERE>>>"); break;
    case kLoadSecondVehicle: ShowOrderMessage(unit, "<<<ONE VEHICLE ALREADY LOADED>>>"); break;
    default: ShowOrderMessage(unit, "<<< %.15s NOT LOADED>>>", name); break;
    }
}

// Only two refusals have a message; another negative code hands the unit back without one.
std::int16_t Unload(std::int16_t unit)
{
    // Units lost while unloading on the border are nobody's kill.
    const std::int16_t r = LoadUnloadUnit(unit, true, 0, 0, -1);
    if (r == kUnloadDeepWater)
        ShowOrderMessage(unit, "<<< %.15s CAN'T UNLOAD HERE>>>", gUnit[unit].Name);
    else if (r == kUnloadNoLanding)
        ShowOrderMessage(unit, "<<<YOU CANNOT UNLOAD HERE>>>");
    // A refused unload keeps the unit selected, not the refusal's code.
    return r >= 0 ? r : unit;
}

void BuildPanel()
{
    const PaneRect& side = gPaneRects[kPaneSidePanel];
    // The positions are worked out from the side pane's rectangle in screen coordinates, so the
    // whole screen has to be the current pane.
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, static_cast<std::int16_t>(side.x0 + 8), static_cast<std::int16_t>(side.y0 + 8), -1,
                "Load Unit");
    const std::int16_t x = static_cast<std::int16_t>(side.x0 + 8);
    std::int16_t y = static_cast<std::int16_t>(side.y0 + 34);
    struct Entry {
        std::int16_t id;
        const char* label;
        const char* help;
    };
    const Entry entries[] = {
        {kLoadZoomIn, "Zoom", "Zoom the Map\n"},
        {kLoadZoomOut, "Unzoom", "Unzoom the Map\n"},
        {kLoadCentre, "Centre", "Centre on the unit"},
        {kLoadCancel, "Cancel", "Cancel Load Order\n"},
        {kLoadMountHex, "Mount Hex", "Mount up all units into platoon transport(s) - ONLY for this hex"},
        {kLoadMountPlatoon, "Mount All", "Mount up ALL units into platoon transport(s) - ENTIRE platoon"},
    };
    for (const Entry& e : entries) {
        AddTextButtonAt(e.id, x, y, &SharedPanel, "%s", e.label);
        SetButtonHelp(e.id, "%s", e.help);
        // Rows are 22 pixels apart, so the six buttons run from 34 to 144 below the top of the
        // side pane.
        y = static_cast<std::int16_t>(y + 22);
    }
    ActivatePanel(&SharedPanel);
}

void Redraw()
{
    RedrawTacticalMap(0, CurrentSide);
    DrawMinimap(CurrentSide, 0);
    PumpAndRefresh();
}

std::int16_t MountHex(std::int16_t unit)
{
    const std::int16_t r = FindCarrierAtHex(CurrentSide, gUnit[unit].Formation, gLoc[unit].X, gLoc[unit].Y);
    // When no carrier is found the unit stays the current one.
    return r >= 0 ? r : unit;
}

std::int16_t MountPlatoon(std::int16_t unit)
{
    std::int16_t r;
    if (!SetUpFreely()) {
        // During play a carrier is looked up without naming a hex, which is what sets this apart
        // from MountHex.
        r = FindCarrierAtHex(CurrentSide, gUnit[unit].Formation, -1, -1);
    } else {
        LoadFormationIntoTransports(CurrentSide, gUnit[unit].Formation, false);
        // After the formation was loaded, the unit to select is the one that now carries this unit
        // at the top of the chain.
        r = TopCarrier(unit);
    }
    return r >= 0 ? r : unit;
}

}  // namespace

// Returns the carrier, or -1 when the click is refused. The checks run from the plainest to the
// costliest, and the first that fails gives its message; only an invalid unit number is refused
// silently.
std::int16_t LoadOntoClickedUnit(std::int16_t unit, std::int16_t clicked)
{
    if (!IsBattleUnit(unit) || !IsBattleUnit(clicked))
        return -1;
    const UnitRecord& c = gUnit[clicked];
    if (clicked == unit) {
        ShowOrderMessage(unit, "<<<CAN'T LOAD SELF>>>");
        return -1;
    }
    if (c.Side != gUnit[unit].Side) {
        ShowOrderMessage(unit, "<<<WRONG PLAYER>>>");
        return -1;
    }
    // Before turn 1, outside the editor, a clicked unit with this auxiliary status cannot take
    // part in loading.
    if (c.AuxStatus == 2 && ScenarioState.Turn < 1 && InScenarioEditor == 0) {
        ShowAuxiliaryRuleMessage(1);
        return -1;
    }
    if (!CloseEnough(unit, clicked)) {
        ShowOrderMessage(unit, "<<< %.15s IS TOO FAR AWAY>>>", c.Name);
        return -1;
    }
    if (c.Status >= StatusRetreating) {
        ShowOrderMessage(unit, "<<< %.15s IS FLEEING>>>", c.Name);
        return -1;
    }
    // The unit with the greater lift capacity carries, whichever was clicked, and a tie goes to
    // the clicked one. With 6 against a clicked 2 the ordered unit carries; with 4 against 4 the
    // clicked one does.
    const bool clickedCarries = c.LiftCapacity >= gUnit[unit].LiftCapacity;
    const std::int16_t carrier = clickedCarries ? clicked : unit;
    const std::int16_t passenger = clickedCarries ? unit : clicked;
    const std::int16_t r = CanLoadOnto(carrier, passenger);
    if (r >= 0)
        return carrier;
    RefuseLoad(unit, r, passenger);
    return -1;
}

std::int16_t LoadOrderMenu(std::int16_t unit)
{
    if (!IsBattleUnit(unit))
        return unit;
    if (gUnit[unit].Status >= StatusRetreating) {
        ShowOrderMessage(unit, "<<< %.15s IS FLEEING>>>", gUnit[unit].Name);
        return unit;
    }
    if (gUnit[unit].Passenger >= 0)
        return Unload(unit);
    BuildPanel();
    Redraw();
    std::int16_t result = unit;
    for (bool done = false; !done;) {
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        switch (id) {
        case kLoadZoomIn:
            // Level 0 is the closest view, so zooming in counts down; both directions stop at the
            // ends of the level range.
            SetZoomLevel(static_cast<std::int16_t>(std::max(ViewState.ZoomLevel - 1, 0)));
            Redraw();
            break;
        case kLoadZoomOut:
            SetZoomLevel(static_cast<std::int16_t>(std::min(ViewState.ZoomLevel + 1, kZoomLevelCount - 1)));
            Redraw();
            break;
        case kLoadCentre:
            CentreMapOnUnit(unit);
            break;
        case kLoadCancel:
        case kEscapeButtonId:
            done = true;
            break;
        case kLoadMountHex:
            result = MountHex(unit);
            done = true;
            break;
        case kLoadMountPlatoon:
            result = MountPlatoon(unit);
            done = true;
            break;
        default:
            break;
        }
        // Leaves before the map is polled, so the press that chose a button is not also taken as a
        // click on a hex.
        if (done)
            break;
        RebuildHexStackCounts(CurrentSide);
        // Cleared on each pass, so a value of 0 or more below can only come from this pass's
        // click.
        ClickedUnit = -1;
        if (TrackMouseHex() && ClickedUnit >= 0) {
            const std::int16_t carrier = LoadOntoClickedUnit(unit, ClickedUnit);
            if (carrier >= 0) {
                result = carrier;
                break;
            }
            // After a refusal the menu stays open, and the map is drawn afresh for another try.
            Redraw();
        }
        // Scrolling by input is tried only when the minimap did not already move the view.
        if (MinimapClickScroll(CurrentSide, 0) || ScrollMapByInput())
            Redraw();
        if (!ScreenInputAvailable())
            break;  // headless with nothing to answer: as if cancelled
        PumpAndRefresh();
        plat::SleepMs(5);
    }
    // Once the panel is built, each way out of the loop ends here, so it is always closed.
    ClosePanel(&SharedPanel);
    return result;
}

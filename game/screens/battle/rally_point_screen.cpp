/*
 * Runs a modal loop in which the player looks through a side's formations and sets, clears or
 * copies the rally hex of each. Focus chooses the formation and its HQ unit, and the other helpers
 * work on that pair, held in a RallyVisit. Button and key commands go through Act and map clicks
 * through MapClick, both writing straight into the formation record. A change sets the redraw
 * flag, and Draw then rebuilds the side panel and hands the shown HQ unit back to the caller. The
 * HQ unit carries the rally marker, which has to be taken off before the focus moves or the screen
 * closes.
 */
#include "game/screens/battle/rally_point_screen.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/rally_points.h"
#include "game/rules/battle/unit_finders.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/map/view_shading.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

// One row of the side panel's button table: position, picture frame, shortcut key and hover text.
struct RallyButton {
    std::int16_t id, x, y, frame;
    std::int16_t key;
    const char* help;
};
// The ids must match the cases in Act, apart from Escape, which the main loop handles itself.
// Buttons stand in three columns (x 4, 36, 68) with rows 32 apart.
constexpr RallyButton kButtons[] = {
    {2, 4, 32, 300, '+', "Zoom Map IN [+]"},
    {3, 36, 32, 305, '-', "Zoom Map OUT [-]"},
    {7, 68, 32, 290, 'r', "Find the Current Formation Rally Hex [R]"},
    {4, 4, 64, 455, 'f', "Find the Current Formation HQ Unit [F]"},
    {6, 36, 64, 210, 'p', "Find the Previous Formation HQ Unit [P]"},
    {25, 68, 64, 765, 'g', "Find the Next Formation HQ Unit [G]"},
    {18, 4, 96, 830, '.', "CLEAR this formation's Rally Point [.]"},
    {19, 36, 96, 280, 'c', "Apply this rally hex to the entire company [C]"},
    {8, 68, 96, 825, 'a', "Apply this rally hex to the entire force [A]"},
    {30, 4, 128, 875, 'd', "Clear dark hexes [D]"},
    {31, 36, 128, 795, '}', "Show all hexes visible to unit (in all directions) [}]"},
    {kEscapeButtonId, 68, 128, 485, kEscapeButtonId, "Exit To Main Menu [ESC]"},
};

// What the screen is showing. After a successful Focus, formation is a valid index into gForm and
// unit is its HQ, or the unit itself when no usable HQ exists.
struct RallyVisit {
    std::int16_t unit = 0;
    std::int16_t formation = 0;
    bool redraw = true;
};

// Falls back to the unit passed in when its formation number is out of range, or the HQ number is
// out of range or names a slot not in use.
std::int16_t HqOf(std::int16_t unit)
{
    const std::int16_t f = gUnit[unit].Formation;
    if (f < 0 || f >= kMaxFormations) return unit;
    const std::int16_t hq = gForm[f].HqUnit;
    return hq >= 0 && hq < kMaxUnits && gUnit[hq].InUse != 0 ? hq : unit;
}

// Changes v only when the unit and its formation are both valid; otherwise the old focus stays.
// RallyPointScreen relies on this to detect failure.
void Focus(RallyVisit& v, std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    // A carried unit gives way to its carrier, one level up, so the carrier's formation is the one
    // shown.
    if (gUnit[unit].Carrier >= 0 && gUnit[unit].Carrier < kMaxUnits) unit = gUnit[unit].Carrier;
    // A formation number from a file may be anything: the focus stays where it was.
    if (gUnit[unit].Formation < 0 || gUnit[unit].Formation >= kMaxFormations) return;
    v.formation = gUnit[unit].Formation;
    v.unit = HqOf(unit);
    CurrentFormation = v.formation;
}

const FormationRecord& Formation(const RallyVisit& v) { return gForm[v.formation]; }

void Marker(const RallyVisit& v) { SetRallyHexMarker(v.unit, Formation(v).RallyX, Formation(v).RallyY); }

// Rebuilds the panel and its buttons from nothing. Writing to caller on each draw is what makes
// the calling screen end on the last formation looked at.
void Draw(RallyVisit& v, std::int16_t& caller)
{
    caller = v.unit;
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    if (gScreenLayout.width == 640) DrawActionIcon(kPaneWholeScreen, 1, 0);
    ClearMessageBar();
    plat::FillPane(gPanes[kPaneSidePanel], 0);
    CurrentPane = kPaneSidePanel;
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    SelectFont(kFont1);
    SetPlainInk(10);
    PrintAt(12, 12, "SET RALLY POINT");
    for (const RallyButton& b : kButtons) {
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    Marker(v);
    const FormationRecord& f = Formation(v);
    // A zero in either coordinate means no rally hex, so (0, 12) prints nothing.
    if (f.RallyX > 0 && f.RallyY > 0) {
        CurrentPane = kPaneSidePanel;
        SetPlainInk(11);
        PrintAt(2, 168, "Rally Hex: %d,%d", f.RallyX, f.RallyY);
        SetPlainInk(10);
    }
    DrawMinimap(CurrentSide, 0);
    ClearMessageBar();
    DrawUnitPanel(v.unit, 0);
    PumpAndRefresh();
    v.redraw = false;
}

// The format has to hold exactly one %d, for the count. The message stays up for a second before
// the screen goes on.
void Report(const char* format, int count)
{
    ClearMessageBar();
    PrintAt(2, 10, format, count);
    PresentScreen();
    WaitMs(1000);
}

// Moves the cursor as well as the view, so a later zoom keeps the same centre.
void Centre(std::int16_t x, std::int16_t y)
{
    CursorX = x;
    CursorY = y;
    CentreMapOnHex(x, y, 0, CurrentSide);
}

// Carries out one button. f is bound to the formation on entry and must not be used after Focus
// has moved v to another.
void Act(RallyVisit& v, std::int16_t id)
{
    FormationRecord& f = gForm[v.formation];
    switch (id) {
    case 2:
        // Zoom stays within 0 to 5. At either limit the level is unchanged and the map is only
        // centred again.
        if (ViewState.ZoomLevel < 5) SetZoomLevel(static_cast<std::int16_t>(ViewState.ZoomLevel + 1));
        Centre(CursorX, CursorY);
        break;
    case 3:
        if (ViewState.ZoomLevel > 0) SetZoomLevel(static_cast<std::int16_t>(ViewState.ZoomLevel - 1));
        Centre(CursorX, CursorY);
        break;
    // A carried HQ is looked for at its carrier.
    case 4: CentreMapOnUnit(gUnit[v.unit].Carrier >= 0 ? gUnit[v.unit].Carrier : v.unit); break;
    case 7:
        if (f.RallyX > 0 && f.RallyY > 0) Centre(f.RallyX, f.RallyY);
        break;
    case 25:
    case 6:
        // Has to come before Focus, which replaces v.unit; otherwise the marker would stay with
        // the old HQ.
        SetRallyHexMarker(v.unit, -1, -1);
        Focus(v, id == 25 ? NextFormationFirstUnit(v.unit) : PreviousFormationHqUnit(v.unit));
        Marker(v);
        ClearHexShading();
        CentreMapOnUnit(v.unit);
        break;
    // Zero in both coordinates is the "no rally hex" state that Draw and the find button test for.
    case 18: f.RallyX = f.RallyY = 0; break;
    case 8: Report("%d Formations changed in this force", ApplyRallyHexToForce(f.Side, f.RallyX, f.RallyY)); break;
    case 19:
        Report("%d Formations changed in this Company", ApplyRallyHexToCompany(v.formation, f.RallyX, f.RallyY));
        break;
    case 30: ClearHexShading(); break;
    case 31: ShadeUnitView(v.unit); break;
    default: break;
    }
    // Set for an unknown id too. Draw renews the panel later, while the map is redrawn right here.
    v.redraw = true;
    SetZoomLevel(ViewState.ZoomLevel);
    RedrawTacticalMap(0, CurrentSide);
}

// A left click on the map: the hex becomes the rally hex when it lies inside the border.
bool MapClick(RallyVisit& v)
{
    if (!gInputState.left) return false;
    std::int16_t x = -1, y = -1, band = 0;
    // The mouse position is read before ResetPointer. The click is then used up even if it missed
    // the map or the border test fails.
    const bool hit = PixelToHex(kPaneMapView, gInputState.mouseX, gInputState.mouseY, x, y, band);
    ResetPointer();
    if (!hit || !RallyHexInside(x, y)) return false;
    // Narrowed to a byte only after RallyHexInside has accepted the hex.
    gForm[v.formation].RallyX = static_cast<std::uint8_t>(x);
    gForm[v.formation].RallyY = static_cast<std::uint8_t>(y);
    CursorHidden = 0;
    Marker(v);
    RedrawTacticalMap(0, CurrentSide);
    return true;
}

} // namespace

// An invalid unit returns at once and leaves the caller's number alone. Otherwise the loop runs
// until Escape or until input is no longer available, and both ways go through the same clean-up.
void RallyPointScreen(std::int16_t& unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    ClearButtonHelp();
    ClearActivePanels();
    RallyVisit v;
    // Focus leaves v.unit untouched on failure, so a value still at -1 afterwards shows that no
    // formation was found.
    v.unit = -1;
    Focus(v, unit);
    if (v.unit < 0) return;  // no formation to set a rally point for
    ApplyScreenLayout();
    RestoreStatusLinePane();
    Marker(v);
    CursorHidden = 0;
    Centre(gLoc[v.unit].X, gLoc[v.unit].Y);
    ClearHexShading();
    RedrawTacticalMap(0, CurrentSide);
    bool leave = false;
    Draw(v, unit);
    while (ScreenInputAvailable() && !leave) {
        GameWindowLayer().Pump();
        // Drawing the unit panel drops a stored click: the pass reads its input first.
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 1);
        if (id == kEscapeButtonId) {
            leave = true;
        } else if (id > 0) {
            Act(v, id);
            // Drops the click that pressed the button, so that the next pass doesn't take it as a
            // map click.
            ResetPointer();
        } else if (MinimapClickScroll(CurrentSide, 1) || MapClick(v) || ScrollMapByInput()) {
            // A click is read before the edge scroll, whose redraws pump and may let it pass.
            v.redraw = true;
        }
        if (v.redraw && !leave) Draw(v, unit);
        PresentScreen();
        plat::SleepMs(5);
    }
    ClearHexShading();
    ClearScreen(0);
    SetGameCursor(nullptr, kCursorArrow);
    ClosePanel(&SharedPanel);
    CursorHidden = 0;
    // unit now holds the HQ written by Draw, so selection, cursor and view all end on that unit.
    LastSelectedUnit = unit;
    SetRallyHexMarker(v.unit, -1, -1);
    CursorX = gLoc[unit].X;
    CursorY = gLoc[unit].Y;
    CentreMapOnHex(CursorX, CursorY, 0, CurrentSide);
}

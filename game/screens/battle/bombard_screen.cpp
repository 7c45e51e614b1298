/*
 * Runs the bombardment screen as a loop of its own until an exit, an accepted target or the end of
 * input. BombardScreen fills a Visit, Enter prepares the map and cursor, Pass handles one round of
 * input and drawing, and Leave restores the shared display state. Mode 1 has the wide panel with
 * mission lists, where the visiting unit is the spotter; mode 0 picks a target hex for the
 * visiting unit itself. Button numbers carry meaning: the thousands choose the action on a row and
 * the rest is the unit number. Input handlers mostly set the redraw flag, and the next pass does
 * the drawing.
 */
#include "game/screens/battle/bombard_screen.h"

#include <memory>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/shell/main_window.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/battle/map_view_state.h"
#include "game/data/battle/priority_targets.h"
#include "game/data/battle/selection_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/bombard_lists.h"
#include "game/rules/battle/bombard_missions.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/range_to_target.h"

#include "game/view/battle/bombard_panels.h"
#include "game/view/battle/hover_help.h"
#include "game/view/battle/status_line.h"
#include "game/view/battle/unit_info_panels.h"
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

#include "game/screens/battle/map_review.h"
#include "game/screens/battle/unit_info_screen.h"

namespace {

constexpr int kWidening = 200;
constexpr std::int16_t kExit = 9999;

enum class Page { Bombard, Spotters, Airborne };

// The state of one visit, handed to each step of the screen. The unit must be set before Enter
// runs, because the helpers index gUnit with it.
struct Visit {
    std::int16_t unit = -1;
    std::int16_t mode = 1;
    std::int16_t side = 0;
    Page page = Page::Bombard;
    bool showZones = false;
    std::int16_t firstRow = 0;
    // The unit whose mission is being shifted, or -1. While it is set, IgnoredDuringShift drops
    // most other buttons and a map click moves the mission.
    std::int16_t shiftUnit = -1;
    // The row unit the presses act on. Mode 1 starts with none: a map click
    // before any row is pressed must not make the spotter some unit's observer.
    std::int16_t sel = -1;
    std::int16_t curX = 0, curY = 0;  // the current hex
    bool redraw = true;
    bool done = false;
    // 2000 means that no target was chosen; a mode 0 click replaces it with the distance in hexes.
    std::int16_t result = 2000;
    // Filled by BeginBombardVisit on entry and passed on whenever a mission is picked or
    // cancelled.
    BombardVisitRecord saved{};
};

UnitRecord& U(const Visit& v) { return gUnit[v.unit]; }
bool TurnZero() { return ScenarioState.Turn == 0; }
bool AirPage(const Visit& v) { return v.page != Page::Bombard; }

void ReapplyZoom(const Visit& v)
{
    SetZoomLevel(ViewState.ZoomLevel);
    RedrawTacticalMap(0, v.side);
}

void CentreOn(const Visit& v, std::int16_t x, std::int16_t y) { CentreMapOnHex(x, y, 0, v.side); }

void Enter(Visit& v)
{
    BeginBombardVisit(v.saved);
    ClearActivePanels();
    SetGameCursor(nullptr, kCursorGunsight);
    if (v.mode == 0) {
        // In mode 0 the unit fires for itself, so it is its own selected row from the start.
        TargetHexNeedsRange = 1;
        v.sel = v.unit;
    }
    // Set before any centring or redrawing below, which pass the side on.
    v.side = gLoc[v.unit].Side;
    v.curX = U(v).TargetX;
    v.curY = U(v).TargetY;
    PickingTargetHex = 1;
    ClearButtonHelp();
    if (v.mode == 1) {
        WidenSidePanel(kWidening);
        SetZoomLevel(ViewState.ZoomLevel);
        // A target of 0:0 counts as none. The cursor is then hidden and the view opens on the unit
        // instead of the target.
        if (IsOffMap(v.curX, v.curY) || (v.curX < 1 && v.curY < 1)) {
            CursorHidden = 1;
            CentreOn(v, gLoc[v.unit].X, gLoc[v.unit].Y);
        } else {
            CursorX = v.curX;
            CursorY = v.curY;
            CentreOn(v, v.curX, v.curY);
            CursorHidden = 0;
        }
    }
    ShadeUnitView(v.unit);
}

const char* PageTitle(Page p)
{
    return p == Page::Bombard ? "BOMBARD" : (p == Page::Airborne ? "AIRBORNE" : "SPOTTERS");
}

void LabelButton(std::int16_t id, std::int16_t x, std::int16_t y, const char* label, const char* help)
{
    AddShapeTextButton(&SharedPanel, id, x, y, &gResources.sheets[kMenuBut1], 20, "%s", label);
    SetButtonHelp(id, "%s", help);
}

void ShapeButton(std::int16_t id, std::int16_t x, std::int16_t y, std::int16_t frame, char key)
{
    AddShapeTextButtonKey(&SharedPanel, id, x, y, CurrentButtonShapes(), frame, key, "%s", "");
}

void SetFixedHelps(const Visit& v)
{
    SetButtonHelp(2, "%s", "Zoom the Map\n");
    SetButtonHelp(3, "%s", "Unzoom the Map\n");
    SetButtonHelp(4, "%s", "Go to the Current/Spotter Unit\n");
    SetButtonHelp(kExit, "%s",
                  v.mode == 1 ? "Exit Bombard Menu - Return to Orders Menu\n" : "Exit - Return to Orders Menu");
}

void FixedButtons(const Visit& v)
{
    if (v.mode == 1) {
        ShapeButton(2, 14, 401, 300, '+');
        ShapeButton(3, 46, 401, 305, '-');
        ShapeButton(4, 78, 401, 455, 'f');
        ShapeButton(kExit, 110, 401, 485, 'x');
    } else {
        // Mode 0 has no wide panel, so its buttons sit at the top and the button that goes to the
        // unit is left out.
        ShapeButton(2, 6, 4, 300, '+');
        ShapeButton(3, 38, 4, 305, '-');
        ShapeButton(kExit, 70, 4, 485, 'x');
    }
    SetFixedHelps(v);
}

void PageSwitchButton(const Visit& v)
{
    // The lower place is taken by the Target button on turn 0 and the upper one by Blast Radius
    // later, so this button moves between them.
    const std::int16_t y = TurnZero() ? 340 : 380;
    PrintAt(234, static_cast<std::int16_t>(TurnZero() ? 325 : 365), "Switch to:");
    if (v.page == Page::Bombard) LabelButton(77, 225, y, "Spotters", "Display observation plane missions");
    else if (v.page == Page::Spotters) LabelButton(77, 225, y, "Airborne", "Display air transportation missions");
    else LabelButton(77, 225, y, "Artillery", "Display air strike and artillery missions");
}

void TurnZeroButtons(const Visit& v)
{
    PrintAt(212, 365, "Priority tgt hex (%d)", PriorityTargetHexAllowance(v.side));
    LabelButton(7, 225, 380, "Target", "Toggle to make hex a priority target on/off");
    if (AirPage(v)) PrintAt(122, 15, "Entry Turn: %d", AirArrivalTurn);
    else PrintAt(122, 15, "Bombardment Turn: %d", BombardmentTurn);
    ShapeButton(9000, 141, 401, 926, '+');
    ShapeButton(9001, 171, 401, 931, '-');
    // The same two buttons step the arrival turn on the air pages and the bombardment turn on the
    // artillery page. Their help texts quote the current number, so they are set again with each
    // redraw.
    if (AirPage(v)) {
        SetButtonHelp(9000, "Arrival turn is %d, press to increase", AirArrivalTurn);
        SetButtonHelp(9001, "Arrival turn is %d, press to decrease", AirArrivalTurn);
    } else {
        SetButtonHelp(9000, "Artillery Bombardment turn is %d, press to increase", BombardmentTurn);
        SetButtonHelp(9001, "Artillery Bombardment turn is %d, press to decrease", BombardmentTurn);
    }
}

void MessageBarCaption(const Visit& v)
{
    FillPaneRecorded(kPaneMessageBar, 0);
    CurrentPane = kPaneMessageBar;
    SetPlainInk(13);
    const UnitRecord& u = U(v);
    PrintAt(16, 6, v.mode == 1 ? "Spotting unit is %s%d> %.15s" : "Firing unit is %s%d> %.15s",
            FormationLetters(u.Formation), u.FormationSlot, u.Name);
    SetPlainInk(10);
}

void ListPanel(const Visit& v)
{
    const std::uint8_t zones = v.showZones ? 1 : 0;
    std::int16_t rows = 0;
    const char* none = "NO ARTILLERY UNITS AVAILABLE!";
    if (v.page == Page::Bombard) {
        // Each page's list returns its row count, and 0 brings up that page's own notice below.
        rows = BombardPanelList(v.unit, zones, v.shiftUnit, v.firstRow);
    } else if (v.page == Page::Airborne) {
        rows = ShowLandingZoneMenu(v.unit, zones, v.shiftUnit, v.firstRow);
        none = "NO AIR TRANSPORT UNITS AVAILABLE!";
    } else {
        rows = ShowObservationMenu(v.unit, zones, v.shiftUnit, v.firstRow);
        none = "NO SPOTTER PLANES AVAILABLE!";
    }
    if (rows == 0) PrintAt(60, 50, "%s", none);
}

// The circle round the hex a mission is being shifted from: two and a half hexes.
void ShiftCircle(const Visit& v)
{
    const int w = CurrentZoomGeometry().W;
    std::int16_t x = 0, y = 0;
    HexCentreToScreen(static_cast<std::int16_t>(v.curX - ViewState.ViewOriginX),
                      static_cast<std::int16_t>(v.curY - ViewState.ViewOriginY), x, y);
    // Whole-number arithmetic: a hex width of 40 gives a radius of 80 + 20 = 100, and 13 gives 26
    // + 6 = 32.
    const int r = 2 * w + w / 2;
    plat::DrawEllipse(gPanes[kPaneMapView], x, y, r, r, 15);
}

// Rebuilds the whole screen from the Visit. The side panel is cleared and the shared panel created
// before any button is added to it, and the flag is dropped only at the end.
void Redraw(Visit& v)
{
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    const LayoutRect& s = gScreenLayout.pane[kPaneStatusLine];
    SetStatusLinePane(static_cast<std::int16_t>(s.x0), static_cast<std::int16_t>(s.y0),
                      static_cast<std::int16_t>(s.x1), static_cast<std::int16_t>(s.y1));
    if (gScreenLayout.width == kLayoutWidth) DrawActionIcon(kPaneWholeScreen, v.mode == 1 ? 1 : 12, 0);
    MessageBarCaption(v);
    plat::FillPane(gPanes[kPaneSidePanel], 0);
    CurrentPane = kPaneSidePanel;
    CreatePanel(&SharedPanel, 14, 395, -1, "");
    if (v.mode == 1) PrintAt(228, 2, "%s", PageTitle(v.page));
    FixedButtons(v);
    if (!TurnZero()) {
        PrintAt(210, 325, "Blast Radius On/Off ");
        LabelButton(88, 225, 340, "Blast Radius", "Blast Radius displayed on Map during game-- ON or OFF ");
        DrawMinimap(v.side, 0);
    }
    if (v.mode == 1) {
        PrintAt(12, 365, "Air Entry and Exit");
        if (v.showZones) LabelButton(5, 20, 380, "Displayed", "Air entry and exit are displayed, press to hide");
        else LabelButton(6, 20, 380, "Hidden", "Air entry and exit are hidden, press to display");
    }
    PageSwitchButton(v);
    if (TurnZero()) TurnZeroButtons(v);
    PrintAt(115, 365, "Clear dark hexes");
    LabelButton(499, 122, 380, "Clear", "Clear dark hexes");
    DrawMinimap(v.side, 0);
    if (v.mode == 1) ListPanel(v);
    RedrawTacticalMap(0, v.side);
    // Drawn after the map, which would otherwise cover the circle.
    if (v.shiftUnit != -1) ShiftCircle(v);
    DrawStatusLine();
    PumpAndRefreshPane(kPaneWholeScreen);
    v.redraw = false;
}

void BlastCircleMessage(std::uint8_t background, std::uint8_t ink)
{
    // The setting is flipped first, so the message reports the new state. The call then blocks for
    // at least a second.
    gSettings.ShowBlastCircles = !gSettings.ShowBlastCircles;
    FillPaneRecorded(kPaneMessageBar, background);
    CurrentPane = kPaneMessageBar;
    SetPlainInk(ink);
    PrintAt(20, 4, gSettings.ShowBlastCircles ? "Blast Circle Display is ON" : "Blast Circle Display is OFF");
    SetPlainInk(10);
    PumpAndRefresh();
    WaitMs(1000);
    CombatMessageDelay();
}

void Zoom(const Visit& v, int step)
{
    const int level = ViewState.ZoomLevel + step;
    // A step beyond either end of the zoom range is ignored, and the view is not moved.
    if (level < 0 || level >= kZoomLevelCount) return;
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreOn(v, CursorX, CursorY);
}

void NextPage(Visit& v)
{
    v.page = v.page == Page::Bombard ? Page::Spotters : (v.page == Page::Spotters ? Page::Airborne : Page::Bombard);
    // The pages list different units, so an offset left from the old page could start past the end
    // of the new one.
    v.firstRow = 0;
    ClearMessageBar();
}

void GoToTargetHex(Visit& v)
{
    const UnitRecord& s = gUnit[v.sel];
    // A zero in either coordinate means the row's unit has no target; the cursor is then hidden
    // and the visiting unit's own target is left alone.
    if (s.TargetX > 0 && s.TargetY > 0) {
        CursorX = v.curX = s.TargetX;
        CursorY = v.curY = s.TargetY;
        CursorHidden = 0;
        CentreOn(v, v.curX, v.curY);
        // The visiting unit takes over the target, because RowPress and Idle read the current hex
        // back from its record.
        U(v).TargetX = s.TargetX;
        U(v).TargetY = s.TargetY;
    } else {
        CursorHidden = 1;
    }
}

void ShowInfo(Visit& v)
{
    PumpAndRefreshPane(kPaneWholeScreen);
    UnitInfoScreen(v.sel);
    // The wide panel and the zoom are set up again once the information screen has returned.
    if (v.mode == 1) WidenSidePanel(kWidening);
    ReapplyZoom(v);
}

void StartShift(Visit& v, std::int16_t b)
{
    // Pressing the shift button of the same unit a second time calls the shift off: 6042 opens it
    // for unit 42, and 6042 again closes it.
    if (v.shiftUnit == b - 6000) {
        v.shiftUnit = -1;
        return;
    }
    const UnitRecord& s = gUnit[v.sel];
    // A unit without a target hex has no mission to shift.
    if (s.TargetX == 0 || s.TargetY == 0) return;
    v.shiftUnit = static_cast<std::int16_t>(b - 6000);
    CursorX = v.curX = s.TargetX;
    CursorY = v.curY = s.TargetY;
    CursorHidden = 0;
    RedrawTacticalMap(0, v.side);
}

void RowPress(Visit& v, std::int16_t b)
{
    const auto sel = static_cast<std::int16_t>(b % 1000);
    // Changing rows goes back to the visiting unit's target as the current hex. The comparison
    // must come before the new selection is stored.
    if (sel != v.sel) {
        v.curX = U(v).TargetX;
        v.curY = U(v).TargetY;
    }
    v.sel = sel;
    // The 1000s go to the unit's target, the 4000s cancel, the 5000s show information and the
    // 6000s shift; the 2000s, 3000s and 7000s pick a mission. So 4017 cancels the mission of unit
    // 17.
    if (b < 2000) GoToTargetHex(v);
    else if (b >= 5000 && b < 6000) ShowInfo(v);
    else if (b >= 6000 && b < 7000) StartShift(v, b);
    else if (b >= 4000 && b < 5000) CancelMission(v.saved, sel);
    else PickMission(v.saved, b, sel, v.unit, v.curX, v.curY, CursorX, CursorY);
}

void Press(Visit& v, std::int16_t b)
{
    switch (b) {
    case 2: Zoom(v, 1); break;
    case 3: Zoom(v, -1); break;
    case 4:
        CursorX = gLoc[v.unit].X;
        CursorY = gLoc[v.unit].Y;
        ScrollViewToCursorInner();
        break;
    case 5: v.showZones = false; break;
    case 6: v.showZones = true; break;
    case 7: TogglePriorityTargetHex(v.side); break;
    case 77: NextPage(v); break;
    case 88: BlastCircleMessage(0, 14); break;
    case 499:
        SmokeDisplay = SmokeDisplay != 0 ? 0 : 1;
        // The display flag is toggled by the Clear button, but the shading is cleared on either
        // press.
        ClearHexShading();
        break;
    case 8000: v.firstRow = 0; break;
    // No upper limit is applied to the row here.
    case 8001: v.firstRow = static_cast<std::int16_t>(v.firstRow + kBombardPageStep); break;
    case 9000: StepMissionTurn(AirPage(v), 1); break;
    case 9001: StepMissionTurn(AirPage(v), -1); break;
    default:
        // Row buttons stop below 8000, where the list paging and turn numbers begin. Zone buttons
        // start at 10000 for entry and 10600 for exit, and the base is taken off to get the zone
        // number.
        if (b >= 1000 && b < 8000) RowPress(v, b);
        else if (b >= 10000 && b <= 10598) ChooseAirEntryZone(static_cast<std::int16_t>(b - 10000));
        else if (b >= 10600 && b <= 10698) ChooseAirExitZone(static_cast<std::int16_t>(b - 10600));
        break;
    }
    v.redraw = true;
}

bool IgnoredDuringShift(const Visit& v, std::int16_t b)
{
    // The gap from 6000 to 6999 leaves the shift buttons working, so a shift can still be called
    // off. Zoom, the exit button and the zone buttons also fall outside both ranges.
    return v.shiftUnit != -1 && ((b >= 11 && b <= 5999) || (b >= 7000 && b <= 9998));
}

void ShiftClick(Visit& v, std::int16_t x, std::int16_t y)
{
    const ShiftResult r = ShiftMission(v.sel, v.unit, x, y);
    // A hex that is too far keeps the shift open, so another one can be clicked.
    if (r == ShiftResult::TooFar) return;
    v.shiftUnit = -1;
    // The shift has ended, but the current hex and the visiting unit's target stay as they were.
    if (r == ShiftResult::MovedNoRounds) return;
    v.curX = x;
    v.curY = y;
    U(v).TargetX = static_cast<std::uint8_t>(x);
    U(v).TargetY = static_cast<std::uint8_t>(y);
    CursorHidden = 0;
    PlaceAirMissionMarkers();
}

void MapClick(Visit& v, std::int16_t x, std::int16_t y)
{
    const bool shifting = v.shiftUnit != -1 && v.sel >= 0;
    // A click on the mission's present hex is no shift and is treated as an ordinary target click.
    if (shifting && !(x == gUnit[v.sel].TargetX && y == gUnit[v.sel].TargetY)) {
        ShiftClick(v, x, y);
        v.redraw = true;
        return;
    }
    U(v).TargetX = static_cast<std::uint8_t>(x);
    U(v).TargetY = static_cast<std::uint8_t>(y);
    // With no row selected there is no unit to take the visiting unit as its spotter, hence the
    // test.
    if (v.sel >= 0) gUnit[v.sel].Spotter = v.unit;
    if (v.mode == 1) {
        v.curX = x;
        v.curY = y;
        CursorHidden = 0;
        v.redraw = true;
        return;
    }
    const auto column = static_cast<std::int16_t>(-x);
    // Either range test below 99 accepts the hex and ends the visit with the distance as its
    // result. Otherwise the screen stays open for another click.
    if (RangeToTarget(v.unit, column, y) < 99 || WeaponRangeCheck(v.unit, column, y) < 99) {
        v.result = HexDistance(gLoc[v.unit].X, gLoc[v.unit].Y, x, y);
        v.done = true;
    }
}

void Idle(Visit& v)
{
    // Scrolling is not polled while a redraw is already pending.
    if (!v.redraw && ScrollMapByInput()) v.redraw = true;
    const std::int16_t key = gInputState.lastKey;
    if (key == 'r' || key == 'R') {
        BlastCircleMessage(12, 11);
        v.redraw = true;
    }
    if (MinimapClickScroll(v.side, 0)) {
        DrawMinimap(v.side, 0);
        // After a jump on the minimap the cursor returns to the visiting unit's target hex.
        CursorX = U(v).TargetX;
        CursorY = U(v).TargetY;
        v.redraw = true;
    }
}

void Pass(Visit& v, bool first)
{
    GameWindowLayer().Pump();
    if (v.redraw) Redraw(v);
    SetFixedHelps(v);
    // The first pass polls no buttons and uses 0, which still takes the refresh branch below and
    // so places the mission markers at once.
    std::int16_t b = first ? 0 : PollButtons(1);
    // An ignored button becomes -1, the idle case, so scrolling and keys go on working during a
    // shift.
    if (IgnoredDuringShift(v, b)) b = -1;
    ShowHoverInfo(15, 1);
    if (b > 1 || first) {
        if (b == kExit) {
            v.done = true;
            return;
        }
        if (b > 1) Press(v, b);
        // This also blocks the map click below, so one pass never handles both a button and a hex.
        v.redraw = true;
        if (v.mode == 1) PlaceAirMissionMarkers();
        ReapplyZoom(v);
    } else if (b == -1) {
        Idle(v);
    }
    // Clicks count only when nothing waits to be redrawn and the cursor lies inside the map
    // border.
    if (!v.redraw && TrackMouseHex() && IsInsideMapBorder(CursorX, CursorY)) MapClick(v, CursorX, CursorY);
    // Cleared at the end of the pass, so one key press is acted on once.
    gInputState.lastKey = 0;
    PresentScreen();
}

// Undoes what Enter set: target picking, cursor, panels and shading. The layout is restored only
// in mode 1, the one mode that widened the panel, and before the map is zoomed and centred for the
// old size.
void Leave(const Visit& v)
{
    gInputState.lastKey = 0;
    ResetPointer();
    ClearHexShading();
    ClearScreen(0);
    PickingTargetHex = 0;
    SetGameCursor(nullptr, kCursorArrow);
    ClosePanel(&SharedPanel);
    ClearActivePanels();
    CursorHidden = 0;
    TargetHexNeedsRange = 1;
    if (v.mode == 1) {
        RestoreScreenLayout();
        SetZoomLevel(ViewState.ZoomLevel);
        CentreOn(v, v.curX, v.curY);
    }
    ClearMissionMarkers();
}

} // namespace

std::int16_t BombardScreen(std::int16_t unit, std::int16_t mode)
{
    // The same 2000 is returned for an unusable unit, the exit button and an ended input, so the
    // caller cannot tell them apart.
    if (unit < 0 || unit >= kMaxUnits || !gUnit[unit].InUse) return 2000;
    auto v = std::make_unique<Visit>();
    v->unit = unit;
    // Any mode other than 0 is treated as 1, so the later tests need to know only two values.
    v->mode = mode == 0 ? 0 : 1;
    Enter(*v);
    bool first = true;
    // A script that has ended sends no exit: the screen ends with it rather
    // than wait for ever (a shift left open ignores every row press).
    while (!v->done && ScreenInputAvailable() && !GameWindowLayer().ScriptedInputEnded()) {
        Pass(*v, first);
        first = false;
        // A short pause in each pass keeps the loop from taking a whole processor while it waits
        // for input.
        plat::SleepMs(5);
    }
    Leave(*v);
    return v->done ? v->result : 2000;
}

void TogglePriorityTargetHex(std::int16_t side) { TogglePriorityTargetHexAt(side, CursorX, CursorY); }

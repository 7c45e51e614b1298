/*
 * Runs the deployment screen as a loop over one Screen record: Enter fills it, Pass runs until
 * s.leave is set or input ends, and DeploymentScreen then clears up. A pass first rebuilds the
 * picture if s.redraw is set, then deals with a button or key, scrolling and map clicks. Handlers
 * mostly change the unit or the map and set s.redraw, leaving the drawing to the next pass. Sides
 * 2 and up read side 0's data, since they have none of their own. The current hex, clicked unit
 * and formation are globals shared with the map and menu code.
 */
#include "game/screens/battle/deployment.h"

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/shift_option.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/deployment_rules.h"
#include "game/rules/battle/move_undo.h"
#include "game/rules/battle/unit_finders.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/status_line.h"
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
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/auxiliary_status.h"
#include "game/screens/battle/deployment_screen.h"
#include "game/screens/battle/unit_info_screen.h"

namespace deployment {
namespace {

constexpr std::uint8_t kFixedAuxiliary = 2;
constexpr std::uint32_t kBuildings = Terrain::StoneBuilding | Terrain::WoodBuilding;

// Outside the editor, a unit with this status can be neither turned nor placed on turn 0. The
// index is not checked here, so callers test the unit first.
bool FixedAuxiliaryHeld(std::int16_t unit)
{
    return gUnit[unit].AuxStatus == kFixedAuxiliary && ScenarioState.Turn == 0 && !InScenarioEditor;
}

// Takes the side's first unit, or the next in formation order when there is none or its status is
// StatusRouted or above. A carried unit gives way to its carrier, because Place refuses carried
// units. The result is -1 when the unit found is out of range or not in use.
std::int16_t StartingUnit(std::int16_t side)
{
    std::int16_t u = FirstUnitOfSide(side);
    if (u < 0 || gUnit[u].Status >= StatusRouted) u = NextUnitInFormationOrder(u, side, 0);
    if (u >= 0 && u < kMaxUnits && gUnit[u].Carrier >= 0) u = gUnit[u].Carrier;
    return u >= 0 && u < kMaxUnits && IsUnitInUse(u) ? u : std::int16_t{-1};
}

void Enter(Screen& s)
{
    DeploymentScreenOpenFlag = 1;
    ApplyScreenLayout();
    RebuildHexStackCounts(s.side >= 2 ? std::int16_t{0} : s.side);
    PlaceUnitMarkers();
    SetGameCursor(nullptr, kCursorArrow);
    ClearActivePanels();
    ClearButtonHelp();
    const std::int16_t side = s.side >= 2 ? std::int16_t{0} : s.side;
    // Mission 0 or 1 on a beach map counts as the landing side; LeftClick hands this flag to the
    // water test.
    s.amphibiousAttacker = gBeach == 1 && ScenarioState.Mission[side] <= 1;
    // The map view keeps the minefields: the markers and known-mine plane stay
    // with them, and only a new or loaded map replaces the mine plane.
    if (s.side <= 1) {
        // Only a deploying side becomes the current side. The map view leaves CurrentSide as it
        // was.
        ViewingSide = static_cast<std::uint8_t>(s.side);
        CurrentSide = s.side;
    }
    UpdateVictoryHexMarkers(0, false);
    s.homeEdge = ScenarioState.HomeEdge[side] != 0 ? 1 : 0;
    if (!s.ViewMap()) {
        s.unit = StartingUnit(s.side);
        // The cursor moves to the unit before the map is centred below. Without a usable unit it
        // keeps the hex it had.
        if (IsBattleUnit(s.unit)) {
            CursorX = gLoc[s.unit].X;
            CursorY = gLoc[s.unit].Y;
            CurrentFormation = gUnit[s.unit].Formation;
        }
    } else {
        CursorX = static_cast<std::int16_t>(MapWidth / 2);
        CursorY = static_cast<std::int16_t>(MapHeight / 2);
    }
    FillPaneRecorded(kPaneWholeScreen, 0);
    CentreMapOnHex(CursorX, CursorY, 0, side);
    // Must be set before the first Rebuild, which works out the deployment line from it.
    s.lineOffset = DeploymentLineOffset(side);
}

// The former font is put back afterwards, but the ink stays at 14.
void Title(const char* text)
{
    const int previous = SelectedFont();
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(25, 3, "%s", text);
    SelectFont(previous);
}

// Redraws everything and creates the button panel anew, so button icons and help follow the
// current settings. It also refreshes s.line, which Place and the formation deploy test against.
void Rebuild(Screen& s)
{
    const std::int16_t side = s.side >= 2 ? std::int16_t{0} : s.side;
    // The editor and the map view have no deployment line, so s.line is left alone there.
    if (!InScenarioEditor && !s.ViewMap()) {
        s.line = ComputeDeploymentLine(s.side, s.homeEdge, s.lineOffset);
        MarkDeploymentLine(s.line);
    }
    ApplyScreenLayout();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    if (gScreenLayout.width == kLayoutWidth) DrawActionIcon(kPaneWholeScreen, 12, 0);
    StartPaletteCycling();
    FillPaneRecorded(kPaneSidePanel, 0);
    RedrawTacticalMap(0, side);
    // The right edge moves with the window: 534 at the base width, 694 when the layout is 160
    // wider.
    SetStatusLinePane(1, 2, static_cast<std::int16_t>(534 + gScreenLayout.width - kLayoutWidth), 16);
    if (!s.ViewMap()) {
        DrawUnitPanel(s.unit, 0);
        DrawStatusLine();
    }
    CurrentPane = kPaneSidePanel;
    // A key typed while the map scrolled and redrew is kept for the next poll.
    const std::int16_t typed = gInputState.lastKey;
    CreatePanel(&SharedPanel, 4, 7, -1, "");
    // The saved key goes back only if none is waiting, so a newer key wins.
    if (gInputState.lastKey == 0) gInputState.lastKey = typed;
    if (s.ViewMap()) {
        Title("    VIEW MAP");
        AddViewMapButtons();
    } else {
        Title("DEPLOY");
        AddDeploymentButtons(s);
        const std::uint8_t mission = ScenarioState.Mission[s.side];
        if (BuildPoints[s.side] > 0 && mission >= 2) {
            CurrentPane = kPaneSidePanel;
            SetPlainInk(15);
            PrintAt(28, 325, "Build %u", static_cast<unsigned>(BuildPoints[s.side]));
        }
    }
    DrawMinimap(side, 0);
    s.redraw = false;
    PresentScreen();
}

// A right click on the unit's own hex opens its information screen; on another hex it turns the
// unit to face that way.
void TurnOrShow(Screen& s, std::int16_t x, std::int16_t y)
{
    if (!IsBattleUnit(s.unit) || s.ViewMap()) return;
    if (gLoc[s.unit].X == x && gLoc[s.unit].Y == y) {
        UnitInfoScreen(s.unit);
        s.lastClickX = x;
        s.lastClickY = y;
        s.redraw = true;
        return;
    }
    // Tested after the information branch, so a held unit can still be inspected.
    if (FixedAuxiliaryHeld(s.unit)) {
        ShowAuxiliaryRuleMessage(4);
        s.redraw = true;
        return;
    }
    FaceUnitTowards(s.unit, x, y);
    ShadeUnitView(s.unit);
    s.redraw = true;
}

// The next unit to lay out after one is placed: formation order, carriers for
// carried units.
std::int16_t NextToPlace(const Screen& s)
{
    std::int16_t next = NextUnitInFormationOrder(s.unit, s.side, 0);
    // If the next unit is 40 and it rides in 12, the result is 12.
    if (next >= 0 && next < kMaxUnits && gUnit[next].Carrier >= 0) next = gUnit[next].Carrier;
    return next;
}

// The caller has already checked the unit and the water. A carried unit is left alone without a
// message, since it goes where its carrier goes.
void Place(Screen& s, std::int16_t x, std::int16_t y)
{
    if (FixedAuxiliaryHeld(s.unit)) {
        ShowAuxiliaryRuleMessage(3);
        return;
    }
    if (gUnit[s.unit].Carrier >= 0) return;
    if (!MayPlaceUnitAt(s.unit, x, y, s.homeEdge, s.line)) return;
    PlaceMapObject(s.unit, x, y);
    // With the shift option on, the same unit stays selected for another placement; otherwise the
    // selection moves on, or stays if no unit follows.
    if (!IsShiftOptionActive()) {
        const std::int16_t next = NextToPlace(s);
        if (next >= 0) SelectUnit(s, next);
    }
    s.redraw = true;
}

// A click on another selectable unit selects it; other clicks try to place the current unit.
void LeftClick(Screen& s, std::int16_t x, std::int16_t y, std::int16_t count)
{
    const std::int16_t picked = ClickedUnit;
    // The editor may pick units of either side, normal deployment only those of s.side.
    const bool anyUnit = InScenarioEditor && picked >= 0 && picked < kMaxUnits;
    const bool ownUnit = picked >= 0 && picked < kMaxUnits && gUnit[picked].Side == s.side;
    if ((ownUnit || anyUnit) && picked != s.unit) {
        s.unit = picked;
        SaveUndoMove(picked);
        const auto mapSide = static_cast<std::int16_t>(gLoc[picked].Side);
        if (mapSide != s.side && !InScenarioEditor) return;
        // In the editor, picking a unit of the other side switches the screen to that side, so the
        // unit stepping and loading commands work for it.
        if (mapSide == 0 || mapSide == 1) s.side = mapSide;
        s.lastClickX = x;
        s.lastClickY = y;
        CurrentFormation = gUnit[picked].Formation;
        s.redraw = true;
        return;
    }
    // Every placement click is tested, also the first after a scroll or a
    // formation deploy: a land unit never lands in a stream.
    if (IsBattleUnit(s.unit) && WaterRefusesPlacement(s.unit, x, y, s.amphibiousAttacker)) {
        s.lastClickX = x;
        s.lastClickY = y;
        return;
    }
    // Without the shift option only an empty hex takes the unit; with it, an occupied hex may be
    // tried too.
    if ((count == 0 || IsShiftOptionActive()) && IsBattleUnit(s.unit)) {
        Place(s, x, y);
        return;
    }
    s.lastClickX = x;
    s.lastClickY = y;
}

void MapClick(Screen& s, bool right)
{
    const std::int16_t x = CursorX, y = CursorY;
    if (s.ViewMap()) {
        s.redraw = true;
        return;
    }
    // The map view has returned by now, so s.side is a real side here.
    RebuildHexStackCounts(s.side);
    const std::int16_t count = CountUnitsAtHex(x, y);
    // Forgets the unit of an earlier click. Otherwise a click on an empty hex would select that
    // unit again instead of placing the current one.
    if (count == 0 || right) ClickedUnit = -1;
    if (right) TurnOrShow(s, x, y);
    else LeftClick(s, x, y, count);
}

// One round of the loop. The steps run in order of priority, and once one asks for a redraw,
// scrolling and map clicks wait for the next pass because the picture is out of date.
void Pass(Screen& s)
{
    GameWindowLayer().Pump();
    const std::int16_t side = s.side >= 2 ? std::int16_t{0} : s.side;
    ViewingSide = static_cast<std::uint8_t>(side);
    if (s.redraw) Rebuild(s);
    const std::int16_t id = PollButtons(1);
    if (id < 0 && MinimapClickScroll(side, 1)) {
        // Drops the latched click, so that the minimap click is not handled a second time.
        gInputState.clickLatched = 0;
        DrawMinimap(side, 0);
        CentreMapOnHex(CursorX, CursorY, 0, side);
        s.redraw = true;
    }
    ShowHoverInfo(-1, 1);
    // Ids 0 and 1 run no command, so a new button needs a higher id.
    if (id > 1) {
        if (s.ViewMap()) RunViewMapCommand(s, id);
        else RunDeploymentCommand(s, id);
        ResetPointer();
    } else if (id < 0 && gInputState.lastKey != 0) {
        const std::int16_t key = gInputState.lastKey;
        // Cleared before the key is run, so a key typed during the handler is not lost.
        gInputState.lastKey = 0;
        RunDeploymentKey(s, key);
    }
    if (!s.redraw && ScrollMapByInput()) {
        s.redraw = true;
        // The map has moved under the mouse, so the last clicked hex no longer counts.
        s.lastClickX = kNoClick;
        ResetPointer();
    }
    if (!s.redraw && !s.leave) {
        const bool right = gInputState.right != 0;
        if (right ? PickUnitUnderMouse(s.ViewMap() ? std::int16_t{-1} : s.side) : TrackMouseHex()) MapClick(s, right);
    }
    PresentScreen();
    plat::SleepMs(5);
}

} // namespace

// Keeps s.unit and CurrentFormation in step. An index out of range changes neither.
void SelectUnit(Screen& s, std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    s.unit = unit;
    CurrentFormation = gUnit[unit].Formation;
}

// With 0 ms it returns at once and the text stays up, which suits a notice shown before long work;
// otherwise it waits that long.
void BarMessage(std::int16_t x, std::int16_t y, std::uint32_t ms, const char* text)
{
    ClearMessageBar();
    SetPlainInk(14);
    PrintAt(x, y, "%s", text);
    PresentScreen();
    if (ms > 0) WaitMs(ms);
}

} // namespace deployment

void DeploymentScreen(std::int16_t side)
{
    if (side < 0) return;
    deployment::Screen s;
    s.side = side;
    // Taken before Enter, which may overwrite CurrentSide.
    const std::int16_t savedCurrentSide = CurrentSide;
    deployment::Enter(s);
    while (!s.leave && ScreenInputAvailable()) deployment::Pass(s);
    ResetPointer();
    ClearHexShading();
    ClosePanel(&SharedPanel);
    ClearActivePanels();
    DeploymentScreenOpenFlag = 0;
    // Only the map view gives the former side back; after a deployment the deployed side stays
    // current.
    if (side >= 2) CurrentSide = savedCurrentSide;
}

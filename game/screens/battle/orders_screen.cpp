// The orders screen's loop: entry, the rebuild at the top of a pass, one pass
// of input and the way out.
#include "game/screens/battle/orders_screen.h"

#include "platform/clock.h"
#include "platform/draw_primitives.h"
#include "platform/draw_surface.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/state_resets.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/nation_flags.h"
#include "game/data/ob/slots.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/target_codes.h"

#include "game/rules/combat/air_support.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_range.h"
#include "game/rules/units/player_control_rules.h"
#include "game/rules/units/weapon_fire.h"

#include "game/view/battle/deployment_map.h"
#include "game/view/battle/hover_help.h"
#include "game/view/battle/status_line.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/orders_screen_parts.h"
#include "game/screens/pbem/pbem_password.h"
#include "game/screens/save/slot_screens.h"

// Enter clears all three, so after a visit they tell only what happened during it.
std::uint8_t LeaveTurnMenuFlag = 0;
std::uint8_t MidTurnSaveFlag = 0;
std::uint8_t PlayerEndedGameFlag = 0;

namespace {
// A static object whose lambda puts the results back to zero on a battle reset, together with
// ForcedBattleResult.
const battle_reset::Registrar kReset([] {
    ForcedBattleResult = 0;
    LeaveTurnMenuFlag = MidTurnSaveFlag = PlayerEndedGameFlag = 0;
});

// Stands in for side 1's nation when both sides have the same one, so that the two flags are
// looked up differently.
constexpr std::int16_t kMirrorFlagNation = 100;

// Units waiting for a later turn stay off the map and out of sight.
void HoldBackReinforcements()
{
    // Runs over both sides' units, limited by the table size as well as by UnitCount. A
    // ReinforcementTurn of 0 means there is nothing to wait for.
    for (int n = 0; n < UnitCount && n < kMaxUnits; ++n) {
        if (gUnit[n].ReinforcementTurn == 0) continue;
        gUnit[n].OffMap = 1;
        gUnit[n].DugIn = 0;
        gLoc[n].Hidden = 1;
    }
}

// Prepares one visit before the first pass. The order matters: the sides are set before the map is
// centred and spotting is run, and late units are taken off the map before a current unit is
// chosen. Buttons and panels are left to the first Rebuild.
void Enter(OrdersScreenState& s)
{
    ApplyScreenLayout();
    SetGameCursor(nullptr, kCursorArrow);
    AreaFireFlag = 0;
    ClearActivePanels();
    PlayerEndedGameFlag = 0;
    LeaveTurnMenuFlag = 0;
    MidTurnSaveFlag = 0;
    StartRecording(s.side);
    WriteAutoSave(s.side);
    FormationMoveMode = 0;
    CurrentPane = kPaneWholeScreen;
    RestoreStatusLinePane();
    ViewingSide = static_cast<std::uint8_t>(s.side);
    // The side whose screen runs picks its own hidden units on the map; in a
    // hot-seat game the other side's half-turn left its number here.
    CurrentSide = s.side;
    RebuildHexStackCounts(s.side);
    HoldBackReinforcements();
    ChooseFirstOrdersUnit(s);
    // ChooseFirstOrdersUnit leaves the cursor at (-1, -1) when the side has no unit, so the first
    // victory hex takes its place.
    if (!IsInsideMapBorder(CursorX, CursorY)) {
        CursorX = ScenarioState.VictoryHexTable.X[0];
        CursorY = ScenarioState.VictoryHexTable.Y[0];
    }
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    // A first view only; StartOfPhase centres on the current unit if there is one.
    CentreMapOnHex(MapWidth / 2, MapHeight / 2, 0, s.side);
    UpdateVictoryHexMarkers(0, false);
    RunSpottingRuns(s.side);
    ResetPointer();
    LastSelectedUnit = s.current;
    ClickedUnit = s.current;
}

// Changes the selected button sheet, which is why Rebuild selects "newbut.shp" after calling it.
// If the flag sheet can't be selected, nothing is drawn.
void DrawSideFlag(std::int16_t side)
{
    if (!SelectButtonSheet("Icon0095.shp")) return;
    // With the same nation on both sides, side 0 keeps its own flag and side 1 gets number 100.
    const bool mirror = side == 1 && ScenarioState.Nation[0] == ScenarioState.Nation[1];
    const std::int16_t nation = mirror ? kMirrorFlagNation : ScenarioState.Nation[side & 1];
    DrawShapeFrame(kPaneSidePanel, CurrentButtonShapes(), NationFlagShape(nation, 3), 37, 13);
}

// Prints into the current pane, which Rebuild has just set to the side panel. A broken force hides
// the "NO UNITS!" text, and the ink goes back to 10 for whatever is printed next.
void SideNotice(const OrdersScreenState& s)
{
    SetPlainInk(14);
    if (SideBroken[s.side & 1]) PrintAt(15, 0, "FORCE BROKEN");
    else if (s.noUnits) PrintAt(15, 0, "NO UNITS!");
    SetPlainInk(10);
}

// Rebuild stores the result in CurrentUnitCanFire. One slot with a shot left is enough; -1 for no
// unit gives false.
bool CanFireNow(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return false;
    const UnitRecord& u = gUnit[unit];
    if (u.Status >= StatusRetreating) return false;
    const std::int16_t target = u.Target;
    // With one of these orders as its target the unit counts as unable to fire, however many shots
    // its weapons have.
    if (target == kTargetBombardHex || target == kTargetFireSmoke || target == kTargetNoFireOrder ||
        target == kTargetClusterHex || target == kTargetStandingOrder)
        return false;
    for (std::int16_t slot = 0; slot < 4; ++slot)
        if (WeaponShotsPerTurn(unit, slot, false) > 0) return true;
    return false;
}

// Runs once, inside the first Rebuild. The unit panel, status line and minimap are drawn a second
// time because the arrivals may have changed what they show.
void StartOfPhase(OrdersScreenState& s)
{
    ShowPbemSecurityCounters(0);
    ArriveReinforcements(s.side);
    DrawUnitPanel(s.current, 0);
    DrawStatusLine();
    DrawMinimap(s.side, 0);
    if (s.current >= 0) CentreMapOnHex(gLoc[s.current].X, gLoc[s.current].Y, 1, s.side);
}

// Draws the whole screen anew and recreates the panel with its buttons. It runs at the top of a
// pass when s.redraw is set, so handlers need only set that flag instead of drawing.
void Rebuild(OrdersScreenState& s)
{
    ResetPointer();
    ApplyScreenLayout();
    // The unit count may have shrunk since the last pass: with 40 units left, a current unit of 40
    // is out of range and is replaced. The value -1 passes through.
    if (s.current >= UnitCount) ChooseFirstOrdersUnit(s);
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    MapHoverInfoOn = 1;  // the map shows what is under the pointer again
    SingleWeaponSlot = 0;
    if (s.current >= 0) UpdateSpottingAndReactionFire(s.current, kSpotOnly, 1);
    ClearButtonHelp();
    RestoreStatusLinePane();
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    RedrawTacticalMap(0, s.side);
    StartPaletteCycling();
    CurrentPane = kPaneSidePanel;
    SideNotice(s);
    DrawSideFlag(s.side);
    SelectButtonSheet("newbut.shp");
    // The panel has to exist, and the sheet above be selected, before AddOrdersButtons fills it.
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    AddOrdersButtons(s);
    DrawMinimap(s.side, 0);
    DrawUnitPanel(s.current, 0);
    DrawStatusLine();
    if (s.firstPass) {
        s.firstPass = false;
        StartOfPhase(s);
    }
    PresentScreen();
    // Comes after spotting, reaction fire and arrivals, which can all change the unit's state.
    CurrentUnitCanFire = CanFireNow(s.current) ? 1 : 0;
    LastPick = PickRecord{};  // the next click always picks again
    s.redraw = false;
}

// Handles at most one map action a pass. A redraw already requested by a button or key blocks the
// rest, since the map on screen is then out of date.
void MouseHandlers(OrdersScreenState& s)
{
    if (!s.redraw && ScrollMapByInput()) {
        ResetPointer();
        // Setting redraw keeps the click handlers below from running; scrolled tells Pass that a
        // lighter redraw will do.
        s.redraw = s.scrolled = true;
    }
    if (!s.redraw && OrdersRightClick(s)) return;
    if (s.redraw) return;
    if (MinimapClickScroll(s.side, 1)) {
        // Uses up the click, so that it isn't taken again as a pick on the main map.
        gInputState.clickLatched = 0;
        s.redraw = true;
        return;
    }
    // Must come first: it sets the cursor hex and ClickedUnit that OrdersLeftClick works from.
    const bool picked = TrackMouseHex();
    OrdersLeftClick(s, picked);
}

// One turn of the loop: pending rebuild, then buttons, else keys, then the mouse, then the lost
// unit check. A change requested here is drawn at the top of the next pass.
void Pass(OrdersScreenState& s)
{
    GameWindowLayer().Pump();
    if (s.redraw) Rebuild(s);
    const std::int16_t id = PollButtons(1);
    CurrentUnit = s.current;
    ShowHoverInfo(-1, 1);
    // Ids up to 1 are no commands, and the Escape button is ignored on this screen. A key is
    // looked at only when PollButtons returns -1.
    if (id > 1 && id != kEscapeButtonId) {
        RunOrdersButton(s, id);
    } else if (id == -1 && gInputState.lastKey > 0) {
        const std::int16_t key = gInputState.lastKey;
        // Cleared before the command runs, because a command may wait for a key of its own, as
        // FireOneWeapon does.
        gInputState.lastKey = 0;
        RunOrdersKey(s, key);
    }
    // Once a command has ended the screen, a click must not give further orders.
    if (s.exit) return;
    MouseHandlers(s);
    OrdersCheckLostUnit(s);
    // After a scroll only the minimap and map are out of date, so the full Rebuild is cancelled
    // and just these two are drawn.
    if (s.scrolled) {
        s.scrolled = s.redraw = false;
        DrawMinimap(s.side, 0);
        RedrawTacticalMap(0, s.side);
    }
    PresentScreen();
    plat::SleepMs(5);
}

void Leave(OrdersScreenState& s)
{
    ResetPointer();
    ClearHexShading();
    LastSelectedUnit = s.current;
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}

// A screen closed without an answer (or never opened) counts as the game
// left at once: the turn is not ended, and outside e-mail games it is over.
void LeaveAsIfGameEnded(std::int16_t side)
{
    OrdersEnded = 0;
    LeaveTurnMenuFlag = 1;
    ScenarioState.BattlePhase = side == 0 ? PhaseSide0Turn : PhaseSide1Turn;
    if (!IsEmailGame()) ScenarioState.Turn = kTurnGameEnded;
}

} // namespace

// Only the low bit of side counts, so 3 runs side 1. Enter and Leave frame the loop, and Leave
// runs however the loop ended.
void OrdersPhaseScreen(std::int16_t side)
{
    OrdersScreenState s;
    s.side = static_cast<std::int16_t>(side & 1);
    if (!ScreenInputAvailable()) {
        // Headless (the rules run without a screen) nobody can give orders.
        StartRecording(s.side);
        // Normally done by StartOfPhase, which this path doesn't reach.
        ArriveReinforcements(s.side);
        LeaveAsIfGameEnded(s.side);
        return;
    }
    Enter(s);
    while (!s.exit && ScreenInputAvailable()) Pass(s);
    // The loop can also stop because input is gone; without an exit request from the player that
    // counts as leaving.
    if (!s.exit) LeaveAsIfGameEnded(s.side);
    Leave(s);
}

// The deployment screen's buttons and keys in deployment mode.
#include <cstdio>

#include "game/core/files/data_files.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/deployment_rules.h"
#include "game/rules/battle/move_undo.h"
#include "game/rules/battle/unit_finders.h"
#include "game/rules/battle/unit_view.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/combat/transport.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/landing_craft.h"
#include "game/rules/map/move_range.h"
#include "game/rules/map/placement_services.h"
#include "game/rules/units/player_control_rules.h"
#include "game/rules/units/unit_creation.h"

#include "game/view/battle/hover_help.h"
#include "game/view/editor/reinforcement_editor.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/view_shading.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/auxiliary_status.h"
#include "game/screens/battle/bombard_screen.h"
#include "game/screens/battle/build_menu.h"
#include "game/screens/battle/deployment.h"
#include "game/screens/battle/deployment_screen.h"
#include "game/screens/battle/hq_menu.h"
#include "game/screens/battle/load_order_menu.h"
#include "game/screens/battle/op_fire_filter_screen.h"
#include "game/screens/battle/rally_point_screen.h"
#include "game/screens/battle/target_screen.h"
#include "game/screens/battle/unit_editor.h"
#include "game/screens/battle/unit_info_screen.h"
#include "game/screens/pages/help_screen.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/change_unit.h"
#include "game/screens/setup/encyclopaedia.h"
#include "game/screens/setup/player_control.h"
#include "game/screens/setup/victory_objectives.h"

namespace deployment {
namespace {

constexpr std::uint8_t kFixedAuxiliary = 2;
constexpr std::int16_t kTextButtonFrame = 20;

// Says in which mode a button exists. Shown compares it with InScenarioEditor while the panel is
// being built.
enum class Only : std::uint8_t { Always, Editor, NotEditor };

// One icon button of the side panel. The id is what RunDeploymentCommand switches on, and it must
// be above 1 because the screen loop ignores 0 and 1.
struct Button {
    std::int16_t id;
    std::int16_t x, y, frame;
    char key;
    Only only;
    const char* help;
};

// In order of creation: where two buttons share a key the first one wins.
constexpr Button kButtons[] = {
    {2, 4, 20, 615, 'a', Only::Always, "Deploy Entire Formation\n"},
    {8, 36, 20, 205, 'g', Only::Always, "Go to the Next Formation\n"},
    {19, 68, 20, 275, 'h', Only::Always, "Go to the Roster\n"},
    {7, 4, 51, 200, 'n', Only::Always, "Go to the Next Unit\n"},
    {11, 36, 51, 210, 'p', Only::Always, "Go to the Previous Unit\n"},
    {6, 68, 51, 455, 'f', Only::Always, "Find the Current Unit on the Map\n"},
    {17, 4, 80, 230, 'b', Only::Always, "Pre-plan a Bombardment, Airborne or AOP spotter Mission\n"},
    {5, 36, 80, 220, 'l', Only::Always, "Load Unit onto Vehicle\n"},
    {20, 68, 80, 280, 'w', Only::Always, "Assign Current Unit to a New HQ\n"},
    {13, 4, 110, 460, 'z', Only::Editor, "Edit Victory Objectives\n"},
    {23, 36, 110, 465, 'r', Only::Editor, "Change the Current Unit to a Different Type\n"},
    {24, 68, 110, 470, 'd', Only::Editor, "Modify the Current Unit's Data\n"},
    {198, 4, 140, 540, '#', Only::Editor, "Set reinforcement data for this unit [# key]"},
    {200, 36, 140, 680, '9', Only::Editor, "Set Auxiliary Status for this unit (User Campaign) [9 key]"},
    {203, 68, 140, 545, '.', Only::Editor, "Change Game Length ( 90 turns max )"},
    {999, 68, 290, 1076, '1', Only::Editor, "Select human or computer side [1 key]"},
    {14, 4, 170, 285, 'o', Only::Always, "Make V hexes visible/invisible\n"},
    {16, 36, 170, 295, 'e', Only::Always, "Entrench All Units\n"},
    {15, 68, 170, 450, 'x', Only::Always, "Build Minefields, Trenches, Barbed Wire and Dragon's Teeth\n"},
    {3, 4, 200, 290, 'v', Only::Always, "Show Area Visable to Current Unit\n"},
    {9, 36, 200, 300, '+', Only::Always, "Zoom the Map\n"},
    {10, 68, 200, 305, '-', Only::Always, "Unzoom the Map\n"},
    {4, 4, 230, 310, 'c', Only::Always, "Clear Dark Hexes\n"},
    {22, 36, 230, 435, 's', Only::NotEditor, "Go to the Save Game Menu\n"},
    {401, 68, 230, 635, 0, Only::Always, "Go to the Weapons Encyclopaedia"},
};

// After the hex-sides button (215) come these, in order.
constexpr Button kLaterButtons[] = {
    {21, 68, 260, 440, 'q', Only::Always, "Quit the Deployment Menu\n"},
};

// For Editor both sides of the comparison are true in the editor; for NotEditor both are false
// outside it. So NotEditor in the editor gives false == true, and the button is left out.
bool Shown(Only only)
{
    return only == Only::Always || (only == Only::Editor) == (InScenarioEditor != 0);
}

void AddButton(const Button& b)
{
    if (!Shown(b.only)) return;
    AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
    // The help goes through "%s", so a percent sign in it would be shown as text and not read as a
    // format.
    SetButtonHelp(b.id, "%s", b.help);
}

void AddTextButton(std::int16_t id, std::int16_t y, char key, const char* label, const char* help)
{
    AddShapeTextButtonKey(&SharedPanel, id, 25, y, CurrentButtonShapes(), kTextButtonFrame, key, "%s", label);
    SetButtonHelp(id, "%s", help);
}

// Load refuses units for which this holds. It needs a valid index, so the caller checks the unit
// first.
bool FixedAuxiliaryHeld(std::int16_t unit)
{
    return gUnit[unit].AuxStatus == kFixedAuxiliary && ScenarioState.Turn == 0 && !InScenarioEditor;
}

// Deploys the selected unit's whole formation at the cursor hex, provided the cursor's column
// passes the check against the home edge and the deployment line. A refusal changes nothing.
void DeployFormation(Screen& s)
{
    // Slot 0 is a unit like any other; only a negative number means none.
    if (!IsBattleUnit(s.unit) || !FormationDeployAllowed(CursorX, s.homeEdge, s.line)) return;
    // Taken afresh from the unit, because the HQ menu and other commands also write
    // CurrentFormation.
    CurrentFormation = gUnit[s.unit].Formation;
    DeployFormationAtCursor(CurrentFormation);
    s.lastClickX = kNoClick;
}

// Opens the load menu for the unit and then selects the outermost carrier, since a carried unit
// cannot be placed by itself.
void Load(Screen& s)
{
    if (!IsBattleUnit(s.unit)) return;
    if (FixedAuxiliaryHeld(s.unit)) {
        ShowAuxiliaryRuleMessage(1);
        return;
    }
    const std::int16_t unit = TopCarrier(LoadOrderMenu(s.unit));
    // A negative result means there is no unit to move to, and the selection stays.
    if (unit >= 0) s.unit = unit;
    PlaceUnitMarkers();
}

// The menu answers in two ways: it returns the formation, and the unit picked arrives through
// LastSelectedUnit. That unit is swapped for its carrier before the undo position, the movement
// range and the map view are set from it.
void Hq(Screen& s)
{
    if (!IsBattleUnit(s.unit)) return;
    CurrentFormation = HqMenu(gUnit[s.unit].Formation);
    ApplyScreenLayout();
    // Out of range means no pick, and the former unit stays selected.
    if (LastSelectedUnit >= 0 && LastSelectedUnit < kMaxUnits) s.unit = LastSelectedUnit;
    const std::int16_t unit = FollowCarrierChain(s.unit);
    if (unit >= 0) s.unit = unit;
    SaveUndoMove(s.unit);
    MovementRange(s.unit);
    CentreMapOnUnit(s.unit);
    s.lastClickX = kNoClick;
}

void NewHq(Screen& s)
{
    if (!IsBattleUnit(s.unit)) return;
    // Refuses units with an auxiliary status of any kind, on every turn and in the editor too,
    // which is stricter than the test in Load.
    if (gUnit[s.unit].AuxStatus != 0) {
        ShowAuxiliaryRuleMessage(2);
        return;
    }
    AssignNewHqScreen(s.unit);
    // Runs after the transfer, because the unit may have left one formation and entered another.
    RenumberFormationMembers();
    s.lastClickX = kNoClick;
}

// With no password on either side this is the ordinary save list. One password is enough to make
// it an email game, which is written straight to the current slot without asking.
void Save(const Screen& s)
{
    if (!HasPassword(0) && !HasPassword(1)) {
        SaveGameListScreen(0);
        return;
    }
    char line[80];
    std::snprintf(line, sizeof line, "Saving PBEM Game to slot %d ...\n", static_cast<int>(CurrentSaveSlot));
    // With 0 ms the notice stays on the bar while the file is being written; the report that
    // replaces it is held for two seconds.
    BarMessage(3, 3, 0, line);
    const bool written = AutoSaveEmailGame(s.side, false);
    // Only a write that worked is reported as a save.
    std::snprintf(line, sizeof line, EmailSaveReportFormat(written), static_cast<int>(CurrentSaveSlot));
    BarMessage(3, 3, 2000, line);
}

void ChangeType(const Screen& s)
{
    if (!IsBattleUnit(s.unit)) return;
    UnitRecord& u = gUnit[s.unit];
    // Kept across the change, so the unit has the same experience and morale under its new type.
    // They are written back last, after the screen and the icon calls.
    const std::uint8_t experience = u.Experience, morale = u.Morale;
    ChangeUnitScreen(s.unit);
    SetUnitDisplayIcon(static_cast<std::int16_t>(gLoc[s.unit].Side), s.unit);
    SetUnitSpriteByStrength(s.unit);
    u.Experience = experience;
    u.Morale = morale;
}

// Sets the range for one unit. When FormationMoveMode is 1, the setting is then spread to its
// formation.
void FireRange(const Screen& s)
{
    if (!IsBattleUnit(s.unit)) return;
    FireRangeScreen(s.unit);
    if (FormationMoveMode == 1) SpreadFireRangeToFormation(s.unit, static_cast<std::int16_t>(ViewingSide));
}

void GameLength()
{
    const std::int16_t length = GameLengthFromInput(InputNumber(kPaneMessageBar, "Enter Game Length "));
    // A negative length stands for input that was not accepted, and the game length stays as it
    // was.
    if (length >= 0) ScenarioState.GameLength = static_cast<std::uint8_t>(length);
}

// Asks on the message bar, then loads or unloads the whole side. Esc cancels and U unloads; every
// other answer loads, not just L.
void LoadOrUnloadAll(Screen& s)
{
    ClearMessageBar();
    SetPlainInk(14);
    PrintAt(2, 2, "[L]oad all or [U]nload all? L/U      Press Esc to cancel");
    PresentScreen();
    // Clears the key that opened this prompt, so it cannot pass for the answer.
    gInputState.lastKey = 0;
    WaitForKeyOrClick();
    const std::int16_t key = gInputState.lastKey;
    // Used up here, or the next pass would run the answer as a deployment key.
    gInputState.lastKey = 0;
    if (key == 27) {
        ClearMessageBar();
        return;
    }
    if (key == 'u' || key == 'U') {
        BarMessage(2, 2, 0, "Unloading all transports, please wait...");
        UnloadAllCarriers(s.side);
    } else {
        LoadInfantryIntoTransports(s.side, false, false);
        // The selected unit may have been loaded, so the selection climbs to the outermost
        // carrier: unit 7 in 12, itself in 30, ends at 30 after two steps. The limit of ten stops
        // the loop even if the chain were circular.
        for (int i = 0; i < 10 && IsBattleUnit(s.unit) && gUnit[s.unit].Carrier >= 0; ++i) s.unit = gUnit[s.unit].Carrier;
        // Landing craft are offered only on a beach map to a side with mission 0, once the
        // ordinary loading is done.
        if (gBeach == 1 && ScenarioState.Mission[s.side] == 0) OfferLandingCraft(s.side);
    }
    ClearMessageBar();
}

// The palette stands still while the help screen is up and starts again afterwards.
void Help()
{
    StopPaletteCycling();
    ShowHelpScreen(3);
    StartPaletteCycling();
}

// Gathers the commands that need a unit, so that one check covers them. An id added here must also
// join the shared case line in RunDeploymentCommand, or it never arrives.
void UnitCommand(Screen& s, std::int16_t id)
{
    if (!IsBattleUnit(s.unit)) return;
    switch (id) {
    case 3: ShadeUnitView(s.unit); break;
    case 17: BombardScreen(s.unit, 1); break;
    case 24: EditUnitData(s.unit); break;
    case 100: ShadeHexesOutOfSight(s.unit); break;
    case 198: EditUnitReinforcement(s.unit); break;
    case 200: CycleAuxiliaryStatus(s.unit); break;
    case 221: RallyPointScreen(s.unit); break;
    default: break;
    }
}

// A negative unit means there is nowhere to step: the selection stays, but the shading is cleared
// all the same.
void Step(Screen& s, std::int16_t unit)
{
    if (unit >= 0) SelectUnit(s, unit);
    ClearHexShading();
}

} // namespace

// Moves the zoom by the step and centres on the cursor again. A step past either end is ignored:
// level 0 with step -1 gives -1 and returns before anything changes.
void ZoomMap(std::int16_t side, int step)
{
    const int level = ViewState.ZoomLevel + step;
    if (level < 0 || level >= kZoomLevelCount) return;
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnHex(CursorX, CursorY, 1, side);
}

// Fills the panel in an order that matters, because the first button created with a key keeps it.
// A new button must therefore be checked against the keys of those made before it.
void AddDeploymentButtons(const Screen&)
{
    for (const Button& b : kButtons) AddButton(b);
    const bool sides = gPref[PREF_HEX_SIDE] == 1;
    // Built by hand because its icon and help depend on the preference. It shares '.' with the
    // game length button, which comes first in the editor; outside the editor that one is absent
    // and the key toggles the hex sides.
    AddShapeTextButtonKey(&SharedPanel, 215, 4, 260, CurrentButtonShapes(), sides ? 550 : 555, '.', "%s", "");
    SetButtonHelp(215, gPref[PREF_HEX_SIDE] != 0 ? "Visible Hex Sides are ON - Press to Change"
                                                 : "Visible Hex Sides are OFF - Press to Change");
    // Shares 'd' with the unit data button. That one exists only in the editor and is created
    // earlier, so there 'd' edits the unit, and elsewhere it loads the vehicles.
    AddShapeTextButtonKey(&SharedPanel, 810, 36, 260, CurrentButtonShapes(), 470, 'd', "%s", "");
    SetButtonHelp(810, InScenarioEditor ? "Load (or Unload) all units to/from closest vehicle(s)"
                                        : "Load all units into closest vehicle(s)");
    for (const Button& b : kLaterButtons) AddButton(b);
    AddTextButton(197, 340, 'p', "Preferences", "Go to the preferences menu");
    AddTextButton(100, 355, '}', "Unit View", "Show all hexes visible to unit (in all directions) [}]");
    AddTextButton(221, 370, '^', "Rally Hex", "Set Formation Rally Point hex [^]");
    AddButton({25, 36, 290, 245, 'y', Only::Always, "Set the Firing Range for the Current Unit\n"});
    AddButton({199, 4, 290, 700, '?', Only::Always, "Goto the Help Screen"});
}

// Runs one button's command. Each known id asks for a redraw, even if its handler found nothing to
// do; an unknown id returns false and leaves the screen alone.
bool RunDeploymentCommand(Screen& s, std::int16_t id)
{
    const std::int16_t side = s.side;
    switch (id) {
    case 2: DeployFormation(s); break;
    case 3: case 17: case 24: case 100: case 198: case 200: case 221: UnitCommand(s, id); break;
    case 4: ClearHexShading(); break;
    case 5: Load(s); break;
    case 6:
        // Falls back on the side's first unit when none is selected. The check is repeated below
        // because the side may have no units at all.
        if (!IsBattleUnit(s.unit)) s.unit = FirstUnitOfSide(side);
        if (IsBattleUnit(s.unit)) {
            CentreMapOnUnit(s.unit);
            CurrentFormation = gUnit[s.unit].Formation;
            ClearHexShading();
        }
        break;
    case 7: Step(s, NextUnitInFormationOrder(s.unit, side, 0)); break;
    case 8: Step(s, NextFormationFirstUnit(s.unit)); break;
    case 9: ZoomMap(side, 1); break;
    case 10: ZoomMap(side, -1); break;
    case 11: Step(s, PreviousUnitInFormationOrder(s.unit)); break;
    case 13: EditVictoryObjectives(); ApplyScreenLayout(); break;
    case 14: UpdateVictoryHexMarkers(0, true); break;
    case 15: BuildMenu(); s.lastClickX = kNoClick; break;
    case 16: EntrenchAllUnits(static_cast<std::int16_t>(ViewingSide)); break;
    case 19: Hq(s); break;
    case 20: NewHq(s); break;
    // Only raises the flag: the current pass still finishes, without taking map clicks, and the
    // loop in DeploymentScreen then ends.
    case kQuitId: s.leave = true; break;
    case 22: Save(s); break;
    case 23: ChangeType(s); break;
    case 25: FireRange(s); break;
    case 197: PreferencesScreen(1, 0); break;
    case 199: Help(); break;
    case 203: GameLength(); break;
    // Swaps 0 and 1. The redraw that follows recreates the button with the matching icon and help.
    case 215: gPref[PREF_HEX_SIDE] = static_cast<std::int16_t>(1 - gPref[PREF_HEX_SIDE]); break;
    case 401: EncyclopaediaScreen(); ApplyScreenLayout(); break;
    case 810: LoadOrUnloadAll(s); break;
    case 999:
        // As with the help screen, the palette is held still while the other screen is open.
        StopPaletteCycling();
        PlayerControlScreen(-1);
        StartPaletteCycling();
        break;
    default: return false;
    }
    s.redraw = true;
    return true;
}

// Handles keys that have no button on the panel. The screen loop has already cleared the key, and
// the map view ignores them all.
void RunDeploymentKey(Screen& s, std::int16_t key)
{
    if (s.ViewMap()) return;
    switch (key) {
    case ' ':
        if (IsBattleUnit(s.unit)) UnitInfoScreen(s.unit);
        s.redraw = true;
        break;
    case '!': {
        if (!InScenarioEditor) break;
        char prompt[120];
        // The remainder keeps the nation index below kNations, whatever number the scenario holds.
        std::snprintf(prompt, sizeof prompt, "Deployment line for player 1 (%s) in linked campaign > ",
                      NationName[ScenarioState.Nation[0] % kNations]);
        const std::int16_t column = InputNumber(kPaneMessageBar, prompt);
        // Only columns on the map are taken: on a map 60 wide, 59 is accepted, while 60 or a
        // negative number leaves the line as it was.
        if (column >= 0 && column < MapWidth) SetUserCampaignDeploymentLine(0, column);
        s.redraw = true;
        break;
    }
    case '0':
        if (IsBattleUnit(s.unit)) OpFireFilterScreen(s.unit);
        s.redraw = true;
        break;
    case '5': ShowFormationTags = ShowFormationTags != 0 ? 0 : 1; s.redraw = true; break;
    case '`':
        // Broken bridges can be cleared only in the editor; elsewhere the key just redraws.
        if (InScenarioEditor) ClearBrokenBridges();
        s.redraw = true;
        break;
    case '=':
        // The side comes from the selected unit's map record, not from s.side, and must be 0 or 1
        // before the whole side is deployed automatically.
        if (IsBattleUnit(s.unit) && gLoc[s.unit].Side >= 0 && gLoc[s.unit].Side <= 1) AutoDeploySide(gLoc[s.unit].Side);
        s.redraw = true;
        break;
    case '\\':
        gPref[PREF_OBJ_FLAGS] = gPref[PREF_OBJ_FLAGS] == 0 ? 1 : 0;
        // Shown after the switch, so the text reports the new state; it holds the screen for one
        // second.
        BarMessage(5, 5, 1000, gPref[PREF_OBJ_FLAGS] ? "Victory hex display ENABLED" : "DISABLED Victory hex display");
        break;
    case 'm':
        // Any value other than 1 becomes 1, so the first press always leaves a plain 0 or 1.
        ShowMapLabels = ShowMapLabels == 1 ? 0 : 1;
        BarMessage(5, 5, 1000, ShowMapLabels ? "Map text ENABLED" : "Map text OFF");
        break;
    default: break;
    }
}

} // namespace deployment

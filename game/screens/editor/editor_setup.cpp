/*
 * Runs the set-up screen on which a scenario is designed: nations, date, mission, map, forces and
 * deployment are chosen by button and stored in the shared scenario record. Enter puts that shared
 * state to a default battle, and the loop in EditorSetupScreen then polls for a button, lets Act
 * carry it out and has Redraw rebuild the whole panel when the redraw flag is up. A change of
 * nation or date raises a second flag, which makes the next Redraw choose a new battle location
 * first. Leaving by EXIT writes a backup before the loop ends, and Leave then resets the shared
 * values that other screens use.
 */
#include "game/screens/editor/editor_setup.h"

#include <cstring>

#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/battle/map_view_state.h"
#include "game/data/battle/op_fire_filters.h"
#include "game/data/combat/fire_option.h"
#include "game/data/editor/generator_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/nation_flags.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/data/setup/setup_state.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/map/map_sides.h"
#include "game/rules/map/terrain_passes.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_start_placement.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/setup/nation_grid.h"
#include "game/rules/setup/purchase_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/deployment.h"
#include "game/screens/editor/map_editor.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/nation_grid_buttons.h"
#include "game/screens/setup/purchase.h"
#include "game/screens/setup/setup_drawing.h"

namespace {

constexpr std::int16_t kPlayerFlag0 = 1000;
// Each pair must stay consecutive. Act finds the player by subtracting the first id, so 1201 -
// 1200 gives 1, the second player.
constexpr std::int16_t kBuy0 = 1200, kBuy1 = 1201, kAuto0 = 1300, kAuto1 = 1301, kDeploy0 = 1302, kDeploy1 = 1303;
constexpr std::int16_t kRandom = 1400, kCustom = 1401, kEdit = 1402, kLoad = 1500, kSave = 1501;
constexpr std::int16_t kTerrainDesert = 1600, kTerrainSummer = 1601, kTerrainWinter = 1602;
constexpr std::int16_t kLock = 1902, kSwap = 1903, kTourney = 1906, kVisUp = 1900, kVisDown = 1901;
constexpr std::int16_t kName = 199, kPreferences = 197, kExit = 198, kMapSize = 209;
constexpr std::int16_t kNextMonth = 202, kPrevMonth = 201, kNextDecade = 238, kPrevDecade = 237, kNextYear = 240,
                       kPrevYear = 239;
// First of five ids in a row, 170 to 174. Act uses the distance from this one as the index into
// kSetupMissions.
constexpr std::int16_t kMission0 = 170;
constexpr std::int16_t kSmallButton = 258, kTextButton = 8, kMenuButton = 40;
constexpr std::uint8_t kValueInk = 13, kPlainInk = 11;
// Every EXIT overwrites this slot. The message in BackUpAndLeave spells the number out, so the two
// have to change together.
constexpr std::int32_t kAutoSaveSlot = 999;
// The marker range covers 1000 entries of gLoc. The victory flags are numbered from 2000 and lie
// below it, so hiding the markers leaves them alone.
constexpr int kFirstMarker = 2221, kLastMarker = 3220, kFirstVictoryFlag = 2000;

// What the screen remembers between passes of its loop. The scenario itself lives in
// ScenarioState, and these fields hold the selections and the flags that steer drawing and
// leaving.
struct Screen {
    int player = 0;
    // Index into kSetupMissions, worked out again from the two stored missions at each redraw.
    int missionState = 2;
    // 0 is Desert, 1 Summer and 2 Winter, the same numbers that go into S().Season.
    int terrain = 1;
    // A negative slot means no scenario is loaded, and the panel then leaves out its number and
    // comment.
    std::int16_t loadedSlot = -1;
    // Thirty characters and a terminator, matching the limit NameLocation gives the line editor.
    char name[31] = {};
    // Redraw starts raised so that the first pass of the loop draws the panel.
    bool redraw = true, leave = false, nationsChanged = false;
};

ScenarioRecord& S() { return ScenarioState; }

void ClearClimateSwitches()
{
    LocationArid = 0;
    LocationSavannah = 0;
    LastGeneratorOptions.savannah = 0;
}

// One setting for the units of both players and for the marker range. Entries outside the two
// ranges keep what they had.
void SetUnitsHidden(std::uint8_t hidden)
{
    for (int n = 0; n < kMaxUnits; ++n) gLoc[n].Hidden = hidden;
    for (int n = kFirstMarker; n <= kLastMarker; ++n) gLoc[n].Hidden = hidden;
}

// The scenario as it is stored: units hidden, turn 0, set-up phase, a designed scenario.
void PrepareForSave()
{
    SetUnitsHidden(1);
    S().Turn = 0;
    S().TurnStep = 0;
    S().BattlePhase = 3;
    S().ScenarioLoaded = 1;
}

void StatusMessage(std::uint8_t colour, const char* text)
{
    FillPaneRecorded(kPaneStatusLine, colour);
    // The printing below goes to the current pane, so the old one is kept and put back for the
    // caller. The screen is presented in between, since a caller such as Deploy waits straight
    // afterwards and the text must already be visible.
    const std::int32_t previous = CurrentPane;
    CurrentPane = kPaneStatusLine;
    SetPlainInk(kPlainInk);
    PrintAt(8, 4, "%s", text);
    PresentScreen();
    CurrentPane = previous;
}

// Keeps the two calls together and in this order, so the map sides are decided for the location
// just chosen. Used on entry, after a change of nation or date, and for a random map.
void ChooseLocation()
{
    ChooseBattleLocation();
    DecideMapSides();
}

void Enter(Screen& s)
{
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    // The preferences may hold any size: start-up's rule makes it a map.
    MapWidth = MapWidthFromPreference(gPref[PREF_MAP_WIDTH]);
    MapHeight = MapHeightFromPreference(gPref[PREF_MAP_HEIGHT]);
    ClearActivePanels();
    MapSidesLocked = 0;
    ResetMissionTurns();
    ShowMapLabels = 1;
    // Read before the defaults below, which therefore win wherever both set the same value.
    ReadGameSettings();
    S().Wind = static_cast<std::uint8_t>(Random(6));
    S().Mission[0] = S().Mission[1] = 1;
    S().Visibility = 50;
    FireOptionSwitch = 0;
    UseCustomMap = 0;
    ControlMode = 3;
    // The three switches agree for each side on entry: 0 for player 1 and 1 for player 2.
    ComputerSide[0] = 0;
    ComputerSide[1] = 1;
    gCompBuy[0] = gCompDeploy[0] = 0;
    gCompBuy[1] = gCompDeploy[1] = 1;
    CoreForcePurchase = 0;
    PurchaseMode = 1;
    RandomRiverCourse = 0;
    WaterConditions = 0;
    gSetupMarks.TimeOfDay = 5;
    // Forces left from an earlier game are removed for both players, so the design starts with an
    // empty map. Buy relies on this when it looks for a side without units.
    for (std::int16_t p = 0; p < 2; ++p) {
        RemovePlayerFormations(p);
        RemovePlayerUnitsFromMap(p);
    }
    gMineBuy2[0] = gMineBuy2[1] = 0;
    S().ScenarioLoaded = 1;
    for (int i = 0; i < kVictoryHexes; ++i) S().VictoryHexTable.X[i] = S().VictoryHexTable.Y[i] = 0;
    ResetPointer();
    BaseTerrainCode = 1;
    S().Season = 1;
    S().GameLength = 27;
    LocationUrbanisation = 0;
    ClearClimateSwitches();
    LocationOption = 0;
    ChooseLocation();
    // Taken after the location is chosen, so the terrain button agrees with the season even if
    // that choice changed it.
    s.terrain = S().Season;
    std::memset(S().LocationName, 0, sizeof S().LocationName);
    std::memset(s.name, 0, sizeof s.name);
    ClearMapToBaseTerrain();
    SetMinimapDirty();
    // Copied once the location is settled. The override stays off, and Buy renews the entry of the
    // player who buys.
    UnitNationOverride.nation[0] = S().Nation[0];
    UnitNationOverride.nation[1] = S().Nation[1];
    UnitNationOverride.on = 0;
    DrawTiledBackground(0);
    SnapBattleDate(0);
    ClearAllOpFireFilters();
}

// Looks up the stored pair of missions in the table, so the panel also shows the right one after a
// scenario is loaded. A pair that is not in the table leaves the index as it was.
void DeriveMissionState(Screen& s)
{
    for (int i = 0; i < 5; ++i)
        if (S().Mission[0] == kSetupMissions[i].side0 && S().Mission[1] == kSetupMissions[i].side1) s.missionState = i;
}

void DrawFrame(std::int16_t frame, std::int16_t x, std::int16_t y) { DrawSheetFrame(frame, x, y); }

void Heading(std::int16_t x, std::int16_t y, const char* text) { SetupHeading(x, y, text); }

// The labelled buttons draw in inks 11, 10, 14, 15, 13 and 118; NAME,
// PREFERENCES and EXIT take 11 for normal too.
void Labelled(std::int16_t id, std::int16_t x, std::int16_t y, std::int16_t frame, const char* label, const char* help)
{
    AddShapeTextButton(&SharedPanel, id, x, y, CurrentButtonShapes(), frame, "%s", label);
    SetButtonHelp(id, "%s", help);
    // These three commands keep their own text colours; the other labelled buttons share one
    // scheme.
    const bool command = id == kName || id == kPreferences || id == kExit;
    SetButtonPaintCallback(&SharedPanel, id, command ? SetTextColourScheme4 : SetTextColourScheme1);
}

void DrawPlayers(const Screen& s)
{
    const std::int16_t x[2] = {233, 360};
    for (int p = 0; p < 2; ++p) {
        const auto id = static_cast<std::int16_t>(kPlayerFlag0 + p);
        AddShapeButton(&SharedPanel, id, x[p], 310, CurrentButtonShapes(), NationFlagShape(S().Nation[p], 1), 0);
        SetButtonHelp(id, p == 0 ? "Set player 1 nationality (%s)" : "Set player 2 nationality (%s)", SideNationShortName(p));
    }
    // The selected player's flag is drawn pressed, because the nation grid gives its choice to
    // that player. The button has to exist first, so this follows the loop.
    const auto current = static_cast<std::int16_t>(kPlayerFlag0 + s.player);
    SetButtonState(&SharedPanel, current, kButtonPressed);
    RedrawButton(&SharedPanel, current);
    // A HomeEdge of 0 for player 1 puts him on the left. The Swap button exchanges the two edges,
    // and both headings turn round with it.
    const bool leftFirst = S().HomeEdge[0] == 0;
    Heading(230, 340, leftFirst ? "PLAYER 1 (LEFT)" : "PLAYER 1 (RIGHT)");
    Heading(326, 340, leftFirst ? "PLAYER 2 (RIGHT)" : "PLAYER 2 (LEFT)");
    Labelled(kBuy0, 233, 350, kSmallButton, "BUY", "Buy Units for Player 1");
    Labelled(kBuy1, 332, 350, kSmallButton, "BUY", "Buy Units for Player 2");
    Labelled(kDeploy0, 233, 385, kSmallButton, "DEPLOY", "Deploy Units for Player 1");
    Labelled(kDeploy1, 332, 385, kSmallButton, "DEPLOY", "Deploy Units for Player 2");
    Labelled(kAuto0, 233, 420, kSmallButton, "AUTO", "Auto-Deploy Units for Player 1");
    Labelled(kAuto1, 332, 420, kSmallButton, "AUTO", "Auto-Deploy Units for Player 2");
}

void DrawMapButtons(const Screen& s)
{
    Heading(55, 330, "TERRAIN TYPE");
    Heading(119, 270, "MAP");
    Heading(152, 330, "MAP SIZE");
    Heading(145, 375, "SCENARIO");
    Heading(64, 375, "MAP SIDES");
    // Only the button of the current terrain is added. Its id tells Act which terrain is being
    // left, so a single button can step through all three.
    if (s.terrain == 0)
        Labelled(kTerrainDesert, 52, 340, kSmallButton, "Desert",
                 "Use Desert Terrain for map Builds-- Press once for Winter, Press twice for Summert");
    else if (s.terrain == 1)
        Labelled(kTerrainSummer, 52, 340, kSmallButton, "Summer",
                 "Use Summer Terrain for map Builds-- Press once for Desert, Press twice for Winter");
    else
        Labelled(kTerrainWinter, 52, 340, kSmallButton, "Winter",
                 "Use Winter Terrain for map Builds- Press once for Summer, Press twice for Desert");
    // The three map buttons take their shapes from this sheet and not from the one chosen in
    // Redraw.
    const fmt::ShapeSheet* menu = &gResources.sheets[kMenuBut1];
    const struct {
        std::int16_t id, y;
        const char *label, *help;
    } maps[3] = {{kCustom, 280, "CUSTOM", "Load a saved Map"},
                 {kRandom, 295, "RANDOM", "Let the Computer Generate a Random Map"},
                 {kEdit, 310, "EDIT", "Go to the Map Editor and Build a Map"}};
    for (const auto& m : maps) {
        AddShapeTextButton(&SharedPanel, m.id, 50, m.y, menu, kMenuButton, "%s", m.label);
        SetButtonHelp(m.id, "%s", m.help);
    }
    // Height comes first: a map 40 high and 60 wide reads 40x60. Pressing the button opens the
    // preferences, where the size is set.
    AddShapeTextButton(&SharedPanel, kMapSize, 132, 340, CurrentButtonShapes(), kSmallButton, "%dx%d", MapHeight,
                       MapWidth);
    SetButtonHelp(kMapSize, "MAP SIZE = %d High by %d Wide.  Press to change these numbers in Preferences.",
                  MapHeight, MapWidth);
    Labelled(kLoad, 132, 385, kSmallButton, "Load", "Load a Scenario File");
    Labelled(kSave, 132, 420, kSmallButton, "Save", "Save a Scenario File");
    // The lock decides the lower button as well. Swap is offered only while the sides are free,
    // and Tourney takes its place once they are locked.
    if (MapSidesLocked == 1) {
        Labelled(kLock, 52, 385, kSmallButton, "Locked", "Scenario Map Sides are LOCKED - press to allow exchange");
        Labelled(kTourney, 52, 420, kSmallButton, "Tourney", "Save this scenario as a Tournament Game Scenario");
    } else {
        Labelled(kLock, 52, 385, kSmallButton, "Free", "Scenario Map Sides are UNLOCKED - press to LOCK map sides");
        Labelled(kSwap, 52, 420, kSmallButton, "Swap", "Exchange player map sides for the scenario");
    }
    AddShapeTextButton(&SharedPanel, kName, 440, 350, CurrentButtonShapes(), kTextButton, "%s", "NAME");
    // The precision stops the output at 30 characters even if the name fills its field without a
    // terminator.
    SetButtonHelp(kName, "Name battle location (= %.30s)\n", S().LocationName);
    SetButtonPaintCallback(&SharedPanel, kName, SetTextColourScheme4);
    Labelled(kPreferences, 440, 385, kTextButton, "PREFERENCES", "Go to the Preference Menu");
    Labelled(kExit, 440, 420, kTextButton, "EXIT", "Cancel this battle");
}

void DrawDateAndVisibility(const Screen& s)
{
    Heading(465, 288, "BATTLE DATE");
    DrawBattleDateBox();
    if (s.loadedSlot >= 0) {
        // Read again at each redraw because the text buffer is shared; BackUpAndLeave, for one,
        // writes its own comment into it. The slot prints with three digits, so 7 shows as 007.
        ReadScenarioComment(s.loadedSlot);
        SetPlainInk(kValueInk);
        PrintAt(440, 330, "Scenario Loaded: %3.3d", s.loadedSlot);
        PrintAt(440, 340, "%.30s", ScenarioCommentText);
    }
    SetPlainInk(kPlainInk);
    PrintAt(292, 300, "%s", "VISIBILITY");
    DrawVisibilityBox();
}

void DrawMission(const Screen& s)
{
    SetPlainInk(kPlainInk);
    PrintCentred(225, 251, 411, 261, "%s", kSetupMissions[s.missionState].title);
    // The picture frames count from 1 and the missions from 0, so mission 2 uses frame 3.
    DrawFrame(static_cast<std::int16_t>(s.missionState + 1), 233, 268);
    // Six values bound five click areas over the one picture. Each area ends a pixel before the
    // next begins, so the first covers 228 to 262, and the last runs to 398 inclusive.
    const std::int16_t edges[6] = {228, 263, 297, 331, 367, 398};
    for (int i = 0; i < 5; ++i)
        AddHotArea(&SharedPanel, static_cast<std::int16_t>(kMission0 + i), edges[i], 280,
                   static_cast<std::int16_t>(i == 4 ? edges[5] : edges[i + 1] - 1), 310);
    SetMissionHelp(kMission0);
}

void Redraw(Screen& s)
{
    SeedRandomFromClock();
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    // Done before any drawing, so DrawMission finds the index that fits the record.
    DeriveMissionState(s);
    StopPaletteCycling();
    ControlMode = 1;
    ActivatePanel(&SharedPanel);
    // The drawing functions below ask for the current button shapes, so the sheet must be chosen
    // first.
    SelectButtonSheet("battle.shp");
    // Act only raises the flag. The new location is chosen here, before the panel opens, so that
    // everything drawn below already shows it.
    if (s.nationsChanged) {
        LocationUrbanisation = -1;
        ClearClimateSwitches();
        ChooseLocation();
    }
    OpenSetupPanel();
    DrawPlayers(s);
    DrawMapButtons(s);
    DrawDateAndVisibility(s);
    DrawMission(s);
    PumpAndRefreshPane(kPaneWholeScreen);
    // Lowered only at the end, when the panel matches the state again.
    s.redraw = s.nationsChanged = false;
    SetGameCursor(nullptr, kCursorArrow);
}

void RandomMap(const Screen& s)
{
    LocationUrbanisation = 0;
    ClearClimateSwitches();
    ChooseLocation();
    gWideRiver = 0;
    gBeach = 0;
    // The switches are cleared a second time because the location choice may have set them. A
    // winter map is generated without them, whatever the location says.
    if (s.terrain == 2) ClearClimateSwitches();
    // Copied after the clearing above, so the generator works with the final switches.
    LastGeneratorOptions.arid = LocationArid;
    LastGeneratorOptions.savannah = LocationSavannah;
    GenerateMapForLocation(0);
    // The old victory hexes belonged to the map just replaced. Every slot goes back to value 0 and
    // owner 2, which is neither player's index, and its flag object is placed at 0, 0.
    for (int i = 0; i < kVictoryHexes; ++i) {
        S().VictoryHexTable.X[i] = S().VictoryHexTable.Y[i] = 222;
        S().VictoryHexTable.Value[i] = 0;
        S().VictoryHexTable.Owner[i] = 2;
        PlaceMapObject(static_cast<std::int16_t>(kFirstVictoryFlag + i), 0, 0);
    }
}

void Buy(std::int16_t p)
{
    // Both counters start at 0 for each visit, so what they hold afterwards was spent in this
    // purchase alone.
    gSpent = 0;
    gMineBuy = 0;
    // Set high so that points hardly limit a design. The value still fits 16 bits.
    gAllowed = 65000;
    RestoreStatusLinePane();
    // Only a side without units gets the default formation, so opening the purchase again does not
    // add another.
    if (FirstUnitOfSide(p) < 0) BuyDefaultFormation(p);
    UnitNationOverride.nation[p] = S().Nation[p];
    UnitNationOverride.on = 0;
    // The editor's purchase has no EXIT back to the opening menu.
    PurchaseExitHidden = 1;
    if (PurchaseScreen(p)) {
        // Newly bought units need a place on the map and must be made visible. A cancelled
        // purchase skips both.
        PlaceUnitsAtBattleStart(p);
        SetUnitsHidden(0);
        gMoney = 100;
    }
    // Adds this visit's amount to the player's total: 20 from before and 15 now make 35. It stands
    // outside the test above, so it also runs when the purchase is cancelled.
    gMineBuy2[p] = static_cast<std::uint16_t>(gMineBuy2[p] + gMineBuy);
    DrawTiledBackground(0);
    // The flag is shared with the campaign's opening purchase, which uses the same screen, so it
    // must not stay raised.
    PurchaseExitHidden = 0;
}

void Deploy(std::int16_t p, bool automatic)
{
    // Without units there is nothing to place. The message stays for a second, because the redraw
    // that follows this button would wipe it at once.
    if (RecountUnits(p) < 1) {
        StatusMessage(15, "You cannot deploy this player until you buy him some troops!");
        WaitMs(1000);
        return;
    }
    // Sides are assigned before the loop, since each unit's icon is chosen by its side.
    AssignSidesByNation();
    for (std::int16_t u = 0; u < UnitCount; ++u) {
        SetUnitDisplayIcon(gUnit[u].Side, u);
        SetUnitSpriteByStrength(u);
    }
    // AUTO places the units first and then opens the same deployment screen, so the player can
    // still change the result.
    if (automatic) AutoDeploySide(p);
    RestoreStatusLinePane();
    DeploymentScreen(p);
    DrawTiledBackground(0);
}

void Load(Screen& s)
{
    // A cancelled list leaves the present design as it is and only has the background drawn again.
    if (ScenarioListScreen(s.loadedSlot)) {
        PrepareBattleUnits();
        SetMinimapDirty();
        // Scenarios are stored with their units hidden, so they are shown again after loading.
        SetUnitsHidden(0);
        ShowMapLabels = 1;
        // Loading locks the sides, so Swap is not offered until the player frees them.
        MapSidesLocked = 1;
        ResetMapBorder();
        S().ScenarioLoaded = 1;
    }
    DrawTiledBackground(0);
}

void NameLocation(Screen& s)
{
    StatusMessage(12, "Location Name >");
    // The old name is wiped before typing starts, so an empty entry leaves the location without a
    // name.
    std::memset(S().LocationName, 0, sizeof S().LocationName);
    std::memset(s.name, 0, sizeof s.name);
    EditLineAtCursor(kPaneStatusLine, s.name, 1, 30);
    // Copies the full size of the record's field, which therefore must not be larger than the 31
    // bytes of s.name.
    std::memcpy(S().LocationName, s.name, sizeof S().LocationName);
}

void FramePane(int pane, std::uint8_t colour)
{
    const plat::Pane& p = gPanes[static_cast<std::size_t>(pane)];
    // Last column and row inside the pane: edges at 170 and 470 give 299, so the frame runs from 0
    // to 299. The pane number must be valid, which BackUpAndLeave checks first.
    const int w = p.rect.x1 - p.rect.x0 - 1, h = p.rect.y1 - p.rect.y0 - 1;
    plat::DrawLine(p, 0, 0, w, 0, colour);
    plat::DrawLine(p, 0, h, w, h, colour);
    plat::DrawLine(p, 0, 0, 0, h, colour);
    plat::DrawLine(p, w, 0, w, h, colour);
}

void BackUpAndLeave(Screen& s)
{
    s.leave = true;
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    const int pane = AllocTempPane(ox + 170, oy + 5, ox + 470, oy + 19);
    // The notice is optional. If no pane is free, the backup is written without it.
    if (pane >= 0) {
        FillPaneRecorded(pane, 12);
        FramePane(pane, 14);
        const std::int32_t previous = CurrentPane;
        CurrentPane = pane;
        SetPlainInk(kPlainInk);
        PrintCentred(0, 0, 300, 14, "%s", "Backing up Scenario to Auto-Save Slot no. 999");
        PresentScreen();
        CombatMessageDelay();
        CurrentPane = previous;
        FreeTempPane(pane);
    }
    // Must come before the write, so that the backup is stored in the same state as a scenario
    // saved by hand.
    PrepareForSave();
    // The whole buffer is cleared first, so no tail of a longer comment shown earlier is stored
    // with the backup.
    std::memset(ScenarioCommentText, 0, sizeof ScenarioCommentText);
    std::strcpy(ScenarioCommentText, "AUTOSAVED SCENARIO");
    // The comment is written only when the scenario was, so the slot's comment does not announce a
    // backup that failed.
    if (WriteSaveFile(SaveTypeScenario, kAutoSaveSlot, 0)) WriteScenarioComment(kAutoSaveSlot);
    DrawTiledBackground(0);
}

// Turns one button id into its change. Most changes go straight into the shared record and show at
// the next Redraw; an id that belongs to no button returns without asking for one.
void Act(Screen& s, std::int16_t id)
{
    // A negative answer means the id is not on the nation grid, and the tests below then decide.
    const std::int16_t nation = NationOfGridButton(id);
    if (nation >= 0) {
        S().Nation[s.player] = static_cast<std::uint8_t>(nation);
        s.nationsChanged = true;
    } else if (id == kPlayerFlag0 || id == kPlayerFlag0 + 1) {
        s.player = id - kPlayerFlag0;
    } else if (id == kNextMonth || id == kPrevMonth) {
        StepBattleMonth(id == kNextMonth ? 1 : -1);
        // A new date goes through the same flag as a new nation, so the location is chosen again
        // for it.
        s.nationsChanged = true;
    } else if (id == kNextDecade || id == kPrevDecade || id == kNextYear || id == kPrevYear) {
        StepBattleYear(id == kNextDecade ? 10 : id == kPrevDecade ? -10 : id == kNextYear ? 1 : -1, YearEnds::Wrapped);
        s.nationsChanged = true;
    } else if (id == kVisUp) {
        // Visibility stays between 1 and 90 here: 89 still rises to 90, where the button stops
        // working, and the other button stops at 1.
        if (S().Visibility <= 89) ++S().Visibility;
    } else if (id == kVisDown) {
        if (S().Visibility != 1) --S().Visibility;
    } else if (id >= kMission0 && id < kMission0 + 5) {
        S().Mission[0] = kSetupMissions[id - kMission0].side0;
        S().Mission[1] = kSetupMissions[id - kMission0].side1;
    } else if (id == kTerrainDesert || id == kTerrainSummer || id == kTerrainWinter) {
        // Steps from Desert to Winter, from Winter to Summer and from Summer to Desert, as the
        // help texts of the buttons promise.
        s.terrain = id == kTerrainDesert ? 2 : id == kTerrainSummer ? 0 : 1;
        S().Season = static_cast<std::uint8_t>(s.terrain);
        AssignSidesByNation();
    } else if (id == kMapSize || id == kPreferences) {
        PreferencesScreen(1, 1);
        DrawTiledBackground(0);
    } else if (id == kLock) {
        MapSidesLocked = static_cast<std::uint8_t>(1 - MapSidesLocked);
    } else if (id == kSwap) {
        std::swap(S().HomeEdge[0], S().HomeEdge[1]);
        // Exchanging the sides also locks them, so the next redraw shows Tourney where Swap was.
        MapSidesLocked = 1;
    } else if (id == kRandom) {
        RandomMap(s);
    } else if (id == kCustom) {
        ShowMapLabels = 1;
        LocationUrbanisation = 0;
        LoadMapListScreen();
        SetMinimapDirty();
        DrawTiledBackground(0);
    } else if (id == kEdit) {
        if (s.terrain == 2) ClearClimateSwitches();
        RunMapEditor();
    } else if (id == kBuy0 || id == kBuy1) {
        Buy(static_cast<std::int16_t>(id - kBuy0));
    } else if (id == kDeploy0 || id == kDeploy1) {
        Deploy(static_cast<std::int16_t>(id - kDeploy0), false);
    } else if (id == kAuto0 || id == kAuto1) {
        Deploy(static_cast<std::int16_t>(id - kAuto0), true);
    } else if (id == kLoad) {
        Load(s);
    } else if (id == kSave) {
        PrepareForSave();
        SaveScenarioListScreen();
        DrawTiledBackground(0);
    } else if (id == kTourney) {
        PrepareForSave();
        SaveTournamentListScreen();
        // PrepareForSave has hidden every unit for the file, and the design goes on after this
        // save, so they are shown again.
        SetUnitsHidden(0);
        DrawTiledBackground(0);
    } else if (id == kName) {
        NameLocation(s);
    } else if (id == kExit) {
        BackUpAndLeave(s);
    } else {
        return;
    }
    // EXIT comes through here too, but the loop tests the leave flag before it would draw again.
    s.redraw = true;
}

void Leave()
{
    LeaveSetupScreen();
    MapSidesLocked = 0;
    // Saving set this to 1, including the backup on EXIT, so it is cleared only now that the loop
    // is over.
    S().ScenarioLoaded = 0;
    DrawTiledBackground(0);
    // The editor took the height from the preferences. Other screens get the full height back.
    MapHeight = kMaxMapHeight;
}

} // namespace

void EditorSetupScreen()
{
    Screen s;
    Enter(s);
    // Run headless (no window and no script) the screen is left at once.
    s.leave = !ScreenInputAvailable();
    while (!s.leave) {
        PumpAndRefresh();
        if (s.redraw) Redraw(s);
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        // Esc and keys do nothing here: only buttons act.
        if (id > 0 && id != 9999) Act(s, id);
        PresentScreen();
    }
    Leave();
}

/*
 * Runs the battle set-up screen and shows the short battle summary box. BattleSetupScreen calls
 * EnterSetup to put starting values into the shared battle state, then hands Redraw and Act to the
 * button loop, and LeaveSetup closes the screen. Act turns a button id into a change of state and
 * asks for a redraw; Redraw then adds the buttons, pictures and help texts afresh from that state.
 * The choices live in ScenarioState and in globals such as ComputerSide and WaterConditions, while
 * SetupScreen holds what the screen needs between frames, partly as copies that must agree with
 * those globals.
 */
#include "game/screens/setup/battle_setup.h"

#include <cstring>

#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/editor/generator_state.h"
#include "game/data/flow/battledate.h"
#include "game/data/map/nation_flags.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/pages/button_screen_loop.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/setup/nation_grid_buttons.h"
#include "game/screens/setup/setup_drawing.h"

namespace {

// The two ids must stay adjacent: DrawPlayerFlags adds the side to the first one, and Act
// subtracts it again to get the side back.
constexpr std::int16_t kPlayerFlag0 = 1000, kPlayerFlag1 = 1001;
// Custom must stay one above Random, because UseCustomMap (0 or 1) is added to 150 to find the
// pressed button and got back by subtracting 150.
constexpr std::int16_t kRandomMap = 150, kCustomMap = 151;
constexpr std::int16_t kMission0 = 170;
constexpr std::int16_t kPlayer0 = 180, kPlayer1 = 182, kPurchase0 = 380, kPurchase1 = 382, kDeploy0 = 480,
                       kDeploy1 = 482;
constexpr std::int16_t kPreferences = 197, kExit = 198, kContinue = 199, kMapSize = 209;
constexpr std::int16_t kPrevMonth = 201, kNextMonth = 202, kPrevDecade = 237, kNextDecade = 238, kPrevYear = 239,
                       kNextYear = 240;
constexpr std::int16_t kVisibilityUp = 1900, kVisibilityDown = 1901, kWaterUp = 1902, kWaterDown = 1903;
constexpr std::int16_t kTextButton = 8, kSmallButton = 258, kUpArrow = 275, kDownArrow = 280;
constexpr std::int16_t kHumanPicture = 6, kComputerPicture = 7;
constexpr std::int16_t kSelectedBox = 289, kOtherBox = 290, kValueBox = 292;
constexpr std::uint8_t kValueInk = 13, kTitleInk = 11;
// Indexed by the player word. Two human sides make word 0 and give mode 2; the starting word 2,
// where the computer plays side 1 alone, gives mode 1.
constexpr std::int16_t kControlModeByWord[4] = {2, 0, 1, 3};

const char* const kWaterNames[4] = {"NO MAJOR WATER", "WIDE RIVER (N to S)", "BEACH", "WIDE RIVER (Random)"};

// The roles each control word sets; bit 0 side 0, bit 1 side 1, set for the computer.
enum Role { kRolePlayer, kRolePurchase, kRoleDeploy };

// The starting words of 2 have just bit 1 set, which matches the 0 and 1 that EnterSetup writes to
// the role bytes of sides 0 and 1. Change both together, or the pictures will disagree with the
// bytes.
struct SetupScreen {
    // The side that receives the next nation picked from the grid; pressing a player flag moves
    // it.
    int selected = 0;
    int missionState = 2;
    int water = 0;
    int words[3] = {2, 2, 2};
    bool redraw = true;
    bool exit = false;
};

ScenarioRecord& S() { return ScenarioState; }

// Gives the per-side bytes outside this screen that mirror one word of SetupScreen. FlipRole
// writes through the pointer, indexing by side.
std::uint8_t* RoleBytes(Role role)
{
    switch (role) {
    case kRolePlayer: return ComputerSide;
    case kRolePurchase: return gCompBuy;
    default: return gCompDeploy;
    }
}

// Mission code 0 on either side is what makes DrawWater offer the water choice.
bool SomeSideAssaults() { return S().Mission[0] == 0 || S().Mission[1] == 0; }

void DrawFrame(std::int16_t frame, std::int16_t x, std::int16_t y) { DrawSheetFrame(frame, x, y); }

void Heading(std::int16_t x, std::int16_t y, const char* text) { SetupHeading(x, y, text); }

void DrawPlayerFlags(const SetupScreen& s)
{
    const std::int16_t boxX[2] = {233, 361};
    for (int side = 0; side < 2; ++side) {
        DrawFrame(side == s.selected ? kSelectedBox : kOtherBox, boxX[side], 300);
        const auto id = static_cast<std::int16_t>(kPlayerFlag0 + side);
        AddShapeButton(&SharedPanel, id, boxX[side], 310, CurrentButtonShapes(), NationFlagShape(S().Nation[side], 1), 0);
        SetButtonHelp(id, side == 0 ? "Set player 1 nationality (%s)" : "Set player 2 nationality (%s)", SideNationShortName(side));
    }
}

void DrawRoles(const SetupScreen& s)
{
    Heading(247, 341, "PLAYER 1");
    Heading(347, 341, "PLAYER 2");
    Heading(247, 380, "PURCHASE");
    Heading(346, 380, "PURCHASE");
    Heading(252, 418, "DEPLOY");
    Heading(351, 418, "DEPLOY");
    const std::int16_t ids[3][2] = {{kPlayer0, kPlayer1}, {kPurchase0, kPurchase1}, {kDeploy0, kDeploy1}};
    const std::int16_t top[3] = {350, 389, 426};
    const std::int16_t bottom[3][2] = {{377, 377}, {416, 416}, {452, 453}};
    for (int role = 0; role < 3; ++role)
        for (int side = 0; side < 2; ++side) {
            // The shift binds tighter than the mask, so this reads the side's own bit: word 2
            // gives 0 for side 0 and 2 >> 1 & 1 = 1 for side 1.
            const bool computer = (s.words[role] >> side & 1) != 0;
            const std::int16_t x = side == 0 ? 233 : 332;
            DrawFrame(computer ? kComputerPicture : kHumanPicture, x, top[role]);
            const std::int16_t id = ids[role][side];
            AddHotArea(&SharedPanel, id, x, top[role], static_cast<std::int16_t>(x + 70), bottom[role][side]);
            const char* label = computer ? "Computer" : "Human";
            if (role == kRolePlayer) SetButtonHelp(id, "%s %s, press to change", label, SideNationShortName(side));
            else if (role == kRolePurchase) SetButtonHelp(id, "%s Purchase %s", label, SideNationShortName(side));
            else SetButtonHelp(id, "%s Deploy %s", label, SideNationShortName(side));
        }
}

void DrawMapChoices()
{
    Heading(103, 331, "MAP TYPE");
    AddShapeTextButton(&SharedPanel, kCustomMap, 52, 341, CurrentButtonShapes(), kSmallButton, "Custom");
    AddShapeTextButton(&SharedPanel, kRandomMap, 132, 341, CurrentButtonShapes(), kSmallButton, "Random");
    SetButtonHelp(kCustomMap, "Use a Custom Battle Map");
    SetButtonHelp(kRandomMap, "Use a Random Generated Battle Map");
    const auto chosen = static_cast<std::int16_t>(kRandomMap + UseCustomMap);
    SetButtonState(&SharedPanel, chosen, kButtonPressed);
    RedrawButton(&SharedPanel, chosen);
    Heading(465, 288, "BATTLE DATE");
    Heading(109, 280, "MAP SIZE");
    AddShapeTextButton(&SharedPanel, kMapSize, 94, 290, CurrentButtonShapes(), kSmallButton, "%dx%d", MapHeight, MapWidth);
    SetButtonHelp(kMapSize, "MAP SIZE = %d High by %d Wide.  Press to change these numbers in Preferences.", MapHeight,
                  MapWidth);
}

void DrawWater(const SetupScreen& s)
{
    // With no side on mission 0 the arrows are not added, so the water setting cannot be stepped
    // while it is hidden.
    if (!SomeSideAssaults()) return;
    Heading(85, 385, "WATER CONDITIONS");
    DrawFrame(kValueBox, 73, 400);
    SetPlainInk(kValueInk);
    PrintCentred(28, 315, 228, 510, "%s", kWaterNames[s.water]);
    AddShapeButton(&SharedPanel, kWaterUp, 181, 402, CurrentButtonShapes(), kUpArrow, 0);
    AddShapeButton(&SharedPanel, kWaterDown, 181, 414, CurrentButtonShapes(), kDownArrow, 0);
    SetButtonHelp(kWaterUp, "current setting is %s, press to increment", kWaterNames[s.water]);
    SetButtonHelp(kWaterDown, "current setting is %s, press to decrement", kWaterNames[s.water]);
}

void DrawVisibility()
{
    Heading(292, 300, "VISIBILITY");
    DrawVisibilityBox();
}

void DrawCommands()
{
    const std::int16_t ids[3] = {kPreferences, kExit, kContinue};
    const char* labels[3] = {"PREFERENCES", "EXIT", "CONTINUE"};
    const char* helps[3] = {"Go to the Preference Menu", "Cancel this battle", "Build this battle"};
    for (int i = 0; i < 3; ++i) {
        AddShapeTextButton(&SharedPanel, ids[i], 440, static_cast<std::int16_t>(350 + 35 * i), CurrentButtonShapes(),
                           kTextButton, "%s", labels[i]);
        SetButtonHelp(ids[i], "%s", helps[i]);
    }
}

void DrawMission(SetupScreen& s)
{
    SetPlainInk(kTitleInk);
    PrintCentred(225, 251, 411, 261, "%s", kSetupMissions[s.missionState].title);
    // Mission states 1 to 3 drop the water choice, in the screen's copy and the global alike. A
    // beach (2) chosen in state 0 is therefore lost by passing through state 2, and going back to
    // state 0 starts again from 0. This happens while drawing, so it depends on the redraw that
    // follows a mission press.
    if (s.missionState >= 1 && s.missionState <= 3) s.water = WaterConditions = 0;
    DrawFrame(static_cast<std::int16_t>(s.missionState + 1), 233, 268);
    // The five areas as the picture's segments lie: each ends a pixel short of the next.
    const std::int16_t edges[6] = {233, 268, 302, 336, 372, 404};
    for (int i = 0; i < 5; ++i)
        AddHotArea(&SharedPanel, static_cast<std::int16_t>(kMission0 + i), edges[i], 268,
                   static_cast<std::int16_t>(edges[i + 1] - 1), 298);
    SetMissionHelp(kMission0);
}

void Redraw(SetupScreen& s)
{
    // The mode is derived again on each redraw, so a flipped player role needs no separate update
    // in Act. The mask keeps the index inside the four-entry table.
    ControlMode = kControlModeByWord[s.words[kRolePlayer] & 3];
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("Battle.shp");
    OpenSetupPanel();
    DrawPlayerFlags(s);
    DrawRoles(s);
    DrawMapChoices();
    DrawWater(s);
    DrawVisibility();
    DrawCommands();
    DrawBattleDateBox();
    DrawMission(s);
    PumpAndRefreshPane(kPaneWholeScreen);
}

// The exclusive-or toggles the side's bit and leaves the other side alone, then the new bit is
// copied to the matching role byte so that both forms agree. Flipping side 0 in word 2 gives word
// 3 and stores 1 in byte 0.
void FlipRole(SetupScreen& s, Role role, int side)
{
    s.words[role] ^= 1 << side;
    RoleBytes(role)[side] = static_cast<std::uint8_t>(s.words[role] >> side & 1);
}

// Applies one button press to the state. The nation grid is asked first, and a negative answer
// means the id is not one of its buttons; an id that matches no branch leaves without asking for a
// redraw.
void Act(SetupScreen& s, std::int16_t id)
{
    const std::int16_t nation = NationOfGridButton(id);
    if (nation >= 0) {
        S().Nation[s.selected] = static_cast<std::uint8_t>(nation);
    } else if (id == kPlayerFlag0 || id == kPlayerFlag1) {
        s.selected = id - kPlayerFlag0;
    } else if (id == kRandomMap || id == kCustomMap) {
        UseCustomMap = static_cast<std::uint8_t>(id - kRandomMap);
    } else if (id >= kMission0 && id < kMission0 + 5) {
        s.missionState = id - kMission0;
        // One press sets the missions of both sides as a pair from the table, so they cannot be
        // chosen independently here.
        S().Mission[0] = kSetupMissions[s.missionState].side0;
        S().Mission[1] = kSetupMissions[s.missionState].side1;
    } else if (id == kPlayer0 || id == kPlayer1) {
        FlipRole(s, kRolePlayer, id == kPlayer1 ? 1 : 0);
    } else if (id == kPurchase0 || id == kPurchase1) {
        FlipRole(s, kRolePurchase, id == kPurchase1 ? 1 : 0);
    } else if (id == kDeploy0 || id == kDeploy1) {
        FlipRole(s, kRoleDeploy, id == kDeploy1 ? 1 : 0);
    } else if (id == kPreferences || id == kMapSize) {
        PreferencesScreen(1, 1);
        // Redraw does not itself call for the tiled background, which EnterSetup laid once, so it
        // is laid again after the preferences screen.
        DrawTiledBackground(0);
    } else if (id == kExit) {
        // EXIT and CONTINUE both end the loop; this mark is what tells a cancelled set-up from an
        // accepted one.
        gSetupMarks.Cancelled = 1;
        s.exit = true;
    } else if (id == kContinue) {
        s.exit = true;
    } else if (id == kPrevMonth || id == kNextMonth) {
        StepBattleMonth(id == kNextMonth ? 1 : -1);
    } else if (id == kPrevDecade || id == kNextDecade) {
        StepBattleYear(id == kNextDecade ? 10 : -10, YearEnds::Held);
    } else if (id == kPrevYear || id == kNextYear) {
        StepBattleYear(id == kNextYear ? 1 : -1, YearEnds::Held);
    } else if (id == kVisibilityUp) {
        // The arrows keep visibility between 1 and 99: 98 can still go up to 99, where the test
        // fails, and a press at 1 going down changes nothing.
        if (S().Visibility <= 98) ++S().Visibility;
    } else if (id == kVisibilityDown) {
        if (S().Visibility != 1) --S().Visibility;
    } else if (id == kWaterUp || id == kWaterDown) {
        // The limits 0 and 3 are the ends of kWaterNames, which is indexed with this value without
        // a further check. The global is then brought into line with the screen's copy.
        if (id == kWaterUp && s.water < 3) ++s.water;
        if (id == kWaterDown && s.water > 0) --s.water;
        WaterConditions = static_cast<std::uint8_t>(s.water);
    } else {
        return;
    }
    s.redraw = true;
}

void EnterSetup()
{
    // The map size is taken from the preferences, which is why the size button opens that screen
    // instead of changing the numbers here.
    MapWidth = gPref[PREF_MAP_WIDTH];
    MapHeight = gPref[PREF_MAP_HEIGHT];
    ClearActivePanels();
    S().Visibility = RollSetupVisibility();
    ReadGameSettings();
    S().Mission[0] = S().Mission[1] = 1;
    SetSetupDefaults();
    ControlMode = 3;
    // Side 0 starts as human and side 1 as computer in the three roles, the same as the words in
    // SetupScreen.
    ComputerSide[0] = gCompBuy[0] = gCompDeploy[0] = 0;
    ComputerSide[1] = gCompBuy[1] = gCompDeploy[1] = 1;
    RandomRiverCourse = 0;
    LocationUrbanisation = 0;
    ResetPointer();
    SnapBattleDate(0);
    DrawTiledBackground(0);
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
}

void LeaveSetup()
{
    // This runs after EXIT as well as CONTINUE, so HomeNation takes the nations on the screen even
    // when the battle was cancelled.
    LeaveSetupScreen();
    HomeNation[0] = S().Nation[0];
    HomeNation[1] = S().Nation[1];
    CapturedMode = 0;
}

// --- the battle summary box

void FrameSummary(const plat::Pane& pane)
{
    // The lines at 0 and 260 across and 0 and 80 down fit the 261 by 81 pane that
    // BattleSummaryText defines; resize the two together.
    plat::DrawLine(pane, 0, 0, 260, 0, 8);
    plat::DrawLine(pane, 0, 80, 260, 80, 8);
    plat::DrawLine(pane, 0, 0, 0, 80, 8);
    plat::DrawLine(pane, 260, 0, 260, 80, 8);
}

// Words the mission from one side's point of view. Without beach or wide river, equal codes make a
// meeting engagement and others use the name table, guarded to its first four entries. With water,
// codes 0 and 1 count as attacking and the beach is tested before the river; a side with another
// code gets an empty text.
const char* SummaryMission(int side)
{
    const std::uint8_t mission = S().Mission[side];
    const bool attacks = mission == 0 || mission == 1;
    if (gBeach == 0 && gWideRiver == 0)
        return S().Mission[0] == S().Mission[1] ? "Meeting Engagement" : mission < 4 ? MissionNames[mission] : "";
    if (gBeach == 1 && attacks) return "Amphibious Landing";
    if (gWideRiver == 1 && attacks) return "River Crossing";
    return "";
}

// The constructor of this static object runs at program start and puts BattleSummaryText into the
// BattleSummaryDisplay hook, so callers can show the box through the hook without depending on
// this screen.
struct InstallSummary {
    InstallSummary() { BattleSummaryDisplay = BattleSummaryText; }
} kInstallSummary;

} // namespace

// Adds up a base roll and four chance bonuses, then gives low results a further chance of a clear
// day.
std::uint8_t RollSetupVisibility()
{
    int v = Random(10) + Random(20) + Random(10) + 10;
    for (int i = 0; i < 2; ++i)
        if (RandomRange1(5) > 2) v += RandomRange1(10);
    for (int i = 0; i < 2; ++i)
        if (RandomRange1(2) == 1) v += RandomRange1(10);
    // The new roll replaces the sum instead of adding to it: with v at 40 and a 1 here, rolls of 5
    // and 3 give 78. The second test is skipped from 55 upwards, so the number of random draws
    // varies from call to call.
    if (v < 55 && RandomRange1(6) == 1) v = RandomRange1(10) + Random(10) + 70;
    return static_cast<std::uint8_t>(v);
}

void BattleSetupScreen()
{
    EnterSetup();
    SetupScreen s;
    // Run headless (no window and no script) the battle is built as it stands.
    s.exit = !ScreenInputAvailable();
    // Both callbacks work on the same s, and the loop watches its exit and redraw flags, which is
    // how Act ends the screen or has it drawn again.
    RunButtonScreen(
        s.exit, s.redraw, [&] { Redraw(s); }, [&](std::int16_t id) { Act(s, id); }, RandomSeed::FromClockEachFrame);
    LeaveSetup();
}

// Blocks for the whole display time. A side of 1 views as side 1, and other values view as side 0.
void BattleSummaryText(std::int16_t side)
{
    ClosePanel(&SharedPanel);
    ResetPointer();
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    DefinePane(kPanePicture, ox + 200, oy + 200, ox + 461, oy + 281);
    const plat::Pane& pane = gPanes[kPanePicture];
    plat::FillPane(pane, 1);
    // The text output goes to the current pane, so the caller's pane is remembered here and put
    // back once the box is drawn.
    const std::int32_t previous = CurrentPane;
    CurrentPane = kPanePicture;
    SelectFont(kQdFont4);
    SetPlainInk(13);
    const int viewer = side == 1 ? 1 : 0;
    const std::uint8_t own = S().Nation[viewer], other = S().Nation[1 - viewer];
    PrintAt(16, 16, "%s vs %s\n", own < kNations ? NationShortNames[own] : "", other < kNations ? NationShortNames[other] : "");
    // Year counts from 1900 and is printed as two padded digits after the century: 44 gives 1944
    // and 105 gives 2005.
    if (S().Year >= 100) PrintAt(16, 26, "Date: %d/20%.2d\n", S().Month, S().Year - 100);
    else PrintAt(16, 26, "Date: %d/19%.2d\n", S().Month, S().Year);
    PrintAt(16, 46, "Battle Location: %d", S().LocationId);
    PrintAt(120, 46, "%.30s ", S().LocationName);
    PrintAt(16, 56, "Mission:");
    PrintAt(120, 56, "%s", SummaryMission(viewer));
    FrameSummary(pane);
    // The box has to reach the window before the wait, or the three seconds would pass without it
    // being seen.
    PumpAndRefresh();
    CurrentPane = previous;
    WaitMs(3000);
    ResetPointer();
}

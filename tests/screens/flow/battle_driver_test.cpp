#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/ob/slots.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/setup/setup_state.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/turn/end_of_turn.h"

#include "game/screens/battle/orders_screen.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/setup/battle_setup.h"

#include "tests/common/battle_test.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kAssault = 0, kAdvance = 1, kDelay = 2, kDefend = 3;

void ClearBattle()
{
    ResetAllStartUpState();
    for (auto& owner : ScenarioState.VictoryHexTable.Owner) owner = 2;
    UnitCount = 0;
    ControlMode = 3;
    gCompBuy[0] = gCompBuy[1] = 1;
    gCompDeploy[0] = gCompDeploy[1] = 1;
    gAllowed = gSpent = 0;
    PbemSetUp = 0;
    OrdersEnded = 0;
    TakeOverRequest = 0;
    ForcedBattleResult = 0;
    gSettings.FLAGCheatOn = false;
    UseCustomMap = 0;
    ScenarioState.Year = 70;
    MapHeight = 80;  // the map adds no extra turns
}

// The battle as the test set it up: no set-up screen and no location draws.
void KeepSetUp() {}

// Units of a side with the given statuses, from the next free slot.
void AddUnits(int side, std::initializer_list<std::uint8_t> statuses)
{
    for (std::uint8_t status : statuses) {
        UnitRecord& u = gUnit[UnitCount++];
        // No carrier, passenger, target, crew or leader, as a slot the game gives: the battle saves.
        u.TypeSlot = u.Passenger = u.Carrier = u.Target = u.CrewLink = u.LeaderLink = -1;
        u.InUse = 1;
        u.Side = static_cast<std::uint8_t>(side);
        u.Status = status;
        u.UnitClass = 1;
    }
}

void SetPassword(int side, const char* text)
{
    std::strncpy(gEmail.Password[side], text, sizeof gEmail.Password[side] - 1);
}

// The sides the end-of-turn phase ran for, with the turn it ran in; the
// driver's tests follow its own sequence and draws, not the phase's rules.
std::vector<std::pair<int, int>> gPhaseCalls;
void RecordPhase(std::int16_t side) { gPhaseCalls.emplace_back(side, ScenarioState.Turn); }

class BattleDriver : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ClearBattle();
        gPhaseCalls.clear();
        gameSteps_ = gBattleSteps;
        gBattleSteps.EndOfTurn = RecordPhase;
        gBattleSteps.ComputerTurn = [](std::int16_t) {};  // the computer's own draws are its tests' business
        gBattleSteps.OpeningPlan = [](std::int16_t) {};
        // What a computer side buys is the purchase's own tests' matter.
        gBattleSteps.ComputerPurchase = [](std::int16_t) {};
        gBattleSteps.BattleSetup = KeepSetUp;
        gBattleSteps.ChooseLocation = KeepSetUp;
        gBattleSteps.BattleMap = KeepSetUp;
    }
    void TearDown() override
    {
        gBattleSteps = gameSteps_;
        ClearBattle();
        BattleTest::TearDown();
    }

private:
    BattleSteps gameSteps_{};  // the game's own steps, put back after each case
};

} // namespace

// The computer against itself: one call runs the whole battle, 0 -> 6 -> 7 ->
// 1 -> 2 -> 3 <-> 4 -> 5, drawing the length, the air strikes, the wind and the points first and
// then one extension chance at each end test of the last turn.
TEST_F(BattleDriver, ComputerAgainstComputerRunsTheWholeBattleInOneCall)
{
    // A new battle starts without the last one's forces: the purchases bring them.
    AddUnits(0, {StatusDestroyed});
    gBattleSteps.ComputerPurchase = [](std::int16_t side) {
        if (side == 0) AddUnits(0, {StatusReady, StatusReady});
        else AddUnits(1, {StatusReady, StatusPinned});
    };
    // The air strike roll draws its contested-sky chance (100) after the length.
    ScriptedRandom script({1, 2, 0, 3, 1000, 50, 50, 50});
    RunBattle();

    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseEnded);
    EXPECT_EQ(+ScenarioState.GameLength, 18);   // 15 + 1 + 2
    EXPECT_EQ(+ScenarioState.Wind, 3);
    EXPECT_EQ(+ScenarioState.Turn, 20);         // turn 18 goes on, turn 19 is past the length
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{4, 4, 100, 6, 2500, 99, 99, 99}));
    EXPECT_EQ(SideBroken[0], 0);
    EXPECT_EQ(SideBroken[1], 0);
    EXPECT_EQ(int{gUnit[0].InUse}, 0) << "the last battle's unit was taken out";
    // Turn 0 runs the phase for side 0 and then side 1 before any orders;
    // every later turn once for each side after its half-turn.
    ASSERT_GE(gPhaseCalls.size(), 4u);
    EXPECT_EQ(gPhaseCalls[0], std::make_pair(0, 0));
    EXPECT_EQ(gPhaseCalls[1], std::make_pair(1, 0));
    EXPECT_EQ(gPhaseCalls[2], std::make_pair(0, 1));
    EXPECT_EQ(gPhaseCalls[3], std::make_pair(1, 1));
}

TEST_F(BattleDriver, ATurnLimitExtensionIsRolledAtEachEndTest)
{
    gBattleSteps.ComputerPurchase = [](std::int16_t side) { AddUnits(side, {StatusReady}); };
    // Turn 18: the first test extends to 19, so the other two tests of the turn draw nothing.
    ScriptedRandom script({1, 2, 0, 3, 1000, 10, 50, 50, 50});
    RunBattle();
    EXPECT_EQ(+ScenarioState.GameLength, 19);
    EXPECT_EQ(+ScenarioState.Turn, 21);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{4, 4, 100, 6, 2500, 99, 99, 99, 99}));
}

TEST_F(BattleDriver, SideZeroPointsByRollYearMissionAndPreference)
{
    struct Case {
        std::uint8_t year, mission, computerBuys;
        std::int16_t preference;
        std::uint32_t roll;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {70, kAssault, 1, 0, 1000, 3900},      // roll + 100 x (year - 46) + 500
        {43, kAssault, 1, 0, 0, 300},          // the computer's least for Assault
        {43, kAdvance, 1, 0, 0, 300},
        {43, kDefend, 1, 0, 0, 200},           // above the least of 150
        {42, kDelay, 1, 0, 0, 150},
        {43, kAssault, 0, 0, 0, 200},          // a human side keeps the roll
        {40, kAssault, 1, 0, 0, 65436},        // before 1946 the roll wraps as stored
        {70, kDefend, 1, 30000, 0, 26000},     // the preference, under the Defend cap
        {70, kDelay, 1, 30000, 0, 30000},
        {70, kDelay, 1, -25536, 0, 32500},     // 40000 as the unsigned preference
    };
    for (const Case& c : cases) {
        ClearBattle();
        ScenarioState.Year = c.year;
        ScenarioState.Mission[0] = c.mission;
        gCompBuy[0] = c.computerBuys;
        gPref[80] = c.preference;
        ControlMode = 2;  // the game is saved for side 1 after side 0's purchase
        ScriptedRandom script({0, 0, 0, 0, c.roll});
        RunBattle();
        SCOPED_TRACE("year " + std::to_string(c.year) + " mission " + std::to_string(c.mission));
        EXPECT_EQ(gAllowed, c.expected);
        EXPECT_EQ(gSpent, 0);
        if (c.computerBuys) EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Purchase);
        else EXPECT_EQ(+ScenarioState.Turn, kTurnPurchaseCancelled);  // the purchase screen was left
    }
}

// The set-up's purchase mode says who buys side 0's force: 1 the player
// unless the computer buys for it, 2 always the player, anything else the
// computer. The player's purchase screen is left (cancelled) in these runs.
TEST_F(BattleDriver, ThePurchaseModeSaysWhoBuysSideZero)
{
    struct Case {
        std::uint8_t mode, computerBuys;
        bool human;
    };
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {2, 1, true}, {2, 0, true}, {0, 0, false}, {3, 0, false}};
    for (const Case& c : cases) {
        ClearBattle();
        PurchaseMode = c.mode;
        gCompBuy[0] = c.computerBuys;
        ControlMode = 2;
        ScriptedRandom script({0, 0, 0, 0});
        RunBattle();
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " computer buys " + std::to_string(c.computerBuys));
        if (c.human) EXPECT_EQ(+ScenarioState.Turn, kTurnPurchaseCancelled);
        else EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Purchase);
    }
    PurchaseMode = 1;
}

// A cancel left from an earlier set-up does not abandon the next battle;
// EXIT on the set-up does, before any location is chosen.
TEST_F(BattleDriver, TheSetUpsCancelIsClearedBeforeTheScreenAndAbandonsTheBattleWhenSet)
{
    gSetupMarks.Cancelled = 1;
    ControlMode = 2;  // the game is saved for side 1 after side 0's purchase
    ScriptedRandom kept({0, 0, 0, 0});
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Purchase) << "the battle was built";
    ClearBattle();
    static int locations = 0;
    locations = 0;
    gBattleSteps.BattleSetup = [] { gSetupMarks.Cancelled = 1; };
    gBattleSteps.ChooseLocation = [] { ++locations; };
    ScriptedRandom cancelled({0, 0});
    RunBattle();
    EXPECT_EQ(locations, 0);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseNewBattle);
    EXPECT_EQ(cancelled.Requests(), (std::vector<std::int32_t>{4, 4})) << "only the game length was drawn";
    gSetupMarks.Cancelled = 0;
}

TEST_F(BattleDriver, SideOnePointsFollowSideZerosSpending)
{
    struct Case {
        std::uint8_t mission0, mission1;
        std::uint16_t allowed, spent;
        std::int16_t preference;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {kDefend, kAssault, 5000, 1000, 0, 2500}, {kDefend, kAdvance, 5000, 1000, 0, 2000},
        {kAssault, kDelay, 5000, 1000, 0, 500},   {kAssault, kDefend, 5000, 1000, 0, 400},
        {kAdvance, kAdvance, 5000, 1000, 0, 1000},
        {kDefend, kAssault, 800, 1000, 0, 2000},   // spending above the allowance counts as the allowance
        {kDefend, kAssault, 5000, 1000, 777, 777}, // the preference replaces the points
        {kDefend, kAssault, 40000, 30000, 0, 65535},  // 2.5 x 30000 stays at the most points hold
    };
    for (const Case& c : cases) {
        ClearBattle();
        ScenarioState.BattlePhase = PhaseSide1Purchase;
        ScenarioState.Mission[0] = c.mission0;
        ScenarioState.Mission[1] = c.mission1;
        gAllowed = c.allowed;
        gSpent = c.spent;
        gPref[81] = c.preference;
        RunBattle();
        EXPECT_EQ(gAllowed, c.expected) << "missions " << int(c.mission0) << int(c.mission1);
        EXPECT_EQ(gSpent, 0);
        // No units: the first end test ends the battle and it is scored.
        EXPECT_EQ(+ScenarioState.BattlePhase, PhaseEnded);
    }
}

TEST_F(BattleDriver, ResumesWherePhaseSays)
{
    // Report only: the phase stays.
    ScenarioState.BattlePhase = PhaseReportOnly9;
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseReportOnly9);

    // A stored two-player game waiting for its first e-mail save moves to side 1's purchase.
    ScenarioState.BattlePhase = PhaseAwaitingFirstEmailSave;
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Purchase);

    // Two humans: side 1's purchase screen left without buying cancels the battle.
    ControlMode = 2;
    RunBattle();
    EXPECT_EQ(+ScenarioState.Turn, kTurnPurchaseCancelled);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Purchase);
}

TEST_F(BattleDriver, TwoHumansResumingSide1sDeploymentDeploySide0AndPlay)
{
    AddUnits(0, {StatusReady});
    AddUnits(1, {StatusReady});
    ControlMode = 2;
    gCompDeploy[1] = 1;
    ScenarioState.BattlePhase = PhaseSide1DeploysAfterPurchase;
    ScenarioState.Turn = 5;
    RunBattle();
    // Side 0 deployed, turn 0 was played, and side 0's orders screen left the game.
    EXPECT_EQ(+ScenarioState.Turn, kTurnGameEnded);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseEnded);
}

TEST_F(BattleDriver, ResumingAtSide1sHalfTurnDropsATakeOverRequest)
{
    AddUnits(0, {StatusReady});
    AddUnits(1, {StatusReady});
    ScenarioState.BattlePhase = PhaseSide1Turn;
    ScenarioState.Turn = 4;
    ScenarioState.GameLength = 10;
    TakeOverRequest = 1;
    ScriptedRandom script({50, 50, 50});
    RunBattle();
    // Had the request stood, side 1's orders screen would have ended the game
    // at turn 99; the computer played on to the turn limit instead.
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseEnded);
    EXPECT_EQ(+ScenarioState.Turn, 12);
    EXPECT_EQ(script.Requests().size(), 3u);
}

// An e-mail half-turn ends with a save for the other player.
TEST_F(BattleDriver, EmailHalfTurnSavesForTheOtherPlayer)
{
    const fs::path previous = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("krv_driver_" + std::to_string(::getpid()));
    fs::create_directories(dir / "PBEM Games");
    fs::current_path(dir);
    // The map size start-up gives a battle: the writer refuses a save the loader would.
    MapWidth = 40;
    MapHeight = 40;

    AddUnits(0, {StatusReady});
    AddUnits(1, {StatusReady});
    SetPassword(1, "two");
    CurrentSaveSlot = 3;
    ScenarioState.BattlePhase = PhaseSide1Turn;
    ScenarioState.Turn = 4;
    ScenarioState.GameLength = 10;
    OrdersEnded = 1;
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide0Turn);
    EXPECT_EQ(+ScenarioState.Turn, 5);
    EXPECT_TRUE(fs::exists(SaveFileName(SaveTypeEmail, 3, 0)));

    // A half-turn left open keeps its phase and turn, and is saved as it stands.
    fs::remove(SaveFileName(SaveTypeEmail, 3, 0));
    ScenarioState.BattlePhase = PhaseSide1Turn;
    OrdersEnded = 0;
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Turn);
    EXPECT_EQ(+ScenarioState.Turn, 5);
    EXPECT_TRUE(fs::exists(SaveFileName(SaveTypeEmail, 3, 0)));

    // When the end test fails the game is scored and saved in phase 8 with turn 99.
    ScenarioState.Turn = 11;
    OrdersEnded = 1;
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseReportOnly8);
    EXPECT_EQ(+ScenarioState.Turn, kTurnGameEnded);

    // Side 0's half-turn of an e-mail game: ended, then saved for side 1.
    fs::remove(SaveFileName(SaveTypeEmail, 3, 0));
    ScenarioState.BattlePhase = PhaseSide0Turn;
    ScenarioState.Turn = 6;
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Turn);
    EXPECT_EQ(+ScenarioState.Turn, 6);
    EXPECT_TRUE(fs::exists(SaveFileName(SaveTypeEmail, 3, 0)));

    // Only side 0 with a password: its half-turn ends the call without a save.
    fs::remove(SaveFileName(SaveTypeEmail, 3, 0));
    std::memset(&gEmail, 0, sizeof gEmail);
    SetPassword(0, "one");
    ScenarioState.BattlePhase = PhaseSide0Turn;
    RunBattle();
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Turn);
    EXPECT_FALSE(fs::exists(SaveFileName(SaveTypeEmail, 3, 0)));

    fs::current_path(previous);
    fs::remove_all(dir);
}

TEST_F(BattleDriver, BattleContinuesCases)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> side0, side1;
        int hexes0, hexes1;
        std::uint8_t turn, length;
        bool expected;
        int broken0, broken1;
    };
    const std::uint8_t R = StatusReady, P = StatusPinned, T = StatusRetreating, D = StatusDestroyed,
                       A = StatusAbandoned;
    const Case cases[] = {
        {"both sides in play", {R, R}, {R, P}, 0, 0, 5, 10, true, 0, 0},
        {"turn 99", {R}, {R}, 0, 0, 99, 10, false, 0, 0},
        {"side 0 all gone", {D, A}, {R}, 0, 0, 5, 10, false, 1, 0},
        {"side 0 all gone but holds a hex", {D, A}, {R}, 1, 0, 5, 10, true, 1, 0},
        {"side 0 nobody effective, within the length", {T, T}, {R}, 0, 0, 10, 10, true, 0, 0},
        {"side 0 nobody effective, past the length", {T, T}, {R}, 0, 0, 11, 10, false, 0, 0},
        {"side 0 under a third", {R, T, T, T}, {R}, 0, 0, 5, 10, false, 1, 0},
        {"side 0 under a third, a hex counts 9", {R, T, T, T}, {R}, 1, 0, 5, 10, true, 0, 0},
        {"side 1 nobody effective", {R}, {T}, 0, 0, 5, 10, false, 0, 0},
        {"side 1 all gone", {R}, {D}, 0, 0, 5, 10, false, 0, 1},
        {"side 1 under a third", {R}, {R, T, T, T}, 0, 0, 5, 10, false, 0, 1},
        {"past the length", {R}, {R}, 0, 0, 11, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBattle();
        for (std::uint8_t s : c.side0) AddUnits(0, {s});
        for (std::uint8_t s : c.side1) AddUnits(1, {s});
        for (int h = 0; h < c.hexes0; ++h) ScenarioState.VictoryHexTable.Owner[h] = 0;
        for (int h = 0; h < c.hexes1; ++h) ScenarioState.VictoryHexTable.Owner[10 + h] = 1;
        ScenarioState.Turn = c.turn;
        ScenarioState.GameLength = c.length;
        ScriptedRandom script({50});
        EXPECT_EQ(BattleContinues(), c.expected);
        EXPECT_EQ(SideBroken[0], c.broken0);
        EXPECT_EQ(SideBroken[1], c.broken1);
    }
}

TEST_F(BattleDriver, ArrivalsStillToComeKeepTheBattleGoing)
{
    AddUnits(0, {StatusDestroyed});
    AddUnits(1, {StatusDestroyed});
    ScenarioState.Turn = 5;
    ScenarioState.GameLength = 10;
    EXPECT_FALSE(BattleContinues());

    // A glider in a slot not in use still counts, while undamaged and before the last turn.
    UnitCount = 3;
    gUnit[2].UnitClass = 47;
    EXPECT_TRUE(BattleContinues());
    gUnit[2].Damage = 1;
    EXPECT_FALSE(BattleContinues());
    gUnit[2].Damage = 0;
    ScenarioState.Turn = 10;
    EXPECT_FALSE(BattleContinues());

    // A reinforcement due this turn or later.
    ScenarioState.Turn = 5;
    gUnit[2].UnitClass = 1;
    gUnit[0].ReinforcementTurn = 5;
    EXPECT_TRUE(BattleContinues());
    gUnit[0].ReinforcementTurn = 4;
    EXPECT_FALSE(BattleContinues());
}

TEST_F(BattleDriver, HowTheLastTurnIsDecided)
{
    AddUnits(0, {StatusReady});
    AddUnits(1, {StatusReady});
    struct Case {
        const char* what;
        bool password, scenario, cheat;
        std::uint8_t turn, length;
        std::vector<std::uint32_t> draws;
        bool expected;
        std::uint8_t lengthAfter, turnAfter;
        std::vector<std::int32_t> requests;
    };
    const Case cases[] = {
        {"e-mail game ends at the length", true, false, false, 10, 10, {}, false, 10, 10, {}},
        {"e-mail game goes on past it", true, false, false, 11, 10, {}, true, 10, 11, {}},
        {"e-mail game without length runs to 99", true, false, false, 40, 0, {}, true, 0, 40, {}},
        {"stored scenario ends at the length", false, true, false, 10, 10, {}, false, 10, 10, {}},
        {"stored scenario before it", false, true, false, 9, 10, {}, true, 10, 9, {}},
        {"extension roll won", false, false, false, 10, 10, {24}, true, 11, 10, {99}},
        {"extension roll lost", false, false, false, 10, 10, {25}, true, 10, 10, {99}},
        {"no length: not before turn 22", false, false, false, 21, 0, {9}, true, 0, 21, {10}},
        {"no length: turn 22 may end", false, false, false, 22, 0, {9}, false, 0, 22, {10}},
        {"no length: turn 31 always ends", false, false, false, 31, 0, {0}, false, 0, 31, {10}},
        {"forced result", false, false, true, 3, 10, {}, false, 10, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(&gEmail, 0, sizeof gEmail);
        if (c.password) SetPassword(0, "one");
        ScenarioState.ScenarioLoaded = c.scenario ? 1 : 0;
        gSettings.FLAGCheatOn = c.cheat;
        ForcedBattleResult = c.cheat ? 3 : 0;
        ScenarioState.Turn = c.turn;
        ScenarioState.GameLength = c.length;
        ScriptedRandom script(c.draws);
        EXPECT_EQ(BattleContinues(), c.expected);
        EXPECT_EQ(+ScenarioState.GameLength, c.lengthAfter);
        EXPECT_EQ(+ScenarioState.Turn, c.turnAfter);
        EXPECT_EQ(script.Requests(), c.requests);
    }
}

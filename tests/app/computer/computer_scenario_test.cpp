// The starter scenario Werra Bridge played by the computer on both sides,
// headless, as a fresh battle (the stored-scenario mark cleared, so the
// turn-1 holds and the attackers' first-turn waits apply).
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/air_landings.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_start_placement.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/units/unit_creation.h"

#include "game/screens/flow/battle_driver.h"
#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/recording_display.h"
#include "tests/common/screen_fixture.h"

namespace {

class ComputerScenario : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
    }
    void TearDown() override
    {
        ControlMode = 2;
        BattleTest::TearDown();
    }
    RecordingDisplay display_;  // headless: the waits return at once
    screen_test::StarterFolder folder{"computer_scenario"};
};

TEST_F(ComputerScenario, WerraBridgeIsFoughtByTheComputerOnBothSides)
{
    // Draws of its own, not those the test run before it left behind.
    SeedRandom(1985);
    ASSERT_TRUE(LoadScenarioSlot(5));
    ScenarioState.ScenarioLoaded = 1;
    PrepareBattleUnits();
    ResetReinforcementUnits();
    PlaceUnitsAtBattleStart(-1);
    ScenarioState.ScenarioLoaded = 0;  // played as a fresh battle
    ControlMode = 3;
    ScenarioState.Turn = 1;
    int usStart[kMaxUnits] = {}, ruStart[kMaxUnits] = {};
    for (int n = 0; n < UnitCount; ++n) (gUnit[n].Side == 0 ? usStart : ruStart)[n] = gLoc[n].X;
    bool holdsOnTurnOne = true, soldiersOff = false, fired = false;
    std::set<int> movedSoviets;
    bool goesOn = true;
    for (int turn = 1; goesOn && turn <= 30; ++turn) {
        ScenarioState.Turn = static_cast<std::uint8_t>(turn);
        for (std::int16_t side = 0; side < 2; ++side) {
            CurrentSide = side;
            RunComputerTurn(side);
            if (turn == 1 && side == 0)
                for (int f = 0; f < kMaxFormations; ++f)
                    if (gForm[f].InUse && gForm[f].Side == 0 && gForm[f].HoldOrders != 99) holdsOnTurnOne = false;
            for (int n = 0; n < UnitCount; ++n) {
                const UnitRecord& u = gUnit[n];
                if (!u.InUse) continue;
                fired = fired || u.ShotsFired > 0;
                if (u.Side == 1 && gLoc[n].X >= 0 && gLoc[n].X != ruStart[n]) movedSoviets.insert(n);
                if (u.Side == 1 && !u.IsVehicle && u.Carrier == -1 && ruStart[n] < 0 && gLoc[n].X >= 0) soldiersOff = true;
            }
            goesOn = BattleContinues();
            if (!goesOn) break;
            EndOfTurnPhase(side);
        }
    }
    EXPECT_FALSE(goesOn) << "the battle is played to its end";
    EXPECT_LE(int{ScenarioState.Turn}, ScenarioState.GameLength + 1);
    EXPECT_TRUE(holdsOnTurnOne) << "a Defend side holds from turn 1";
    EXPECT_GE(movedSoviets.size(), 4u);
    EXPECT_TRUE(soldiersOff) << "a squad came out of its BMP or helicopter";
    EXPECT_TRUE(fired);
}

} // namespace

namespace {

std::vector<std::pair<int, int>> gShown;  // the turn and the side acting, for each mission shown

// Ostheim Drop as a fresh battle of the computer against itself: the turn-0
// plans task the U.S. battery or the Soviet transport, and the missions are
// fired by the bombardment phases of turn 1.
TEST_F(ComputerScenario, TheTurnZeroPlansAreFiredAtTheEndOfTurnOne)
{
    ASSERT_TRUE(LoadScenarioSlot(4));
    ScenarioState.ScenarioLoaded = 1;
    PrepareBattleUnits();
    ResetReinforcementUnits();
    PlaceUnitsAtBattleStart(-1);
    ScenarioState.ScenarioLoaded = 0;
    ControlMode = 3;
    ComputerSide[0] = ComputerSide[1] = 1;
    SeedRandom(1986);
    // Each mission shown, with the turn and side it is shown in.
    struct MissionRecorder : RecordingDisplay {
        using RecordingDisplay::RecordingDisplay;
        void ShowMission(int x, int y) override
        {
            gShown.emplace_back(ScenarioState.Turn, CurrentSide);
            RecordingDisplay::ShowMission(x, y);
        }
    };
    std::optional<MissionRecorder> recorder(std::in_place, InstalledDisplayRoles());
    gShown.clear();

    ScenarioState.Turn = 0;
    PrepareAirUnits();
    AssignOpeningBombardment(0);
    AssignOpeningBombardment(1);
    int planned = 0;
    for (int n = 0; n < UnitCount; ++n)
        if (gUnit[n].InUse && gUnit[n].Target > 1000) ++planned;
    EXPECT_GT(planned, 0) << "a turn-0 plan gives missions";
    // Counted per side: side 1's plan, made second, must not have erased side 0's.
    int flanks[2] = {0, 0};
    for (int n = 0; n < UnitCount; ++n)
        if (gUnit[n].InUse && gUnit[n].AiGoalX != 0) ++flanks[gUnit[n].Side & 1];
    EXPECT_GT(flanks[0], 0);
    EXPECT_GT(flanks[1], 0);
    EndOfTurnPhase(0);
    EndOfTurnPhase(1);
    for (std::int16_t side = 0; side < 2; ++side) {
        ScenarioState.Turn = 1;
        CurrentSide = side;
        RunComputerTurn(side);
        EndOfTurnPhase(side);
    }
    recorder.reset();
    ComputerSide[0] = ComputerSide[1] = 0;
    EXPECT_FALSE(gShown.empty()) << "the bombardment phase fired a mission";
}

} // namespace

namespace {

int LostOfSide(int side)
{
    int lost = 0;
    for (int n = 0; n < UnitCount; ++n)
        lost += gUnit[n].InUse && gUnit[n].Side == side && gUnit[n].Status >= StatusDestroyed ? 1 : 0;
    return lost;
}

// The stored scenario started as the opening menu starts it, each side the
// file marks deployed by the computer as the battle driver deploys it.
void StartStoredBattle(std::int16_t slot)
{
    ASSERT_TRUE(LoadScenarioSlot(slot));
    ScenarioState.ScenarioLoaded = 1;
    PrepareBattleUnits();
    ResetReinforcementUnits();
    PlaceUnitsAtBattleStart(-1);
    for (std::int16_t side = 1; side >= 0; --side)
        if (gCompDeploy[side]) AutoDeploySide(side);
    ControlMode = 3;
    ComputerSide[0] = ComputerSide[1] = 1;
}

// The defender moves first: its opening fire must not break the attack
// before the attack has moved at all.
TEST_F(ComputerScenario, WerraBridgesAttackOutlastsTheDefencesFirstHalfTurn)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        StartStoredBattle(5);
        SeedRandom(seed);
        ScenarioState.Turn = 1;
        CurrentSide = 0;
        RunComputerTurn(0);
        EXPECT_EQ(LostOfSide(1), 0) << "seed " << seed;
        EndOfTurnPhase(0);
        EXPECT_LE(LostOfSide(1), 1) << "seed " << seed;
        ComputerSide[0] = ComputerSide[1] = 0;
    }
}

// The An-12 drops its squads though a stored battle gets no opening plan,
// and the attack starts close enough to be fought over the battle's turns.
TEST_F(ComputerScenario, OstheimDropsParatroopersWithTheComputerOnTheAttack)
{
    StartStoredBattle(4);
    SeedRandom(1986);
    ScenarioState.Turn = 0;
    PrepareAirUnits();
    AssignOpeningBombardment(0);
    AssignOpeningBombardment(1);
    EndOfTurnPhase(0);
    EndOfTurnPhase(1);
    int landed = 0;
    int lost = 0;
    for (int turn = 1; turn <= ScenarioState.GameLength; ++turn) {
        ScenarioState.Turn = static_cast<std::uint8_t>(turn);
        for (std::int16_t side = 0; side < 2; ++side) {
            CurrentSide = side;
            RunComputerTurn(side);
            EndOfTurnPhase(side);
        }
        for (int n = 0; n < UnitCount; ++n) {
            const UnitRecord& u = gUnit[n];
            if (turn <= 3 && u.InUse && u.UnitClass == 96 && u.Carrier < 0 && gLoc[n].X >= 0) ++landed;
        }
    }
    for (int n = 0; n < UnitCount; ++n)
        lost += gUnit[n].InUse && !gUnit[n].IsAircraft && gUnit[n].Status >= StatusDestroyed ? 1 : 0;
    ComputerSide[0] = ComputerSide[1] = 0;
    EXPECT_GT(landed, 0) << "a VDV squad came down on the map by turn 3";
    EXPECT_GT(lost, 0) << "the two sides came within range of each other";
}

} // namespace

/*
 * Puts a few units on neighbouring hexes, feeds the rules a fixed list of random draws, and checks
 * whether the unit gives up. One group calls CheckSurrender for a single unit, the other runs
 * SurrenderPhase for a whole side. The draws are used up in the order the rules ask for them, so a
 * rule that rolls once more or once less shifts every later number. The outcome is read from the
 * unit record, where a Strength of 0 means it is gone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/surrender.h"

#include "tests/common/end_turn_fixture.h"

namespace {

class SurrenderTest : public EndTurnTest {};

// CheckSurrender once past the morale roll (draw 0).
struct DispersalCase {
    const char* name;
    // Strength 3 with damage 9 disperses alone, while damage 8 needs an enemy beside the unit. The
    // two rows mark the edge.
    int strength, damage;
    bool enemyBeside;
    bool vehicle;
    bool gone;
};

class DispersalTable : public SurrenderTest, public ::testing::WithParamInterface<DispersalCase> {};

TEST_P(DispersalTable, Outcome)
{
    const DispersalCase& c = GetParam();
    UnitRecord& u = Put(0, 10, 10);
    u.Strength = static_cast<std::uint8_t>(c.strength);
    u.Damage = static_cast<std::uint16_t>(c.damage);
    // The exemption for vehicles is tested through Equipment, not IsVehicle.
    u.Equipment = c.vehicle;
    if (c.enemyBeside) Put(1, 11, 10, 1);
    ScriptedRandom draws(std::vector<std::uint32_t>(20, 0));
    EXPECT_EQ(CheckSurrender(0, -1, true), c.gone);
    if (c.gone) {
        EXPECT_EQ(+gUnit[0].Strength, 0);
        EXPECT_GE(+gUnit[0].Status, StatusDestroyed);
    }
}

INSTANTIATE_TEST_SUITE_P(EndOfTurn, DispersalTable,
                         ::testing::Values(DispersalCase{"disperses", 3, 9, false, false, true},
                                           DispersalCase{"stays_without_enemy", 3, 8, false, false, false},
                                           DispersalCase{"surrenders_to_enemy", 3, 8, true, false, true},
                                           DispersalCase{"vehicles_never", 3, 9, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A draw of 96 stops the check even with Morale at 200, whereas the draws of 0 above let it go on.
TEST_F(SurrenderTest, MoraleRollEndsItEvenAtNinetyFive)
{
    UnitRecord& u = Put(0, 10, 10);
    u.Morale = 200;
    u.Strength = 1;
    u.Damage = 9;
    ScriptedRandom draws({96});
    EXPECT_FALSE(CheckSurrender(0, -1, true));
}

TEST_F(SurrenderTest, StrikeAircraftNeverCauseIt)
{
    // The zero draws pass every roll that zero can pass, so the aircraft named as the second
    // argument is what prevents the surrender.
    Put(0, 10, 10).Damage = 30;
    Put(1, 11, 10, 1, 44).IsAircraft = 1;
    ScriptedRandom draws(std::vector<std::uint32_t>(20, 0));
    EXPECT_FALSE(CheckSurrender(0, 1, true));
}

// The surrender phase: a Routed unit of side 0 beside enemies of side 1.
struct PhaseCase {
    const char* name;
    int status;
    int enemyStatus;
    bool enemyAircraft;
    std::uint32_t firstDraw;  // of the 51-in-100 test
    bool surrenders;
};

class SurrenderPhaseTable : public SurrenderTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(SurrenderPhaseTable, Outcome)
{
    const PhaseCase& c = GetParam();
    UnitRecord& u = Put(0, 10, 10);
    u.Status = static_cast<std::uint8_t>(c.status);
    // Damage counts double, so the second test passes and the row is decided by its status fields
    // or its first draw: 50 passes, 51 fails.
    u.Damage = 50;  // chance 3 + 100
    UnitRecord& e = Put(1, 11, 10, 1);
    e.Status = static_cast<std::uint8_t>(c.enemyStatus);
    e.IsAircraft = c.enemyAircraft;
    // Random(300) for the experience bonus, then the two tests.
    ScriptedRandom draws({0, c.firstDraw, 0});
    SurrenderPhase(0);
    EXPECT_EQ(+gUnit[0].Strength == 0, c.surrenders);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfTurn, SurrenderPhaseTable,
    ::testing::Values(PhaseCase{"routed", StatusRouted, StatusReady, false, 50, true},
                      PhaseCase{"fifty_one_in_a_hundred", StatusRouted, StatusReady, false, 51, false},
                      PhaseCase{"retreating_never", StatusRetreating, StatusReady, false, 0, false},
                      PhaseCase{"pinned_captor", StatusRouted, StatusPinned, false, 0, false},
                      PhaseCase{"aircraft_captor", StatusRouted, StatusReady, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The last draw sits exactly on the raised limit of 8. Without the five points for the second
// enemy it would fail against 3.
TEST_F(SurrenderTest, EachFurtherEnemyMakesTheTestFivePointsEasier)
{
    UnitRecord& u = Put(0, 10, 10);
    u.Status = StatusRouted;
    u.Experience = 0;
    u.Morale = 0;
    Put(1, 11, 10, 1);
    Put(2, 9, 10, 1);
    // Random(300) = 0 adds nothing; first enemy: 0 passes, 4 > 3 fails;
    // second enemy: 0 passes, 8 is within 3 + 5.
    ScriptedRandom draws({0, 0, 4, 0, 8});
    SurrenderPhase(0);
    EXPECT_EQ(+gUnit[0].Strength, 0);
}

// The draw of 12 lies between the halved 11 and the full 23, so the unit would surrender if
// digging in did not count.
TEST_F(SurrenderTest, DugInHalvesTheChance)
{
    UnitRecord& u = Put(0, 10, 10);
    u.Status = StatusRouted;
    u.DugIn = 1;
    u.Damage = 10;  // 3 + 20 = 23, halved 11
    Put(1, 11, 10, 1);
    ScriptedRandom draws({0, 0, 12});
    SurrenderPhase(0);
    EXPECT_EQ(+gUnit[0].Strength, 8);
}

}  // namespace

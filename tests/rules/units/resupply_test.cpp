#include <gtest/gtest.h>

#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/resupply.h"

#include "tests/common/end_turn_fixture.h"

namespace {

class ResupplyTest : public EndTurnTest {
protected:
    void SetUp() override
    {
        EndTurnTest::SetUp();
        UnitTypeCache[0] = {};
        UnitTypeCache[0].Rounds[0][0] = 100;
        WeaponCache[0] = {};
        WeaponCache[0].Warhead = 10;
    }
    // An ammunition carrier of the given crew and speed, type slot 1.
    static UnitRecord& Carrier(int n, int x, int crew, int speed, int loadCost)
    {
        UnitRecord& c = Put(n, x, 10, 0, kAmmoCarrier);
        UnitTypeCache[1] = {};
        UnitTypeCache[1].Crew = static_cast<std::uint8_t>(crew);
        UnitTypeCache[1].Speed = static_cast<std::uint8_t>(speed);
        c.TypeSlot = 1;
        c.LoadCost = static_cast<std::uint8_t>(loadCost);
        return c;
    }
    // A unit with weapon slot 0 holding `held` of 100 HE rounds.
    static UnitRecord& Needy(int n, int x, int held)
    {
        UnitRecord& u = Put(n, x, 10);
        u.TypeSlot = 0;
        u.WeaponSlot[0] = 0;
        u.Ammo[0][0] = static_cast<std::uint8_t>(held);
        return u;
    }
};

struct ResupplyCase {
    const char* name;
    int crew, speed, loadCost;  // the carrier's kind
    int distance;
    int warhead;
    int moveCount;
    bool carried;
    int firstGets;
    int secondGets;  // a second needy unit beside the first
};

class ResupplyTable : public ResupplyTest, public ::testing::WithParamInterface<ResupplyCase> {};

TEST_P(ResupplyTable, RoundsHandedOut)
{
    const ResupplyCase& c = GetParam();
    WeaponCache[0].Warhead = static_cast<std::uint8_t>(c.warhead);
    UnitRecord& carrier = Carrier(0, 10, c.crew, c.speed, c.loadCost);
    carrier.MoveCount = static_cast<std::uint8_t>(c.moveCount);
    if (c.carried) carrier.Carrier = 5;
    Needy(1, 10 + c.distance, 0);
    Needy(2, 10 + c.distance, 0);
    ResupplyFromAmmoCarriers(0);
    EXPECT_EQ(+gUnit[1].Ammo[0][0], c.firstGets);
    EXPECT_EQ(+gUnit[2].Ammo[0][0], c.secondGets);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfTurn, ResupplyTable,
    ::testing::Values(
        // budget 40, cost 9: 4 rounds, 10 a round off the budget, nothing left for the next
        ResupplyCase{"normal", 2, 5, 0, 1, 10, 0, false, 4, 0},
        // budget 60, cost 9: 6 rounds at 1 hex
        ResupplyCase{"large_near", 6, 0, 50, 1, 10, 0, false, 6, 0},
        // ... and half at 2 hexes: 3 for the first (30 spent), 30 / 9 / 2 = 1 for the next
        ResupplyCase{"large_far", 6, 0, 50, 2, 10, 0, false, 3, 1},
        ResupplyCase{"normal_out_of_reach", 2, 5, 0, 2, 10, 0, false, 0, 0},
        // small: budget 20, cost 9 is above 5: nothing
        ResupplyCase{"small_dear_rounds", 1, 0, 0, 1, 10, 0, false, 0, 0},
        ResupplyCase{"moved_three", 2, 5, 0, 1, 10, 3, false, 0, 0},
        ResupplyCase{"carried", 2, 5, 0, 1, 10, 0, true, 0, 0},
        // warhead 0 still costs 1 a round: 40 / 1 + 1 = 41 rounds empty the budget
        ResupplyCase{"free_rounds_spend_the_budget", 2, 5, 0, 1, 0, 0, false, 41, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResupplyTest, NeverFillsPastTheTypesRounds)
{
    Carrier(0, 10, 2, 5, 0);
    Needy(1, 11, 98);
    ResupplyFromAmmoCarriers(0);
    EXPECT_EQ(+gUnit[1].Ammo[0][0], 100);
}

TEST_F(ResupplyTest, ClusterWeaponsCostAtLeastTen)
{
    WeaponCache[0].WeaponClass = 14;
    WeaponCache[0].Warhead = 1;
    Carrier(0, 10, 2, 5, 0);
    Needy(1, 11, 0);
    ResupplyFromAmmoCarriers(0);
    // 40 / 10 = 4 rounds, a warhead of 1 each: budget 36 left for the next pass
    EXPECT_EQ(+gUnit[1].Ammo[0][0], 4);
}

}  // namespace

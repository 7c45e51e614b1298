// Every starter nation buys its force from the starter folder's pick lists.
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/computer_purchase.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/units/unit_creation.h"

#include "tests/common/battle_test.h"

namespace {

struct Case {
    int nation;
    int year;
    int points;
    int mission;
};

class StarterPurchase : public BattleTest, public ::testing::WithParamInterface<Case> {
protected:
    // The folder is changed before the OB image is forgotten, so that the next read comes from the
    // starter folder and not from an image an earlier test loaded.
    void SetUp() override
    {
        BattleTest::SetUp();
        std::filesystem::current_path(KRV_GAMEFOLDER);
        ForgetObImage();
    }
};

TEST_P(StarterPurchase, BuysWithinThePointsAndTheCap)
{
    const Case c = GetParam();
    // The seed comes from the case itself, so a failing case repeats with the same purchases
    // whichever tests run before it.
    SeedRandom(static_cast<std::uint32_t>(c.nation * 1000 + c.year + c.points));
    ScenarioState.Nation[0] = static_cast<std::uint8_t>(c.nation);
    ScenarioState.Nation[1] = 11;
    ScenarioState.Mission[0] = static_cast<std::uint8_t>(c.mission);
    ScenarioState.Mission[1] = 1;
    ScenarioState.Year = static_cast<std::uint8_t>(c.year);
    ScenarioState.Month = 6;
    ScenarioState.Visibility = 40;
    MapHeight = 100;
    MapWidth = 100;
    gAirControl[0] = 3;
    gAllowed = static_cast<std::uint16_t>(c.points);
    gMineBuy = 0;
    SelectComputerForce(0, static_cast<std::int16_t>(c.nation));

    const std::int16_t hq = FirstUnitOfSide(0);
    ASSERT_GE(hq, 0) << "the force HQ";
    const std::int16_t hqFormation = gUnit[hq].Formation;
    EXPECT_EQ(+gForm[hqFormation].Level, 3);
    EXPECT_EQ(+gLeader[hq].Rank, 8);
    int units = 0;
    // Summed in 32 bits, as the prices are added up before anything shows that they stay within
    // the points.
    std::uint32_t cost = 0;
    std::set<int> formations;
    for (int n = 0; n < kMaxUnits; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != 0) continue;
        ++units;
        formations.insert(u.Formation);
        if (u.Formation != hqFormation) cost += u.Cost;  // the force HQ comes free
        if (u.Formation == hqFormation) {
            EXPECT_EQ(+u.PickListMark, 0) << "the force HQ is no garrison";
        }
    }
    EXPECT_LE(units, 500);
    EXPECT_GT(formations.size(), 1u) << "something is bought besides the force HQ";
    // gSpent also counts one point for each buying pass, so taking off the unit prices leaves the
    // number of passes. The upper bound of 600 shows that the buying loop came to an end.
    const int passes = gSpent - static_cast<int>(cost);
    EXPECT_GE(passes, 1) << "gSpent is the cost plus a point a pass";
    EXPECT_LE(passes, 600);
    EXPECT_LE(static_cast<int>(cost), c.points);
    EXPECT_EQ(GarrisonMark, 0);
    // Only mission 3 may leave mines bought; the other missions must keep the 0 set before the
    // purchase.
    if (c.mission != 3) {
        EXPECT_EQ(gMineBuy, 0);
    }
}

// Gives 7 nations x 3 years x 3 point totals = 63 cases. The mission follows from nation and year:
// nation 7 in year 60 gives 67 % 4 = 3, the mission that may buy mines.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (int nation : {0, 7, 11, 12, 13, 36, 44})
        for (int year : nation == 36 ? std::vector<int>{60, 75, 88} : std::vector<int>{60, 80, 105})
            for (int points : {2000, 10000, 65000}) cases.push_back({nation, year, points, (nation + year) % 4});
    return cases;
}

// Names look like n7_y60_p2000. The mission can be left out, since nation and year fix it and the
// names stay unique.
INSTANTIATE_TEST_SUITE_P(Nations, StarterPurchase, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return "n" + std::to_string(info.param.nation) + "_y" + std::to_string(info.param.year) + "_p" +
           std::to_string(info.param.points);
});

} // namespace

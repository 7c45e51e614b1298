// Prices of unit types: the quality scaling and the side's base ratings.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_costs.h"

#include "tests/common/battle_test.h"

namespace {

class UnitCosts : public BattleTest {
protected:
    // The base setup runs first, so the copies hold the values it leaves. TearDown puts them back
    // before the base teardown, in reverse order.
    void SetUp() override
    {
        BattleTest::SetUp();
        std::copy(std::begin(gPref), std::end(gPref), savedPrefs_);
        savedState_ = ScenarioState;
    }
    void TearDown() override
    {
        std::copy(std::begin(savedPrefs_), std::end(savedPrefs_), gPref);
        ScenarioState = savedState_;
        BattleTest::TearDown();
    }

private:
    std::int16_t savedPrefs_[kPreferenceCount]{};
    ScenarioRecord savedState_{};
};

// The price is not monotonic in morale: at experience 72 and cost 100, morale 88 gives 105, 89 and
// 90 give 100, and 91 jumps to 115. A cost of 0 still comes out as 1.
TEST_F(UnitCosts, QualityScalingCases)
{
    struct Case { int morale, experience, cost, price; };
    static constexpr Case kCases[] = {
        {75, 75, 100, 105}, {75, 10, 100, 33}, {72, 72, 100, 100}, {85, 72, 100, 105},
        {75, 60, 3, 2},     {50, 70, 7, 5},    {30, 30, 60, 19},   {95, 140, 200, 384},
        {75, 75, 0, 1},     {20, 5, 1, 1},     {89, 72, 100, 100}, {90, 72, 100, 100},
        {91, 72, 100, 115}, {40, 72, 100, 66}, {41, 72, 100, 75},  {88, 72, 100, 105},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ScaleCostByQuality(static_cast<std::int16_t>(c.morale), static_cast<std::int16_t>(c.experience),
                                     static_cast<std::uint16_t>(c.cost)),
                  c.price)
            << c.morale << " " << c.experience << " " << c.cost;
}

TEST_F(UnitCosts, ADearTypeAtTopQualityDoesNotWrap)
{
    // The cases above turn 200 into 384 at these ratings, a factor of 1.92, so 60000 would become
    // 115200. In 16 bits that would wrap to 49664, hence the cap at 65535.
    EXPECT_EQ(ScaleCostByQuality(95, 140, 60000), 65535);
}

TEST_F(UnitCosts, EraIndexCases)
{
    // Year 39 is era 1 and 44 is era 6; 45 and 49 share era 7, and 90 and 120 share era 12, the
    // last of the 13 columns.
    const int years[] = {38, 39, 44, 45, 49, 50, 89, 90, 120};
    const int eras[] = {0, 1, 6, 7, 7, 8, 11, 12, 12};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(NationalEraIndex(years[i]), eras[i]) << years[i];
}

TEST_F(UnitCosts, TellingRowsOfTheNationalTables)
{
    const std::int16_t exp4[] = {30, 35, 40, 45, 55, 55, 60, 60, 70, 75, 80, 80, 80};
    const std::int16_t mor10[] = {25, 30, 35, 40, 45, 55, 55, 55, 70, 70, 75, 75, 70};
    EXPECT_TRUE(std::equal(std::begin(exp4), std::end(exp4), NationalExperienceTable[4]));
    EXPECT_TRUE(std::equal(std::begin(mor10), std::end(mor10), NationalMoraleTable[10]));
    for (int n = 44; n < kRatingNations; ++n) {
        EXPECT_EQ(NationalExperienceTable[n][0], 70) << n;
        EXPECT_EQ(NationalMoraleTable[n][6], 0) << n;
    }
}

TEST_F(UnitCosts, FixedModePricesAtMoraleSeventyWhateverTheRating)
{
    // At 0, experience comes from the side's own quality preference, 75 for side 0 and 30 for side
    // 1. The third argument is added to morale: 70 + 21 = 91 crosses a step that 90 does not.
    gPref[PREF_COUNTRY_EXP] = 0;
    gPref[PREF_TROOP_QUAL0] = 75;
    gPref[PREF_TROOP_QUAL1] = 30;
    EXPECT_EQ(UnitPurchaseCost(100, 0, 0, 0), 105);  // experience 75, morale 70
    EXPECT_EQ(UnitPurchaseCost(100, 1, 0, 0), 50);   // experience 30
    EXPECT_EQ(UnitPurchaseCost(100, 0, 20, 0), 105);  // morale 90 leaves the price alone, 91 does not
    EXPECT_EQ(UnitPurchaseCost(100, 0, 21, 0), 121);
}

TEST_F(UnitCosts, NationalModeTakesTheSideNationAndEra)
{
    gPref[PREF_COUNTRY_EXP] = 1;
    ScenarioState.Nation[0] = 4;
    ScenarioState.Year = 85;  // era 11: experience 80, morale 75
    EXPECT_EQ(UnitPurchaseCost(100, 0, 0, 0), 110);
    // The last argument shifts experience, 80 - 40 = 40, while morale stays at 75.
    EXPECT_EQ(UnitPurchaseCost(100, 0, 0, -40), 60);  // experience 40
    ScenarioState.Nation[1] = 150;                    // read as nation 0: 75 / 70
    EXPECT_EQ(UnitPurchaseCost(100, 1, 0, 0), 105);
    EXPECT_EQ(UnitPurchaseCost(0, 1, 0, 0), 1);
}

} // namespace

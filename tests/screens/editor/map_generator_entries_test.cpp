// The MAP GENERATOR screen's entries: each row's clamp, the read that never
// wraps, and the location values read for an id outside the tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/battle_locations.h"

#include "game/view/toolkit/line_editors.h"

#include "game/screens/editor/map_generator_screen.h"

#include "tests/common/battle_test.h"

namespace {

class GeneratorEntries : public BattleTest {};

TEST_F(GeneratorEntries, EachRowHoldsItsRange)
{
    struct Case {
        std::int16_t row;
        std::int32_t typed;
        std::int16_t stored;
    };
    const std::vector<Case> cases = {
        {12, 20, 15},    {12, -3, 0},      {13, 0, 1},       {13, 5000, 999},  {17, -5, -5},
        {14, -5, 0},     {18, -5, -5},     {17, -40000, -999}, {18, 1000, 999}, {9, 7, 5},
        {9, 300, 255},   {9, -1, 255},     {9, 3, 3},        {24, 9, 7},       {24, 4, 4},
        {16, 999, 999},  {25, -2, 0},      {15, 1500, 999},
        // The rows that scale the work stop at the table's tops.
        {8, 999, kMaxUrbanisation}, {10, 999, kMaxHillDensity}, {14, 999, kMaxTreeLevel},
        {11, 999, kMaxStreamLevel}, {8, 5, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampGeneratorEntry(c.row, c.typed), c.stored) << "row " << c.row << " typed " << c.typed;
}

TEST_F(GeneratorEntries, NineteenDigitsSaturateInsteadOfWrapping)
{
    EXPECT_EQ(ParseIntSaturated("9999999999999999999"), 2147483647);
    EXPECT_EQ(ParseIntSaturated("-9999999999999999999"), -2147483647 - 1);
    EXPECT_EQ(ParseIntSaturated("  +42abc"), 42);
    EXPECT_EQ(ParseIntSaturated("abc"), 0);
    EXPECT_EQ(ClampGeneratorEntry(17, ParseIntSaturated("-9999999999999999999")), -999);
    EXPECT_EQ(ClampGeneratorEntry(8, ParseIntSaturated("4294967297")), kMaxUrbanisation)
        << "wrapping would have read 1";
}

TEST_F(GeneratorEntries, ALocationOutsideTheTablesReadsZeros)
{
    GenRoadCode = 9;
    GenLakes = 9;
    const GeneratorDriverValues v = GeneratorDriverValuesOf(5000);
    EXPECT_EQ(v.urbanisation, 0);
    EXPECT_EQ(v.hillBaseSize, 0);
    EXPECT_EQ(GenRoadCode, 0);
    EXPECT_EQ(GenLakes, 0);
    GeneratorDriverValuesOf(-1);
    EXPECT_EQ(GenFieldLevel, 0);
}

} // namespace

namespace {

// Winter chosen on the MAP GENERATOR screen gives the location the climate
// 99 for the rest of the run: a later choice of that location takes its
// season and theme from 99, while the table of locations stays as it is.
TEST_F(GeneratorEntries, AWinterEntryGivesTheLocationAWinterClimateForTheRun)
{
    const auto choose = [] {
        ScenarioState.Nation[0] = 3;
        ScenarioState.Nation[1] = 4;
        ScenarioState.Year = 44;
        ScenarioState.Month = 1;
        SeedRandom(3);
        ChooseBattleLocation();
    };
    choose();
    const std::int32_t location = ScenarioState.LocationId;
    ASSERT_EQ(BattleLocationOf(location).Climate, 0) << "a desert location";
    EXPECT_EQ(ScenarioState.Season, 0);
    EXPECT_EQ(ScenarioState.Theme, 0);
    // What the screen's season entry 2 does for the current location.
    SetRunClimate(location, 99);
    choose();
    EXPECT_EQ(ScenarioState.LocationId, location);
    EXPECT_EQ(LocationClimateOf(location), 99);
    EXPECT_EQ(ScenarioState.Season, 2) << "a January at climate 99 is winter";
    EXPECT_EQ(ScenarioState.Theme, 2);
    EXPECT_EQ(BattleLocationOf(location).Climate, 0) << "the table stays constant";
    SetRunClimate(5000, 99);
    EXPECT_EQ(LocationClimateOf(5000), 0) << "an id outside the table sets nothing";
}

} // namespace

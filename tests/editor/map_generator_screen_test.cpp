// The MAP GENERATOR screen's entries: each row's clamp, the read that never
// wraps, and the location values read for an id outside the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/editor/generator_state.h"
#include "game/screens/editor/map_generator_screen.h"
#include "game/view/shell/line_editors.h"
#include "tests/common/battle_test.h"

namespace {

// Adds nothing to BattleTest; it gives these tests a suite name of their own.
class GeneratorEntries : public BattleTest {};

TEST_F(GeneratorEntries, EachRowHoldsItsRange)
{
    // The typed value is 32 bits wide and the stored one 16, so limits must apply before
    // narrowing: -40000 cut to 16 bits would be 25536 and end at 999 instead of -999.
    struct Case {
        std::int16_t row;
        std::int32_t typed;
        std::int16_t stored;
    };
    // Row 9 is not a plain range: 3 stays, 7 drops to 5, while 300 and -1 both become 255.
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
    // Digits beyond the 32-bit range stop at its ends. 4294967297 is 2^32 + 1, which is why
    // wrapping would give 1 below.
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
    // Set to nonzero values first, so the zeros below show that the call itself resets these
    // globals besides returning its values.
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

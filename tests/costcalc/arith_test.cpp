/*
 * Pins the number rules that prices rest on: extended-precision products cut to whole points,
 * reals printed with fifteen significant digits, and strict text parsing. It then checks the class
 * tables, where a flag picks one of two sets and the same class number can give a different
 * movement type, name or routine in each. The tests share no state and compare the results of free
 * functions with literals, so a changed table entry or rounding step shows up here directly.
 */
#include <gtest/gtest.h>

#include "tools/costcalc/model/arith.h"
#include "tools/costcalc/model/class_tables.h"

namespace costcalc {
namespace {

TEST(CostArithmetic, ExtendedProductsTruncateBelowExactDecimals)
{
    struct Case {
        Points n;
        double factor;
        Points expected;
    };
    // A factor such as 1.9 is stored as a double slightly below its decimal value. The extended
    // product 20 x 1.9 keeps that shortfall and is cut to 37, while a double product rounds up to
    // 38 before the cut. A factor that is exact in binary, such as 2.5, loses nothing, and -5 x
    // 0.5 is cut toward zero to -2, not floored to -3.
    const Case cases[] = {
        {10, 0.3, 2}, {30, 0.3, 8}, {20, 1.9, 37}, {20, 1.15, 22}, {99, 1.15, 113},
        {10, 0.7, 6}, {10, 0.25, 2}, {7, 1.01, 7},
        {40, 2.5, 100}, {31, 2.5, 77}, {1346, 0.666, 896}, {330, 1.1, 363}, {-5, 0.5, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncMul(c.n, c.factor), c.expected) << c.n << " x " << c.factor;
    // Plain double arithmetic would give the decimal answers the model must not give.
    EXPECT_EQ(static_cast<Points>(20 * 1.9), 38);
}

TEST(CostArithmetic, RealTextHasFifteenSignificantDigitsAndNoTrailingZeros)
{
    struct Case {
        Ext value;
        const char* text;
    };
    // The float 0.05f shows its own rounding error within fifteen digits; 999999.9999999999 needs
    // sixteen, so it rounds up and loses its zeros.
    const Case cases[] = {
        {0, "0"},
        {12.5L, "12.5"},
        {0.496, "0.496"},
        {static_cast<double>(1 * 0.0004L), "0.0004"},
        {1.0f, "1"},
        {0.05f, "0.0500000007450581"},
        {1.0L / 3, "0.333333333333333"},
        {static_cast<double>(21804 * (1.0L / 1500)), "14.536"},
        {static_cast<double>(2050 * (1.0L / 1500)), "1.36666666666667"},
        {107.5, "107.5"},
        {-2.25, "-2.25"},
        {999999.9999999999, "1000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(RealText(c.value), c.text);
}

TEST(CostArithmetic, ParsingAcceptsOnlyWholeNumbers)
{
    Ext r = -1;
    EXPECT_TRUE(ParseReal(" 0.496 ", r));
    EXPECT_EQ(static_cast<double>(r), 0.496);
    EXPECT_TRUE(ParseReal("1", r));
    EXPECT_EQ(r, 1);
    for (const char* bad : {"", "abc", "1.2.3", "1,5", "inf", "nan", "12x"}) EXPECT_FALSE(ParseReal(bad, r)) << bad;

    std::int32_t i = -1;
    EXPECT_TRUE(ParseInt("40", i));
    EXPECT_EQ(i, 40);
    EXPECT_TRUE(ParseInt("-7", i));
    EXPECT_EQ(i, -7);
    for (const char* bad : {"", "abc", "4.0", "40a", "99999999999"}) EXPECT_FALSE(ParseInt(bad, i)) << bad;
}

TEST(CostClassTables, MovementTypesAndNamesOfBothSets)
{
    EXPECT_EQ(DefaultMoveType(false, 216), 8);
    EXPECT_EQ(DefaultMoveType(true, 216), 0);
    EXPECT_EQ(DefaultMoveType(true, 255), 7);
    EXPECT_EQ(DefaultMoveType(false, 255), 0);
    EXPECT_EQ(DefaultMoveType(false, 42), 5);
    EXPECT_EQ(DefaultMoveType(true, 42), 5);
    EXPECT_EQ(DefaultMoveType(false, 172), 1);
    EXPECT_EQ(DefaultMoveType(true, 172), 0);
    EXPECT_EQ(DefaultMoveType(true, 138), 1);

    // The trailing blank is part of the stored name, so trimming the table breaks this comparison.
    EXPECT_EQ(ClassName(false, 228), "COIN Scout ");
    EXPECT_EQ(ClassName(true, 228), "Demolition");
    EXPECT_EQ(ClassName(false, 0), "Fort");
    EXPECT_EQ(ClassName(true, 0), "Fort");
    EXPECT_EQ(ClassName(true, 7), "Infantry Gun");
    EXPECT_EQ(ClassName(false, 255), "Mortar");
    EXPECT_EQ(ClassName(true, 255), "Heavy Glider");
}

TEST(CostClassTables, RoutinesDifferBetweenTheSets)
{
    EXPECT_EQ(RoutineOfClass(false, 30), ClassRoutine::AAA);
    EXPECT_EQ(RoutineOfClass(true, 30), ClassRoutine::Others);
    EXPECT_EQ(RoutineOfClass(false, 255), ClassRoutine::Mortar);
    EXPECT_EQ(RoutineOfClass(true, 255), ClassRoutine::TransportPlane);
    EXPECT_EQ(RoutineOfClass(false, 204), ClassRoutine::Helicopter);
    EXPECT_EQ(RoutineOfClass(true, 204), ClassRoutine::Others);
    EXPECT_EQ(RoutineOfClass(false, 210), ClassRoutine::OFFMapArty);
    EXPECT_EQ(RoutineOfClass(true, 243), ClassRoutine::StrikePlane);
    EXPECT_EQ(RoutineOfClass(false, 50), ClassRoutine::Spotter);
    EXPECT_EQ(ExtraOfClass(true, 134).units, 25);
    EXPECT_EQ(ExtraOfClass(false, 134).units, 0);
    EXPECT_EQ(ExtraOfClass(false, 63).line, "Extras - 30 for FOO");
}

} // namespace
} // namespace costcalc

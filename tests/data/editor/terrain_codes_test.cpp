// The terrain code table: its families, single codes and the reading of codes
// that a map file may carry outside the table.
#include <gtest/gtest.h>

#include "game/data/editor/terrain_codes.h"

namespace {

// Plain int fields, so a row can hold -1 for "none" whatever type the table itself uses.
struct CodeRow {
    int code, edgeRank, variants, familyBase, heightClass, group;
};

class TerrainCodeRows : public ::testing::TestWithParam<CodeRow> {};

TEST_P(TerrainCodeRows, HoldTheFamilyTablesValues)
{
    const CodeRow& c = GetParam();
    const TerrainCodeRecord& r = TerrainCode(c.code);
    // The unary plus turns a narrow field into an int, so a failure prints a number and not a
    // character.
    EXPECT_EQ(+r.edgeRank, c.edgeRank);
    EXPECT_EQ(+r.variantCount, c.variants);
    EXPECT_EQ(+r.familyBase, c.familyBase);
    EXPECT_EQ(+r.heightClass, c.heightClass);
    EXPECT_EQ(+r.pictureGroup, c.group);
}

// Rows sit at the ends of each run of codes. Family 1 holds classes 0 to 3 in codes 1 to 4 and
// classes 4 to 15 in codes 57 to 68; family 9 has class 0 at 9 and classes 1 to 15 at 169 to 183.
INSTANTIATE_TEST_SUITE_P(Codes, TerrainCodeRows,
                         ::testing::Values(CodeRow{1, 22, 35, 1, 0, 0}, CodeRow{4, 22, 35, 1, 3, 1},
                                           CodeRow{57, 22, 35, 1, 4, 1}, CodeRow{68, 22, 35, 1, 15, 1},
                                           CodeRow{129, 17, 35, 36, 4, 21}, CodeRow{152, 65, 15, 32, 15, 19},
                                           CodeRow{9, 95, 5, -1, 0, 4}, CodeRow{169, 95, 5, 9, 1, 39},
                                           CodeRow{183, 95, 5, 9, 15, 39}, CodeRow{415, 103, 40, -1, 0, 74},
                                           CodeRow{416, 103, 30, 415, 1, 75}, CodeRow{430, 103, 30, 415, 15, 75},
                                           CodeRow{153, 56, 15, 153, 0, 35}, CodeRow{168, 56, 15, 153, 15, 36},
                                           CodeRow{431, 119, 10, 431, 0, 76}, CodeRow{433, 109, 5, 431, 0, 78},
                                           CodeRow{56, 110, 5, 26, 0, 34}, CodeRow{41, 120, 5, 40, 1, 22},
                                           CodeRow{50, 50, 5, 47, 3, 28}, CodeRow{482, 48, 5, 482, 0, 85},
                                           CodeRow{0, 0, 0, -1, 0, 23}, CodeRow{44, 0, 0, -1, 0, 25},
                                           CodeRow{11, -1, 0, -1, 0, 6}, CodeRow{284, -1, 0, -1, 0, 53},
                                           CodeRow{45, -1, 9, -1, 45, 26}, CodeRow{54, -1, 30, 54, 0, 32},
                                           CodeRow{516, -1, 36, -1, 0, 91}, CodeRow{534, 10, 35, 534, 0, 95},
                                           CodeRow{549, 10, 35, 534, 15, 96}, CodeRow{333, 76, 5, -1, 0, 62}));

TEST(TerrainCodes, ACodeOutsideTheTableReadsAsNoGround)
{
    // 549 is a real code in the rows above, so 550 is the first one past the end. The other values
    // reach the limits of a signed 16-bit number.
    for (int code : {-1, -32768, 550, 551, 32767}) {
        const TerrainCodeRecord& r = TerrainCode(code);
        EXPECT_EQ(+r.edgeRank, -1) << code;
        EXPECT_EQ(+r.familyBase, -1) << code;
        EXPECT_EQ(+r.variantCount, 0) << code;
        EXPECT_EQ(+r.pictureGroup, -1) << code;
    }
}

TEST(TerrainCodes, FamilyCodesRunThroughBothRunsAndHoldTheClass)
{
    struct Case {
        int family, heightClass, code;
    };
    // Classes outside 0 to 15 are held at the nearest end: class 20 of family 9 gives 183, as
    // class 15 does, and class -3 of family 534 gives 534. Code 10 heads no family and comes back
    // unchanged.
    for (const Case& c : {Case{1, 0, 1}, Case{1, 3, 4}, Case{1, 4, 57}, Case{36, 4, 129}, Case{32, 15, 152},
                          Case{9, 0, 9}, Case{9, 1, 169}, Case{415, 15, 430}, Case{153, 15, 168}, Case{9, 20, 183},
                          Case{534, -3, 534}, Case{10, 5, 10}})
        EXPECT_EQ(FamilyCode(c.family, c.heightClass), c.code) << c.family << " class " << c.heightClass;
}

TEST(TerrainCodes, EveryFamilyMemberNamesItsFamilyAndClass)
{
    for (int code = 0; code < kTerrainCodes; ++code) {
        const TerrainCodeRecord& r = TerrainCode(code);
        // A base whose class 1 is the base itself has no run of heights. Code 433 needs this skip:
        // its base is 431, but its edge rank is 109 against 119 there.
        if (r.familyBase < 0 || FamilyCode(r.familyBase, 1) == r.familyBase) continue;  // singles
        if (code == 56) continue;  // the stream mouth takes the soft sand's edges without being one of its codes
        // The way back must end at the starting code: 57 has base 1 and class 4, and class 4 of
        // family 1 is 57 again.
        EXPECT_EQ(FamilyCode(r.familyBase, +r.heightClass), code) << code;
        EXPECT_EQ(TerrainCode(r.familyBase).edgeRank, +r.edgeRank) << code;
    }
}

// A class spans ten levels, with the fraction dropped and the result held between 0 and 15: 35
// gives 3, 159 gives 15, and 400 stays at 15.
TEST(TerrainCodes, HeightClassOfALevel)
{
    EXPECT_EQ(HeightClassOfLevel(-3), 0);
    EXPECT_EQ(HeightClassOfLevel(9), 0);
    EXPECT_EQ(HeightClassOfLevel(35), 3);
    EXPECT_EQ(HeightClassOfLevel(159), 15);
    EXPECT_EQ(HeightClassOfLevel(400), 15);
}

} // namespace

/*
 * Checks how RenumberFormations mends formation and leader records and how CountSideFormations
 * counts them. Each test writes records straight into the global tables, makes one renumbering
 * pass or a count, and reads the same records back. The parameterised table holds one damaged
 * field or odd side per case.
 */
#include <gtest/gtest.h>

#include "game/data/ob/formation_numbers.h"
#include "game/data/records/records_tables.h"

#include "tests/common/end_turn_fixture.h"

namespace {

class FormationNumbersTest : public EndTurnTest {
protected:
    // Fills a live entry of gForm, not a copy, so the returned reference shows what
    // RenumberFormations changed.
    static FormationRecord& Formation(int n, int side, int designation, int higherHq = -1)
    {
        FormationRecord& f = gForm[n];
        f.InUse = 1;
        f.Side = static_cast<std::int16_t>(side);
        f.Designation = static_cast<std::int16_t>(designation);
        f.HigherHqUnit = static_cast<std::int16_t>(higherHq);
        return f;
    }
};

TEST_F(FormationNumbersTest, CountsOnlyTheSidesFormationsInUse)
{
    Formation(0, 0, 0);
    Formation(5, 0, 1);
    Formation(7, 1, 0);
    gForm[9].Side = 0;  // not in use
    EXPECT_EQ(CountSideFormations(0), 2);
    EXPECT_EQ(CountSideFormations(1), 1);
}

TEST_F(FormationNumbersTest, DuplicateDesignationsTakeTheLowestFreeOnes)
{
    Formation(0, 0, 0);
    Formation(1, 0, 2);
    Formation(2, 0, 2);
    Formation(3, 0, 2);
    Formation(4, 1, 2);  // the other side may share it
    // Formation 1 comes first and keeps 2. Designation 0 is taken, so formation 2 gets 1, and
    // formation 3 gets 3, the next one free.
    RenumberFormations();
    EXPECT_EQ(+gForm[1].Designation, 2);
    EXPECT_EQ(+gForm[2].Designation, 1);
    EXPECT_EQ(+gForm[3].Designation, 3);
    EXPECT_EQ(+gForm[4].Designation, 2);
}

struct BadRecordCase {
    const char* name;
    int side;
    int designation;
    int higherHq;
    int expectedDesignation;
    int expectedHigherHq;
};

class BadRecordTable : public FormationNumbersTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadRecordTable, Mended)
{
    const BadRecordCase& c = GetParam();
    Put(3, 10, 10, 0);
    Put(4, 12, 10, 1);
    // This formation holds designation 0, which is why a mended designation in the table below
    // comes out as 1.
    Formation(0, 0, 0, 3);
    FormationRecord& f = Formation(1, c.side, c.designation, c.higherHq);
    RenumberFormations();
    EXPECT_EQ(+f.Designation, c.expectedDesignation);
    EXPECT_EQ(+f.HigherHqUnit, c.expectedHigherHq);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfTurn, BadRecordTable,
    ::testing::Values(
        // The first unit of side 0 is unit 3.
        BadRecordCase{"designation_above_the_table", 0, 4000, 3, 1, 3},
        BadRecordCase{"negative_designation", 0, -5, 3, 1, 3},
        BadRecordCase{"higher_hq_above_999", 0, 7, 1200, 7, 3},
        BadRecordCase{"higher_hq_of_the_other_side", 0, 7, 4, 7, 3},
        BadRecordCase{"destroyed_but_in_use_keeps_it", 0, 7, 3, 7, 3},
        BadRecordCase{"side_outside_the_table_claims_nothing", 5, 0, -1, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormationNumbersTest, EveryUnitLeadsItselfAndKeepsALeaderItHad)
{
    Put(0, 10, 10).LeaderLink = 0;
    // The 77 is a marker: it survives only if unit 0's leader record is left alone. Unit 1 starts
    // with a link to that same leader and must end with its own.
    gLeader[0].Rally = 77;
    Put(1, 12, 10).LeaderLink = 0;
    RenumberFormations();
    EXPECT_EQ(+gUnit[0].LeaderLink, 0);
    EXPECT_EQ(+gLeader[0].Rally, 77);
    EXPECT_EQ(+gUnit[1].LeaderLink, 1);
    EXPECT_EQ(+gLeader[1].Unit, 1);
}

}  // namespace

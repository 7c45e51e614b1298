// Taking victory hexes: a unit's side takes every entry on its hex, and each
// taken hex shows its new owner's flag there.
#include <cstring>

#include <gtest/gtest.h>

#include "game/data/map/mapobjects.h"
#include "game/data/map/nation_flags.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/victory_hexes.h"

#include "tests/common/small_battle.h"

namespace {

// Each test sets up through a cleared 40 by 30 map with three table entries and one unit of side
// 1, then calls the rule directly and reads the table and the flag objects.
class VictoryFlags : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        small_battle::Reset(40, 30);
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 11;
        VictoryHexTableRecord& t = ScenarioState.VictoryHexTable;
        // Entries 0 and 2 share hex (10, 10) but start with different owners, 0 and 2, so a search
        // that stopped at its first match would leave entry 2 unchanged.
        const int hexes[3][3] = {{10, 10, 0}, {20, 12, 0}, {10, 10, 2}};  // x, y, owner
        for (int i = 0; i < 3; ++i) {
            t.X[i] = static_cast<std::uint8_t>(hexes[i][0]);
            t.Y[i] = static_cast<std::uint8_t>(hexes[i][1]);
            t.Owner[i] = static_cast<std::uint8_t>(hexes[i][2]);
        }
        gUnit[4].InUse = 1;
        gUnit[4].Side = 1;
        PlaceMapObject(4, 10, 10);
    }

    // Flag object i belongs to table entry i, so the same index serves both arrays.
    static int Picture(int i) { return gLoc[kVictoryFlagObjects + i].HullPicture; }
};

TEST_F(VictoryFlags, AUnitTakesEveryEntryOnItsHexAndShowsItsFlag)
{
    UpdateVictoryHexOwner(4);
    const VictoryHexTableRecord& t = ScenarioState.VictoryHexTable;
    EXPECT_EQ(int{t.Owner[0]}, 1);
    EXPECT_EQ(int{t.Owner[1]}, 0) << "another hex stays its owner's";
    EXPECT_EQ(int{t.Owner[2]}, 1) << "several entries on one hex all change";
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        // Unit 4 is on side 1, whose nation is 11, so both flags must show that nation's shape,
        // offset by 9500 into the picture numbers.
        EXPECT_EQ(Picture(i), NationFlagShape(11, 3) + 9500);
        EXPECT_EQ(int{gLoc[kVictoryFlagObjects + i].X}, 10);
        EXPECT_EQ(int{gLoc[kVictoryFlagObjects + i].Y}, 10);
        EXPECT_EQ(int{gLoc[kVictoryFlagObjects + i].Hidden}, 0);
        // The flag object keeps 2 as its side even though the table now names side 1 as owner.
        EXPECT_EQ(int{gLoc[kVictoryFlagObjects + i].Side}, 2);
    }
    EXPECT_EQ(int{gLoc[kVictoryFlagObjects + 1].X}, -1) << "an untaken flag stays off the map";
}

TEST_F(VictoryFlags, SideOneOfASameNationBattleFliesTheSecondFlag)
{
    // Both sides are now nation 12, and side 1 must use shape 100 instead of 12 to stay
    // distinguishable.
    ScenarioState.Nation[1] = 12;
    UpdateVictoryHexOwner(4);
    EXPECT_EQ(Picture(0), NationFlagShape(100, 3) + 9500);
}

TEST_F(VictoryFlags, BadNumbersChangeNothing)
{
    // The copy covers the victory table alone; the comparison at the end says nothing about the
    // flag objects.
    const VictoryHexTableRecord before = ScenarioState.VictoryHexTable;
    UpdateVictoryHexOwner(-1);
    UpdateVictoryHexOwner(static_cast<std::int16_t>(kMaxUnits));
    PlaceVictoryFlag(-1);
    PlaceVictoryFlag(static_cast<std::int16_t>(kVictoryHexes));
    EXPECT_EQ(std::memcmp(&before, &ScenarioState.VictoryHexTable, sizeof before), 0);
}

} // namespace

// How many enemies a unit sees, and which of them is nearest.
#include <gtest/gtest.h>

#include "game/rules/combat/visible_enemies.h"

#include "tests/common/small_battle.h"

namespace {

class VisibleEnemiesTest : public RulesTest {};

TEST_F(VisibleEnemiesTest, OnlySeenEnemiesInUseCountAndTheNearestIsKept)
{
    PlaceUnit(0, 10, 10, 0);
    PlaceUnit(1, 12, 10, 0);   // a friend it sees: never counted
    PlaceUnit(2, 20, 10, 1);   // seen, far
    PlaceUnit(3, 14, 10, 1);   // seen, nearest
    PlaceUnit(4, 11, 10, 1);   // nearer still but not seen
    PlaceUnit(5, 13, 10, 1).InUse = 0;  // seen in an old matrix, gone now
    for (int b : {1, 2, 3, 5}) gLosList[0][b] = 1;
    EXPECT_EQ(CountVisibleEnemies(0), 2);
    EXPECT_EQ(gCombatMarks.NearestVisibleEnemy, 3);
    // The side is the map object's; not yet arrived or Abandoned enemies are not counted.
    gLoc[2].Side = 0;
    gUnit[3].NotYetArrived = 1;
    PlaceUnit(6, 16, 10, 1).Status = StatusAbandoned;
    PlaceUnit(7, 18, 10, 1).Status = StatusRouted;
    gLosList[0][6] = gLosList[0][7] = 1;
    EXPECT_EQ(CountVisibleEnemies(0), 1);
    EXPECT_EQ(gCombatMarks.NearestVisibleEnemy, 7);
}

TEST_F(VisibleEnemiesTest, NoneSeenKeepsTheLastNearestAndABadUnitForgetsIt)
{
    PlaceUnit(0, 10, 10, 0);
    PlaceUnit(1, 14, 10, 1);
    gLosList[0][1] = 1;
    EXPECT_EQ(CountVisibleEnemies(0), 1);
    gLosList[0][1] = 0;
    EXPECT_EQ(CountVisibleEnemies(0), 0);
    EXPECT_EQ(gCombatMarks.NearestVisibleEnemy, 1);  // none seen: the last nearest stays
    gLosList[0][1] = 1;
    CountVisibleEnemies(0);
    for (int bad : {-1, 1000, 32000}) {
        EXPECT_EQ(CountVisibleEnemies(static_cast<std::int16_t>(bad)), 0) << bad;
        EXPECT_EQ(gCombatMarks.NearestVisibleEnemy, -1) << bad;
    }
}

} // namespace

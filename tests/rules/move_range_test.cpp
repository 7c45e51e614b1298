#include "game/rules/move_range.h"
#include "rules_fixture.h"

namespace {

using namespace Terrain;

class MoveRangeTest : public RulesTest {
protected:
    static bool Lit(int x, int y) { return Cell(x, y).Shading == 0; }
    static int Left(int x, int y) { return MovesLeftMap[HexIndex(x, y)]; }
};

TEST_F(MoveRangeTest, FootUnitOnOpenGround)
{
    PlaceUnit(0, 10, 10).Speed = 6;
    MovementRange(0);
    EXPECT_EQ(Left(10, 10), 6);
    EXPECT_EQ(Left(11, 10), 4);
    EXPECT_EQ(Left(12, 10), 2);
    EXPECT_EQ(Left(13, 10), 0);
    EXPECT_EQ(Left(14, 10), -1);
    EXPECT_TRUE(Lit(13, 10));
    EXPECT_FALSE(Lit(14, 10));
    EXPECT_FALSE(Lit(10, 10));  // the unit's own hex is not lit
    EXPECT_GE(MoveCounter, 36);  // every hex within three steps, some more than once
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 40; ++y) {
            if (Left(x, y) >= 0 && !(x == 10 && y == 10)) {
                EXPECT_TRUE(Lit(x, y));
            }
        }
    }
}

TEST_F(MoveRangeTest, AnUnmovedUnitMayAlwaysEnterOneNeighbour)
{
    UnitRecord& u = PlaceUnit(0, 10, 10);
    u.Speed = 2;
    SetFlags(11, 10, StoneBuilding);  // costs 3
    MovementRange(0);
    EXPECT_TRUE(Lit(11, 10));
    EXPECT_EQ(Left(11, 10), 0);
    u.Speed = 3;
    u.MovesUsed = 1;  // 2 left, but it has moved
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
    SetFlags(11, 10, Impassable);
    u.MoveClass = 3;
    u.Speed = 2;
    u.MovesUsed = 0;
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
}

TEST_F(MoveRangeTest, WhoCannotMove)
{
    UnitRecord& u = PlaceUnit(0, 10, 10);
    u.Status = StatusPinned;  // pinned foot units stay put
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
    EXPECT_EQ(Left(10, 10), -1);
    u.Status = StatusRetreating;
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
    u.Status = StatusReady;
    u.MovesUsed = 6;
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
}

TEST_F(MoveRangeTest, AircraftReachByDistance)
{
    UnitRecord& u = PlaceUnit(0, 10, 10, 0, 44, 7);
    u.Speed = 5;
    SetFlags(12, 10, Impassable);
    MovementRange(0);
    EXPECT_TRUE(Lit(15, 10));
    EXPECT_TRUE(Lit(12, 10));
    EXPECT_FALSE(Lit(16, 10));
    EXPECT_TRUE(Lit(10, 10));
}

TEST_F(MoveRangeTest, SwimmersInWaterUseTheirSwimSpeed)
{
    UnitRecord& u = PlaceUnit(0, 10, 10, 0, 33, 6);
    u.Speed = 10;
    u.SwimSpeed = 2;
    for (int x = 5; x < 20; ++x)
        SetFlags(x, 10, Water);
    MovementRange(0);
    EXPECT_EQ(Left(11, 10), 1);
    EXPECT_EQ(Left(12, 10), 0);
    EXPECT_EQ(Left(13, 10), -1);
}

TEST_F(MoveRangeTest, RangeDisplaySwitchedOff)
{
    PlaceUnit(0, 10, 10);
    gPref[PREF_MOVE_RADIUS] = 0;
    MovementRange(0);
    EXPECT_EQ(MoveCounter, 0);
}

TEST_F(MoveRangeTest, ViewArcFollowsTheTurretWhenOneIsShown)
{
    UnitRecord& u = PlaceUnit(0, 10, 10, 0, 12, 3);
    u.HullFacing = 0;
    u.TurretFacing = 180;
    EXPECT_TRUE(IsInViewArc(0, 15, 10));
    EXPECT_FALSE(IsInViewArc(0, 5, 10));
    gLoc[0].TurretPicture = 7;
    EXPECT_FALSE(IsInViewArc(0, 15, 10));
    EXPECT_TRUE(IsInViewArc(0, 5, 10));
    EXPECT_FALSE(IsInViewArc(0, 10, 15));  // straight down is 90 degrees off
}

}  // namespace

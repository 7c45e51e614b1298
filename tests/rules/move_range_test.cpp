/*
 * Checks how far a unit can move, which hexes are lit for it and what it can see. MovementRange
 * fills MovesLeftMap with the moves left on each hex, clears the shading of the hexes it lights
 * and counts the lightings in MoveCounter; the tests read these shared globals after each call.
 * Small cases with known costs come first, then PlainFill recomputes the result on pseudo-random
 * maps for a hex by hex comparison. The view arc test stands apart and depends on unit facings
 * alone.
 */
#include <algorithm>

#include "game/rules/map/move_range.h"
#include "game/shell/core/hexgeom.h"
#include "rules_fixture.h"

namespace {

using namespace Terrain;

class MoveRangeTest : public RulesTest {
protected:
    static bool Lit(int x, int y) { return Cell(x, y).Shading == 0; }
    // A value of -1 means the hex was not reached, while 0 means it was reached with nothing left.
    static int Left(int x, int y) { return MovesLeftMap[HexIndex(x, y)]; }
};

TEST_F(MoveRangeTest, FootUnitOnOpenGround)
{
    // Open ground costs this unit 2 a hex, so 6 moves run 6, 4, 2, 0 and end three hexes away.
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
    // The rings at one, two and three steps hold 6 + 12 + 18 = 36 hexes. A hex reached again with
    // more moves left counts again, hence a lower bound.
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
    // 2 moves minus a cost of 3 would be -1, which means unreached, so the rest is held at 0.
    EXPECT_EQ(Left(11, 10), 0);
    u.Speed = 3;
    u.MovesUsed = 1;  // 2 left, but it has moved
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
    // The free first step does not extend to impassable ground, even for an unmoved unit.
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
    // Even the unit's own hex reads -1, so the fill did not start at all.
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
    // The blocked hex lies on the way to (15, 10), yet is lit itself and shortens nothing:
    // distance alone counts.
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
    // At 1 move a water hex, a swim speed of 2 gives 1, 0, then unreached; the land speed of 10
    // would go much further.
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
    // Hull and turret point opposite ways, so each answer shows which facing was used.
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

namespace {

// The fill written out plainly, pricing every step with HexMoveCost from the
// hex it is taken from; MovementRange must light the same hexes with the same
// moves left.
int PlainFill(std::int16_t unit, std::int16_t x, std::int16_t y, int moves, int firstMove, std::int16_t* left)
{
    struct Entry {
        std::int16_t x, y, moves;
    };
    Entry stack[222];
    int depth = 0, lit = 0;
    std::fill(left, left + kHexes, std::int16_t{-1});
    Entry cur{x, y, static_cast<std::int16_t>(moves)};
    left[HexIndex(x, y)] = cur.moves;
    for (;;) {
        stack[depth++] = cur;
        bool taken = false;
        for (std::int16_t d = 0; d < 6 && !taken; ++d) {
            std::int16_t nx, ny;
            StepHex(d, 1, cur.x, cur.y, nx, ny);
            if (nx < 1 || nx > MapWidth - 2 || ny < 1 || ny > MapHeight - 2)
                continue;
            RangeFromHex = {1, cur.x, cur.y};
            const int cost = HexMoveCost(nx, ny, unit, 0);
            std::int16_t& known = left[HexIndex(nx, ny)];
            // A hex is entered again only with strictly more moves than before. Refusing ties is
            // what lets the fill end.
            if (!(cur.moves - cost > known || known == -1))
                continue;
            // A firstMove of -1 matches no hex, which switches the free first step off for a unit
            // that has moved.
            if (cur.moves < cost && !(cur.moves == firstMove && cost != kImpassable))
                continue;
            known = static_cast<std::int16_t>(std::max(cur.moves - cost, 0));
            ++lit;
            cur = {nx, ny, known};
            taken = true;
        }
        // With 222 entries stacked the new hex is not followed further, which also keeps the next
        // push inside the array.
        if (taken && cur.moves >= 1 && depth < 222)
            continue;
        // A hex with no step left is dropped, and its predecessor is taken off to be pushed again
        // and retried from direction 0.
        if (!taken)
            --depth;
        if (depth == 0)
            break;
        cur = stack[--depth];
    }
    RangeFromHex = {0, 0, 0};
    return lit;
}

TEST_F(MoveRangeTest, SameReachAsThePlainFill)
{
    const std::uint32_t ground[] = {0, Field, Trees, Rough, Slope, Slope | Trees, SecondaryRoad | Slope, Stream};
    std::uint32_t seed = 11;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    static std::int16_t expected[kHexes];
    for (int map = 0; map < 8; ++map) {
        ResetBattle(50, 50);
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y) {
                SetFlags(x, y, ground[next() % 8]);
                Cell(x, y).Level = static_cast<std::int16_t>(next() % 3);
            }
        UnitRecord& u = PlaceUnit(0, 25, 25, 0, map % 2 ? 12 : 1, map % 2 ? 3 : 0);
        u.Speed = static_cast<std::uint8_t>(10 + 6 * map);
        u.MovesUsed = static_cast<std::uint8_t>(map % 3 == 2 ? 1 : 0);
        const int moves = u.Speed - u.MovesUsed;
        const int lit = PlainFill(0, 25, 25, moves, u.MovesUsed == 0 ? moves : -1, expected);
        MovementRange(0);
        // The count includes repeated lightings, so it also depends on the order in which hexes
        // are visited.
        EXPECT_EQ(MoveCounter, lit) << "map " << map;
        for (int i = 0; i < kHexes; ++i)
            ASSERT_EQ(MovesLeftMap[i], expected[i]) << "map " << map << " hex " << i;
    }
}

}  // namespace

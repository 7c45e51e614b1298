/*
 * Checks which map edge DecideMapSides gives each side for a pair of nations. Tests go through
 * Fight, which writes nations and starting edges into the shared ScenarioState and then runs the
 * decision. A known pair gets fixed edges, an unknown pair is settled by side 0's starting edge,
 * and a few pairs toss a coin, whose draws ScriptedRandom supplies and records. The last test
 * checks a unit class range instead.
 */
#include "game/core/numbers/random.h"

#include "game/data/editor/side_schemes.h"

#include "game/rules/map/map_sides.h"

#include "game/screens/editor/editor_setup.h"

#include "tests/common/small_battle.h"

namespace {

class MapSidesTest : public RulesTest {
protected:
    // The starting edges matter only where the nations do not settle the matter, or where the
    // sides are locked.
    static void Fight(int a, int b, int edge0 = 0, int edge1 = 0)
    {
        ScenarioState.Nation[0] = static_cast<std::uint8_t>(a);
        ScenarioState.Nation[1] = static_cast<std::uint8_t>(b);
        ScenarioState.HomeEdge[0] = static_cast<std::uint8_t>(edge0);
        ScenarioState.HomeEdge[1] = static_cast<std::uint8_t>(edge1);
        DecideMapSides();
    }
};

TEST_F(MapSidesTest, EdgesByNationPair)
{
    struct Case {
        int a, b;
        int edge0, edge1;
        const char* why;
    };
    const Case cases[] = {
        {44, 11, 0, 1, "row 1 decides before Russia's row"},
        {11, 44, 1, 0, "whichever side each is on"},
        {44, 6, 1, 0, "France is in West Germany's list"},
        {2, 11, 0, 1, "Russia's row: Poland is not in its list"},
        {11, 2, 1, 0, "the same from the other side"},
        {11, 5, 0, 1, "Japan is in Russia's list"},
        {5, 11, 1, 0, "Japan on side 0"},
        {12, 13, 0, 1, "U.S.M.C. is the anchor"},
        {13, 12, 1, 0, "U.S.M.C. on side 0"},
        {12, 10, 0, 1, "Iran in neither U.S. list"},
        {10, 17, 1, 0, "Iraq takes the left edge against Iran"},
        {5, 3, 1, 0, "Japan takes the right edge"},
        {3, 5, 0, 1, "whichever side it is on"},
        {66, 65, 0, 1, "Sweden against Finland"},
        {37, 38, 1, 0, "Czechoslovakia's row comes before Hungary's"},
        {4, 1, 1, 0, "Israel against Egypt"},
        {7, 7, 0, 1, "both sides of the anchor's nation"},
    };
    for (const Case& c : cases) {
        ScriptedRandom script;
        // Both sides start on edge 1, so every expected result needs at least one edge to be
        // rewritten.
        Fight(c.a, c.b, 1, 1);
        EXPECT_EQ(+ScenarioState.HomeEdge[0], c.edge0) << c.why;
        EXPECT_EQ(+ScenarioState.HomeEdge[1], c.edge1) << c.why;
        EXPECT_EQ(script.Requests().size(), 0u) << c.why;
    }
}

TEST_F(MapSidesTest, UnknownPairsKeepSideZerosEdge)
{
    // Side 0 keeps the edge it had and side 1 is moved to the opposite one, so equal edges never
    // remain.
    Fight(3, 9, 0, 0);
    EXPECT_EQ(+ScenarioState.HomeEdge[0], 0);
    EXPECT_EQ(+ScenarioState.HomeEdge[1], 1);
    Fight(3, 9, 1, 1);
    EXPECT_EQ(+ScenarioState.HomeEdge[0], 1);
    EXPECT_EQ(+ScenarioState.HomeEdge[1], 0);
}

TEST_F(MapSidesTest, LockedSidesNeverChange)
{
    MapSidesLocked = 1;
    // Unlocked, this pair would end as 1 and 0, as in the table above.
    Fight(44, 6, 0, 0);
    EXPECT_EQ(+ScenarioState.HomeEdge[0], 0);
    EXPECT_EQ(+ScenarioState.HomeEdge[1], 0);
    // Unlocked by hand, so the lock does not outlast this test.
    MapSidesLocked = 0;
}

TEST_F(MapSidesTest, ACoinTossMakesOneDraw)
{
    {
        // The draw is out of 100, and 51 puts the U.S. side on edge 1 while 50 below puts it on
        // edge 0. Each script has its own scope, so one ends before the next begins.
        ScriptedRandom script({51});
        Fight(22, 12);  // the U.S. side against the Mujahadeen
        EXPECT_EQ(+ScenarioState.HomeEdge[1], 1);
        EXPECT_EQ(+ScenarioState.HomeEdge[0], 0);
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0], 100);
    }
    {
        ScriptedRandom script({50});
        Fight(22, 12);
        EXPECT_EQ(+ScenarioState.HomeEdge[1], 0);
        EXPECT_EQ(+ScenarioState.HomeEdge[0], 1);
        EXPECT_EQ(script.Requests().size(), 1u);
    }
    {
        ScriptedRandom script({99});
        // Here the nation the toss is made for is on side 0, so a high draw gives edge 1 to that
        // side.
        Fight(4, 8);  // Israel against the PLO
        EXPECT_EQ(+ScenarioState.HomeEdge[0], 1);
        EXPECT_EQ(script.Requests().size(), 1u);
    }
}

TEST_F(MapSidesTest, SkiAndSnowClasses)
{
    // The values just outside and just inside both ends of the range.
    for (int c : {161, 162, 169, 170}) {
        PlaceUnit(0, 5, 5, 0, c);
        EXPECT_EQ(IsClass162To169(0), c >= 162 && c <= 169) << c;
    }
    // An index of -1 means no unit and must answer false.
    EXPECT_FALSE(IsClass162To169(-1));
}

}  // namespace

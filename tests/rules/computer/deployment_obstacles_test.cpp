// A Defend side's obstacles bought with its build points, the demolition
// charges, and the landing craft of a beach assault.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/deployment_fixture.h"
#include "formats/game_path.h"
#include "game/core/numbers/random.h"
#include "game/data/battle/deployment_state.h"
#include "game/data/records/class_sets.h"
#include "game/data/flow/turn_state.h"
#include "game/rules/battle/field_works.h"
#include "game/rules/computer/deployment_display.h"
#include "game/rules/computer/deployment_obstacles.h"
#include "game/rules/computer/landing_craft.h"
#include "game/rules/combat/transport.h"
#include "tests/common/recording_display.h"

namespace {

// Each test starts from the base fixture with side 1 as the defender and the side to move. The
// helpers count laid objects by reading the object slots directly, so they see what was drawn and
// not what the hex marks claim.
class ObstaclesTest : public DeploymentTest {
protected:
    void SetUp() override
    {
        DeploymentTest::SetUp();
        Missions(0, 3);
        CurrentSide = 1;
    }
    // Counts the slots in the range that are in use and that the predicate accepts. A column below
    // 1 marks a slot as not on the map, so it is skipped before its picture is looked at.
    static int Objects(int first, int count, bool (*kind)(const MapObjectRecord&))
    {
        int n = 0;
        for (int i = first; i < first + count; ++i)
            if (gLoc[i].X >= 1 && kind(gLoc[i])) ++n;
        return n;
    }
    // The four pictures stand for rising density: the first minefield on a hex shows 1426, the
    // fourth and later ones 1429.
    static bool Mine(const MapObjectRecord& o) { return o.HullPicture >= 1426 && o.HullPicture <= 1429; }
    static bool Wire(const MapObjectRecord& o) { return o.HullPicture == kWirePicture; }
    static bool Any(const MapObjectRecord&) { return true; }
    static int Mines() { return Objects(kMineWireObjects, kMineWireObjectCount, Mine); }
    static int Wires() { return Objects(kMineWireObjects, kMineWireObjectCount, Wire); }
    static int Teeth() { return Objects(kTeethObjects, kTeethObjectCount, Any); }
    // Lays the hexes out in rows of seven, three columns and twenty rows apart. Hex 0 is at 90,40,
    // hex 6 at 108,40 and hex 7 at 90,60; 21 hexes fill three rows, ending at 108,80.
    static void VictoryHexes(int count)
    {
        for (int v = 0; v < count; ++v) {
            ScenarioState.VictoryHexTable.X[v] = static_cast<std::uint8_t>(90 + 3 * (v % 7));
            ScenarioState.VictoryHexTable.Y[v] = static_cast<std::uint8_t>(40 + 20 * (v / 7));
        }
    }
    // Walks the teeth slots and the mine and wire slots in one loop, stepping over the slots
    // between the two ranges. Free slots pass, so an empty map passes too.
    static bool AllOnTheMap()
    {
        for (int i = kTeethObjects; i < kMineWireObjects + kMineWireObjectCount; ++i) {
            if (i > kBuiltObjectLast && i < kMineWireObjects) continue;
            const MapObjectRecord& o = gLoc[i];
            if (o.X >= 1 && (o.X >= MapWidth || o.Y >= MapHeight)) return false;
        }
        return true;
    }
};

TEST_F(ObstaclesTest, A150PointDefenderDrawsWireThenBeltsInOrderAndSpendsEveryPoint)
{
    BuildPoints[1] = 150;
    VictoryHexes(5);
    // Wire (> 50), the long belts (>= 100 and > 50), 50 + R8 - R8 = 52 hexes.
    ScriptedRandom draws({60, 60, 60, 3, 1});
    // The last two scripted draws set the wire count: 50 + 3 - 1 = 52.
    LayDefenderObstacles();
    const auto& r = draws.Requests();
    ASSERT_GT(r.size(), 7u);
    EXPECT_EQ(std::vector<int>(r.begin(), r.begin() + 7), (std::vector<int>{99, 99, 99, 8, 8, 3, 17}));
    EXPECT_EQ(Wires(), 52);
    // After the wire: the width draw and the top belt's column draw.
    std::size_t i = 7;
    int wireDraws = 0;
    // Counts one Random(99) for each wire hex and steps over the other draws in between. The start
    // at 7 matters: the three phase decisions at the front also ask for 99 and would be counted as
    // wire.
    while (i < r.size() && wireDraws < 52) {
        if (r[i] == 99) ++wireDraws;
        ++i;
    }
    // The loop may also end by running out of requests; this keeps the two reads below inside the
    // list.
    ASSERT_LT(i + 1, r.size());
    EXPECT_EQ(r[i], 100);
    EXPECT_EQ(r[i + 1], 12);
    EXPECT_GT(Mines(), 0);
    EXPECT_EQ(BuildPoints[1], 0);
    EXPECT_TRUE(AllOnTheMap());
}

TEST_F(ObstaclesTest, NineteenPointsGoAllIntoTheFinalLine)
{
    BuildPoints[1] = 19;
    VictoryHexes(3);
    SeedRandom(4);
    LayDefenderObstacles();
    EXPECT_EQ(Wires(), 0);
    EXPECT_EQ(Teeth(), 0);
    EXPECT_GT(Mines(), 0);
    // An upper bound only: a second minefield on a hex thickens the object already there, so fewer
    // objects than points is a correct result.
    EXPECT_LE(Mines(), 19);
    EXPECT_EQ(BuildPoints[1], 0);
}

TEST_F(ObstaclesTest, WithoutRoadsOrBridgesTheUnspentPointsFlowIntoTheLaterPhases)
{
    VictoryHexes(21);
    int laidMore = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // Mission, side, victory hexes and points are all set again after the map is rebuilt, so
        // the seeds differ in nothing but their draws.
        Map(160, 200);
        Missions(0, 3);
        CurrentSide = 1;
        VictoryHexes(21);
        BuildPoints[1] = 150;
        SeedRandom(seed);
        LayDefenderObstacles();
        EXPECT_EQ(BuildPoints[1], 0) << seed;
        // Adds 1 for a seed that laid more than 60 mine objects. One such seed in ten is enough,
        // because the count depends on the draws.
        laidMore += Mines() > 60;
    }
    EXPECT_GT(laidMore, 0) << "the points the roads found no hex for are laid after";
}

TEST_F(ObstaclesTest, OnABeachTheBeltsAreDragonsTeethAndTheRestMinefields)
{
    gBeach = 1;
    BuildPoints[1] = 59;
    VictoryHexes(4);
    SeedRandom(9);
    LayDefenderObstacles();
    EXPECT_GT(Teeth(), 10);
    EXPECT_GT(Mines(), 0);
}

TEST_F(ObstaclesTest, EachMinefieldLaidOnAHexRaisesItsDensityUpToForty)
{
    const std::int16_t pictures[] = {1426, 1427, 1428, 1429, 1429};
    for (int i = 0; i < 5; ++i) {
        // Each pass adds 10 to the density kept in TurretFacing: 10, 20, 30, 40, and the fifth
        // stays at 40 with the picture of the fourth.
        LayDefenderMinefield(50, 50);
        const std::int16_t n = WorksObjectAt(kMineWireObjects, kMineWireObjectCount, 50, 50, false);
        ASSERT_GE(n, 0);
        // The unary plus turns the field into a plain integer value, so a failure prints a number
        // whatever the field's width.
        EXPECT_EQ(+gLoc[n].HullPicture, pictures[i]) << i;
        EXPECT_EQ(+gLoc[n].TurretFacing, std::min(40, 10 * (i + 1)));
        EXPECT_EQ(+gLoc[n].Hidden, 1);
        EXPECT_EQ(+gLoc[n].Side, 1);
    }
    EXPECT_EQ(Mines(), 1);
    // gMine marks the hex as mined and does not count layers: it is still 1 after five layings.
    EXPECT_EQ(gMine[HexIndex(50, 50)], 1);
}

// Points left over the budget are fewer than the reserve (41 - 40 = 1), and
// a victory-hex pass charges 42 from 41: no charge goes below 0, so the final
// line has nothing to spend instead of some 65,500 points.
TEST_F(ObstaclesTest, NoChargeTakesTheBuildPointsBelowZero)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Map(160, 200);
        Missions(0, 3);
        CurrentSide = 1;
        WaterColumns(1, MapWidth - 1);
        VictoryHexes(21);
        for (int v = 0; v < 21; ++v) {
            const int x = ScenarioState.VictoryHexTable.X[v], y = ScenarioState.VictoryHexTable.Y[v];
            // The victory hexes are cleared after the water is laid; in the other order the water
            // would cover them again.
            SetFlags(x, y, 0);
        }
        BuildPoints[1] = 41;
        SeedRandom(seed);
        LayDefenderObstacles();
        EXPECT_EQ(BuildPoints[1], 0) << seed;
        EXPECT_LE(Mines(), 41) << seed;
    }
}

TEST_F(ObstaclesTest, AVictoryHexNeverPlacedGetsNoMinefield)
{
    // VictoryHexes is not called here, so the table keeps what the fixture left in it.
    BuildPoints[1] = 150;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        LayDefenderObstacles();
        EXPECT_TRUE(AllOnTheMap()) << seed;
        // Laying spends the points, so the next seed needs a full budget again to reach the same
        // phases.
        BuildPoints[1] = 150;
    }
}

// Wire on the victory hexes stays drawn: the victory-hex and final-line
// phases lay no minefield over it, as the belt phases do not.
TEST_F(ObstaclesTest, TheMinefieldPhasesLeaveWireHexesToTheirWire)
{
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Map(160, 200);
        Missions(0, 3);
        CurrentSide = 1;
        VictoryHexes(kVictoryHexes);
        // These points pay for the wire placed by hand; the second assignment gives back what that
        // wire cost.
        BuildPoints[1] = 200;
        for (int v = 0; v < kVictoryHexes; ++v)
            PlaceWireAtHex(ScenarioState.VictoryHexTable.X[v], ScenarioState.VictoryHexTable.Y[v]);
        BuildPoints[1] = 200;  // enough left after the belts for the victory-hex phase
        SeedRandom(seed);
        LayDefenderObstacles();
        for (int v = 0; v < kVictoryHexes; ++v) {
            const int x = ScenarioState.VictoryHexTable.X[v], y = ScenarioState.VictoryHexTable.Y[v];
            // Looks for the wire picture in the object slots and not for the gWire mark, since an
            // object changed to a mine picture must fail here.
            bool drawn = false;
            for (int i = kMineWireObjects; i < kMineWireObjects + kMineWireObjectCount; ++i)
                drawn = drawn || (gLoc[i].X == x && gLoc[i].Y == y && Wire(gLoc[i]));
            EXPECT_TRUE(drawn) << "seed " << seed << " hex " << x << "," << y;
        }
    }
}

TEST_F(ObstaclesTest, WireRefusesAHexWithWireOrMinesAndCostsAPoint)
{
    BuildPoints[1] = 5;
    EXPECT_TRUE(PlaceWireAtHex(40, 40));
    EXPECT_EQ(BuildPoints[1], 4);
    EXPECT_FALSE(PlaceWireAtHex(40, 40));
    LayDefenderMinefield(41, 40);
    EXPECT_FALSE(PlaceWireAtHex(41, 40));
    EXPECT_EQ(gWire[HexIndex(40, 40)], 1);
    EXPECT_FALSE(TryWireAtHex(0, 40)) << "the border ring is no place";
}

TEST_F(ObstaclesTest, ADemolitionChargeInSlotThreeTriesTheCrossingsAndInSlotFourDoesNot)
{
    for (int slot : {3, 4}) {
        Map(160, 200);
        Missions(3, 1);
        PlaceUnit(slot, 150, 50, 1, kDemolitionClass);
        // Made anew for each slot, so request 0 is the first draw of this placement.
        ScriptedRandom draws;
        PlaceDemolitionUnits(1);
        ASSERT_FALSE(draws.Requests().empty());
        // The band starts in the even column 80: its first hex asks Random(99);
        // a random place first draws its column, Random(24).
        EXPECT_EQ(draws.Requests()[0], slot == 3 ? 99 : 24) << slot;
    }
}

TEST_F(ObstaclesTest, ACrossingTakesTheChargeAndAnotherChargeKeepsOff)
{
    Missions(1, 3);
    // Bridges the whole column except the border ring, so column 81 offers crossings in every
    // inner row.
    for (int y = 1; y < MapHeight - 1; ++y) SetFlags(81, y, Terrain::StoneBridge);
    PlaceUnit(0, 150, 50, 1, kDemolitionClass);
    PlaceUnit(3, 150, 51, 1, kDemolitionClass);
    SeedRandom(8);
    PlaceDemolitionUnits(1);
    EXPECT_EQ(+gLoc[3].X, 81);
    // The first argument is the unit that asks: unit 0 finds unit 3's charge on that hex.
    EXPECT_TRUE(IsOtherDemolitionAtHex(0, gLoc[3].X, gLoc[3].Y));
    // Fails only if another charge is reported and unit 0 really stands on the same hex, so it
    // comes down to the two charges not sharing a crossing.
    EXPECT_FALSE(IsOtherDemolitionAtHex(3, gLoc[3].X, gLoc[3].Y) && gLoc[0].X == gLoc[3].X && gLoc[0].Y == gLoc[3].Y);
}

TEST_F(ObstaclesTest, ADemolitionChargeWithNoFitHexStaysWhereItIs)
{
    Missions(1, 3);
    WaterColumns(0, MapWidth);
    // Slot 4 does not try the crossings, so it relies on random places, and on this map they are
    // all water.
    PlaceUnit(4, 150, 50, 1, kDemolitionClass);
    SeedRandom(2);
    PlaceDemolitionUnits(1);
    EXPECT_EQ(+gLoc[4].X, 150);
    EXPECT_EQ(+gLoc[4].Y, 50);
}

// Side 0 assaults a beach, with the nation and date fixed. The tests read the OB from the game
// folder, except the one that installs an empty image.
class LandingCraftTest : public DeploymentTest {
protected:
    void SetUp() override
    {
        DeploymentTest::SetUp();
        fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
        // Drops any OB image an earlier test left loaded, so the one used belongs to the folder
        // and nation set here.
        ForgetObImage();
        gBeach = 1;
        Missions(0, 3);
        ScenarioState.Nation[0] = 12;  // the U.S. Army's starter OB
        ScenarioState.Year = 88;
        ScenarioState.Month = 6;
    }
    // Counts units in use of the three craft classes. Class 34 counts here, although the tank test
    // accepts only 41 or 239 for its craft.
    static int Craft()
    {
        int n = 0;
        for (int u = 0; u < UnitCount; ++u)
            if (gUnit[u].InUse && (gUnit[u].UnitClass == 34 || gUnit[u].UnitClass == 41 || gUnit[u].UnitClass == 239))
                ++n;
        return n;
    }
};

TEST_F(LandingCraftTest, AnAssaultSideOnABeachBoardsCraftOfItsOwnOb)
{
    AddFormation(0, 1, {1, 1, 1});
    const std::int16_t tank = AddFormation(0, 1, {59});
    SeedRandom(6);
    OfferLandingCraft(0);
    EXPECT_GE(Craft(), 2);
    // Units 0 to 3 are the three of the first formation and the single one of the second; a
    // carrier of -1 would mean left ashore.
    for (int u = 0; u < 4; ++u) EXPECT_GE(+gUnit[u].Carrier, 0) << u;
    const std::int16_t tanksCraft = TopCarrier(gForm[tank].HqUnit);
    ASSERT_GE(tanksCraft, 0);
    EXPECT_TRUE(gUnit[tanksCraft].UnitClass == 41 || gUnit[tanksCraft].UnitClass == 239);
    EXPECT_GE(+gUnit[tanksCraft].LiftCapacity, 248);
    // The craft joins the formation it carries, in slot 60, and is not a core unit.
    EXPECT_EQ(+gUnit[tanksCraft].Formation, tank);
    EXPECT_EQ(+gUnit[tanksCraft].FormationSlot, 60);
    EXPECT_EQ(+gUnit[tanksCraft].CoreUnit, 0);
}

TEST_F(LandingCraftTest, NoCraftInServiceLeavesTheUnitsAshore)
{
    ScenarioState.Nation[0] = kNation;
    ForgetObImage();
    // An image of zeros holds no craft to offer. It is installed under the same nation that side 0
    // was just given, so the offer reads this one.
    std::vector<std::uint8_t> image(ob::kFileSize, 0);
    ASSERT_TRUE(InstallObImage(kNation, image));
    AddFormation(0, 1, {1, 1});
    OfferLandingCraft(0);
    EXPECT_EQ(Craft(), 0);
    EXPECT_EQ(+gUnit[0].Carrier, -1);
    EXPECT_EQ(+gLoc[0].X, 1);
}

TEST_F(LandingCraftTest, InTheEditorTheDesignerMaySayNo)
{
    {
        RecordingDisplay display;
        display.landingCraftAnswer = 'N';
        InScenarioEditor = 1;
        AddFormation(0, 1, {1, 1});
        OfferLandingCraft(0);
        // The editor flag is global and has to be cleared by hand, or later tests would run in
        // editor mode.
        InScenarioEditor = 0;
        EXPECT_EQ(display.Count("landing-craft"), 1);
    }
    EXPECT_EQ(Craft(), 0);
}

TEST_F(LandingCraftTest, OnlyAnAssaultOnABeachGetsCraft)
{
    AddFormation(0, 1, {1, 1});
    Missions(1, 3);
    // Each of the two calls breaks one condition: here the beach is set but the mission is wrong,
    // below the mission is right but the beach is gone. The single count at the end covers both.
    OfferLandingCraft(0);
    gBeach = 0;
    Missions(0, 3);
    OfferLandingCraft(0);
    EXPECT_EQ(Craft(), 0);
}

} // namespace

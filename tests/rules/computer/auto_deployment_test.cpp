// The automatic deployment: the depth table, the draws of one formation, the
// centre columns and rows, the scatter, support zones and the beach defence.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/common/deployment_fixture.h"
#include "game/core/numbers/random.h"
#include "tests/common/recording_display.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/formation_template.h"

namespace {

// Runs the computer's deployment on small forces and checks where formations and units end up.
// Tests with scripted draws compare the bounds asked of the generator, in order, so an added,
// dropped or moved draw fails them even when the place comes out right. Tests with seeds loop over
// many runs and check ranges that must hold in each. Where a formation's centre matters, a
// CentreRecorder made just before the deployment collects it in gCentres, which all recorders
// share, so results must be read before the next recorder is made.
std::vector<std::pair<int, int>> gCentres;

// Records every formation centre the deployment puts the map cursor on.
class CentreRecorder : public RecordingDisplay {
public:
    // Clearing here gives each recorder a fresh list, so in a loop over seeds the first entry
    // belongs to the current seed.
    CentreRecorder() : RecordingDisplay(CurrentDisplay()) { gCentres.clear(); }
    void SetCursorHex(int x, int y) override
    {
        gCentres.emplace_back(x, y);
        RecordingDisplay::SetCursorHex(x, y);
    }
};

// Returns the first n bounds asked of the script, or all of them if there were fewer. The min
// keeps the end iterator inside the list, so a run that draws too little shows up as a shorter
// vector in the comparison.
std::vector<int> Requests(const ScriptedRandom& s, std::size_t n)
{
    std::vector<int> r(s.Requests().begin(), s.Requests().begin() + std::min(n, s.Requests().size()));
    return r;
}

TEST_F(DeploymentTest, TheDepthBehindTheLineFollowsTheTableOfHqClasses)
{
    struct Case {
        const char* name;
        int mission;
        bool beach, river;
        int hqClass;
        std::vector<std::uint32_t> draws;
        std::vector<int> requests;
        int depth;
    };
    // In the first row the draws 3 and 2 plus one give 6, in the second 4 and 5 plus one give 10.
    // Class 59 starts with a draw out of 2: a 0 leads to the bounds 15 and 15, where 7 + 9 = 16,
    // and a 1 to the bounds 30 and 10, where 33 is eight more than 20 + 5.
    const Case cases[] = {
        {"defending near front class on a beach", 3, true, false, 2, {3, 2}, {5, 5}, 3 + 3},
        {"defending front class on a north-south river", 2, false, true, 1, {4, 5}, {10, 8}, 4 + 6},
        {"defending front class elsewhere", 3, false, false, 1, {7, 9}, {15, 15}, 16},
        {"defending armour taken as front by its draw", 3, false, false, 59, {0, 7, 9}, {2, 15, 15}, 16},
        {"defending armour left behind by its draw", 3, false, false, 59, {1, 20, 5}, {2, 30, 10}, 33},
        {"defending heavy mortar", 3, false, false, 152, {20, 5}, {30, 10}, 33},
        {"attacking infantry", 0, false, false, 1, {2, 3}, {4, 4}, 5},
        {"attacking carrier", 1, false, false, 25, {1, 2}, {8, 8}, 2 + 2 + 12},
        {"attacking armour", 1, false, false, 59, {1, 2}, {5, 5}, 1 + 2 + 4},
        {"attacking soft transport", 0, false, false, 27, {0, 0}, {8, 8}, 1 + 0 + 6},
    };
    for (const Case& c : cases) {
        // The opponent gets 3 minus the mission, so 0 faces 3 and 1 faces 2, and an attacker is
        // paired with a defender in every case.
        Missions(c.mission, 3 - c.mission);
        // Both flags are written for every case, otherwise the beach of the first row would still
        // be set in the second.
        gBeach = c.beach ? 1 : 0;
        gWideRiver = c.river ? 1 : 0;
        RandomRiverCourse = 0;
        ScriptedRandom draws(c.draws);
        EXPECT_EQ(FormationDepth(0, static_cast<std::int16_t>(c.hqClass), 1), c.depth) << c.name;
        // Ten is more than the three bounds of the longest row, so a surplus draw fails the
        // comparison too.
        EXPECT_EQ(Requests(draws, 10), c.requests) << c.name;
    }
}

TEST_F(DeploymentTest, AnAttackingPlatoonDrawsItsBandDepthAndRowInOrder)
{
    Missions(1, 3);
    ScenarioState.ScenarioLoaded = 1;
    AddFormation(0, 1, {1, 1, 1});
    // Band (RandomRange1(4) = 2: the whole map), no split-off (Random(100)),
    // depth R4 + R4, replaced for infantry by R6 + R6, then the follower's
    // row Y0 + R8 - R8, and the template layout's chance of a loose place
    // for each member.
    ScriptedRandom draws({1, 50, 0, 0, 2, 3, 5, 1});
    AutoDeploySide(0);
    // Eight values are scripted but eleven bounds compared: the three closing 3s, one for each
    // member, are asked after the script has run out.
    EXPECT_EQ(Requests(draws, 11), (std::vector<int>{4, 100, 4, 4, 6, 6, 8, 8, 3, 3, 3}));
    // Line 40, five columns behind it; row 20 + 5 - 1; member 1 one row up.
    EXPECT_EQ(+gLoc[1].X, 35);
    EXPECT_EQ(+gLoc[1].Y, 23);
}

TEST_F(DeploymentTest, ADefendingCompanyDrawsItsDepthStepAndRowThenScatters)
{
    Missions(0, 3);
    ScenarioState.ScenarioLoaded = 1;
    AddFormation(1, 2, {1, 1});
    // The 50 answers the split-off chance, 4 and 3 the depth that is thrown away, 1 and 2 its
    // replacement, 1 the step (1 + 3 = 4) and 100 the row. Unlike the attacker above, the defender
    // asks for no band first.
    ScriptedRandom draws({50, 4, 3, 1, 2, 1, 100});
    AutoDeploySide(1);
    // No split-off, depth R15 + R15 replaced by R6 + R6, the company's
    // step R3 + 3, the row over the band, then the scatter of the first unit.
    EXPECT_EQ(Requests(draws, 12), (std::vector<int>{100, 15, 15, 6, 6, 3, 198, 3, 3, 5, 5, 3}));
}

TEST_F(DeploymentTest, AnAttackingInfantryPlatoonCentresTenColumnsBehindTheLine)
{
    Missions(1, 3);
    ScenarioState.ScenarioLoaded = 1;
    const std::int16_t f = AddFormation(0, 1, {1, 1, 1});
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        CentreRecorder centres;
        AutoDeploySide(0);
        // Stops the test before front() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(gCentres.empty());
        // Infantry depth is the sum of two draws out of 6, so 0 to 10, and with the line at column
        // 40 the centre falls in columns 30 to 40.
        EXPECT_GE(gCentres.front().first, 30) << seed;
        EXPECT_LE(gCentres.front().first, 40) << seed;
        (void)f;
    }
}

// A garrison-marked defending platoon sent to a victory hex never placed
// keeps its place in the line instead of the map's far column.
TEST_F(DeploymentTest, NoGarrisonGoesToAnUnplacedVictoryHex)
{
    Missions(0, 3);
    ScenarioState.ScenarioLoaded = 1;
    const std::int16_t f = AddFormation(1, 1, {1, 1, 1});
    gUnit[gForm[f].HqUnit].PickListMark = 1;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        // Reset for each seed, so that the check below sees only what this deployment wrote.
        gForm[f].HoldOrders = 0;
        CentreRecorder centres;
        AutoDeploySide(1);
        ASSERT_FALSE(gCentres.empty());
        EXPECT_LT(gCentres.front().first, MapWidth - 2) << seed;
        EXPECT_EQ(int{gForm[f].HoldOrders}, 0) << seed;
    }
}

TEST_F(DeploymentTest, TheHqFormationStandsNearItsOwnEdge)
{
    Missions(1, 1);
    ScenarioState.ScenarioLoaded = 1;
    AddFormation(0, 5, {55});
    AddFormation(1, 5, {55});
    std::set<int> west, east;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        {
            // The west column is read inside this block because the recorder for the east side
            // empties the shared list.
            CentreRecorder centres;
            AutoDeploySide(0);
            ASSERT_EQ(gCentres.size(), 1u);
            west.insert(gCentres[0].first);
        }
        CentreRecorder centres;
        AutoDeploySide(1);
        ASSERT_EQ(gCentres.size(), 1u);
        east.insert(gCentres[0].first);
    }
    // The set is sorted, so its two ends bound all sixty seeds. The east limits mirror these about
    // 160: 160 - 18 = 142 and 160 - 10 = 150.
    EXPECT_GE(*west.begin(), 10);
    EXPECT_LE(*west.rbegin(), 18);
    EXPECT_GE(*east.begin(), 142);
    EXPECT_LE(*east.rbegin(), 150);
}

TEST_F(DeploymentTest, AScatteredFormationPlacesTenUnitsAndLeavesTheRestAtTheEdge)
{
    Missions(0, 3);
    ScenarioState.ScenarioLoaded = 1;
    edgeRow_[1] = 40;
    AddFormation(1, 2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    SeedRandom(7);
    AutoDeploySide(1);
    int atEdge = 0;
    // Side 1's units wait in column MapWidth - 2 until they are placed, so a unit still there was
    // left out: 14 - 10 = 4.
    for (int u = 0; u < 14; ++u) atEdge += gLoc[u].X == MapWidth - 2;
    EXPECT_EQ(atEdge, 4);
}

TEST_F(DeploymentTest, ASupportMarkSendsEvenInfantryToASupportZone)
{
    Missions(1, 3);
    ScenarioState.ScenarioLoaded = 1;
    const std::int16_t f = AddFormation(0, 1, {1, 1});
    gForm[f].DeployMode = 9;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        AutoDeploySide(0);
        const int x = gLoc[0].X, y = gLoc[0].Y;
        // Two areas are allowed: columns 7 to 47 in the outermost rows on either side, or columns
        // 3 to 8 in rows 12 to 187. A unit at 20,5 passes as flank, while one at 20,100 is in
        // neither.
        const bool flank = x >= 7 && x < 48 && (y < 10 || (y >= 190 && y < 198));
        const bool rear = x >= 3 && x < 9 && y >= 12 && y < 188;
        EXPECT_TRUE(flank || rear) << seed << ": " << x << "," << y;
        // The mark is set once before the loop, so it has to survive each deployment for the next
        // seed to test the same case.
        EXPECT_EQ(+gForm[f].DeployMode, 9);
        EXPECT_LT(+gForm[f].HoldOrders, 9);
    }
}

TEST_F(DeploymentTest, OnABeachTheDefendersSupportFormationsStayWhereTheyAre)
{
    Missions(0, 3);
    gBeach = 1;
    ScenarioState.ScenarioLoaded = 1;
    // Has to be set before AddFormation, which puts the units on this row; the checks below expect
    // them still there.
    edgeRow_[1] = 50;
    AddFormation(1, 1, {130, 130});
    SeedRandom(3);
    AutoDeploySide(1);
    EXPECT_EQ(+gLoc[0].X, MapWidth - 2);
    EXPECT_EQ(+gLoc[0].Y, 50);
    EXPECT_EQ(+gForm[0].DeployMode, 10);
}

TEST_F(DeploymentTest, ThePassThreeRowOverTheMapIsClampedToFiveRowsFromTheEdges)
{
    Missions(0, 3);
    ScenarioState.ScenarioLoaded = 1;
    AddFormation(0, 2, {27, 27});
    bool outsideBand = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        CentreRecorder centres;
        AutoDeploySide(0);
        ASSERT_EQ(gCentres.size(), 2u);  // passes 2 and 3
        const int row = gCentres[1].second;
        EXPECT_GE(row, 5);
        EXPECT_LE(row, MapHeight - 5);
        const DeploymentBandRecord band = DeploymentBand[0];
        // A row kept inside the band would pass the two limits above as well, so at least one seed
        // must leave the band to show that pass 3 draws over the map.
        outsideBand = outsideBand || row < band.Low || row > band.High;
    }
    EXPECT_TRUE(outsideBand) << "some pass-3 rows leave a narrow band";
}

TEST_F(DeploymentTest, TheFormationTypeComesFromTheTemplateAndIsPlatoonWithout)
{
    const std::int16_t f = AddFormation(0, 2, {1});
    EXPECT_EQ(FormationTemplateType(f), 2);
    gForm[f].ObFormation = 0;
    EXPECT_EQ(FormationTemplateType(f), 1);
    // Entry 6 gives type 5, which shows that ObFormation selects a template and is not itself the
    // type.
    gForm[f].ObFormation = 6;
    EXPECT_EQ(FormationTemplateType(f), 5);
}

} // namespace

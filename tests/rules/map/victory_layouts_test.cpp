// Placing the 21 victory hexes: which layout a battle takes, the clustered
// layout step by step under scripted draws, the neighbours' shift off water,
// and every layout's hexes inside the map on 40, 100 and 160 columns.
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/victory_hexes.h"

#include "tests/common/battle_test.h"

namespace {

constexpr std::uint8_t kAssault = 0, kAdvance = 1, kDelay = 2, kDefend = 3;

class VictoryLayouts : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        savedShotgun_ = gSettings.QDXShotgunpercent;
        Map(100, 80);
        Missions(kAssault, kDefend);
        ScenarioState.HomeEdge[0] = 0;
        ScenarioState.HomeEdge[1] = 1;
        ControlMode = 1;
    }
    void TearDown() override
    {
        gSettings.QDXShotgunpercent = savedShotgun_;
        BattleTest::TearDown();
    }
    static void Map(int w, int h)
    {
        MapWidth = w;
        MapHeight = h;
    }
    static void Missions(std::uint8_t m0, std::uint8_t m1)
    {
        ScenarioState.Mission[0] = m0;
        ScenarioState.Mission[1] = m1;
    }
    static void Water(int x, int y) { gBlock[HexIndex(x, y)].TerrainFlags |= Terrain::Water; }
    static std::pair<int, int> Hex(int i)
    {
        return {ScenarioState.VictoryHexTable.X[i], ScenarioState.VictoryHexTable.Y[i]};
    }
    static std::pair<int, int> Step(std::pair<int, int> c, int d)
    {
        std::int16_t x = 0, y = 0;
        StepHex(static_cast<std::int16_t>(d), 1, static_cast<std::int16_t>(c.first), static_cast<std::int16_t>(c.second), x, y);
        return {x, y};
    }
    // The seven hexes of cluster `first` are its centre and the centre's six neighbours.
    void ExpectCluster(int first, std::pair<int, int> centre)
    {
        EXPECT_EQ(Hex(first), centre) << "centre " << first;
        for (int d = 0; d < 6; ++d) EXPECT_EQ(Hex(first + 1 + d), Step(centre, d)) << "hex " << first + 1 + d;
    }

private:
    std::int16_t savedShotgun_ = 50;
};

TEST_F(VictoryLayouts, TheClusteredLayoutStepByStep)
{
    gSettings.QDXShotgunpercent = 50;
    // RandomRange1(100) = 50 is not below 50: clusters. Side 0 assaults from
    // the left against a defender; the computer plays side 1, so the human
    // attacker's objectives lie deeper: base 66 + Random(5) + 10. Every hex
    // then takes a + 150 (RandomRange1(4) = 2); all further draws are 0.
    std::vector<std::uint32_t> script = {49, 0};
    for (int i = 0; i < 21; ++i) script.push_back(1);
    ScriptedRandom draws(script);
    GenerateVictoryHexes();
    ExpectCluster(0, {76, 40});
    ExpectCluster(7, {76, 26});   // 2 raised to trunc(0.333 H)
    ExpectCluster(14, {76, 53});  // 78 lowered to trunc(0.666 H)
    const std::vector<std::int32_t> head(draws.Requests().begin(), draws.Requests().begin() + 3);
    EXPECT_EQ(head, (std::vector<std::int32_t>{100, 5, 4}));
    const std::vector<std::int32_t> centre0(draws.Requests().begin() + 23, draws.Requests().begin() + 27);
    EXPECT_EQ(centre0, (std::vector<std::int32_t>{14, 14, 20, 20}));
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(int{ScenarioState.VictoryHexTable.Value[i]}, 15 + 150) << i;
        EXPECT_EQ(int{ScenarioState.VictoryHexTable.Owner[i]}, 1) << "the defender holds them";
    }
    for (const auto& side : gPri)
        for (const PriorityTargetRecord& p : side) EXPECT_EQ(std::make_pair(int{p.X}, int{p.Y}), std::make_pair(222, 222));
}

TEST_F(VictoryLayouts, ANeighbourOnWaterShiftsAwayFromTheAttackerUpToTwoColumnsShortOfTheEdge)
{
    // 160 columns: base 105 + 16 = 121. East of the first centre the row is
    // water up to column 157: the neighbour goes to 158 (a fixed limit of
    // column 98 would leave it in the water at 121 + 1).
    Map(160, 80);
    gSettings.QDXShotgunpercent = 0;
    for (int x = 122; x <= 157; ++x) Water(x, 40);
    ScriptedRandom draws({0});
    GenerateVictoryHexes();
    EXPECT_EQ(Hex(0), std::make_pair(121, 40));
    EXPECT_EQ(Hex(1), std::make_pair(158, 40));
    // The whole row wet: it stops at W - 2 and stays there.
    Water(158, 40);
    Water(159, 40);
    ScriptedRandom again({0});
    GenerateVictoryHexes();
    EXPECT_EQ(Hex(1), std::make_pair(158, 40));
    // An attacker from the right pushes the neighbours towards column 1.
    ScenarioState.HomeEdge[0] = 1;
    ScenarioState.HomeEdge[1] = 0;
    for (int x = 1; x <= 35; ++x) Water(x, 40);
    ScriptedRandom right({0});
    GenerateVictoryHexes();
    EXPECT_EQ(Hex(0), std::make_pair(52 - 16, 40));  // 0.33 W - (Random + 0.1 W): 52 - 16
    EXPECT_EQ(Hex(4), std::make_pair(1, 40)) << "the western neighbour stops at column 1";
    EXPECT_EQ(Hex(1), std::make_pair(37, 40)) << "a dry neighbour stays";
    Water(36, 40);
    ScriptedRandom wet({0});
    GenerateVictoryHexes();
    EXPECT_EQ(Hex(0), std::make_pair(36, 40)) << "after 999 draws on water the centre stays";
}

TEST_F(VictoryLayouts, WhichLayoutABattleTakes)
{
    // Both sides advancing always take the meeting layouts, whatever the
    // setting; clustered meeting hexes belong to nobody and are worth a + 45.
    Missions(kAdvance, kAdvance);
    gSettings.QDXShotgunpercent = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SeedRandom(seed);
        GenerateVictoryHexes();
        for (int i = 0; i < 21; ++i) {
            EXPECT_EQ(int{ScenarioState.VictoryHexTable.Owner[i]}, 2);
            EXPECT_EQ(int{ScenarioState.VictoryHexTable.Value[i]}, 15 + 45);
        }
    }
    // With 100 the meeting layout is always scattered (its test is at most):
    // hex 0 sits in the middle and is worth a + 200.
    gSettings.QDXShotgunpercent = 100;
    ScriptedRandom meeting({99});
    GenerateVictoryHexes();
    EXPECT_EQ(int{ScenarioState.VictoryHexTable.Value[0]}, 15 + 200);
    EXPECT_EQ(Hex(0), std::make_pair(50, 40));
    EXPECT_EQ(int{ScenarioState.VictoryHexTable.Value[3]}, 15 + 210);
    // The standard generator takes the scattered layout unless RandomRange1(100) is 100.
    Missions(kAssault, kDelay);
    ScriptedRandom scattered({98});
    GenerateVictoryHexes();
    ASSERT_GT(scattered.Requests().size(), 22u);
    EXPECT_EQ(scattered.Requests()[22], 15) << "21 value draws, then the first column";
    ScriptedRandom clustered({99, 0});
    GenerateVictoryHexes();
    EXPECT_EQ(Hex(0), std::make_pair(76, 40)) << "RandomRange1(100) = 100 is not below 100";
}

TEST_F(VictoryLayouts, AHexWorthItsThresholdAlreadyKeepsItsValue)
{
    gSettings.QDXShotgunpercent = 100;
    for (int i = 0; i < 21; ++i) ScenarioState.VictoryHexTable.Value[i] = static_cast<std::uint8_t>(i < 10 ? 170 : 120);
    SeedRandom(4);
    GenerateVictoryHexes();  // side 1 defends: the threshold is 150
    for (int i = 0; i < 21; ++i) {
        const int v = ScenarioState.VictoryHexTable.Value[i];
        const bool kept = v == 170, raised = v == 15 + 150 || v == 15 + 200;
        EXPECT_TRUE(i < 10 ? kept : raised) << i << ": " << v;
    }
    Missions(kAssault, kDelay);  // a delaying defender: the threshold is 100
    for (int i = 10; i < 21; ++i) ScenarioState.VictoryHexTable.Value[i] = 120;
    SeedRandom(4);
    GenerateVictoryHexes();
    for (int i = 10; i < 21; ++i) EXPECT_EQ(int{ScenarioState.VictoryHexTable.Value[i]}, 120) << i;
}

TEST_F(VictoryLayouts, EveryLayoutStaysInsideTheMapOnNarrowMiddleAndWideMaps)
{
    struct Pair {
        std::uint8_t m0, m1;
    };
    const Pair pairs[] = {{kAssault, kDefend}, {kDefend, kAssault}, {kAdvance, kDelay}, {kAdvance, kAdvance}};
    for (int w : {40, 100, 160})
        for (int h : {20, 80, 200})
            for (std::int16_t shotgun : {0, 50, 100})
                for (const Pair& p : pairs)
                    for (int edge = 0; edge < 2; ++edge)
                        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
                            SCOPED_TRACE(::testing::Message() << w << "x" << h << " shotgun " << shotgun << " missions "
                                                              << int{p.m0} << int{p.m1} << " edge " << edge << " seed " << seed);
                            Map(w, h);
                            Missions(p.m0, p.m1);
                            gSettings.QDXShotgunpercent = shotgun;
                            ScenarioState.HomeEdge[0] = static_cast<std::uint8_t>(edge);
                            ScenarioState.HomeEdge[1] = static_cast<std::uint8_t>(1 - edge);
                            for (auto& v : ScenarioState.VictoryHexTable.Value) v = 0;
                            SeedRandom(seed);
                            GenerateVictoryHexes();
                            for (int i = 0; i < 21; ++i) {
                                const auto [x, y] = Hex(i);
                                ASSERT_GE(x, 0);
                                ASSERT_LT(x, w);
                                ASSERT_GE(y, 0);
                                ASSERT_LT(y, h);
                                ASSERT_LE(int{ScenarioState.VictoryHexTable.Owner[i]}, 2);
                            }
                        }
}

} // namespace

// The user campaign file and the merge of the carried force with a node's
// battle: the record's fields, its reads and writes, the node checks and
// links, the order and links of the merged tables, and refused nodes.
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/game_path.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"
#include "game/data/save/save_file.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/campaign/core_carry.h"

#include "tests/common/battle_test.h"
#include "tests/common/failing_writes.h"

namespace fs = std::filesystem;

namespace {

// The tests write campaign records and node battles into a temporary game folder, then read them
// back, check them or merge them with a carried force. A merge test calls WriteNode first, which
// saves a node's battle to disk, and then CarriedForce, which resets the tables and puts the
// player's force in memory. CarryCoreForceIntoBattle joins the two, and the test looks at the
// global unit, leader, formation and scenario tables. The record tests work on gUserCampaign or on
// records of their own. The fixture clears the global record and removes the folder after each
// test.
class UserCampaign : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        dir_ = fs::temp_directory_path() / ("krv_ucamp_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "campaigns");
        // File names such as "campaigns/ucamp004.dat" are relative to this folder, so it has to be
        // set before any read or write.
        fmt::SetGameBaseFolder(dir_.string());
        std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
        MapWidth = 30;
        MapHeight = 30;
        // This flag makes a merge leave out the auxiliaries. A test that stopped early may have
        // left it set, which would change the slots expected in the next one.
        gSecondCoreMerge = false;
    }
    void TearDown() override
    {
        std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
        BattleTest::TearDown();
        fs::remove_all(dir_);
    }
    std::vector<char> FileBytes(const std::string& name) const
    {
        // If the file cannot be opened the result is an empty vector, so callers check a size or
        // an earlier write before they index into it.
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteBytes(const std::string& name, const std::vector<char>& bytes) const
    {
        std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static void Unit(int n, int side, int formation, int x, int y, int aux = 0)
    {
        UnitRecord& u = gUnit[n];
        std::memset(&u, 0, sizeof u);
        std::snprintf(u.Name, sizeof u.Name, "U%d", n);
        u.InUse = 1;
        u.Side = static_cast<std::uint8_t>(side);
        u.Formation = static_cast<std::int16_t>(formation);
        // No link is -1. The zeros left by memset would instead link the unit to unit 0.
        u.Passenger = u.Carrier = u.CrewLink = u.Target = u.Spotter = -1;
        u.LeaderLink = static_cast<std::int16_t>(n);
        u.TypeSlot = -1;
        u.Strength = 5;
        u.AuxStatus = static_cast<std::uint8_t>(aux);
        gLeader[n].Unit = static_cast<std::int16_t>(n);
        // Ranks run from 1 to 10 by slot, for example 12 % 10 + 1 = 3 for unit 12.
        gLeader[n].Rank = static_cast<std::uint8_t>(n % 10 + 1);
        gLoc[n].X = static_cast<std::int16_t>(x);
        gLoc[n].Y = static_cast<std::int16_t>(y);
        // A formation number outside the table is stored in the unit but not used as an index, so
        // nothing is written past gForm.
        if (formation >= 0 && formation < kMaxFormations) {
            gForm[formation].InUse = 1;
            gForm[formation].Side = static_cast<std::int16_t>(side);
            gForm[formation].CommandUnit = gForm[formation].HqUnit = gForm[formation].HigherHqUnit = -1;
        }
    }

    // Node 1 of campaign 7: side 0 units 0 (own, dropped when carried) and
    // 1..2 (auxiliary, 2 carried by 1), side 1 units 3..5 (5 the crew of 4).
    void WriteNode(std::int16_t node = 1)
    {
        ResetAllStartUpState();
        MapWidth = 30;
        MapHeight = 30;
        Unit(0, 0, 0, 1, 1);
        Unit(1, 0, 1, 2, 2, 1);
        Unit(2, 0, 1, 2, 2, 1);
        gUnit[1].Passenger = 2;
        gUnit[2].Carrier = 1;
        Unit(3, 1, 2, 20, 20);
        Unit(4, 1, 3, 21, 21);
        Unit(5, 1, 3, 21, 21);
        gUnit[4].CrewLink = 5;
        gUnit[5].CrewLink = 4;
        // The entrenchment marker of unit n is the map object kEntrenchmentObject + n. It has to
        // move with the unit when the merge gives it another slot.
        gLoc[kEntrenchmentObject + 4].X = 21;
        gLoc[kEntrenchmentObject + 4].Y = 21;
        ScenarioState.Nation[0] = 3;
        ScenarioState.Nation[1] = 9;
        ScenarioState.GameLength = 12;
        // The node's values differ from those in CarriedForce (77 battles against 2, nation 3
        // against 4, edge 0 against 1), so a test can tell which side a merged field came from.
        ScenarioState.BattlesFought = 77;
        ScenarioState.HomeEdge[0] = 0;
        gCampNum = 3;
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on,
        // with the failure recorded.
        ASSERT_TRUE(WriteSaveFile(SaveTypeCampaignEdit, 7, node)) << SaveFileError();
    }

    // The carried force: side 0 units in slots 10 and 12, 12 riding in 10,
    // with a formation number a file could never hold.
    static void CarriedForce()
    {
        // The reset wipes whatever WriteNode left in memory, so from here on the node exists only
        // in its file. That is why the tests write the node first.
        ResetAllStartUpState();
        MapWidth = 30;
        MapHeight = 30;
        Unit(10, 0, 5, 3, 3);
        Unit(12, 0, 5, 3, 3);
        // The enemy sits between the two carried units, so the merge has to close the gap: slots
        // 10 and 12 become 0 and 1.
        Unit(11, 1, 6, 9, 9);  // an old enemy: not carried
        gUnit[10].Passenger = 12;
        gUnit[12].Carrier = 10;
        gUnit[12].CrewLink = 11;  // a link to a unit that is not carried
        ScenarioState.Nation[0] = 4;
        ScenarioState.BattlesFought = 2;
        ScenarioState.CampaignNode = 1;
        ScenarioState.HomeEdge[0] = 1;
        gMoney = 1234;
        gCampNum = 3;
    }

    fs::path dir_;
};

TEST_F(UserCampaign, FileNamesClampTheNumber)
{
    // The number is held to 0..1000 and padded to at least three digits: -5 gives 000 and 4000
    // gives 1000, which takes four.
    const struct {
        std::int32_t number;
        const char* name;
    } cases[] = {{-5, "campaigns/ucamp000.dat"}, {0, "campaigns/ucamp000.dat"}, {42, "campaigns/ucamp042.dat"},
                 {1000, "campaigns/ucamp1000.dat"}, {4000, "campaigns/ucamp1000.dat"}};
    for (const auto& c : cases)
        EXPECT_EQ(UserCampaignFileName(ClampUserCampaignNumber(c.number)), c.name) << c.number;
}

TEST_F(UserCampaign, TheRecordIsWrittenWholeAndReadBackZeroedFirst)
{
    std::strcpy(gUserCampaign.Name, "Three Bridges");
    gUserCampaign.Nation = 3;
    // This is the last link of the last node, so a wrong table size or stride would show up here.
    // The value 1000 also needs both bytes of the field.
    gUserCampaign.NodeLink[998][4] = 1000;
    gUserCampaign.CoreType = kFixedCore;
    gUserCampaign.NodeBuild[5][1] = 40;
    ASSERT_TRUE(WriteUserCampaign(4));
    const std::vector<char> bytes = FileBytes("campaigns/ucamp004.dat");
    ASSERT_EQ(bytes.size(), 140905u);
    EXPECT_EQ(std::string(bytes.data() + 1), "Three Bridges");
    EXPECT_EQ(bytes[35], 3);
    // Five links of two bytes make 10 bytes a node. Link 4 of node 998 therefore lies 10 x 998 + 8
    // = 9988 bytes into the table, low byte first: 1000 % 256 = 232.
    EXPECT_EQ(static_cast<unsigned char>(bytes[98947 + 10 * 998 + 8]), 1000 % 256);
    EXPECT_EQ(bytes[122923], 1);
    // Two build values of two bytes make 4 bytes a node, so side 1 of node 5 is at 116929 + 20 + 2
    // = 116951.
    EXPECT_EQ(bytes[116929 + 4 * 5 + 2], 40);

    // This change is made after the write. Reading must replace it with the file's 0, or values of
    // a campaign loaded earlier would stay in the record.
    gUserCampaign.NodeYear[3] = 99;
    ASSERT_TRUE(ReadUserCampaign(4));
    EXPECT_EQ(+gUserCampaign.NodeYear[3], 0);
    EXPECT_EQ(+gUserCampaign.NodeLink[998][4], 1000);

    // Short: the rest reads as zeros. Longer: only the record's bytes count.
    WriteBytes("campaigns/ucamp005.dat", std::vector<char>(bytes.begin(), bytes.begin() + 40));
    // The 40 bytes reach past the nation at offset 35 but not to the core type at 122923, so that
    // one must read as 0 and not keep the kFixedCore still in memory.
    ASSERT_TRUE(ReadUserCampaign(5));
    EXPECT_EQ(+gUserCampaign.CoreType, 0);
    std::vector<char> longer = bytes;
    longer.resize(200000, 'x');
    WriteBytes("campaigns/ucamp006.dat", longer);
    ASSERT_TRUE(ReadUserCampaign(6));
    EXPECT_EQ(+gUserCampaign.CoreType, kFixedCore);

    // No file, or a name that fills all 32 bytes: a missing or a cut name.
    EXPECT_FALSE(ReadUserCampaign(9));
    std::vector<char> noEnd = bytes;
    // All 32 bytes of the name are filled and none is left for its end. The read must put a zero
    // in the last one, which gives a length of 31.
    std::memset(noEnd.data() + 1, 'A', 32);
    WriteBytes("campaigns/ucamp007.dat", noEnd);
    ASSERT_TRUE(ReadUserCampaign(7));
    EXPECT_EQ(std::strlen(gUserCampaign.Name), 31u);
}

TEST_F(UserCampaign, AFailedWriteKeepsTheFileThatWasThere)
{
    // A directory under the file's name makes the write fail, whatever rights the user has.
    fs::create_directories(dir_ / "campaigns" / "ucamp002.dat");
    EXPECT_FALSE(WriteUserCampaign(2));
    std::strcpy(gUserCampaign.Name, "Kept");
    ASSERT_TRUE(WriteUserCampaign(1));
    std::strcpy(gUserCampaign.Name, "Lost");
    bool written = true;
    {
        // The limit on file growth lasts as long as this object. The block ends it before the file
        // is read back and before other tests write.
        const krv_test::NoFileGrowth full;
        written = WriteUserCampaign(1);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(std::string(FileBytes("campaigns/ucamp001.dat").data() + 1), "Kept");
}

TEST_F(UserCampaign, NodeValuesOutOfRangeAreNamed)
{
    // Each case starts from a new valid record and spoils one field, so the fault that is named
    // can only come from that field.
    const auto good = [] {
        UserCampaignRecord r{};
        r.Nation = 3;
        r.NodeEnemyNation[2] = 9;
        r.NodeMission[2][0] = 0;
        r.NodeMission[2][1] = 3;
        r.NodeMonth[2] = 6;
        r.NodeYear[2] = 85;
        r.NodeLength[2] = 20;
        return r;
    };
    const struct {
        void (*spoil)(UserCampaignRecord&);
        const char* fault;
    } cases[] = {
        {[](UserCampaignRecord&) {}, ""},
        {[](UserCampaignRecord& r) { r.Nation = 200; }, "nation"},
        {[](UserCampaignRecord& r) { r.NodeEnemyNation[2] = -1; }, "enemy nation"},
        {[](UserCampaignRecord& r) { r.NodeEnemyNation[2] = 100; }, "enemy nation"},
        {[](UserCampaignRecord& r) { r.NodeMission[2][1] = 4; }, "mission"},
        {[](UserCampaignRecord& r) { r.NodeMonth[2] = 0; }, "month"},
        {[](UserCampaignRecord& r) { r.NodeMonth[2] = 13; }, "month"},
        {[](UserCampaignRecord& r) { r.NodeYear[2] = 121; }, "year"},
        {[](UserCampaignRecord& r) { r.NodeLength[2] = 0; }, "game length"},
        {[](UserCampaignRecord& r) { r.NodeLength[2] = 99; }, "game length"},
    };
    for (const auto& c : cases) {
        UserCampaignRecord r = good();
        c.spoil(r);
        EXPECT_STREQ(UserCampaignNodeFault(r, 2), c.fault);
    }
    // The node number is checked before it is used as an index. Even a valid record gives "node"
    // for -1 and for 999, one past the last node.
    EXPECT_STREQ(UserCampaignNodeFault(good(), -1), "node");
    EXPECT_STREQ(UserCampaignNodeFault(good(), 999), "node");
}

// Every field the driver takes as it stands is checked when the file is
// read, named with its node: points that would wrap the money, air strikes
// and build points that would wrap into a byte or a word.
TEST_F(UserCampaign, EveryFieldOutOfItsRangeIsNamedWithItsNode)
{
    const auto good = [] {
        UserCampaignRecord r{};
        std::snprintf(r.Name, sizeof r.Name, "Good");
        r.Nation = 3;
        r.NodeInUse[2] = 1;
        r.NodeEnemyNation[2] = 9;
        r.NodeMission[2][1] = 3;
        r.NodeMonth[2] = 6;
        r.NodeYear[2] = 85;
        r.NodeLength[2] = 20;
        // Many of these values lie right on their limits (-65000, 65000, 32767, -1, 50, 255, 9999,
        // 349). The first case expects no fault, which shows that the limits themselves are
        // allowed.
        r.NodeBuyPoints[2] = -65000;
        r.NodeSupport[2] = 65000;
        r.NodeBuild[2][0] = 32767;
        r.NodeAirStrikes[2] = -1;
        r.NodeAirStrikes[3] = 50;
        r.NodeVisibility[2] = 255;
        r.NodeWideRiver[2] = r.NodeBeach[2] = 1;
        r.VictoryDivisor = 9999;
        r.OpeningLocation = 349;
        return r;
    };
    using Spoil = void (*)(UserCampaignRecord&);
    const std::pair<Spoil, const char*> cases[] = {
        {[](UserCampaignRecord&) {}, ""},
        {[](UserCampaignRecord& r) { r.NodeBuyPoints[1] = INT32_MIN; }, "node 1 buy points -2147483648 (-65000 to 65000)"},
        {[](UserCampaignRecord& r) { r.NodeBuyPoints[0] = 65001; }, "node 0 buy points 65001 (-65000 to 65000)"},
        {[](UserCampaignRecord& r) { r.NodeSupport[998] = INT32_MAX; }, "node 998 support points 2147483647 (-65000 to 65000)"},
        {[](UserCampaignRecord& r) { r.NodeAirStrikes[1] = 32767; }, "node 1 air strikes 32767 (-1 to 50)"},
        {[](UserCampaignRecord& r) { r.NodeAirStrikes[1] = -2; }, "node 1 air strikes -2 (-1 to 50)"},
        {[](UserCampaignRecord& r) { r.NodeBuild[1][0] = -1; }, "node 1 side 0 build points -1 (0 to 32767)"},
        {[](UserCampaignRecord& r) { r.NodeBuild[1][1] = -32768; }, "node 1 side 1 build points -32768 (0 to 32767)"},
        {[](UserCampaignRecord& r) { r.NodeVisibility[4] = 256; }, "node 4 visibility 256 (0 to 255)"},
        {[](UserCampaignRecord& r) { r.NodeWideRiver[5] = 2; }, "node 5 wide river 2 (0 to 1)"},
        {[](UserCampaignRecord& r) { r.NodeBeach[5] = 255; }, "node 5 beach 255 (0 to 1)"},
        {[](UserCampaignRecord& r) { std::memset(r.NodeTitle[6], 'A', sizeof r.NodeTitle[6]); }, "node 6 title has no end"},
        {[](UserCampaignRecord& r) { r.VictoryDivisor = -1; }, "buy-point divisor -1 (0 to 9999)"},
        {[](UserCampaignRecord& r) { r.OpeningLocation = 350; }, "opening location 350 (0 to 349)"},
        {[](UserCampaignRecord& r) { r.NodeMonth[2] = 13; }, "node 2 month"},
        // A node with no battle linked is not played: its zero date is no fault.
        {[](UserCampaignRecord& r) { r.NodeInUse[2] = 0; r.NodeMonth[2] = 0; }, ""},
    };
    // Only node 2 is in use, yet faults are expected in nodes 0, 1, 4, 5, 6 and 998. The number
    // ranges and titles thus hold for unused nodes too, while nation, mission, date and length
    // count only for a node in use.
    for (const auto& [spoil, fault] : cases) {
        UserCampaignRecord r = good();
        spoil(r);
        EXPECT_EQ(UserCampaignFault(r), fault);
    }
}

TEST_F(UserCampaign, LinksFollowTheResultAndEndAt999)
{
    UserCampaignRecord r{};
    // The link for result level L is at index L + 2: a marginal defeat (-1) takes index 1 and
    // leads to node 998. The last three values, 999, -3 and 1000, all end the campaign.
    const std::int16_t links[5] = {0, 998, 999, -3, 1000};
    for (int i = 0; i < 5; ++i) r.NodeLink[4][i] = links[i];
    EXPECT_EQ(UserCampaignNextNode(r, 4, -2), 0);
    EXPECT_EQ(UserCampaignNextNode(r, 4, -1), 998);
    EXPECT_EQ(UserCampaignNextNode(r, 4, 0), kUserCampaignEnd);
    EXPECT_EQ(UserCampaignNextNode(r, 4, 1), kUserCampaignEnd);  // a negative link
    EXPECT_EQ(UserCampaignNextNode(r, 4, 2), kUserCampaignEnd);
    EXPECT_EQ(UserCampaignNextNode(r, 4, 3), 4);  // no result: the node stays
    EXPECT_EQ(UserCampaignNextNode(r, 5, 0), 0);  // never linked: back to node 0
}

TEST_F(UserCampaign, TheMergeOrdersCarriedThenAuxiliaryThenEnemyUnits)
{
    // The order matters: CarriedForce resets the tables, so the other way round the carried force
    // would be lost before the merge.
    WriteNode();
    CarriedForce();
    ASSERT_TRUE(CarryCoreForceIntoBattle(7, 1, false));

    // 0, 1: the carried units 10 and 12; 2, 3: the auxiliaries; 4..6: side 1.
    const struct {
        const char* name;
        int side, passenger, carrier, crew;
    } expect[] = {{"U10", 0, 1, -1, -1}, {"U12", 0, -1, 0, -1}, {"U1", 0, 3, -1, -1}, {"U2", 0, -1, 2, -1},
                  {"U3", 1, -1, -1, -1}, {"U4", 1, -1, -1, 6},  {"U5", 1, -1, -1, 5}};
    // Links are renumbered with their units. U10's passenger was 12 and is now 1, and U4's crew
    // was 5 and is now 6. U12's crew link pointed to unit 11, which is not carried, so it becomes
    // -1 and not a link to some other unit in that slot. The node's own side 0 unit U0 does not
    // appear.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(gUnit[i].Name, expect[i].name);
        EXPECT_EQ(+gUnit[i].Side, expect[i].side);
        EXPECT_EQ(+gUnit[i].Passenger, expect[i].passenger);
        EXPECT_EQ(+gUnit[i].Carrier, expect[i].carrier);
        EXPECT_EQ(+gUnit[i].CrewLink, expect[i].crew);
        EXPECT_EQ(+gUnit[i].LeaderLink, i);
        EXPECT_EQ(+gLeader[i].Unit, i);
    }
    EXPECT_EQ(+gUnit[7].InUse, 0);
    EXPECT_EQ(UnitCount, 7);
    // Formations follow their units; the auxiliaries' one is designated by its slot.
    EXPECT_EQ(+gUnit[0].Formation, +gUnit[1].Formation);
    EXPECT_EQ(+gUnit[2].Formation, +gUnit[3].Formation);
    EXPECT_NE(+gUnit[0].Formation, +gUnit[2].Formation);
    EXPECT_EQ(+gFormCon[gUnit[4].Formation], 1);
    EXPECT_EQ(+gFormCon[gUnit[0].Formation], 0);
    // Side 1 keeps its own hexes and entrenchment marker in its new slot.
    EXPECT_EQ(+gLoc[5].X, 21);
    EXPECT_EQ(+gLoc[kEntrenchmentObject + 5].X, 21);
    // The carried scenario fields survive, the node's own come from its file.
    EXPECT_EQ(+ScenarioState.BattlesFought, 2);
    EXPECT_EQ(+ScenarioState.CampaignNode, 1);
    // Nation 4 is the carried side's and replaces the node's 3. The enemy nation, the game length
    // and HomeEdge[0] come from the node, although the carried force had edge 1.
    EXPECT_EQ(+ScenarioState.Nation[0], 4);
    EXPECT_EQ(+ScenarioState.Nation[1], 9);
    EXPECT_EQ(+ScenarioState.GameLength, 12);
    EXPECT_EQ(+ScenarioState.HomeEdge[0], 0);
    EXPECT_EQ(+ScenarioState.HomeEdge[1], 1);
    EXPECT_EQ(+gMoney, 1234);
    // Unit slots past the merge keep no object on the map.
    for (int i = 7; i < kMaxUnits; ++i) ASSERT_EQ(+gLoc[i].X, -1) << i;
}

// The node's file holds no player choice: reading it keeps who plays each
// side and the nations the purchases refer to, as the campaign set them.
TEST_F(UserCampaign, TheMergeKeepsWhoPlaysEachSideAndThePurchaseNations)
{
    WriteNode();
    CarriedForce();
    // These are set after the two helpers, since both reset the start-up state, and before the
    // merge, which reads the node's file over the same globals.
    ControlMode = 1;
    ComputerSide[0] = 0;
    ComputerSide[1] = 1;
    HomeNation[0] = 4;
    HomeNation[1] = 9;
    CapturedMode = 1;
    ASSERT_TRUE(CarryCoreForceIntoBattle(7, 1, false));
    EXPECT_EQ(ControlMode, 1);
    EXPECT_EQ(+ComputerSide[0], 0);
    EXPECT_EQ(+ComputerSide[1], 1);
    EXPECT_EQ(+HomeNation[0], 4);
    EXPECT_EQ(+HomeNation[1], 9);
    EXPECT_EQ(+CapturedMode, 1);
    // This fixture's own SetUp and TearDown do not touch CapturedMode, so the test puts it back
    // itself.
    CapturedMode = 0;
}

TEST_F(UserCampaign, AFixedCoreTakesTheFirstNodesOwnUnitsWithoutAuxiliaries)
{
    WriteNode(0);
    CarriedForce();
    // With a fixed core the node's own side 0 unit replaces the carried force. U0 becomes a core
    // unit, the auxiliaries U1 and U2 are left out, and the three enemies follow: 1 + 3 = 4 units.
    ASSERT_TRUE(CarryCoreForceIntoBattle(7, 0, true));
    EXPECT_STREQ(gUnit[0].Name, "U0");
    EXPECT_EQ(+gUnit[0].CoreUnit, 1);
    EXPECT_STREQ(gUnit[1].Name, "U3");
    EXPECT_EQ(UnitCount, 4);
}

TEST_F(UserCampaign, TheSecondMergeAndNodeZeroTakeNoAuxiliaries)
{
    // The two reasons are tried apart: node 0 with the flag off, then node 1 with it on. Each time
    // the carried units take slots 0 and 1 and U3 comes next in slot 2, where an ordinary merge
    // has the auxiliary U1.
    for (const bool second : {false, true}) {
        const std::int16_t node = second ? 1 : 0;
        WriteNode(node);
        CarriedForce();
        gSecondCoreMerge = second;
        ASSERT_TRUE(CarryCoreForceIntoBattle(7, node, false));
        gSecondCoreMerge = false;
        EXPECT_STREQ(gUnit[2].Name, "U3") << second;
    }
}

TEST_F(UserCampaign, ARefusedNodeLeavesTheCarriedForce)
{
    CarriedForce();
    // The value 33 is neither the node's 12 nor set by CarriedForce. If it is still there after a
    // refusal, the scenario fields were not overwritten.
    ScenarioState.GameLength = 33;
    EXPECT_FALSE(CarryCoreForceIntoBattle(7, 1, false));  // no file
    EXPECT_STREQ(gUnit[10].Name, "U10");
    EXPECT_EQ(+ScenarioState.GameLength, 33);

    // A side 1 of more than 500 units does not fit beside the carried force.
    ResetAllStartUpState();
    MapWidth = MapHeight = 30;
    // The formation numbers repeat from 0 to 99, so it is the count of 501 units that gets the
    // node refused and not a formation out of range.
    for (int i = 0; i < 501; ++i) Unit(i, 1, i % 100, 5, 5);
    gCampNum = 3;
    ASSERT_TRUE(WriteSaveFile(SaveTypeCampaignEdit, 7, 2)) << SaveFileError();
    CarriedForce();
    ScenarioState.GameLength = 33;
    EXPECT_FALSE(CarryCoreForceIntoBattle(7, 2, false));
    EXPECT_STREQ(gUnit[10].Name, "U10");
    // Slots, links and places must be as before the call. A merge that had renumbered the units
    // before it refused would show 1 here, not 12.
    EXPECT_EQ(+gUnit[10].Passenger, 12);
    EXPECT_EQ(+gLoc[10].X, 3);
    EXPECT_EQ(+ScenarioState.GameLength, 33);
}

TEST_F(UserCampaign, MutatedFilesGiveARefusalOrAMergeNeverACrash)
{
    WriteNode();
    const std::vector<char> node = FileBytes("campaigns/C007s001.dat");
    std::strcpy(gUserCampaign.Name, "x");
    ASSERT_TRUE(WriteUserCampaign(7));
    const std::vector<char> record = FileBytes("campaigns/ucamp007.dat");
    // The fixed seed gives the same damaged files on every run, so a failing round can be
    // repeated.
    std::mt19937 gen(43);
    for (int round = 0; round < 40; ++round) {
        std::vector<char> n = node, r = record;
        for (int k = 0; k < 30; ++k) {
            n[gen() % n.size()] = static_cast<char>(gen());
            r[gen() % r.size()] = static_cast<char>(gen());
        }
        // Every fifth round also cuts the node's file to a random length from 0 to one byte less
        // than its size, so an empty file is possible too.
        if (round % 5 == 0) n.resize(gen() % n.size());
        WriteBytes("campaigns/C007s001.dat", n);
        WriteBytes("campaigns/ucamp007.dat", r);
        CarriedForce();
        // Both a refusal and a merge are accepted. After a merge, though, each passenger must be
        // -1 or a slot below UnitCount and each formation must be below the table's size, because
        // later code uses them as indexes.
        if (CarryCoreForceIntoBattle(7, 1, false)) {
            for (int i = 0; i < UnitCount; ++i) {
                ASSERT_GE(+gUnit[i].Passenger, -1);
                ASSERT_LT(+gUnit[i].Passenger, UnitCount);
                ASSERT_LT(+gUnit[i].Formation, kMaxFormations);
            }
        }
        // The result is not checked, since a damaged record may be read or refused. The loop below
        // must hold for whatever gUserCampaign then contains.
        ReadUserCampaign(7);
        for (int i = 0; i < kUserCampaignNodes; ++i) {
            // Links may now be any 16-bit number. The next node must still be 0 to 998 or the end
            // mark 999, so that it can be used as an index once the end has been ruled out.
            const std::int16_t next = UserCampaignNextNode(gUserCampaign, i, 1);
            ASSERT_TRUE(next >= 0 && next <= kUserCampaignEnd);
            (void)UserCampaignNodeFault(gUserCampaign, i);
        }
    }
}

} // namespace

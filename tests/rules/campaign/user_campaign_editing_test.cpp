// The EDIT CAMPAIGN screen's edits: the values its prompts store, the node
// and scenario pages, a new campaign's defaults, clearing a node, and a
// scenario linked to a node in a copy of the starter folder.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/game_path.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"
#include "game/data/save/save_file.h"

#include "game/rules/campaign/user_campaign_editing.h"

#include "tests/common/battle_test.h"
#include "tests/common/starter_copy.h"

namespace {

// The tests call the campaign editor's functions directly and look at what they leave in the
// global record gUserCampaign. The first two check plain number functions for typed values and
// page moves; the others fill nodes, then clear one or link a scenario to it. The linking test
// also needs a game folder on disk, because it reads a scenario and writes the node's file. Since
// the record is global, the fixture zeroes it before and after each test.
class UserCampaignEditing : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
    }
    void TearDown() override
    {
        std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
        BattleTest::TearDown();
    }
};

TEST_F(UserCampaignEditing, PromptsStoreTheirValuesWithinTheirBounds)
{
    // The level and the divisor are cut to 16 bits before their bounds apply: 70000 becomes 70000
    // - 65536 = 4464 and passes, while -5 becomes 65531 and is held at 9000 or 9999. Points keep
    // all 32 bits, so 70000 is held at 65000. A link outside its range becomes 1000, and negative
    // air strikes become -1.
    const struct {
        std::int32_t typed;
        std::uint16_t level, divisor;
        std::int16_t link;
        std::int32_t points;
        std::int16_t air;
    } cases[] = {
        {-5, 9000, 9999, 1000, -5, -1},   {9001, 9000, 9001, 1000, 9001, 50}, {12000, 9000, 9999, 1000, 12000, 50},
        {1500, 1500, 1500, 1000, 1500, 50}, {-1, 9000, 9999, 1000, -1, -1},   {70000, 4464, 4464, 1000, 65000, 50},
        {-400, 9000, 9999, 1000, -400, -1}, {-7, 9000, 9999, 1000, -7, -1},   {99, 99, 99, 99, 99, 50},
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(EditedVictoryLevel(c.typed), c.level);
        EXPECT_EQ(EditedDivisor(c.typed), c.divisor);
        EXPECT_EQ(EditedLink(c.typed), c.link);
        EXPECT_EQ(EditedPoints(c.typed), c.points);
        EXPECT_EQ(EditedAirStrikes(c.typed), c.air);
    }
}

TEST_F(UserCampaignEditing, PagesStopAtTheirLastFirstEntries)
{
    // A page shows 25 entries. The last node is 998, so the last page starts at 974; scenarios go
    // up to 999, so theirs starts at 975. Going back from 974 gives 949, since pages move by 25
    // and are not aligned to multiples of it.
    EXPECT_EQ(MoveNodePage(950, 1), 974);
    EXPECT_EQ(MoveNodePage(974, 1), 974);
    EXPECT_EQ(MoveNodePage(0, -1), 0);
    EXPECT_EQ(MoveNodePage(974, -1), 949);
    EXPECT_EQ(MoveScenarioPage(950, 1), 975);
    EXPECT_EQ(MoveScenarioPage(975, 1), 975);
    EXPECT_EQ(MoveScenarioPage(25, -1), 0);
}

TEST_F(UserCampaignEditing, ANewCampaignAndAClearedNode)
{
    SetNewCampaignDefaults(12);
    EXPECT_EQ(+gUserCampaign.Nation, 12);
    EXPECT_EQ(+gUserCampaign.NodeBuyPoints[0], 1000);
    EXPECT_EQ(+gUserCampaign.NodeSupport[0], 100);

    std::strcpy(gUserCampaign.NodeTitle[4], "Kept");
    gUserCampaign.NodeInUse[4] = gUserCampaign.NodeInUse[7] = 1;
    gUserCampaign.NodeBuyPoints[4] = 300;
    // The links start at 1000 so that the zeros checked below can only come from
    // ClearCampaignNode.
    for (int l = 0; l < kUserCampaignLinks; ++l) gUserCampaign.NodeLink[4][l] = 1000;
    CountNodesInUse();
    EXPECT_EQ(+gUserCampaign.NodesInUse, 2);
    ClearCampaignNode(4);
    EXPECT_EQ(+gUserCampaign.NodeTitle[4][0], '\0');
    EXPECT_EQ(+gUserCampaign.NodeInUse[4], 0);
    for (int l = 0; l < kUserCampaignLinks; ++l)
        EXPECT_EQ(+gUserCampaign.NodeLink[4][l], 0) << "a cleared node leads back to node 0";
    EXPECT_EQ(+gUserCampaign.NodeBuyPoints[4], 300) << "its other fields stay";
    ClearCampaignNode(999);  // no such node: nothing happens
}

TEST_F(UserCampaignEditing, AScenarioLinkedToANodeIsWrittenAndCopiedIntoIt)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("krv_ucedit_" + std::to_string(::getpid()));
    // The folder name holds the process number, so runs side by side do not share it. Anything
    // left under the same name is removed before the copy, or old campaign files could satisfy the
    // checks below.
    fs::remove_all(dir);
    krv_test::CopyStarterFolder(dir);
    fmt::SetGameBaseFolder(dir.string());
    // Links and air strikes get values of their own before the scenario is linked, to show that
    // linking fills the battle's fields and leaves these two alone.
    for (int l = 0; l < kUserCampaignLinks; ++l) gUserCampaign.NodeLink[3][l] = 2;
    gUserCampaign.NodeAirStrikes[3] = 7;

    EXPECT_EQ(LinkScenarioToNode(9, 3, 0), LinkResult::Linked);  // Fulda Gap
    EXPECT_TRUE(fs::exists(dir / "campaigns" / "C009s003.dat"));
    EXPECT_EQ(+gUserCampaign.NodeInUse[3], 1);
    EXPECT_STREQ(gUserCampaign.NodeTitle[3], "Fulda Gap: U.S.Army vs Russia, ");
    EXPECT_EQ(+gUserCampaign.NodeEnemyNation[3], 11);
    EXPECT_EQ(+gUserCampaign.NodeMonth[3], 6);
    EXPECT_EQ(+gUserCampaign.NodeYear[3], 85);
    EXPECT_EQ(+gUserCampaign.NodeMission[3][0], 3);
    EXPECT_EQ(+gUserCampaign.NodeLength[3], 12);
    EXPECT_EQ(+gUserCampaign.NodeLink[3][0], 2) << "links are not touched";
    EXPECT_EQ(+gUserCampaign.NodeAirStrikes[3], 7);

    // The node's file reads back as a campaign battle of campaign 9.
    ResetAllStartUpState();
    // The start-up state was reset just before, so the values checked next come from the file and
    // not from what linking left in memory.
    ASSERT_TRUE(ReadSaveFile(SaveTypeCampaignEdit, 9, 3)) << SaveFileError();
    EXPECT_EQ(+gCampNum, 3);
    EXPECT_EQ(+ScenarioState.UserCampaign, 9);

    // The starter folder has no scenario 77. The call must report that and leave node 4 unused, so
    // that no node is marked without a battle behind it.
    EXPECT_EQ(LinkScenarioToNode(9, 4, 77), LinkResult::NoScenario);
    EXPECT_EQ(+gUserCampaign.NodeInUse[4], 0);
    fs::remove_all(dir);
}

} // namespace

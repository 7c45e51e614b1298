// EDIT CAMPAIGN by scripted input in a copy of the starter folder: the
// starter campaign's node table, a link set from the selected end value, the
// core type switched, a scenario linked to an empty node from the scenario
// list, SAVE and EXIT; each screen written as a PNG.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle_fixture.h"
#include "game/data/campaign/user_campaign_record.h"
#include "game/screens/campaign/campaign_runs.h"

namespace battle_test {
namespace {

constexpr std::int16_t kName = 3, kSave = 10, kEndValue = 50, kCoreType = 65, kTitle = 200, kLinkDL = 300,
                       kScenarioRow = 500, kExit = kEscapeButtonId;

class UserCampaignEditorScreen : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
    }
};

TEST_F(UserCampaignEditorScreen, LinksAreSetAScenarioIsLinkedAndSaveWritesTheCampaign)
{
    driver.When("editor", [] { return ScreenDriver::Shows("Hessian Corridor") && ScreenDriver::ShowsButton(kSave); },
                [this](StepInput& in) {
                    screen.WritePng("user_campaign_editor.png");
                    in.Button(kEndValue).Wait(10).Button(kLinkDL + 1).Wait(10).Button(kCoreType).Wait(10).Button(kTitle + 3);
                });
    driver.When("scenario list", [] { return ScreenDriver::ShowsButton(kScenarioRow) && !ScreenDriver::ShowsButton(kSave); },
                [this](StepInput& in) {
                    screen.WritePng("user_campaign_editor_list.png");
                    in.Wait(20).Button(kScenarioRow).Wait(80);
                });
    driver.When("linked", [] { return ScreenDriver::ShowsButton(kSave) && gUserCampaign.NodeInUse[3] != 0; },
                [](StepInput& in) { in.Button(kSave).Wait(20).Button(kExit); });
    UserCampaignEditor(0);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();

    ASSERT_TRUE(ReadUserCampaign(0));
    EXPECT_STREQ(gUserCampaign.Name, "Hessian Corridor");
    EXPECT_EQ(+gUserCampaign.NodeLink[1][0], 1000) << "the selected end value went into the link";
    EXPECT_EQ(+gUserCampaign.NodeLink[1][1], 2) << "the other links stay";
    EXPECT_NE(+gUserCampaign.CoreType, kFixedCore);
    EXPECT_EQ(+gUserCampaign.NodeInUse[3], 1);
    EXPECT_EQ(+gUserCampaign.NodeEnemyNation[3], 11);
    EXPECT_EQ(+gUserCampaign.NodesInUse, 4);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "campaigns" / "C000s003.dat"));
}

// The name prompt stands alone on the top line, where the name button's hover
// help stood, and the name typed is the campaign's.
TEST_F(UserCampaignEditorScreen, TheNamePromptHasTheTopLineToItself)
{
    static bool alone = false;
    driver.When("editor", [] { return ScreenDriver::Shows("A Campaign With No Name"); },
                [](StepInput& in) { in.Button(kName).Wait(20); });
    driver.When("the prompt", [this] { return driver.WasPrinted("Input Campaign Name  :  "); }, [this](StepInput& in) {
        screen.WritePng("user_campaign_name_prompt.png");
        // Right of the prompt's text the line is its own background, no help text under it.
        const plat::Pane& line = gPanes[kPaneStatusLine];
        alone = true;
        for (int y = 0; y < line.Height() && alone; ++y)
            for (int x = line.Width() / 2; x < line.Width() && alone; ++x)
                alone = gCompositionBuffer.Pixels()[static_cast<std::size_t>((line.rect.y0 + y) * gCompositionBuffer.Width() +
                                                                             line.rect.x0 + x)] == 12;
        in.Line("Rhine Crossings").Wait(20);
    });
    driver.When("named", [] { return ScreenDriver::Shows("Rhine Crossings"); }, [](StepInput& in) { in.Button(kExit); });
    UserCampaignEditor(4000);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(alone) << "the prompt shares its line";
    EXPECT_STREQ(gUserCampaign.Name, "Rhine Crossings");
}

TEST_F(UserCampaignEditorScreen, ANewCampaignStartsWithItsDefaultsAndExitSavesNothing)
{
    driver.When("editor", [] { return ScreenDriver::Shows("A Campaign With No Name"); },
                [](StepInput& in) { in.Button(kExit); });
    UserCampaignEditor(4000);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(+gUserCampaign.NodeBuyPoints[0], 1000);
    EXPECT_EQ(+gUserCampaign.NodeSupport[0], 100);
    EXPECT_EQ(gUsrCampNum, 1000);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "campaigns" / "ucamp1000.dat"));
}

} // namespace
} // namespace battle_test

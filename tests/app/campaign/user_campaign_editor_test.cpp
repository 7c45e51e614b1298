// EDIT CAMPAIGN by scripted input in a copy of the starter folder: the
// starter campaign's node table, a link set from the selected end value, the
// core type switched, a scenario linked to an empty node from the scenario
// list, SAVE and EXIT; each screen written as a PNG.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/data/campaign/user_campaign_record.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/campaign/campaign_runs.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

// Drives the user campaign editor by button ids and checks both the campaign record in memory and
// the files on disk. The controls of a table row have a base id plus the row number, so kLinkDL +
// 1 is row 1's decisive loss link and kTitle + 3 is row 3's title. Steps are queued before
// UserCampaignEditor is called and run while it is open, and each script has to press EXIT for the
// call to return. Screens are told apart by the buttons they show: kSave is there in the editor
// but not over the scenario list or the message box.
constexpr std::int16_t kName = 3, kSave = 10, kEndValue = 50, kCoreType = 65, kTitle = 200, kLinkDL = 300,
                       kScenarioRow = 500, kExit = kEscapeButtonId;

// The pixels of colour 12 in the message box while it was up.
int gBoxPixels = 0;

// Leaves the choice of campaign to the tests: number 0 is the starter campaign, and 4000 opens a
// new one without a name.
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
                    // The end value has to be selected before the link is pressed, because a link
                    // takes the value selected at that moment. Row 3 is still empty, so pressing
                    // its title opens the scenario list.
                    in.Button(kEndValue).Wait(10).Button(kLinkDL + 1).Wait(10).Button(kCoreType).Wait(10).Button(kTitle + 3);
                });
    // The row button without SAVE means that the list has replaced the editor.
    driver.When("scenario list", [] { return ScreenDriver::ShowsButton(kScenarioRow) && !ScreenDriver::ShowsButton(kSave); },
                [this](StepInput& in) {
                    screen.WritePng("user_campaign_editor_list.png");
                    in.Wait(20).Button(kScenarioRow);
                });
    // The success box is drawn on colour 12 (an error's on 15).
    driver.When("the link's message", [] { return gUserCampaign.NodeInUse[3] != 0 && !ScreenDriver::ShowsButton(kSave); },
                [](StepInput&) {
                    // Samples 14 rows of 260 columns, 3640 pixels, while the box is still on the
                    // screen; after the editor returns there would be nothing left to measure.
                    for (int y = 41; y < 55; ++y)
                        for (int x = 190; x < 450; ++x) gBoxPixels += plat::GetPixel(gPanes[kPaneWholeScreen], x, y) == 12;
                });
    // Node 3 is in use already while the box is up, so the return of SAVE is what shows that the
    // box has closed.
    driver.When("linked", [] { return ScreenDriver::ShowsButton(kSave) && gUserCampaign.NodeInUse[3] != 0; },
                [](StepInput& in) { in.Button(kSave).Wait(20).Button(kExit); });
    // The counter is a global and would otherwise carry over the pixels of an earlier run of this
    // test.
    gBoxPixels = 0;
    UserCampaignEditor(0);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    // More than half of the 3640 pixels, 1820, is enough, because the message's letters cover some
    // of the background.
    EXPECT_GT(gBoxPixels, 260 * 14 / 2) << "the success box on colour 12";

    // Reading the campaign back replaces the editor's record in memory, so the checks below see
    // what SAVE wrote to disk.
    ASSERT_TRUE(ReadUserCampaign(0));
    EXPECT_STREQ(gUserCampaign.Name, "Hessian Corridor");
    // The first index is the node, the second the result, with 0 for a decisive loss. Pressing
    // kLinkDL + 1 therefore changes [1][0] and must leave [1][1] alone.
    EXPECT_EQ(+gUserCampaign.NodeLink[1][0], 1000) << "the selected end value went into the link";
    EXPECT_EQ(+gUserCampaign.NodeLink[1][1], 2) << "the other links stay";
    EXPECT_NE(+gUserCampaign.CoreType, kFixedCore);
    EXPECT_EQ(+gUserCampaign.NodeInUse[3], 1);
    EXPECT_EQ(+gUserCampaign.NodeEnemyNation[3], 11);
    // The starter campaign's three nodes and the newly linked one.
    EXPECT_EQ(+gUserCampaign.NodesInUse, 4);
    // Linking also places a scenario file among the campaign's files, named after campaign 0 and
    // node 3.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "campaigns" / "C000s003.dat"));
}

// The name prompt stands alone on the top line, where the name button's hover
// help stood, and the name typed is the campaign's.
TEST_F(UserCampaignEditorScreen, TheNamePromptHasTheTopLineToItself)
{
    // Starts as false, so the test also fails if the prompt's step never runs. Being static, it
    // can be used in the step without a capture.
    static bool alone = false;
    driver.When("editor", [] { return ScreenDriver::Shows("A Campaign With No Name"); },
                [](StepInput& in) { in.Button(kName).Wait(20); });
    driver.When("the prompt", [this] { return driver.WasPrinted("Input Campaign Name  :  "); }, [this](StepInput& in) {
        screen.WritePng("user_campaign_name_prompt.png");
        // Right of the prompt's text the line is its own background, no help text under it.
        const plat::Pane& line = gPanes[kPaneStatusLine];
        alone = true;
        // The pane's origin is added to turn its coordinates into an index of the composition
        // buffer. Only the right half is scanned, as the prompt's text stands on the left, and the
        // loops stop at the first pixel that is not the background colour 12.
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
    // The script leaves without SAVE, so this is the record in memory, not one read from a file.
    EXPECT_STREQ(gUserCampaign.Name, "Rhine Crossings");
}

// Every control of the node table tells on hover what it does.
TEST_F(UserCampaignEditorScreen, TheNodeTableHasAHelpTextOnEveryControl)
{
    struct Case {
        std::int16_t id;
        const char* help;
    };
    // Ids that end in 4 from 204 upwards belong to table row 4, which stands for the other rows;
    // 50 to 65 exist once. The texts are compared exactly, including the space at the end of
    // "Clear selection ".
    static const Case kCases[] = {
        {60, "Change the score to achieve a MARGINAL LOSS for the campaign"},
        {61, "Change the score to achieve a DRAW for the campaign"},
        {62, "Change the score to achieve a MARGINAL VICTORY for the campaign"},
        {63, "Change the score to achieve a DECISIVE VICTORY for the campaign"},
        {64, "Change the VP allocated for remaining buy points (0=ignore)"},
        {65, "Change the Campaign to a 'Fixed Core' or 'Open Core' Campaign"},
        {1004, "Select this number, then click on a scenario link to change it"},
        {204, "Link a scenario to this spot in the campaign. Press again to delete link."},
        {304, "Change the scenario link for decisive loss result"},
        {404, "Change the scenario link for marginal loss result"},
        {704, "Change the scenario link for a draw result"},
        {804, "Change the scenario link for a marginal victory result"},
        {904, "Change the scenario link for a decisive victory result"},
        {1104, "Select this to change buy points for this scenario node"},
        {1204, "Select this to change battle support points for this scenario node"},
        {1304, "Select this to change the air strike number for this scenario node"},
        {50, "Select this number, then click on a scenario link to end the campaign at that point"},
        {53, "Clear selection "},
        {51, "-> To next page of scenario nodes"},
        {52, "<- To previous page of scenario nodes"},
    };
    // Failing ids are collected instead of stopping at the first, so one run names them all.
    std::vector<std::string> missing;
    const auto check = [&missing] {
        for (const Case& c : kCases) {
            // The help is looked up only for a button now on the screen; a button that is absent
            // counts as missing just like one with no text or a different text.
            const char* help = ScreenDriver::ShowsButton(c.id) ? FindButtonHelp(c.id) : nullptr;
            if (help == nullptr || std::string(help) != c.help) missing.push_back(std::to_string(c.id));
        }
    };
    // The selection's Clear button and PREVIOUS show on the second page with a value chosen.
    driver.When("editor", [] { return ScreenDriver::ShowsButton(kSave); },
                [](StepInput& in) { in.Button(51).Wait(10).Button(kEndValue).Wait(10); });
    driver.When("second page, a value chosen", [] { return ScreenDriver::ShowsButton(52) && ScreenDriver::ShowsButton(53); },
                [&check](StepInput& in) {
                    // The check has to run while the second page is up, before EXIT is given. The
                    // lambda and its list are held by reference, which works because the editor
                    // returns before either goes out of scope.
                    check();
                    in.Button(kExit);
                });
    UserCampaignEditor(0);
    // An empty list proves nothing if the check never ran, so this has to hold as well.
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(missing.empty()) << "no button, or no or another help, on " << ::testing::PrintToString(missing);
}

TEST_F(UserCampaignEditorScreen, ANewCampaignStartsWithItsDefaultsAndExitSavesNothing)
{
    driver.When("editor", [] { return ScreenDriver::Shows("A Campaign With No Name"); },
                [](StepInput& in) { in.Button(kExit); });
    UserCampaignEditor(4000);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(+gUserCampaign.NodeBuyPoints[0], 1000);
    EXPECT_EQ(+gUserCampaign.NodeSupport[0], 100);
    // The editor was opened with 4000, yet the new campaign gets the number 1000, and that is the
    // number in the file name looked for next.
    EXPECT_EQ(gUsrCampNum, 1000);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "campaigns" / "ucamp1000.dat"));
}

} // namespace
} // namespace battle_test

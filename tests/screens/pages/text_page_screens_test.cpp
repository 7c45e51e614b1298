// The battle report's text pages: file names, skipped screens, paging forward
// and back through the page stack, Go On and Esc, by scripted clicks.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"
#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/pages/text_page_screens.h"

#include "tests/common/screen_fixture.h"

namespace {

// Drives the battle report's text pages with scripted input and judges them by their return value
// and by the strings they draw. The fixture's text hook appends each drawn string to gDrawn. A
// test passes its click points to Clicks, which queues them on the headless screen, and only then
// calls the show function that plays them. How often a heading was drawn tells how often its page
// was shown. The file name checks need no screen at all.
std::vector<std::string> gDrawn;

TEST(TextPageNames, ResultCodesAndCampaignSuffixes)
{
    EXPECT_EQ(ScenarioResultTextName(1001), "scenarios/scendd.txt");
    EXPECT_EQ(ScenarioResultTextName(1003), "scenarios/scendrw.txt");
    EXPECT_EQ(ScenarioResultTextName(1005), "scenarios/scendv.txt");
    for (std::int16_t bad : {0, 1000, 1006, -1}) EXPECT_EQ(ScenarioResultTextName(bad), "") << bad;
    EXPECT_EQ(CampaignTextName(3, 1, 2), "campaigns/campCAmv.txt");
    EXPECT_EQ(CampaignTextName(1, 2, 0), "campaigns/campABin.txt");
    // The second number becomes the character 64 + number: 1 gives 'A', 2 gives 'B' and 62 gives
    // '~' (126). 63 would give 127, a control character, so from there on three digits are written
    // instead.
    EXPECT_EQ(CampaignTextName(4, 62, 3), "campaigns/campD~dv.txt");
    EXPECT_EQ(CampaignTextName(4, 63, 1), "campaigns/campD063lo.txt") << "past '~' the number is written out";
    EXPECT_EQ(CampaignTextName(4, 127, 1), "campaigns/campD127lo.txt");
    EXPECT_EQ(CampaignTextName(4, 208, 2), "campaigns/campD208mv.txt") << "no wrap into '/' or NUL";
    EXPECT_EQ(CampaignTextName(1, 2, 4), "");
    EXPECT_EQ(CampaignTextName(1, 2, -1), "");
}

class TextPageScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadInterfaceSheet(kMenuBut1));
        gDrawn.clear();
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            if (t != nullptr) gDrawn.emplace_back(t);
        });
    }
    void TearDown() override { SetTextHook(nullptr); }
    int Drawn(const std::string& text) const
    {
        // Matches substrings and counts drawn strings, so a string holding the text twice still
        // adds one.
        int n = 0;
        for (const std::string& s : gDrawn) n += s.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    void Clicks(const std::vector<std::pair<int, int>>& points, bool escAtEnd = false)
    {
        // Frames are counted from the present frame F, so the script works whatever ran before.
        // Three points click at F+4, F+10 and F+16, and an Esc would follow at F+22.
        std::uint64_t frame = GameWindowLayer().FrameCount() + 4;
        for (const auto& [x, y] : points) {
            script.Click(frame, x, y);
            frame += 6;
        }
        if (escAtEnd) script.Key(frame, plat::vk::kEscape);
        script.CloseAfterEnd(200);
        screen.Script(script);
    }
    screen_test::StarterFolder folder{"textpages"};
    screen_test::HeadlessScreen screen;
    plat::ScriptedInput script;
};

constexpr std::pair<int, int> kBackButton{590 + 10, 430 + 5}, kForwardButton{590 + 10, 450 + 5},
    kGoOn{150 + 20, 422 + 5};

TEST_F(TextPageScreens, ALongTextPagesForwardAndBackToItsFirstPage)
{
    Clicks({kForwardButton, kForwardButton, kBackButton, kBackButton, kGoOn});
    EXPECT_EQ(ShowScenarioTextPages(1005), 1);
    screen.WritePng("text_pages_result.png");
    // The first page is drawn on entry and again after paging back twice.
    EXPECT_EQ(Drawn("DECISIVE VICTORY"), 2);
}

// A result text of 40 pages: the forward arrow pages on past the 30th page to
// the last one, where it is no longer offered.
TEST_F(TextPageScreens, ATextOfFortyPagesIsReadToItsEnd)
{
    {
        // The inner block closes the stream, so the whole file is written before the screen reads
        // it.
        std::ofstream text(folder.Path() / "scenarios" / "scenmd.txt", std::ios::binary);
        for (int page = 1; page <= 40; ++page) text << "PAGE " << page << "*" << std::string(60, '*');
    }
    // 39 turns lead from page 1 to page 40. The surplus clicks land where the arrow has gone and
    // must not cause a redraw, which the count of one for "PAGE 40" checks.
    std::vector<std::pair<int, int>> clicks(90, kForwardButton);
    clicks.push_back(kGoOn);
    Clicks(clicks);
    EXPECT_EQ(ShowScenarioTextPages(1002), 1);
    screen.WritePng("text_pages_forty.png");
    EXPECT_EQ(Drawn("PAGE 40"), 1) << "the last page is reached and drawn once: no arrow is offered there";
    EXPECT_EQ(Drawn("PAGE 31"), 1);
}

TEST_F(TextPageScreens, AShortTextHasNoPagingAndEscLeavesWithZero)
{
    Clicks({kForwardButton, kBackButton}, true);
    EXPECT_EQ(ShowScenarioTextPages(1003), 0);
    EXPECT_EQ(Drawn("DRAW"), 1) << "neither button is offered, so the page is drawn once";
}

TEST_F(TextPageScreens, MissingFilesSkipTheScreens)
{
    EXPECT_EQ(ShowScenarioTextPages(1010), 1);
    // With the files missing, the last argument alone decides the result: 0 gives 1 and 1 gives 0.
    // The 7 further down is a suffix code outside 0 to 3.
    EXPECT_EQ(ShowCampaignTextPages(3, 1, 2, "Go on", 0), 1);
    EXPECT_EQ(ShowCampaignTextPages(3, 1, 2, "Go on", 1), 0);
    EXPECT_EQ(ShowCampaignTextPages(3, 1, 7, "Go on", 0), 1);
    EXPECT_TRUE(gDrawn.empty());
}

} // namespace

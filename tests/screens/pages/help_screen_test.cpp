// The help and formation text screens: the pager's page starts and buttons,
// topic switching, missing files, and the screens driven by scripted clicks.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"
#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/pages/help_screen.h"

#include "tests/common/screen_fixture.h"
#include "tests/common/starter_copy.h"
#include "tests/common/starter_screen.h"

namespace {

// Checks the pager's arithmetic on a bare TextPagerState, then the help and formation screens as a
// player would click through them. The pager tests play the part of the drawing code: after each
// PagerMore they set the next offset themselves. The screen tests queue their clicks first, call
// the screen, which runs until it is left, and then read the printed texts to work out which pages
// were drawn.
TEST(TextPager, ButtonsOfTheFirstMiddleLastAndUnreadablePages)
{
    struct Case {
        std::int32_t offset, next;
        bool beginning, more;
    };
    const Case cases[] = {
        {0, 1200, false, true},                // first page of a long text
        {1200, 2400, true, true},              // a middle page
        {2400, kTextFinished, true, false},    // the last page
        {0, kTextFinished, false, false},      // a text of one page
        {0, -1, false, false},                 // unreadable file: no MORE
        {70000, 140000, true, true},           // beyond 64 KB
    };
    for (const Case& c : cases) {
        TextPagerState s;
        s.offset = c.offset;
        s.next = c.next;
        EXPECT_EQ(PagerHasBeginning(s), c.beginning) << c.offset << " " << c.next;
        EXPECT_EQ(PagerHasMore(s), c.more) << c.offset << " " << c.next;
    }
}

// Pages of a text `step` bytes each; returns the next offset.
std::int32_t NextOf(std::int32_t offset, std::int32_t size, std::int32_t step = 1000)
{
    // A page that ends exactly at the end of the text is the last one: with size 200000 and step
    // 1000, offset 198000 gives 199000, but offset 199000 gives kTextFinished.
    return offset + step < size ? offset + step : kTextFinished;
}

TEST(TextPager, PageStartsBeyond64KbComeBackExactly)
{
    TextPagerState s;
    ResetPager(s);
    const std::int32_t size = 200000;
    // PagerMore moves to s.next, so next has to be filled in before the first call and again after
    // each one.
    s.next = NextOf(s.offset, size);
    for (int i = 0; i < 150; ++i) {
        PagerMore(s);
        s.next = NextOf(s.offset, size);
    }
    // 150 steps of 1000 bytes. The page number is one higher than the number of steps.
    EXPECT_EQ(s.offset, 150000);
    EXPECT_EQ(s.page, 151);
    // Eighty steps back from 150000 land on 70000, which is past the 65536 limit of a 16-bit
    // offset.
    for (int i = 0; i < 80; ++i) PagerPrevious(s);
    EXPECT_EQ(s.offset, 70000) << "a 16-bit history would give 70000 - 65536";
    PagerBeginning(s);
    EXPECT_EQ(s.offset, 0);
    EXPECT_EQ(s.page, 0);
}

TEST(TextPager, MorePastTheHistoryKeepsWorkingAndWritesNothingBeyondIt)
{
    // The history sits between two guards that must stay untouched.
    struct Guarded {
        // Both guards start as zeros and lie directly around the state, so a nonzero value written
        // past either end shows in the loops below.
        std::array<std::int32_t, 64> before{};
        TextPagerState s;
        std::array<std::int32_t, 64> after{};
    } g;
    ResetPager(g.s);
    // Room for 3000 pages of 300 bytes, so the 2600 steps below never reach the end of the text.
    const std::int32_t size = 3000 * 300;
    g.s.next = NextOf(g.s.offset, size, 300);
    for (int i = 0; i < 2600; ++i) {
        PagerMore(g.s);
        g.s.next = NextOf(g.s.offset, size, 300);
    }
    EXPECT_EQ(g.s.offset, 2600 * 300) << "MORE goes on past 2000 pages";
    EXPECT_EQ(g.s.page, 2601);
    for (std::int32_t v : g.before) EXPECT_EQ(v, 0);
    for (std::int32_t v : g.after) EXPECT_EQ(v, 0);
    // The last 2000 page starts page back exactly.
    for (int i = 0; i < 1999; ++i) PagerPrevious(g.s);
    // 2600 steps forward less 1999 back leaves page start 601.
    EXPECT_EQ(g.s.offset, 601 * 300);
    // Further back the start has been forgotten: the text starts again.
    for (int i = 0; i < 5; ++i) PagerPrevious(g.s);
    // Five ordinary steps back from 180300 would take off just 1500 bytes, so 0 can come only from
    // starting again.
    EXPECT_EQ(g.s.offset, 0);
    EXPECT_GE(g.s.page, 0);
}

TEST(TextPager, FileNamesAndTopicTable)
{
    // Numbers are padded to three digits; a formation text joins two of them, so 7 and 1 give
    // 007001.
    EXPECT_EQ(HelpFileName(0), "game data/text/help000.txt");
    EXPECT_EQ(HelpFileName(5), "game data/text/help005.txt");
    EXPECT_EQ(FormationTextFileName(7, 1), "game data/text/ft007001.txt");
    EXPECT_EQ(FormationTextFileName(44, 150), "game data/text/ft044150.txt");
    EXPECT_STREQ(HelpTopicTable[3].title, "DEPLOYMENT HELP");
    EXPECT_EQ(HelpTopicTable[3].titleX, 450);
    EXPECT_EQ(HelpTopicTable[5].buttonId, 105);
    EXPECT_STREQ(HelpTopicTable[1].help, "Read help on PBEM procedures");
}

// Fixture for the screen tests. Clicks has to be called before the screen is opened, because the
// screen call does not return until the script has left it; PageFirstLines and Drawn are then read
// afterwards.
class HelpScreens : public StarterScreenTest {
protected:
    HelpScreens() : StarterScreenTest("helpscreens") {}
    void SetUp() override
    {
        StarterScreenTest::SetUp();
    }
    // The first numbered line of each page drawn, in order.
    static std::vector<int> PageFirstLines()
    {
        std::vector<int> firsts;
        int last = -1;
        for (const std::string& s : Printed()) {
            if (s.rfind("Line ", 0) != 0) {
                last = -1;  // the title and buttons follow each page
                continue;
            }
            const int n = std::stoi(s.substr(5));
            if (n != last + 1) firsts.push_back(n);
            last = n;
        }
        return firsts;
    }
    int Drawn(const std::string& text) const
    {
        int n = 0;
        // A printed text counts once even if it holds the words twice.
        for (const std::string& s : Printed()) n += s.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    void Clicks(const std::vector<std::pair<int, int>>& points)
    {
        // The first click waits four frames and the others follow 20 frames apart, so that each
        // one meets the page drawn after the click before it.
        std::uint64_t frame = GameWindowLayer().FrameCount() + 4;
        for (const auto& [x, y] : points) {
            script_.Click(frame, x, y);
            frame += 20;
        }
        script_.CloseAfterEnd(200);
        screen_->Script(script_);
    }
    // A help file of numbered lines, long enough for several pages.
    void WriteLongHelp(int topic, int lines)
    {
        krv_test::OwnTextPages(folder_->Path());
        // The name has two fixed zeros, so topic must be a single digit.
        std::ofstream out(folder_->Path() / ("game data/text/help00" + std::to_string(topic) + ".txt"));
        for (int i = 1; i <= lines; ++i) out << "Line " << i << " of the long help*\n";
    }
    plat::ScriptedInput script_;
};

// Takes a button's top left corner and gives a point a little inside it, since a click on the very
// edge would make the tests depend on how borders are counted.
std::pair<int, int> Button(int x, int y) { return {x + 10, y + 5}; }
// The topic buttons stand in a column 40 pixels apart, so topic 2 counted from 0 is at y 155 and
// topic 4 at y 235.
const auto kMore = Button(315, 420), kPrevious = Button(185, 420), kBeginning = Button(55, 420),
           kExit = Button(450, 420), kDeployTopic = Button(450, 75 + 40 * 2), kPbemTopic = Button(450, 75 + 40 * 4);

TEST_F(HelpScreens, PagingForwardBackAndToTheStart)
{
    WriteLongHelp(0, 200);
    Clicks({kPrevious, kMore, kMore, kPrevious, kBeginning, kExit});
    ShowHelpScreen(0);
    // PREVIOUS is not offered on the first page, so the first click does nothing.
    const std::vector<int> firsts = PageFirstLines();
    // Six clicks give five pages: the opening page, two by MORE, one by PREVIOUS and one by
    // BEGINNING. The first PREVIOUS and EXIT add none.
    ASSERT_EQ(firsts.size(), 5u);
    EXPECT_EQ(firsts[0], 1);
    EXPECT_GT(firsts[1], 1);
    EXPECT_GT(firsts[2], firsts[1]);
    EXPECT_EQ(firsts[3], firsts[1]);
    EXPECT_EQ(firsts[4], 1);
    EXPECT_GE(Drawn("Bexor HELP"), 5);
    EXPECT_EQ(ActivePanels(), nullptr) << "the panel list is given back cleared";
}

TEST_F(HelpScreens, TopicButtonsShowTheFirstPageOfTheirTopic)
{
    WriteLongHelp(0, 200);
    Clicks({kMore, kDeployTopic, kPbemTopic, kExit});
    ShowHelpScreen(0);
    // Numbered lines come from the long help alone: its first page and the one after MORE. The
    // pages of the two other topics add nothing to this count.
    EXPECT_EQ(PageFirstLines().size(), 2u);
    EXPECT_GE(Drawn("DEPLOYMENT HELP"), 1);
    // The pager stood on a later page when the topic was switched, so finding the opening words
    // shows that the offset went back to 0.
    EXPECT_EQ(Drawn("Before the first turn"), 1) << "help003 from its first page";
    EXPECT_EQ(Drawn("In an e-mail game"), 1) << "help001 from its first page";
    screen_->WritePng("help_screen.png");
}

TEST_F(HelpScreens, AMissingFileLeavesTheBoxEmptyAndTheScreenWorks)
{
    krv_test::OwnTextPages(folder_->Path());
    std::filesystem::remove(folder_->Path() / "game data/text/help002.txt");
    // The first click falls where MORE would be, and the screen still has to answer the EXIT that
    // follows.
    Clicks({kMore, kExit});
    ShowHelpScreen(2);
    EXPECT_GE(Drawn("GAME HELP"), 1);
    EXPECT_EQ(Drawn("MORE"), 0) << "no MORE button without a readable file";
}

TEST_F(HelpScreens, FormationTextOfAStarterFormation)
{
    // EXIT stands higher here than on the help screen, at y 40 instead of 420, so kExit cannot be
    // used.
    const auto exitButton = Button(450, 40);
    Clicks({Button(450, 75), exitButton});
    ShowFormationText(7, 6);
    EXPECT_GE(Drawn("Members:"), 1);
    EXPECT_GE(Drawn("EXIT"), 1);
    screen_->WritePng("formation_text.png");
}

} // namespace

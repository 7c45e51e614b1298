// The encyclopaedia: its list of a nation's unit types (service years, entry
// 0), paging, the battle-date filter, the three orders, and the two screens
// driven by scripted input.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "platform/scripted_input.h"

#include "game/core/shell/main_window.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/encyclopaedia_list.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/setup/encyclopaedia.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// Three groups of cases share this code. The list cases write made-up entries byte by byte into
// ObFileImage, call the list rules directly and compare places, count and page bounds, so they
// need no screen. The screen cases run the real screens in a starter folder with a scripted mouse,
// and a text hook gathers each drawn string in gDrawn for the checks. Both fixtures zero the
// global sort and filter choices before and after a case and drop the OB image at the end, because
// these outlive a single test. The plain table case checks only constant data.
void Put(const ob::Block& b, int entry, int v, int k = 0)
{
    ObFileImage[b.At(static_cast<std::size_t>(entry)) + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v);
}

// An entry of the nation in service from (m0, y0) to (m1, y1).
void PutEntry(int e, int nation, int unitClass, int m0, int y0, int m1, int y1)
{
    Put(ob::kUnitNation, e, nation);
    Put(ob::kUnitClass, e, unitClass);
    Put(ob::kUnitFirstMonth, e, m0);
    Put(ob::kUnitFirstYear, e, y0);
    Put(ob::kUnitLastMonth, e, m1);
    Put(ob::kUnitLastYear, e, y1);
}

// The trailing underscore keeps the fixture's name apart from EncyclopaediaList, the type its
// cases build.
class EncyclopaediaList_ : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // With the image zeroed, an entry that a case does not put has first year 0, which is
        // below the lowest listed year, so only the entries put can turn up in a list.
        std::memset(ObFileImage, 0, sizeof ObFileImage);
        EncyclopaediaSortType = 0;
        EncyclopaediaDateFilter = 0;
    }
    void TearDown() override
    {
        EncyclopaediaSortType = 0;
        EncyclopaediaDateFilter = 0;
        // The image was written here: it holds no OB file for the cases after.
        ForgetObImage();
        BattleTest::TearDown();
    }
    // Copies just the first count places, so whatever lies behind the count cannot disturb a
    // comparison.
    static std::vector<int> Listed(const EncyclopaediaList& l)
    {
        return std::vector<int>(l.places.begin(), l.places.begin() + l.count);
    }
};

// Pins both ends of the accepted service years: first year 40 and last year 200 are in, 39 and 201
// are out. Each of the other entries breaks exactly one condition, so a wrong listing points at
// the rule that failed.
TEST_F(EncyclopaediaList_, ServiceYearsNationAndEntryZero)
{
    PutEntry(0, 7, 1, 1, 50, 12, 90);    // entry 0: never listed
    PutEntry(1, 7, 1, 1, 39, 12, 90);    // first year 39
    PutEntry(2, 7, 1, 1, 40, 12, 90);    // first year 40
    PutEntry(3, 7, 1, 1, 50, 12, 200);   // last year 200
    PutEntry(4, 7, 1, 1, 50, 12, 201);   // last year 201
    PutEntry(5, 8, 1, 1, 50, 12, 90);    // another nation
    EncyclopaediaList l;
    BuildEncyclopaediaList(l, 7);
    EXPECT_EQ(Listed(l), (std::vector<int>{2, 3}));
    EXPECT_EQ(l.pageStart, 0);
    EXPECT_EQ(l.pageLimit, 2) << "a short list ends the page at its count";
}

// A page holds 29 rows. Going forward past the end pulls the start back so that the page stays
// full: with 70 entries the starts are 0, 29, then 41 rather than 58, because 70 - 29 = 41. Going
// back subtracts 29 and stops at 0, so 41 leads to 12 and then to 0.
TEST_F(EncyclopaediaList_, PagingKeepsTheLastPageFull)
{
    struct Step {
        bool next;
        int start, limit;
    };
    struct Case {
        int count;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {29, {{true, 0, 29}}},
        {30, {{true, 1, 30}, {false, 0, 29}}},
        {70, {{true, 29, 58}, {true, 41, 70}, {false, 12, 41}, {false, 0, 29}}},
    };
    for (const Case& c : cases) {
        EncyclopaediaList l;
        // Paging works on the count and the two page bounds alone, so the places can stay unfilled
        // here.
        l.count = static_cast<std::int16_t>(c.count);
        // The steps of one case run on the same list, each starting from the page the step before
        // it left.
        for (const Step& s : c.steps) {
            if (s.next)
                EncyclopaediaNextPage(l);
            else
                EncyclopaediaPreviousPage(l);
            EXPECT_EQ(l.pageStart, s.start) << c.count;
            EXPECT_EQ(l.pageLimit, s.limit) << c.count;
        }
    }
    // A step back that would start at 1 goes to 0 instead: from 30, 30 - 29 = 1 becomes 0, while
    // from 31 the result 2 stands. From 0 the start stays at 0.
    for (const auto& [start, expected] : std::vector<std::pair<int, int>>{{30, 0}, {31, 2}, {0, 0}}) {
        EncyclopaediaList l;
        l.count = 100;
        l.pageStart = static_cast<std::int16_t>(start);
        l.pageLimit = static_cast<std::int16_t>(start + 29);
        EncyclopaediaPreviousPage(l);
        EXPECT_EQ(l.pageStart, expected) << start;
    }
}

// The service period includes both of its end months. With the battle in 5/85, an entry starting
// in 5/85 and one ending in 5/85 both stay, while a start in 6/85 or an end in 4/85 drops out.
TEST_F(EncyclopaediaList_, DateFilterAtTheEndsOfTheServicePeriod)
{
    ScenarioState.Month = 5;
    ScenarioState.Year = 85;
    PutEntry(1, 7, 1, 6, 85, 12, 99);  // from 6/85: not yet
    PutEntry(2, 7, 1, 5, 85, 12, 99);  // from 5/85
    PutEntry(3, 7, 1, 1, 60, 4, 85);   // until 4/85: gone
    PutEntry(4, 7, 1, 1, 60, 5, 85);   // until 5/85
    // Only the first five places are handed over. The -1 among them is an empty place to be
    // skipped, and the sixth value stands outside the count to show that the filter leaves it
    // alone.
    std::int16_t list[6] = {1, 2, -1, 3, 4, 2};
    EXPECT_EQ(FilterByBattleDate(list, 5), 2);
    // The survivors 2 and 4 move to the front in their old order, the freed places up to the count
    // become -1, and the sixth place still holds 2.
    EXPECT_EQ(std::vector<int>(list, list + 6), (std::vector<int>{2, 4, -1, -1, -1, 2}));
    // The same entries again through the list builder, which applies the filter only when this
    // switch is set and must then shorten the count and the page limit too.
    EncyclopaediaDateFilter = 1;
    EncyclopaediaList l;
    BuildEncyclopaediaList(l, 7);
    EXPECT_EQ(Listed(l), (std::vector<int>{2, 4}));
    EXPECT_EQ(l.pageLimit, 2);
}

// Every sort has to be stable. Order 1 goes by rising class number (1, 59, 216), order 2 by kind,
// and order 3 by first year and then month: 1/70 comes first, then entries 1, 4 and 5 of 3/70 in
// list order, then 1/80.
TEST_F(EncyclopaediaList_, OrdersKeepEqualKeysInListOrder)
{
    // entry: class, first month/year
    PutEntry(1, 7, 59, 3, 70, 12, 99);   // tank (kind 1)
    PutEntry(2, 7, 1, 1, 80, 12, 99);    // infantry (kind 4)
    PutEntry(3, 7, 59, 1, 70, 12, 99);   // tank
    PutEntry(4, 7, 216, 3, 70, 12, 99);  // kind 0
    PutEntry(5, 7, 1, 3, 70, 12, 99);    // infantry
    struct Case {
        int sort;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5}},
        {1, {2, 5, 1, 3, 4}},
        {2, {1, 3, 2, 5, -1}},  // kind 0 is not gathered; the count stays
        {3, {3, 1, 4, 5, 2}},
    };
    for (const Case& c : cases) {
        EncyclopaediaSortType = static_cast<std::int16_t>(c.sort);
        EncyclopaediaList l;
        BuildEncyclopaediaList(l, 7);
        EXPECT_EQ(Listed(l), c.order) << "sort " << c.sort;
        // Order 2 gathers only four of the five entries, yet the count stays 5, so code walking
        // that list must expect a -1 in its last place.
        EXPECT_EQ(l.count, 5);
    }
}

TEST(EncyclopaediaTables, NationNamesAndSortPhotos)
{
    EXPECT_EQ(EncyclopaediaNationName(150), "150") << "a nation byte past the name table shows its number";
    EXPECT_EQ(EncyclopaediaNationName(255), "255");
    EXPECT_NE(EncyclopaediaNationName(7), "7");
    EXPECT_EQ(SortScreenPhotoTable[0], (std::array<std::int16_t, 3>{1, 11286, 11361}));
    EXPECT_EQ(SortScreenPhotoTable[1], (std::array<std::int16_t, 3>{11362, 11211, 11287}));
    EXPECT_EQ(SortScreenPhotoTable[2], (std::array<std::int16_t, 3>{11288, 11363, 11212}));
    EXPECT_EQ(SortScreenPhotoTable[kSortScreenPhotoRows - 1], (std::array<std::int16_t, 3>{11483, 11484, 11485}));
    // Every photo number in the table has to lie from 1 to 11485, not just those in the rows
    // spelled out above.
    for (const auto& row : SortScreenPhotoTable)
        for (std::int16_t p : row) {
            EXPECT_GE(p, 1);
            EXPECT_LE(p, 11485);
        }
}

// The text hook captures nothing, so it can reach the strings it collects only through a variable
// at file level.
std::vector<std::string> gDrawn;
// Writes one PNG while the screen runs, at the first refresh after a frame.
screen_test::HeadlessScreen* gPngScreen = nullptr;
// The refresh hook does nothing before this frame. Afterwards it writes once and sets gPngScreen
// to null, which also tells the test that the picture was taken.
std::uint64_t gPngFrame = 0;

// Sets up the starter folder first and the headless screen second, and takes them down in reverse.
// The OB image is forgotten at both ends, so no case works on data read or written by another.
class EncyclopaediaScreens : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("encyclopaedia");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        ASSERT_TRUE(LoadInterfaceSheet(kMenuBut1));
        EncyclopaediaSortType = 0;
        EncyclopaediaDateFilter = 0;
        ForgetObImage();
        ScenarioState.Nation[0] = 7;
        ScenarioState.Month = 5;
        ScenarioState.Year = 85;
        gDrawn.clear();
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            // Building a std::string from a null pointer is undefined, so a null text is skipped.
            if (t != nullptr) gDrawn.emplace_back(t);
        });
    }
    void TearDown() override
    {
        // The hook goes first, so nothing drawn during the rest of the teardown is recorded.
        SetTextHook(nullptr);
        EncyclopaediaSortType = 0;
        EncyclopaediaDateFilter = 0;
        screen_.reset();
        folder_.reset();
        ForgetObImage();
        BattleTest::TearDown();
    }
    // Counts the drawn strings that contain the text, each at most once. A short piece such as "HQ
    // (" therefore matches every HQ type.
    int Drawn(const std::string& text) const
    {
        int n = 0;
        for (const std::string& s : gDrawn) n += s.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Script frames are absolute numbers on the window's running counter, so each script has to be
    // placed relative to the current count, a few frames ahead.
    std::uint64_t Start() const { return GameWindowLayer().FrameCount() + 4; }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
    plat::ScriptedInput script_;
};

// Turns a button's corner into a point inside it, 10 to the right and 5 down.
std::pair<int, int> Button(int x, int y) { return {x + 10, y + 5}; }

TEST_F(EncyclopaediaScreens, HoverShowsAPhotoAndExitGivesTheNationBack)
{
    const std::uint64_t f = Start();
    // List rows are 14 pixels high from y 40, so row 2 is met at 40 + 28 + 5 = 73 and row 3 at 87.
    // The picture is due at f + 40, after the second move and before the click on exit at f + 60.
    script_.MoveMouse(f, 444 + 10, 40 + 14 * 2 + 5).MoveMouse(f + 30, 444 + 12, 40 + 14 * 3 + 5);
    const auto exitButton = Button(40, 407);
    script_.Click(f + 60, exitButton.first, exitButton.second).CloseAfterEnd(200);
    screen_->Script(script_);
    ScenarioState.Nation[0] = 7;
    gPngScreen = screen_.get();
    gPngFrame = f + 40;
    SetRefreshHook([](std::int32_t) {
        if (gPngScreen == nullptr || GameWindowLayer().FrameCount() < gPngFrame) return;
        gPngScreen->WritePng("encyclopaedia.png");
        gPngScreen = nullptr;
    });
    EncyclopaediaScreen();
    SetRefreshHook(nullptr);
    EXPECT_EQ(gPngScreen, nullptr) << "the hover picture was taken";
    // The hovered row's data page: its name in the page's title colour.
    EXPECT_GE(Drawn("HQ (SA80)     "), 1);
    EXPECT_EQ(+ScenarioState.Nation[0], 7);
    EXPECT_EQ(gObFileNumber, 7);
    EXPECT_EQ(HoverPhotoMode, 0);
    EXPECT_EQ(HoverDataPageMode, 0);
    EXPECT_EQ(LargeDataPage, 0);
    EXPECT_GE(Drawn("ENCYCLOPAEDIA"), 1);
    EXPECT_EQ(EncyclopaediaOpen, 0);
}

// NEXT, pressed and hovered, shows no data page: the empty entry 0 of the
// OB file ("Icon 0") is no unit of the list.
TEST_F(EncyclopaediaScreens, HoveringNextShowsNoEmptyEntry)
{
    const auto next = Button(240, 407), exitButton = Button(40, 407);
    const std::uint64_t f = Start();
    // The pointer first rests on row 0 to bring up a real data page. After the click on NEXT it
    // moves by two pixels within the button, so that the button is hovered as well as pressed.
    script_.MoveMouse(f, 444 + 10, 40 + 5)
        .Click(f + 30, next.first, next.second)
        .MoveMouse(f + 60, next.first + 2, next.second)
        .Click(f + 90, exitButton.first, exitButton.second)
        .CloseAfterEnd(200);
    screen_->Script(script_);
    EncyclopaediaScreen();
    EXPECT_GE(Drawn("Go to the End of the List"), 1) << "NEXT was hovered";
    // Without this proof that a data page can appear at all, the two checks for absent text below
    // could pass for the wrong reason.
    EXPECT_GE(Drawn("HQ (No.4)     "), 1) << "the hovered row's data page was shown";
    EXPECT_EQ(Drawn("Fortifications     "), 0) << "the empty entry 0 was shown";
    EXPECT_EQ(Drawn("Icon 0 "), 0);
}

TEST_F(EncyclopaediaScreens, AnEmptyListDrawsNoRows)
{
    ScenarioState.Nation[0] = 7;
    const auto sortButton = Button(140, 407), exitButton = Button(40, 407);
    // CURRENT DATE with a battle in 1850 leaves nothing in service.
    ScenarioState.Year = 0;
    const auto currentDate = Button(324, 157), leave = Button(272, 330);
    const std::uint64_t f = Start();
    script_.Click(f, sortButton.first, sortButton.second)
        .Click(f + 30, currentDate.first, currentDate.second)
        .Click(f + 60, leave.first, leave.second)
        .Click(f + 90, exitButton.first, exitButton.second)
        .CloseAfterEnd(200);
    screen_->Script(script_);
    EncyclopaediaScreen();
    EXPECT_EQ(EncyclopaediaDateFilter, 1) << "EXIT of the sort screen keeps the choice";
    // The caption adds 1900 to the stored year, so month 5 and year 0 read 5/1900. That lies
    // before the earliest first year the list accepts, 40, which is why the filter leaves nothing.
    EXPECT_EQ(Drawn("SHOW ONLY CURRENTLY AVAILABLE UNITS (5/1900)"), 1);
    // The last drawing of the list screen offers no rows and no NEXT.
    std::size_t last = 0;
    // Each drawing of the list screen starts with its title, so the strings from the last title on
    // belong to the final drawing, made after the filter was set.
    for (std::size_t i = 0; i < gDrawn.size(); ++i)
        if (gDrawn[i] == "ENCYCLOPAEDIA") last = i;
    std::vector<std::string> after(gDrawn.begin() + static_cast<std::ptrdiff_t>(last), gDrawn.end());
    // Shows that rows were drawn before the filter. Otherwise their absence afterwards would prove
    // nothing.
    ASSERT_GE(Drawn("HQ ("), 1) << "the first drawing lists the nation's HQ types";
    for (const std::string& t : after) {
        EXPECT_NE(t, "NEXT");
        EXPECT_EQ(t.find("HQ ("), std::string::npos) << t;
    }
    screen_->WritePng("encyclopaedia_empty.png");
}

TEST_F(EncyclopaediaScreens, SortScreenSetsAndResetsTheChoices)
{
    const auto unitClass = Button(219, 157), currentDate = Button(324, 157), defaults = Button(272, 300);
    const std::uint64_t f = Start();
    script_.Click(f, unitClass.first, unitClass.second)
        .Click(f + 30, currentDate.first, currentDate.second)
        .CloseAfterEnd(200);
    script_.Key(f + 60, plat::vk::kEscape);
    screen_->Script(script_);
    EncyclopaediaSortScreen();
    screen_->WritePng("encyclopaedia_sort.png");
    EXPECT_EQ(EncyclopaediaSortType, 1);
    EXPECT_EQ(EncyclopaediaDateFilter, 1);
    // The class caption appears after the first choice and again when the second one redraws the
    // screen, while the date caption appears only after the second. Both counts have to be read
    // before the next run, which adds to gDrawn.
    EXPECT_EQ(Drawn("SORT ON UNIT CLASS"), 2);
    EXPECT_EQ(Drawn("SHOW ONLY CURRENTLY AVAILABLE UNITS (5/1985)"), 1);

    plat::ScriptedInput again;
    // Start() is asked again because the first run has moved the frame counter on.
    again.Click(Start(), defaults.first, defaults.second).CloseAfterEnd(200);
    screen_->Script(again);
    EncyclopaediaSortScreen();
    EXPECT_EQ(EncyclopaediaSortType, 0);
    EXPECT_EQ(EncyclopaediaDateFilter, 0);
}

} // namespace

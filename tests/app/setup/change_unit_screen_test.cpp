// The CHANGE UNIT MENU by scripted input: a core tank of the starter long
// campaign changed for another type with campaign points (written as a
// PNG), and the screen's two lists paged: the unit list of a side that needs
// more than twenty pages goes back page by page the way it came, and the
// type list moves by twenty rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/shell/screen_layout.h"

#include "game/data/ob/ob_image.h"

#include "game/rules/setup/change_unit_rules.h"
#include "game/rules/setup/formation_buy.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/setup/change_unit.h"
#include "game/screens/setup/unit_list_pages.h"

#include "tests/common/battle_fixture.h"
#include "tests/common/synthetic_ob.h"

namespace battle_test {
namespace {

// Plays button presses into the change-unit screen and checks what it leaves behind in unit
// records, campaign points and printed text. Steps are queued on the driver first; the call to
// ChangeUnitScreen then runs them as their conditions come true and returns after the exit button,
// so the expectations stand below that call. Steps hand their findings to the test through static
// variables. The last test leaves the screen out and drives the page stack behind the unit list
// directly.
constexpr std::int16_t kLongCampaignSlot = 1;
constexpr std::int16_t kExitChange = 2099, kMoreUnits = 1000, kPreviousUnits = 1001;
constexpr std::int16_t kUnitsPrevious = 6000, kUnitsNext = 6001;

bool OnChangeUnit() { return ScreenDriver::ShowsButton(kExitChange); }

// The pixels of the colour in the rectangle of the 640 x 480 layout, as the screen shows it.
int PixelsOf(int colour, int x0, int y0, int x1, int y1)
{
    // The layout's origin is added to both corners, so callers give plain 640 x 480 coordinates
    // whatever the size of the buffer. x0 and y0 are counted in, x1 and y1 are not, and the loops
    // stop at the right and bottom edges of the buffer.
    int ox = 0, oy = 0;
    GetScreenOrigin(gScreenLayout, ox, oy);
    const plat::Buffer& b = gCompositionBuffer;
    int n = 0;
    for (int y = oy + y0; y < oy + y1 && y < b.Height(); ++y)
        for (int x = ox + x0; x < ox + x1 && x < b.Width(); ++x)
            n += b.Pixels()[static_cast<std::size_t>(y * b.Width() + x)] == colour ? 1 : 0;
    return n;
}

// Returns the first match in panel order, or null when no active panel has the id. The record
// belongs to its panel, so read it inside the step that asked for it.
const ButtonRecord* ActiveButton(std::int16_t id)
{
    for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
        for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id == id) return b;
    return nullptr;
}

// The unit at the top of the unit list shown.
int TopUnitListed()
{
    // A unit's button has the id 5000 plus the unit number, so button 5040 stands for unit 40. The
    // smallest Y0 wins whatever the order of the buttons, and -1 means that no unit button is
    // active.
    int unit = -1, top = 1 << 20;
    for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
        for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id >= 5000 && b->Id < 6000 && b->Y0 < top) {
                top = b->Y0;
                unit = b->Id - 5000;
            }
    return unit;
}

class ChangeUnitScreens : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
    }
    void TearDown() override
    {
        // The order of battle and the campaign values are globals that outlive the test, so they
        // are cleared here before the base fixture takes the battle down.
        ForgetObImage();
        gCampNum = 0;
        CampaignBattle = 0;
        gMoney = 0;
        WholeBattle::TearDown();
    }
};

TEST_F(ChangeUnitScreens, ACoreTankIsChangedForAnotherTypeWithCampaignPoints)
{
    ASSERT_TRUE(LoadSavedGameSlot(kLongCampaignSlot, 0));
    ControlMode = 1;
    PrepareBattleUnits();
    gCampNum = 4;
    gMoney = 3000;
    const std::int16_t tank = 1;  // the B1 Abrams of the core force
    const std::uint16_t oldType = static_cast<std::uint16_t>(gUnit[tank].ObIndex);
    // Static, so that the steps can write them without a capture and the expectations can read
    // them after the screen has closed.
    static std::int16_t chosen = -1;
    static int titleInk = 0, listInk = 0;
    driver.When("the change-unit menu", [] { return OnChangeUnit() && ScreenDriver::ShowsButton(2); }, [this](StepInput& in) {
        screen.WritePng("change_unit.png");
        titleInk = PixelsOf(243, 60, 40, 220, 58);
        listInk = PixelsOf(118, 470, 30, 640, 46);
        // Row button 2 and entry 2 of the hover table belong together. The type is noted before
        // the press, because the next step waits until the unit holds exactly this type.
        chosen = HoverTypeTable[2];
        in.Button(2);
    });
    driver.When("the unit changed", [tank] { return OnChangeUnit() && gUnit[tank].ObIndex == chosen; },
                [](StepInput& in) { in.Button(kExitChange); });
    ChangeUnitScreen(tank);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(driver.WasPrinted("CHANGE UNIT MENU"));
    EXPECT_TRUE(driver.WasPrinted("Spend: 3000\n"));
    EXPECT_TRUE(driver.WasPrinted("   SELECT UNIT TYPE"));
    EXPECT_NE(+gUnit[tank].ObIndex, oldType) << "the first row is another type";
    // The cost is read after the change, so the new type is charged in full and nothing is
    // credited for the old one.
    EXPECT_EQ(gMoney, 3000 - gUnit[tank].Cost);
    EXPECT_EQ(gChangeUnitScreenOpen, 0);
    EXPECT_GT(titleInk, 20) << "the title is drawn in its colour";
    EXPECT_GT(listInk, 20) << "the unit list's title is drawn beside the menu";
}

TEST_F(ChangeUnitScreens, TheUnitListPagesPastTwentyPagesAndTheTypesByTwentyRows)
{
    // 45 types make three pages of rows: 1 to 20, 21 to 40 and 41 to 45.
    constexpr int kNation = 5, kTypes = 45;
    test_ob::SyntheticOb ob;
    for (int t = 1; t <= kTypes; ++t) ob.Unit(t, 13, kNation, 50, 99, 10);
    ob.Install(kNation);
    ScenarioState.Nation[0] = ScenarioState.Nation[1] = kNation;
    ScenarioState.Year = 80;
    ScenarioState.Month = 6;
    gMoney = 100000;
    // A side of 1000 units from a file, 400 formations: more pages than a stack of 20.
    for (int n = 0, slot = 0; n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        u.InUse = 1;
        u.Side = 0;
        u.UnitClass = 13;
        u.ObIndex = 1;
        // With 1000 units the division gives formations of three and two units in turn: units 0 to
        // 2 fall in formation 0, units 3 and 4 in formation 1, unit 5 starts formation 2. The slot
        // counts up within a formation and starts again at 0 with the next.
        u.Formation = static_cast<std::int16_t>(n * 400 / kMaxUnits);
        slot = n > 0 && gUnit[n - 1].Formation == u.Formation ? slot + 1 : 0;
        u.FormationSlot = static_cast<std::uint8_t>(slot);
        std::snprintf(u.Name, sizeof u.Name, "Tank %d", n);
    }
    UnitCount = kMaxUnits;
    static std::vector<int> tops, back;
    static std::string rowAfterPaging;
    tops.clear();
    back.clear();
    driver.SetPatience(8000);
    // The step repeats until Next is gone. That ends it on the last page before the page is
    // recorded, so tops lacks that entry until it is added below the screen call.
    driver.WhenUntil("next page", [] { return OnChangeUnit(); },
                     [](StepInput& in) {
                         tops.push_back(TopUnitListed());
                         if (ScreenDriver::ShowsButton(kUnitsNext)) in.Button(kUnitsNext).Wait(5);
                     },
                     [] { return !ScreenDriver::ShowsButton(kUnitsNext); });
    driver.WhenUntil("previous page", [] { return OnChangeUnit(); },
                     [](StepInput& in) {
                         back.push_back(TopUnitListed());
                         if (ScreenDriver::ShowsButton(kUnitsPrevious)) in.Button(kUnitsPrevious).Wait(5);
                     },
                     [] { return !ScreenDriver::ShowsButton(kUnitsPrevious); });
    driver.When("two pages of types on, one back", [] { return OnChangeUnit(); }, [](StepInput& in) {
        // The Previous loop ended on the first page in the same way, without recording it. This
        // adds the missing entry, so that back ends with the first page.
        back.push_back(TopUnitListed());
        in.Button(kMoreUnits).Wait(10);
    });
    driver.When("more", [] { return OnChangeUnit() && ScreenDriver::ShowsButton(kPreviousUnits); },
                [](StepInput& in) { in.Button(kMoreUnits).Wait(10); });
    // More is missing on the third page of types only, so this waits for rows 41 to 45 before
    // going back one page.
    driver.When("previous", [] { return OnChangeUnit() && !ScreenDriver::ShowsButton(kMoreUnits); },
                [](StepInput& in) { in.Button(kPreviousUnits).Wait(10); });
    driver.When("rows 21 to 40", [] { return OnChangeUnit() && ScreenDriver::ShowsButton(kMoreUnits); }, [this](StepInput& in) {
        screen.WritePng("change_unit_paged.png");
        // The twenty type rows are buttons 2 to 21, so on the second page they should hold types
        // 21 and 40.
        const ButtonRecord* first = ActiveButton(2);
        const ButtonRecord* last = ActiveButton(21);
        rowAfterPaging = std::string(first ? first->Label : "") + "|" + (last ? last->Label : "");
        in.Button(kExitChange);
    });
    // Unit 500 lies in the middle of the side, yet the list is expected to open at unit 0.
    ChangeUnitScreen(500);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    ASSERT_FALSE(back.empty());
    tops.push_back(back.front());  // the last page, reached by the last Next
    ASSERT_GT(tops.size(), 21u) << "more than twenty Next presses";
    EXPECT_EQ(tops.front(), 0);
    EXPECT_EQ(back, std::vector<int>(tops.rbegin(), tops.rend())) << "Previous goes back page by page to the first unit";
    EXPECT_EQ(rowAfterPaging, "  Type 21\n|  Type 40\n");
}

TEST_F(ChangeUnitScreens, ThePageStackGoesBackAsDeepAsNextWent)
{
    // The units must be in use on side 0, so that the page starts 1 to 29 used below name real
    // units.
    for (int n = 0; n < 40; ++n) {
        gUnit[n].InUse = 1;
        gUnit[n].Side = 0;
    }
    UnitCount = 40;
    UnitListPages pages;
    pages.Reset(0);
    for (int page = 1; page < 30; ++page) {
        // SetLast names the unit at which the next page begins, and Next then makes it the first
        // one. Pages here are one unit long, so 29 presses leave 29 entries on the stack.
        pages.SetLast(static_cast<std::int16_t>(page));
        ASSERT_TRUE(pages.Act(kUnitsNext, 0));
        EXPECT_EQ(pages.First(), page);
    }
    EXPECT_EQ(pages.Depth(), 29u) << "no stack of 20 pages";
    for (int page = 28; page >= 0; --page) {
        pages.Act(kUnitsPrevious, 0);
        EXPECT_EQ(pages.First(), page);
    }
    // The stack is empty by now, and one more Previous must stay on the side's first unit. Id 6010
    // below is no paging button, so Act reports it as not handled.
    pages.Act(kUnitsPrevious, 0);
    EXPECT_EQ(pages.First(), 0) << "before the first page: the side's first unit";
    EXPECT_FALSE(pages.Act(kUnitsPrevious + 10, 0));
}

} // namespace
} // namespace battle_test

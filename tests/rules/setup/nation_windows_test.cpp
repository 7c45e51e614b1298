// The nations' date windows, the flag grid that follows them and the two
// date clamps of the battle set-up.
#include <set>

#include <gtest/gtest.h>

#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/nation_grid.h"
#include "game/rules/setup/nation_windows.h"

#include "tests/common/battle_test.h"

namespace {

constexpr std::int16_t kWestGermany = 44, kCroatia = 60, kUSArmy = 12, kRussia = 11, kVietCong = 72, kDDR = 36;

// Years in these tests count from 1900, so 46 is 1946 and 120 is 2020.
class NationWindows : public BattleTest {
protected:
    // Writes the date and both nations together, since the clamps work from all four values in
    // ScenarioState.
    static void Date(int month, int year, int nation0, int nation1)
    {
        ScenarioState.Month = static_cast<std::uint8_t>(month);
        ScenarioState.Year = static_cast<std::uint8_t>(year);
        ScenarioState.Nation[0] = static_cast<std::uint8_t>(nation0);
        ScenarioState.Nation[1] = static_cast<std::uint8_t>(nation1);
    }
    static std::pair<int, int> Now() { return {ScenarioState.Month, ScenarioState.Year}; }
};

TEST_F(NationWindows, TheTableGivesEachNationItsWindowAndEveryOtherTheWholeSpan)
{
    struct Row {
        // First month and year, then last month and year.
        int nation, m0, y0, m1, y1;
    };
    // Codes 0, 99 and 250 check that a number without a window of its own gets January 1946 to
    // December 2020. Croatia, 60, gets the same span here, although the grid shows it later.
    const Row rows[] = {{4, 5, 48, 12, 120},  {24, 1, 48, 4, 75},  {36, 10, 49, 9, 90}, {44, 5, 49, 12, 120},
                        {51, 1, 93, 12, 120}, {72, 12, 46, 4, 75}, {76, 11, 67, 4, 90}, {86, 1, 48, 4, 80},
                        {90, 10, 62, 12, 120}, {60, 1, 46, 12, 120}, {12, 1, 46, 12, 120}, {0, 1, 46, 12, 120},
                        {99, 1, 46, 12, 120}, {250, 1, 46, 12, 120}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nation);
        const NationWindow w = NationDateWindow(static_cast<std::int16_t>(r.nation));
        EXPECT_EQ(w.FirstMonth, r.m0);
        EXPECT_EQ(w.FirstYear, r.y0);
        EXPECT_EQ(w.LastMonth, r.m1);
        EXPECT_EQ(w.LastYear, r.y1);
    }
}

TEST_F(NationWindows, BothEndsOfAWindowAreInsideAndTheBattleDateIsLeftAlone)
{
    Date(7, 80, kUSArmy, kRussia);
    // East Germany's window runs from October 1949 to September 1990. Both end months count as
    // inside, and the month on either side is outside.
    EXPECT_TRUE(IsNationAvailableAt(kDDR, 10, 49));
    EXPECT_TRUE(IsNationAvailableAt(kDDR, 9, 90));
    EXPECT_FALSE(IsNationAvailableAt(kDDR, 9, 49));
    EXPECT_FALSE(IsNationAvailableAt(kDDR, 10, 90));
    // An earlier year is refused whatever the month.
    EXPECT_FALSE(IsNationAvailableAt(kDDR, 1, 48));
    EXPECT_TRUE(IsNationAvailableAt(kCroatia, 1, 46)) << "the clamps take Croatia from 1946";
    // The queries pass their own month and year, so the battle date set above must still be July
    // 1980.
    EXPECT_EQ(Now(), std::make_pair(7, 80));
}

TEST_F(NationWindows, TheGridButtonsChooseTheirNationsAndCoverEveryChoosableCode)
{
    // Button 2 is West Germany, 44, placed ahead of the numeric order. Buttons 3 to 45 therefore
    // give the button less 2, and from 46 on, past the gap at 44, the button less 1: 46 gives 45
    // and 93 gives 92.
    EXPECT_EQ(NationOfGridButton(2), kWestGermany);
    EXPECT_EQ(NationOfGridButton(3), 1);
    EXPECT_EQ(NationOfGridButton(45), 43);
    EXPECT_EQ(NationOfGridButton(46), 45);
    EXPECT_EQ(NationOfGridButton(93), 92);
    EXPECT_EQ(NationOfGridButton(1), -1);
    EXPECT_EQ(NationOfGridButton(94), -1);
    EXPECT_EQ(GridButtonOfNation(0), -1) << "West Germany is chosen as 44, never as 0";
    EXPECT_EQ(GridButtonOfNation(93), -1);
    std::set<int> seen;
    for (const auto& row : NationGrid)
        for (std::int16_t n : row)
            if (n >= 0) {
                EXPECT_TRUE(seen.insert(n).second) << n << " twice";
            }
    // 92 different codes with a lowest of 1 and a highest of 92 leave no room for a gap, so these
    // three checks prove the grid holds exactly 1 to 92.
    EXPECT_EQ(seen.size(), 92u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 92);
    std::int16_t x = 0, y = 0;
    // The first index moves the cell down and the second moves it right. The pitch is not a whole
    // number of pixels throughout: 11 columns add 495 to x, but 9 columns add 404.
    NationGridCell(0, 0, x, y);
    EXPECT_EQ(std::make_pair(int{x}, int{y}), std::make_pair(50, 36));
    NationGridCell(7, 9, x, y);
    EXPECT_EQ(std::make_pair(int{x}, int{y}), std::make_pair(454, 240));
    NationGridCell(5, 11, x, y);
    EXPECT_EQ(std::make_pair(int{x}, int{y}), std::make_pair(545, 182));
    EXPECT_STREQ(NationHelpName(7), "Great Britain");
    EXPECT_STREQ(NationHelpName(57), "Bosnia-Herzogovina");
    EXPECT_STREQ(NationShortNames[57], "Bosnia-Herzegovina ");
    EXPECT_STREQ(NationHelpName(kRussia), "Russia");
}

TEST_F(NationWindows, TheGridShowsANationOnlyInsideItsWindowAndCroatiaFrom1991)
{
    // January 1950 lies inside the Viet Cong window, December 1946 to April 1975, but long before
    // Slovakia's start in January 1993.
    Date(1, 50, kUSArmy, kRussia);
    EXPECT_FALSE(IsGridNationShown(51)) << "Slovakia";
    EXPECT_FALSE(IsGridNationShown(kCroatia));
    EXPECT_FALSE(IsGridNationShown(79)) << "Ukraine";
    EXPECT_TRUE(IsGridNationShown(kVietCong));
    EXPECT_TRUE(IsGridNationShown(kUSArmy));
    Date(5, 91, kUSArmy, kRussia);
    // Croatia's date window already starts in 1946, so the grid applies a later start of its own;
    // May and June 1991 are the two sides of that limit.
    EXPECT_FALSE(IsGridNationShown(kCroatia));
    Date(6, 91, kUSArmy, kRussia);
    EXPECT_TRUE(IsGridNationShown(kCroatia));
}

TEST_F(NationWindows, TheClampsMoveTheDateIntoTheCommonWindow)
{
    struct Case {
        const char* what;
        int nation0, nation1, month, year;
        // Month runs ClampBattleMonth, which keeps the year in these cases; Snap runs
        // SnapBattleDate, which may change both month and year.
        enum { Month, Snap } clamp;
        // Direction of the player's step: 1 forward, 0 back. It decides which end of the allowed
        // range a date outside it lands on.
        int forward, month1, year1;
    };
    // The dates are those after the step and before the clamp. Previous Month from May 1949
    // arrives as April 1949, which is before West Germany's start, and wraps to December of the
    // same year. In the case of two windows apart, January 1993 suits nation 51 but is past the
    // Viet Cong's end in 1975, so a caller cannot assume that both nations are available after a
    // snap.
    const Case cases[] = {
        {"Previous Month from May 1949 lands on December", kWestGermany, kUSArmy, 4, 49, Case::Month, 0, 12, 49},
        {"Next Month from December 1949 lands on May", kWestGermany, kUSArmy, 1, 49, Case::Month, 1, 5, 49},
        {"a month both can fight at stays", kWestGermany, kUSArmy, 6, 49, Case::Month, 0, 6, 49},
        {"the month of the later nation's last year", kDDR, kUSArmy, 12, 90, Case::Month, 1, 1, 90},
        {"Previous Year from May 1949 goes to the end of the window", kWestGermany, kUSArmy, 5, 48, Case::Snap, 0, 12,
         120},
        {"a step forward before the start lands on the start", kWestGermany, kUSArmy, 5, 48, Case::Snap, 1, 5, 49},
        {"the later of two starts", kWestGermany, kDDR, 1, 49, Case::Snap, 1, 10, 49},
        {"the earlier of two ends", kDDR, kVietCong, 6, 76, Case::Snap, 0, 4, 75},
        {"two windows apart: the result stands outside one", 51, kVietCong, 1, 80, Case::Snap, 1, 1, 93},
        {"a date inside both stays", kUSArmy, kRussia, 3, 85, Case::Snap, 0, 3, 85},
    };
    for (const Case& c : cases) {
        // Names the failing case, since the cases share the same expectations.
        SCOPED_TRACE(c.what);
        Date(c.month, c.year, c.nation0, c.nation1);
        if (c.clamp == Case::Month) ClampBattleMonth(static_cast<std::uint8_t>(c.forward));
        else SnapBattleDate(static_cast<std::uint8_t>(c.forward));
        EXPECT_EQ(Now(), std::make_pair(c.month1, c.year1));
        EXPECT_EQ(int{ScenarioState.Nation[0]}, c.nation0) << "the clamps never change the nations";
    }
}

} // namespace

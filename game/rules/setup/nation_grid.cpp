/*
 * Links the flag buttons of the nation pickers to nation numbers and screen positions, and keeps
 * the set-up's battle date where both sides can fight. Button ids follow nation numbers, not cell
 * positions: the first cell holds nation 12, whose button is 14. Apart from one nation with its
 * own start date, visibility rests on the same nation windows as the two date clamps, which read
 * and write the month and year in ScenarioState directly.
 */
#include "game/rules/setup/nation_grid.h"

#include <algorithm>

#include "game/data/flow/battledate.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/nation_windows.h"

const std::int16_t NationGrid[kNationGridRows][kNationGridColumns] = {
    {12, 13, 7, 6, 44, 11, 30, 41, 34, 35, 29, 31},
    {28, 27, 33, 53, 36, 57, 46, 39, 2, 37, 38, 32},
    {65, 66, 87, 73, 51, 79, 60, 55, 9, 10, 16, 47},
    {21, 23, 72, 24, 25, 18, 26, 70, 17, 3, 67, 50},
    {19, 20, 15, 54, 81, 56, 86, 63, 68, 4, 8, 80},
    {58, 74, 14, 49, 75, 69, 88, 78, 40, 22, 1, 64},
    {71, 5, 52, 90, 61, 45, 48, 82, 83, 84, 76, 77},
    {42, 62, 89, 85, -1, -1, -1, -1, 59, 91, 92, 43},
};

namespace {

constexpr std::int16_t kWestGermany = 44;
constexpr std::int16_t kCroatia = 60;
constexpr std::int16_t kRowY[kNationGridRows] = {36, 65, 94, 123, 152, 182, 211, 240};

struct HelpName {
    std::int16_t nation;
    const char* name;
};
constexpr HelpName kHelpNames[] = {
    {7, "Great Britain"}, {12, "USA"},           {13, "USMC"},          {19, "North Korea"},
    {20, "South Korea"},  {22, "Mujadeen"},      {23, "North Vietnam"}, {24, "South Vietnam"},
    {36, "East Germany"}, {57, "Bosnia-Herzogovina"},
};

} // namespace

// The run of ids skips nation 44, which button 2 already has: button 45 gives 43, button 46 gives
// 45 and button 93 gives 92.
std::int16_t NationOfGridButton(std::int16_t button)
{
    if (button == kNationGridFirstButton) return kWestGermany;
    if (button >= 3 && button <= 45) return static_cast<std::int16_t>(button - 2);
    if (button >= 46 && button <= kNationGridLastButton) return static_cast<std::int16_t>(button - 1);
    return -1;
}

// Searches through NationOfGridButton instead of repeating its sums, so the two directions cannot
// drift apart.
std::int16_t GridButtonOfNation(std::int16_t nation)
{
    for (std::int16_t b = kNationGridFirstButton; b <= kNationGridLastButton; ++b)
        if (NationOfGridButton(b) == nation) return b;
    return -1;
}

void NationGridCell(int row, int column, std::int16_t& x, std::int16_t& y)
{
    x = static_cast<std::int16_t>(50 + 45 * column);
    // The tenth cell of the last row sits a little to the right.
    if (row == kNationGridRows - 1 && column == 9) x = 454;
    // The row indexes the table directly, so it must be 0 to 7.
    y = kRowY[row];
}

const char* NationHelpName(std::int16_t nation)
{
    for (const HelpName& h : kHelpNames)
        if (h.nation == nation) return h.name;
    return nation >= 0 && nation < kNations ? NationShortNames[nation] : "";
}

bool IsGridNationShown(std::int16_t nation)
{
    if (nation == kCroatia) return IsBattleDateInRange(6, 91, 12, 120);
    const NationWindow w = NationDateWindow(nation);
    return IsBattleDateInRange(w.FirstMonth, w.FirstYear, w.LastMonth, w.LastYear);
}

namespace {

bool BothAvailable()
{
    const ScenarioRecord& s = ScenarioState;
    return IsNationAvailableAt(s.Nation[0], s.Month, s.Year) && IsNationAvailableAt(s.Nation[1], s.Month, s.Year);
}

// The months of the year in which the nation can fight, by its window.
void MonthsOfYear(std::int16_t nation, int year, int& lo, int& hi)
{
    // Only the window's edge years limit the months: nation 24, whose window ends 4/1975, gets 1
    // to 4 in 1975 and 1 to 12 in 1974.
    const NationWindow w = NationDateWindow(nation);
    lo = 1;
    hi = 12;
    if (year == w.FirstYear) lo = w.FirstMonth;
    else if (year == w.LastYear) hi = w.LastMonth;
}

} // namespace

void ClampBattleMonth(std::uint8_t forward)
{
    if (BothAvailable()) return;
    ScenarioRecord& s = ScenarioState;
    int lo0 = 1, hi0 = 12, lo1 = 1, hi1 = 12;
    MonthsOfYear(s.Nation[0], s.Year, lo0, hi0);
    MonthsOfYear(s.Nation[1], s.Year, lo1, hi1);
    // With nations 19 and 20 in 1948 the first months are 2 and 9, so a forward step lands on 9
    // and a backward step on 12. The year stays as it is.
    s.Month = static_cast<std::uint8_t>(forward == 1 ? std::max(lo0, lo1) : std::min(hi0, hi1));
}

void SnapBattleDate(std::uint8_t forward)
{
    if (BothAvailable()) return;
    ScenarioRecord& s = ScenarioState;
    const NationWindow a = NationDateWindow(s.Nation[0]);
    const NationWindow b = NationDateWindow(s.Nation[1]);
    // The common window starts at the later first date and ends at the earlier last date: for
    // nations 44 and 36 that is 10/1949 forward and 9/1990 backward.
    if (forward == 1) {
        const bool aLater = a.FirstYear > b.FirstYear || (a.FirstYear == b.FirstYear && a.FirstMonth > b.FirstMonth);
        const NationWindow& w = aLater ? a : b;
        s.Year = static_cast<std::uint8_t>(w.FirstYear);
        s.Month = static_cast<std::uint8_t>(w.FirstMonth);
    } else {
        const bool aEarlier = a.LastYear < b.LastYear || (a.LastYear == b.LastYear && a.LastMonth < b.LastMonth);
        const NationWindow& w = aEarlier ? a : b;
        s.Year = static_cast<std::uint8_t>(w.LastYear);
        s.Month = static_cast<std::uint8_t>(w.LastMonth);
    }
}

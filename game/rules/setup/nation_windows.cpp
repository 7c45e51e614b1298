/*
 * Looks up a nation's window in a constant table and tests dates against it, keeping no state of
 * its own; a nation absent from the table gets the default window.
 */
#include "game/rules/setup/nation_windows.h"

namespace {

constexpr NationWindow kAlways{1, 46, 12, 120};

struct NationRow {
    std::int16_t nation;
    NationWindow window;
};

constexpr NationRow kWindows[] = {
    {4, {5, 48, 12, 120}},   {5, {7, 54, 12, 120}},   {18, {8, 47, 12, 120}},  {19, {2, 48, 12, 120}},
    {20, {9, 48, 12, 120}},  {23, {1, 48, 12, 120}},  {24, {1, 48, 4, 75}},    {25, {8, 47, 12, 120}},
    {36, {10, 49, 9, 90}},   {44, {5, 49, 12, 120}},  {47, {8, 60, 12, 120}},  {50, {11, 54, 12, 120}},
    {51, {1, 93, 12, 120}},  {56, {11, 75, 12, 120}}, {57, {3, 92, 12, 120}},  {61, {10, 60, 12, 120}},
    {62, {8, 60, 12, 120}},  {67, {1, 56, 12, 120}},  {70, {11, 90, 12, 120}}, {72, {12, 46, 4, 75}},
    {75, {5, 80, 12, 120}},  {76, {11, 67, 4, 90}},   {78, {1, 63, 12, 120}},  {79, {8, 91, 12, 120}},
    {81, {9, 74, 12, 120}},  {86, {1, 48, 4, 80}},    {88, {7, 60, 12, 120}},  {89, {4, 64, 12, 120}},
    {90, {10, 62, 12, 120}},
};

} // namespace

NationWindow NationDateWindow(std::int16_t nation)
{
    // The first match wins, so a nation needs a single row; a second one would be ignored.
    for (const NationRow& row : kWindows)
        if (row.nation == nation) return row.window;
    return kAlways;
}

bool IsDateInWindow(const NationWindow& w, std::int16_t month, std::int16_t year)
{
    // Months matter only in the first and last year: a window from 10/1949 to 9/1990 takes 2/1950
    // but refuses 9/1949 and 10/1990.
    if (year < w.FirstYear || year > w.LastYear) return false;
    if (year == w.FirstYear && month < w.FirstMonth) return false;
    if (year == w.LastYear && month > w.LastMonth) return false;
    return true;
}

bool IsNationAvailableAt(std::int16_t nation, std::int16_t month, std::int16_t year)
{
    return IsDateInWindow(NationDateWindow(nation), month, year);
}

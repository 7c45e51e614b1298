/*
 * Tests the battle date held in ScenarioState against a window and turns month numbers into names.
 */
#include "game/data/flow/battledate.h"

#include "game/data/records/records_tables.h"

bool IsBattleDateInRange(std::int16_t m0, std::int16_t y0, std::int16_t m1, std::int16_t y1)
{
    const int year = ScenarioState.Year, month = ScenarioState.Month;
    if (year < y0 || year > y1) return false;
    // Months count only in a boundary year: for 11/83 to 3/84, month 12 of 83 passes here and
    // skips the next test.
    if (year == y0 && month < m0) return false;
    if (year == y1 && month > m1) return false;
    return true;
}

const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

const char* MonthName(int month) { return month >= 1 && month <= 12 ? MonthNames[month - 1] : ""; }

// The date-window test of the rules.
#pragma once

#include <cstdint>

// True when the battle's Month and Year lie in the window from (m0, y0) to
// (m1, y1), both ends included; years count from 1900, months 1..12.
bool IsBattleDateInRange(std::int16_t m0, std::int16_t y0, std::int16_t m1, std::int16_t y1);

// "January" .. "December".
extern const char* const MonthNames[12];
// The month's name; empty for a month outside 1..12 (as a file may hold).
const char* MonthName(int month);

// The months in which each nation can fight, and the test of a date against them.
#pragma once

#include <cstdint>

// A nation's window: first month and year to last month and year, both
// included; years count from 1900.
struct NationWindow {
    std::int16_t FirstMonth;
    std::int16_t FirstYear;
    std::int16_t LastMonth;
    std::int16_t LastYear;
};

// The window of the nation code; 1/1946 to 12/2020 for every nation without
// one of its own (and for codes outside 0..99).
NationWindow NationDateWindow(std::int16_t nation);
// The date lies in the window, both ends included.
bool IsDateInWindow(const NationWindow& w, std::int16_t month, std::int16_t year);
// The nation can fight at the month and year; the battle date is not touched.
bool IsNationAvailableAt(std::int16_t nation, std::int16_t month, std::int16_t year);

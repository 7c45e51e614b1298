// The roster of one side's units, 25 to a page.
#pragma once

#include <cstdint>

// Lists the side's units in formation order. In pick mode (1) a click on a
// unit still in play ends the screen with it; EXIT or Esc gives -1, as does a
// unit not yet arrived.
std::int16_t UnitRosterScreen(std::int16_t side, std::uint8_t pickMode);

// One page of the roster: up to 25 units of the side from a list index on.
inline constexpr int kRosterRows = 25;
struct RosterPage {
    int start = 0;
    int count = 0;
    int lastIndex = 0;  // list index of the last unit drawn
    bool more = false;  // units of the side follow the page
    std::int16_t rows[kRosterRows] = {};
};
RosterPage RosterPageFrom(std::int16_t side, int start);
// Where NEXT starts: the last row again, but never past a full last page.
int RosterNextStart(const RosterPage& page);

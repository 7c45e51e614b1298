// The computer's pick-list files under "game data/picklists/": per nation an
// index naming a date table for each opponent, date tables naming the pick
// list valid at a date, and the pick lists of 146 numbers that steer the
// computer's purchase.
#pragma once

#include <array>
#include <cstdint>

#include "formats/pick_list.h"

inline constexpr int kPickListFields = fmt::kPickListFields;

// F1 .. F146 of a pick list; field n is list(n).
struct PickList {
    std::array<int, kPickListFields> Values;
    int& operator()(int n) { return Values[static_cast<std::size_t>(n - 1)]; }
    int operator()(int n) const { return Values[static_cast<std::size_t>(n - 1)]; }
};

// The defaults of every field: a complete, working pick list.
PickList DefaultPickList();
// The date table of the nation against the opponent: 0 for a nation or
// opponent outside 1..99, a missing index or a number outside 0..999.
std::int16_t ReadPickListIndex(std::int16_t nation, std::int16_t opponent);
// The pick list valid at the battle date against the opponent; 1 when the
// table is missing, matches nothing or names a number outside 0..9999.
std::int16_t ReadPickListForDate(std::int16_t nation, std::int16_t opponent);
// The range of a pick-list entry: wider than any formation number, chance,
// count or the most points a side can have (65000), narrow enough that the
// purchase's sums of an entry and the points never overflow.
inline constexpr int kPickListLowest = -65535, kPickListHighest = 65535;
// Reads pick list `number` of the nation over `list`; the fields the file
// does not supply, and entries outside the range (told to the player with the
// file and the entry), keep their values. The number of fields read.
int ReadPickList(std::int16_t nation, std::int16_t number, PickList& list);

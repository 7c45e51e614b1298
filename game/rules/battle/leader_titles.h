// Leader titles and the words the unit screens share: rank titles read
// safely, command contact, and the force marks of campaign units.
#pragma once

#include <cstdint>

// The rank title of leader n by its nation and rank; empty for a leader
// number, nation or rank outside the tables.
const char* LeaderRankTitle(std::int16_t leader);
// The leader's name (15 characters at most); empty outside the table.
const char* LeaderName(std::int16_t leader);

// "  Out of Contact", "  Radio Contact", "  In Contact" by a command-contact
// value (above 2 counts as 2).
const char* ContactText(int contact);

// The force mark after the formation letters: "" for a core unit, "x" for an
// auxiliary one, "s" for any other.
const char* ForceMark(std::int16_t unit);

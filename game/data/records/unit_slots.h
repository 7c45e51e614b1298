// Tests of a unit number, shared by every rule and screen. A link field, a
// loop over the table or a number from a file is a slot; a unit that takes
// part in this battle is also below UnitCount.
#pragma once

#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"

// A slot of the unit table, 0..999 (leader n belongs to unit n).
inline bool IsUnitSlot(int n)
{
    return n >= 0 && n < kMaxUnits;
}

// A slot this battle uses: below UnitCount as well.
inline bool IsBattleUnit(int n)
{
    return n >= 0 && n < UnitCount && n < kMaxUnits;
}

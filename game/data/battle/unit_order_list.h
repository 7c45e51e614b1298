// The side's units in formation order, read by the HQ menu, the roster and
// the campaign screens.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

struct UnitOrderEntry {
    std::int16_t Formation;
    std::int16_t Unit;
    char Name[16];
};

inline constexpr int kUnitOrderEntries = 1000;
extern UnitOrderEntry UnitOrderList[kUnitOrderEntries];  // unfilled entries hold -1
extern std::int16_t UnitOrderCount;

// Every in-use formation of the side, in number order, with its units of the
// side in unit-number order.
void BuildFormationLists(std::int16_t side);

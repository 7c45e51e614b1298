/*
 * Tests a unit's class for engineers; an out-of-range index gives false.
 */
#include "game/rules/engineers.h"

#include "game/data/records_tables.h"
#include "game/rules/class_groups.h"

bool IsEngineerClass(std::int16_t unit)
{
    return unit >= 0 && unit < kMaxUnits && IsEngineerClassGroup(gUnit[unit].UnitClass);
}

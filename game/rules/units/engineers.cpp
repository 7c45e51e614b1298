/*
 * Checks that the unit number is in range before its class is looked up.
 */
#include "game/rules/units/engineers.h"

#include "game/data/records/records_tables.h"
#include "game/rules/state/class_groups.h"

bool IsEngineerClass(std::int16_t unit)
{
    return unit >= 0 && unit < kMaxUnits && IsEngineerClassGroup(gUnit[unit].UnitClass);
}

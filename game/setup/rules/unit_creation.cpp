#include "game/setup/rules/unit_creation.h"

// not yet built: the leader-name marks.
void ClearLeaderNamesUsed() {}

// not yet built: creating leaders; none is created.
std::int16_t CreateLeader(std::int16_t, std::int16_t, std::int16_t, std::int16_t)
{
    return -1;
}

// not yet built: creating units from the order of battle; none is created.
std::int16_t CreateUnitFromType(std::int16_t, std::int16_t, std::int16_t, std::int16_t)
{
    return -1;
}

bool IsHelicopterClass(std::int16_t unitClass)
{
    switch (unitClass) {
    case 53: case 203: case 204: case 205: case 221: case 222: return true;
    default: return false;
    }
}

// not yet built: refreshing a loaded battle's units.
void PrepareBattleUnits() {}

// not yet built: renumbering formation members.
void RenumberFormationMembers() {}

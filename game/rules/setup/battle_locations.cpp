#include "game/rules/setup/battle_locations.h"

// not yet built: the rows of the table (all zero until then).
BattleLocationRecord BattleLocationTable[BattleLocationCount] = {};

std::uint8_t LocationChoice = 0;

// not yet built: choosing the location; LocationId stays as it is.
void ChooseBattleLocation() {}

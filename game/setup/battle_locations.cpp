#include "game/setup/battle_locations.h"

// not yet built: the rows of the table (all zero until then).
BattleLocationRecord BattleLocationTable[BattleLocationCount] = {};

// not yet built: choosing the location; LocationId stays as it is.
void ChooseBattleLocation() {}

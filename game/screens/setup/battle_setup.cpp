#include "game/screens/setup/battle_setup.h"

std::uint8_t SetupCancelled = 0;
std::uint8_t SetupCustomMap = 0;

// not yet built: the set-up screen. Until it exists the battle is taken as it
// already stands in the records, as if the player pressed START at once.
void BattleSetupScreen()
{
    SetupCancelled = 0;
}

// not yet built: the battle summary.
void BattleSummaryText(std::int16_t) {}

// not yet built: the extra turns by map, missions, year and location.
std::int16_t ExtraBattleTurns(std::int16_t)
{
    return 0;
}

#include "game/computer/rules/computer_turn.h"

// not yet built: choosing opening bombardment targets.
void AssignOpeningBombardment(std::int16_t) {}

// not yet built: automatic deployment.
void AutoDeploySide(std::int16_t) {}

// not yet built: the hotkeys of the computer's turn.
void HandleBattleHotkeys() {}

// not yet built: the enemy search; no enemy is near yet.
std::int16_t NearestEnemyDistance(std::int16_t)
{
    return 999;
}

// not yet built: the artillery's answer to activity.
void ReactToActivityAtHex(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: the computer's moves and fire.
void RunComputerTurn(std::int16_t) {}

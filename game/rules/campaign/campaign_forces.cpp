#include "game/rules/campaign/campaign_forces.h"

// not yet built: the computer's purchase; nothing is bought.
void ComputerPurchase(std::int16_t) {}

void EmptyHook2() {}

// not yet built: the per-battle flags.
void ResetBattleFlags() {}

#include "game/rules/setup/battle_score.h"

// not yet built: the battle score and its report.
void ScoreBattle() {}

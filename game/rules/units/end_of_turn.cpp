#include "game/rules/units/end_of_turn.h"

// not yet built: the end-of-turn steps (recovery, rally, surrender, command contact).
void EndOfTurnPhase(std::int16_t) {}

// The battle driver: one plain battle from its set-up to its score, resumed
// wherever the saved BattlePhase says, and the end-of-battle test.
#pragma once

#include <cstdint>

#include "game/data/flow/battle_state.h"

// Runs or resumes a battle; returns when it is scored, saved for the other
// player, cancelled, or a password failed.
void RunBattle();
// The end-of-turn phase the driver runs after each half-turn (EndOfTurnPhase);
// tests of the driver's own sequence put a recorder in its place.
extern void (*EndOfTurnStep)(std::int16_t side);
// The computer's half-turn the driver runs for a side (RunComputerTurn).
extern void (*ComputerTurnStep)(std::int16_t side);
// True while the battle goes on; also marks broken sides.
bool BattleContinues();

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
// The computer's half-turn the driver runs for a side (RunComputerTurn),
// and its turn-0 plan (AssignOpeningBombardment).
extern void (*ComputerTurnStep)(std::int16_t side);
extern void (*OpeningPlanStep)(std::int16_t side);
// The computer's purchase of a side's force (ComputerPurchase); tests of the
// driver put a fixed force in its place.
extern void (*ComputerPurchaseStep)(std::int16_t side);
// The set-up screen and the location choice of a new battle
// (BattleSetupScreen, ChooseBattleLocation); tests of the driver's own
// sequence and draws put stand-ins in their place.
extern void (*BattleSetupStep)();
extern void (*ChooseLocationStep)();
// The new battle's map: the random map of the location's generator values,
// or the custom map (GenerateBattleMap); the driver's tests of its own
// draws put a stand-in in its place.
void GenerateBattleMap();
extern void (*BattleMapStep)();
// True while the battle goes on; also marks broken sides.
bool BattleContinues();

// The battle driver: one plain battle from its set-up to its score, resumed
// wherever the saved BattlePhase says, and the end-of-battle test.
#pragma once

#include <cstdint>

#include "game/data/flow/battle_state.h"

// Runs or resumes a battle; returns when it is scored, saved for the other
// player, cancelled, or a password failed.
void RunBattle();
// The new battle's map: the random map of the location's generator values,
// or the custom map.
void GenerateBattleMap();
// The steps the driver runs, each the game's own routine; tests of the
// driver's own sequence and draws put recorders or stand-ins in their place.
struct BattleSteps {
    // The end-of-turn phase after each half-turn (EndOfTurnPhase).
    void (*EndOfTurn)(std::int16_t side);
    // The computer's half-turn for a side (RunComputerTurn) and its turn-0
    // plan (AssignOpeningBombardment).
    void (*ComputerTurn)(std::int16_t side);
    void (*OpeningPlan)(std::int16_t side);
    // The computer's purchase of a side's force (ComputerPurchase).
    void (*ComputerPurchase)(std::int16_t side);
    // The set-up screen and the location choice of a new battle
    // (BattleSetupScreen, ChooseBattleLocation).
    void (*BattleSetup)();
    void (*ChooseLocation)();
    // The new battle's map (GenerateBattleMap).
    void (*BattleMap)();
};
extern BattleSteps gBattleSteps;
// True while the battle goes on; also marks broken sides.
bool BattleContinues();

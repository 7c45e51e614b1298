// The computer opponent's turn and its answers to activity on the map.
#pragma once

#include <cstdint>

// At turn 0: the side's artillery gets its opening bombardment targets.
void AssignOpeningBombardment(std::int16_t side);
// Places all formations of the side automatically.
void AutoDeploySide(std::int16_t side);
// One event step and one key while the computer acts: the keys it knows
// change the view or the preferences; any other asks to take over.
void HandleBattleHotkeys();
// Hands the computer's answers the combat rules ask for (ComputerHooks:
// its artillery's reaction to activity at a hex, its hot keys) down to them;
// start-up calls it.
void InstallComputerHooks();
// Plays the side's half-turn for every formation the computer moves: holds
// released, fire passes, movement passes, rallies and support.
void RunComputerTurn(std::int16_t side);
// At every tenth unit of a pass: the mission banner and the frame.
void RefreshDuringComputerTurn(std::int16_t unit, std::int16_t side, std::int16_t mission);

// The computer opponent's turn and its answers to activity on the map.
#pragma once

#include <cstdint>

// At turn 0: the side's artillery gets its opening bombardment targets.
void AssignOpeningBombardment(std::int16_t side);
// Places all formations of the side automatically.
void AutoDeploySide(std::int16_t side);
// Hands the computer's answer the combat rules ask for (ComputerHooks: its
// artillery's reaction to activity at a hex) down to them; start-up calls it.
void InstallComputerHooks();
// Plays the side's half-turn for every formation the computer moves: holds
// released, fire passes, movement passes, rallies and support.
void RunComputerTurn(std::int16_t side);
// At every tenth unit of a pass: the mission banner and the frame.
void RefreshDuringComputerTurn(std::int16_t unit, std::int16_t side, std::int16_t mission);

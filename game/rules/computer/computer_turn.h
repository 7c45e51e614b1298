// The computer opponent's turn and its answers to activity on the map.
#pragma once

#include <cstdint>

// At turn 0: the side's artillery gets its opening bombardment targets.
void AssignOpeningBombardment(std::int16_t side);
// Places all formations of the side automatically.
void AutoDeploySide(std::int16_t side);
// Keys read while the computer acts; unknown keys ask to take over.
void HandleBattleHotkeys();
// Hex distance to the nearest enemy unit in play.
std::int16_t NearestEnemyDistance(std::int16_t unit);
// Lets a computer side bombard a hex where activity was noticed.
void ReactToActivityAtHex(std::int16_t column, std::int16_t row, std::int16_t chance, std::int16_t side);
// Moves and fires every unit of the side that the computer controls.
void RunComputerTurn(std::int16_t side);

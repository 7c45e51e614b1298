// What the end-of-turn rules ask of the screens above them: the layout put
// back, the map cursor hidden while the phase runs, a unit's movement sound
// and the orders screen's one-move undo copy; front ends of the installed
// Display.
#pragma once

#include <cstdint>

void EndTurnApplyScreenLayout();
void EndTurnSetCursorHidden(std::uint8_t hidden);
void EndTurnPlayMoveSound(std::int16_t unit);
void EndTurnSaveUndoMove(std::int16_t unit);

// What the end-of-turn rules ask of the screens above them: the layout put
// back, the map cursor hidden while the phase runs, a unit's movement sound
// and the orders screen's one-move undo copy. The presentation layer installs
// the real hooks; tests install recorders; a missing hook does nothing.
#pragma once

#include <cstdint>

struct EndTurnDisplay {
    void (*ApplyScreenLayout)() = nullptr;
    void (*SetCursorHidden)(std::uint8_t hidden) = nullptr;
    void (*PlayMoveSound)(std::int16_t unit) = nullptr;
    void (*SaveUndoMove)(std::int16_t unit) = nullptr;
};
void SetEndTurnDisplay(const EndTurnDisplay& display);
const EndTurnDisplay& CurrentEndTurnDisplay();

void EndTurnApplyScreenLayout();
void EndTurnSetCursorHidden(std::uint8_t hidden);
void EndTurnPlayMoveSound(std::int16_t unit);
void EndTurnSaveUndoMove(std::int16_t unit);

#include "game/rules/units/end_turn_display.h"

namespace {
EndTurnDisplay gDisplay;
}

void SetEndTurnDisplay(const EndTurnDisplay& display) { gDisplay = display; }
const EndTurnDisplay& CurrentEndTurnDisplay() { return gDisplay; }

void EndTurnApplyScreenLayout()
{
    if (gDisplay.ApplyScreenLayout) gDisplay.ApplyScreenLayout();
}
void EndTurnSetCursorHidden(std::uint8_t hidden)
{
    if (gDisplay.SetCursorHidden) gDisplay.SetCursorHidden(hidden);
}
void EndTurnPlayMoveSound(std::int16_t unit)
{
    if (gDisplay.PlayMoveSound) gDisplay.PlayMoveSound(unit);
}
void EndTurnSaveUndoMove(std::int16_t unit)
{
    if (gDisplay.SaveUndoMove) gDisplay.SaveUndoMove(unit);
}

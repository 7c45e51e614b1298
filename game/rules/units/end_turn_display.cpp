/*
 * Passes each request of the end-of-turn rules to the Display that CurrentDisplay() returns at
 * that moment, keeping no state of its own.
 */
#include "game/rules/units/end_turn_display.h"

#include "game/data/shell/display.h"

void EndTurnApplyScreenLayout()
{
    CurrentDisplay().ApplyScreenLayout();
}
void EndTurnSetCursorHidden(std::uint8_t hidden)
{
    CurrentDisplay().SetMapCursorHidden(hidden != 0);
}
void EndTurnPlayMoveSound(std::int16_t unit)
{
    CurrentDisplay().PlayMoveSound(unit);
}
void EndTurnSaveUndoMove(std::int16_t unit)
{
    CurrentDisplay().SaveUndoMove(unit);
}

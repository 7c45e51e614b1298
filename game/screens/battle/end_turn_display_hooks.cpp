/*
 * Hands the end-of-turn rules a set of display, cursor, sound and undo calls, so that they can
 * reach the screens through EndTurnDisplay without naming them.
 */
#include "game/screens/battle/end_turn_display_hooks.h"

#include "game/rules/units/end_turn_display.h"
#include "game/screens/battle/orders_screen.h"
#include "game/view/mapview/map_view_geometry.h"
#include "game/view/sound/sound_move.h"
#include "game/view/shell/drawing_surfaces.h"

void InstallEndTurnDisplay()
{
    EndTurnDisplay d;
    d.ApplyScreenLayout = ApplyScreenLayout;
    d.SetCursorHidden = [](std::uint8_t hidden) { CursorHidden = hidden; };
    d.PlayMoveSound = [](std::int16_t unit) { PlayMoveSound(unit); };
    d.SaveUndoMove = SaveUndoMove;
    SetEndTurnDisplay(d);
}

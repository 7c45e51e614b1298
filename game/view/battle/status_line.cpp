/*
 * Prints turn, visibility and game length on the message bar, with the scenario location in place
 * of the turn in the editor, and leaves that pane current and ink 10 set for later printing.
 */
#include "game/view/battle/status_line.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/records_tables.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/text_output.h"

void DrawStatusLine()
{
    SelectFont(kFont1);
    SetPlainInk(13);
    CurrentPane = kPaneMessageBar;
    if (InScenarioEditor == 1)
        PrintAt(2, 24, "Location: %.30s", ScenarioState.LocationName);
    else
        PrintAt(450, 4, " Turn %d ", ScenarioState.Turn);
    PrintAt(450, 14, " Visibility %d ", ScenarioState.Visibility);
    PrintAt(450, 24, " Length %d ", ScenarioState.GameLength);
    SetPlainInk(10);
}

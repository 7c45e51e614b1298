/*
 * Prints turn, visibility and game length into the message bar, with the location name in place of
 * the turn inside the editor. It leaves the font, ink 10 and the message-bar pane selected for
 * whatever prints next.
 */
#include "game/screens/ui/status_line.h"

#include "game/data/records/records_tables.h"
#include "game/rules/state/turn_state.h"
#include "game/shell/core/screen_layout.h"
#include "game/shell/ui/drawing_surfaces.h"
#include "game/shell/ui/game_resources.h"
#include "game/shell/ui/text_output.h"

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

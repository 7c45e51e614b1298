/*
 * Lays out the flag grid by visiting its cells row by row and giving each nation that passes the
 * test a flag button, whose id is derived from the nation so that a press can be turned back into
 * it.
 */
#include "game/screens/setup/nation_grid_buttons.h"

#include "game/core/files/data_files.h"

#include "game/data/map/nation_flags.h"

#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"

void AddNationGridButtons(PanelRecord* panel) { AddNationGridButtons(panel, IsGridNationShown); }

void AddNationGridButtons(PanelRecord* panel, bool (*shown)(std::int16_t nation))
{
    for (int row = 0; row < kNationGridRows; ++row)
        for (int column = 0; column < kNationGridColumns; ++column) {
            const std::int16_t nation = NationGrid[row][column];
            // A negative cell is empty; it is tested first so that shown never receives one.
            if (nation < 0 || !shown(nation)) continue;
            std::int16_t x = 0, y = 0;
            NationGridCell(row, column, x, y);
            const std::int16_t id = GridButtonOfNation(nation);
            AddShapeButton(panel, id, x, y, CurrentButtonShapes(), NationFlagShape(nation, 1), 0);
            SetButtonHelp(id, "%s", NationHelpName(nation));
        }
}

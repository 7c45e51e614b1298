// The MAP EDIT screen: the battle map beside a side panel of terrain tools
// in two pages that change with the season, the month and the climate. A
// click applies the current tool; the line tools lay roads, railways,
// tramlines, streams, hedgerows and trenches from a start hex to an end hex.
#pragma once

#include <cstdint>
#include <vector>

// One picture button of the panel.
struct MapEditButton {
    std::int16_t id = 0;
    std::int16_t x = 0, y = 0;
    std::int16_t frame = 0;
    char key = 0;
    const char* help = "";
    std::int16_t tool = -1;       // the tool it chooses; -1 an action
    const char* label = nullptr;  // the Help button's and the hill buttons' labels
    bool menuSheet = false;       // a frame of "menubut1.shp"
};

// The buttons of a page (0 or 1) for the scenario's climate as it stands;
// topHill is the level the top-hill button shows.
std::vector<MapEditButton> MapEditButtons(int page, std::int16_t topHill);

// Locks the last random house layout for the next buildings.
void CopyEditorPendingValue();

void RunMapEditor();

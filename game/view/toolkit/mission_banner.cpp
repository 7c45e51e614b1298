/*
 * Redraws the side panel's mission banner from ScenarioState and the mission number passed in.
 * ShowMissionBanner first redefines the panes from the screen layout, then prints the texts, draws
 * the flag and refreshes the screen.
 */
#include "game/view/toolkit/mission_banner.h"

#include "game/core/files/data_files.h"

#include "game/data/map/nation_flags.h"
#include "game/data/records/records_tables.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

// Indexed by mission number, so the order matters; MissionName checks the range 0 to 7 before
// indexing.
constexpr const char* kMissionNames[] = {"Assault",    "Advance",    "Delay",      "Defend",
                                         "East Front", "West Front", "Asia Front", "Pacific Front"};
constexpr int kMirrorNation = 100;

void RestoreBannerPanes()
{
    for (int n : {kPaneWholeScreen, kPaneStatusLine, kPaneMessageBar, kPaneInfoArea, kPaneSidePanel, kPaneMinimap}) {
        const LayoutRect& r = gScreenLayout.pane[static_cast<std::size_t>(n)];
        DefinePane(n, r.x0, r.y0, r.x1, r.y1);
    }
}

// When both sides have the same nation, side 1 gets kMirrorNation in its place, so the flag lookup
// receives different numbers for the two sides.
std::int16_t FlagNation(std::int16_t side)
{
    const std::uint8_t own = ScenarioState.Nation[side & 1];
    if (side == 1 && ScenarioState.Nation[0] == ScenarioState.Nation[1]) return kMirrorNation;
    return own;
}

} // namespace

const char* MissionName(std::int32_t mission)
{
    if (mission < 0 || mission > 7) return nullptr;
    return kMissionNames[mission];
}

void ShowMissionBanner(std::int16_t side, std::int16_t mission)
{
    RestoreBannerPanes();
    const std::int16_t savedBackground = TextBackground;
    TextBackground = -1;
    CurrentPane = kPaneSidePanel;
    SetPlainInk(10);
    SelectFont(kQdFont1);
    PrintAt(25, 58, "MISSION\n");
    // A mission from a save outside the eight names prints no name.
    if (const char* name = MissionName(mission)) PrintAt(25, 70, "%s", name);
    PrintAt(25, 90, "Turn %2d", static_cast<int>(ScenarioState.Turn));
    // Without the icon sheet the flag is left out and the rest of the banner still appears.
    if (SelectButtonSheet("Icon0095.shp"))
        DrawShapeFrame(kPaneSidePanel, CurrentButtonShapes(), NationFlagShape(FlagNation(side), 3), 38, 25);
    TextBackground = savedBackground;
    PumpAndRefresh();
    // The text background is restored to its earlier value, but the font is set to kQdFont4
    // whatever was selected before.
    SelectFont(kQdFont4);
}

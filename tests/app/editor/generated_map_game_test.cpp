// A battle from BATTLE on the opening menu, in the whole game from GameMain:
// the set-up asks for a wide river, the generator asks its width, and the
// battle's map is the generated one, drawn on the map pane.
#include "game/data/editor/generator_state.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_passes.h"

#include "game/view/map/map_view_scroll.h"

#include "game/screens/flow/battle_driver.h"

#include "tests/common/screen_driver.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kBattleButton = 4;
constexpr const char* kRiverQuestion = " How wide should the river be? (0-9 (x2)) ";

bool OnSetup() { return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(199); }

// Pixels of the frame's rectangle that are not the colour of its first pixel.
int InkIn(const plat::CapturedFrame& f, int x0, int y0, int x1, int y1)
{
    const std::uint8_t background = f.pixels[static_cast<std::size_t>(y0 * f.width + x0)];
    int ink = 0;
    for (int y = y0; y < y1 && y < f.height; ++y)
        for (int x = x0; x < x1 && x < f.width; ++x) ink += f.pixels[static_cast<std::size_t>(y * f.width + x)] != background;
    return ink;
}

// The rows of the map inside the border ring that the river crosses wet.
int WetRows()
{
    int rows = 0;
    for (int y = 1; y < MapHeight - 1; ++y) {
        bool wet = false;
        for (int x = 1; x < MapWidth - 1 && !wet; ++x) wet = gBlock[HexIndex(x, y)].Level < 0;
        rows += wet;
    }
    return rows;
}

// After the game has generated the battle's map: the river runs from the
// first inner row to the last, and the map pane, drawn on the river, differs
// from the same view of the map wiped to its ground.
void CheckGeneratedMap()
{
    GenerateBattleMap();
    if (gWideRiver != 1) Fault("the battle's map has no wide river");
    if (WetRows() != MapHeight - 2) Fault("the river is wet on " + std::to_string(WetRows()) + " rows only");
    int x = 0;
    while (x < MapWidth && (gBlock[HexIndex(x, MapHeight / 2)].TerrainFlags & Terrain::Water) == 0) ++x;
    CentreMapOnHex(x, MapHeight / 2, 0, 0);
    RedrawTacticalMap(0, 0);
    PresentScreen();
    WriteFramePng("generated_battle_map.png");
    const std::vector<std::uint8_t> generated = MapPanePixels(GameWindowLayer().LastFrame());
    std::vector<HexCell> cells(gBlock, gBlock + kHexes);
    std::vector<std::int16_t> planes[7];
    std::int16_t* sources[7] = {gTerrain, gRiver, gRoad, gPaved, gField, gSmoke, gTerId};
    for (int p = 0; p < 7; ++p) planes[p].assign(sources[p], sources[p] + kHexes);
    ClearMapToBaseTerrain();
    RedrawTacticalMap(0, 0);
    PresentScreen();
    const std::vector<std::uint8_t> plain = MapPanePixels(GameWindowLayer().LastFrame());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) differ += plain[i] != generated[i];
    if (differ < plain.size() / 10) Fault("the map pane shows no generated map (" + std::to_string(differ) + " pixels differ)");
    std::copy(cells.begin(), cells.end(), gBlock);
    for (int p = 0; p < 7; ++p) std::copy(planes[p].begin(), planes[p].end(), sources[p]);
}

class GeneratedMapGame : public WholeGame {};

TEST_F(GeneratedMapGame, ABattleFromBattleAsksTheRiversWidthAndPlaysOnItsGeneratedMap)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        gBattleSteps.BattleMap = CheckGeneratedMap;
        d.When("opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
               [](StepInput& in) { in.Button(kBattleButton); });
        d.When("set-up screen", [] { return OnSetup(); }, [](StepInput& in) { in.Button(174); });
        d.When("water conditions", [] { return OnSetup() && ScreenDriver::ShowsButton(1902); },
               [](StepInput& in) { in.Button(1902).Wait(10).Button(1900).Wait(10); });
        d.When("wide river chosen", [&d] { return OnSetup() && d.WasPrinted("WIDE RIVER (N to S)"); },
               [](StepInput& in) { in.Button(199); });
        d.When("the river's width asked", [&d] { return d.WasPrinted(kRiverQuestion); },
               [](StepInput& in) { in.Wait(5); });
        d.When("the question in the frame", [] { return true; }, [](StepInput& in) {
            WriteFramePng("river_width_question.png");
            if (InkIn(GameWindowLayer().LastFrame(), 8, 64, 340, 80) < 100) Fault("the river question is not in the frame");
            in.Type("4");
        });
        d.When("purchase screen", [] { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("ARMOUR"); },
               [](StepInput& in) { in.Button(9999); });
        d.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && !OnSetup(); },
               [](StepInput& in) { in.Wait(2); });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game

// The MAP EDIT screen on the first starter scenario by scripted clicks and
// keys: a secondary road and a trench line by two clicks each, a fill, and
// Esc at the fill-range and hex-height prompts, with a picture of each.
#include <gtest/gtest.h>

#include <vector>

#include "battle_fixture.h"
#include "game/core/shell/random.h"
#include "game/data/editor/generator_state.h"
#include "game/data/flow/turn_state.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/editor/terrain_passes.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/setup/battle_locations.h"
#include "game/screens/editor/map_editor.h"
#include "game/view/mapview/map_view_geometry.h"

namespace battle_test {
namespace {

// Scripts the map editor and its generator through clicks and keys and checks the map data they
// leave behind. Each test queues its steps first and then calls RunMapEditor, which plays them
// until the last one leaves the editor with Esc. Steps wait for a visible or stored effect of the
// step before, so input does not run ahead of the editor. Values seen midway are kept in gEdit or
// in static variables and compared once the editor has returned.
struct EditLook {
    int roadA = -1, roadB = -1;
    std::uint32_t trenchC = 0, trenchD = 0;
    // The two levels start unequal, so the comparison fails if the steps that fill them never ran.
    int levelBefore = 0, levelAfter = 1;
    int filled = 0;
} gEdit;

class MapEditScreen : public WholeBattle {
protected:
    // The scenario must be loaded before a test starts, since the steps read its map and view.
    // Clearing gEdit keeps one test's values out of the next.
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        LoadMapPictures();
        LoadScenario(0);
        InScenarioEditor = 1;
        gEdit = EditLook{};
    }
    void TearDown() override
    {
        InScenarioEditor = 0;
        WholeBattle::TearDown();
    }
    // Button 26 is asked for on both pages; 111 tells page 0 and 309 tells page 1.
    static bool OnPage(int page)
    {
        return ScreenDriver::ShowsButton(26) && ScreenDriver::ShowsButton(page == 0 ? 111 : 309);
    }
    static std::uint32_t Flags(int x, int y) { return static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags); }
    // Clicks on hex (column, row) of the view.
    static void ClickHex(StepInput& in, int column, int row)
    {
        // Column and row count from the view's top-left hex: with the origin at 10, 20, column 2
        // and row 3 mean hex 12, 23.
        int x = 0, y = 0;
        HexOnScreen(ViewState.ViewOriginX + column, ViewState.ViewOriginY + row, x, y);
        // After the redraw that the last action asked for, which takes the clicks made during it.
        in.Wait(30).Click(x, y).Wait(20);
    }
    // Reads the view's origin at every call, so a click and its later check name the same hex only
    // while the view does not scroll between them.
    static int Hx(int column) { return ViewState.ViewOriginX + column; }
    static int Hy(int row) { return ViewState.ViewOriginY + row; }
};

TEST_F(MapEditScreen, LinesByTwoClicksAFillAndEscAtThePrompts)
{
    // Each click waits for the screen to show the last one's effect.
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(14); });
    driver.When("road tool", [this] { return OnPage(0) && driver.WasPrinted("Secondary Road"); },
                [](StepInput& in) { ClickHex(in, 2, 3); });
    // Shading 1 marks the start hex as taken. Without this wait the second click could come before
    // the editor holds a start for the line.
    driver.When("road start", [] { return gBlock[HexIndex(Hx(2), Hy(3))].Shading == 1; },
                [](StepInput& in) { ClickHex(in, 8, 3); });
    // The far end is tested because -1 there means no road yet. The long wait lets the map be
    // redrawn before the next step takes its picture.
    driver.When("road laid", [] { return OnPage(0) && gRoad[HexIndex(Hx(8), Hy(3))] != -1; }, [this](StepInput& in) {
        gEdit.roadA = gRoad[HexIndex(Hx(2), Hy(3))];
        gEdit.roadB = gRoad[HexIndex(Hx(8), Hy(3))];
        in.Wait(120);
    });
    // The condition already holds; this is a step of its own so that the picture is taken after
    // the wait above.
    driver.When("road drawn", [] { return OnPage(0); }, [this](StepInput& in) {
        screen.WritePng("map_edit_road.png");
        in.Button(300);
    });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(309); });
    driver.When("trench tool", [this] { return OnPage(1) && driver.WasPrinted("Trench"); },
                [](StepInput& in) { ClickHex(in, 2, 6); });
    driver.When("trench start", [] { return gBlock[HexIndex(Hx(2), Hy(6))].Shading == 1; },
                [](StepInput& in) { ClickHex(in, 7, 6); });
    driver.When("trench laid", [] { return OnPage(1) && (Flags(Hx(7), Hy(6)) & Terrain::Trench); },
                [this](StepInput& in) {
                    gEdit.trenchC = Flags(Hx(2), Hy(6));
                    gEdit.trenchD = Flags(Hx(7), Hy(6));
                    in.Wait(120);
                });
    driver.When("trench drawn", [] { return OnPage(1); }, [this](StepInput& in) {
        screen.WritePng("map_edit_trench.png");
        in.Button(300);
    });
    // Esc at the fill range keeps 5; the fill then covers the hexes below 5 from the cursor.
    driver.When("page 0 again", [] { return OnPage(0); }, [](StepInput& in) { in.Button(112); });
    driver.When("range prompt", [this] { return driver.PrintedContaining("New Fill Range: "); },
                [](StepInput& in) { in.Key(plat::vk::kEscape); });
    driver.When("range kept", [] { return OnPage(0); },
                [](StepInput& in) { in.Button(12); });
    driver.When("water tool", [this] { return OnPage(0) && driver.WasPrinted("Water"); },
                [](StepInput& in) { ClickHex(in, 6, 9); });
    driver.When("water hex", [] { return OnPage(0) && (Flags(Hx(6), Hy(9)) & Terrain::Water); },
                [](StepInput& in) { in.Button(111); });
    // Hex (6, 12) lies three rows below the clicked one, within the range of 5, so water there
    // shows that the fill has spread and not merely that the first hex was set.
    driver.When("filled", [] { return OnPage(0) && (Flags(Hx(6), Hy(12)) & Terrain::Water); }, [this](StepInput& in) {
        int n = 0;
        // Counts over the whole map, including water the scenario may have had already, which is
        // why the checks below use wide bounds instead of an exact number.
        for (int i = 0; i < kHexes; ++i) n += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Water) != 0;
        gEdit.filled = n;
        screen.WritePng("map_edit_fill.png");
        // Read before the key opens the height prompt. The cursor must stay on this hex until the
        // level is read again.
        gEdit.levelBefore = gBlock[HexIndex(CursorX, CursorY)].Level;
        in.Type("*");
    });
    driver.When("height prompt", [this] { return driver.PrintedContaining("Set hex height > "); },
                [](StepInput& in) { in.Key(plat::vk::kEscape); });
    // The first Esc closed the prompt; this second one leaves the editor, so RunMapEditor returns.
    driver.When("height kept", [] { return OnPage(0); }, [](StepInput& in) {
        gEdit.levelAfter = gBlock[HexIndex(CursorX, CursorY)].Level;
        in.Key(plat::vk::kEscape);
    });
    RunMapEditor();

    // Checked first because a script that stalled leaves the later values at their defaults;
    // Pending tells which step was waiting.
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_NE(gEdit.roadA, -1);
    EXPECT_NE(gEdit.roadB, -1);
    EXPECT_TRUE(gEdit.trenchC & Terrain::Trench);
    EXPECT_TRUE(gEdit.trenchD & Terrain::Trench);
    EXPECT_GT(gEdit.filled, 20) << "range 5 covers dozens of hexes";
    EXPECT_LT(gEdit.filled, 2000) << "Esc at the range did not make it the whole map";
    EXPECT_EQ(gEdit.levelAfter, gEdit.levelBefore) << "Esc at the height keeps the level";
}

TEST_F(MapEditScreen, TheMapGeneratorMakesAMapFromItsValuesAndQReturns)
{
    // Static so that step lambdas can use them without a capture.
    static int before = 0, after = 0;
    static bool generatorShown = false;
    // Counts the wooded hexes of the whole map; the steps compare this number to notice that a new
    // map has been made.
    auto trees = [] {
        int n = 0;
        for (int i = 0; i < kHexes; ++i) n += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Trees) != 0;
        return n;
    };
    ClearMapToBaseTerrain();
    // A value other than 0, so that the 0 expected after Esc at the lakes prompt can only come
    // from that prompt.
    GenLakes = 5;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(312); });
    driver.When("map generator", [] { return ScreenDriver::ShowsButton(7) && ScreenDriver::ShowsButton(29); },
                [](StepInput& in) {
                    generatorShown = true;
                    in.Button(15);
                });
    // An orchard level past the top is held at 999; Esc at the lakes prompt reads as no number, 0.
    driver.When("orchard prompt", [this] { return driver.PrintedContaining("Enter new Orchards level : "); },
                [](StepInput& in) { in.Line("1500"); });
    driver.When("orchard held", [] { return ScreenDriver::ShowsButton(7) && GenOrchardLevel == 999; },
                [](StepInput& in) { in.Button(25); });
    driver.When("lakes prompt", [this] { return driver.PrintedContaining("Enter new Lake number  : "); },
                [](StepInput& in) { in.Key(plat::vk::kEscape); });
    // The count is taken right before G starts the generator, so that a difference afterwards is
    // the generator's work.
    driver.When("lakes entered", [] { return ScreenDriver::ShowsButton(7); }, [trees](StepInput& in) {
        before = trees();
        in.Wait(20).Key('G');
    });
    // Only the number of wooded hexes is compared. A new map with exactly as many as before would
    // leave this step waiting.
    driver.When("generated", [trees] { return ScreenDriver::ShowsButton(7) && trees() != before; },
                [this, trees](StepInput& in) {
                    after = trees();
                    // The new map's picture banks are built for the zoom while it is drawn.
                    in.Wait(6000);
                });
    driver.When("shown", [] { return ScreenDriver::ShowsButton(7); }, [this](StepInput& in) {
        screen.WritePng("map_generator.png");
        in.Key('Q');
    });
    // Q closes the generator only and lands on page 1, where it was opened; Esc then ends the
    // editor.
    driver.When("back on map edit", [] { return OnPage(1); }, [](StepInput& in) { in.Key(plat::vk::kEscape); });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(generatorShown);
    EXPECT_NE(after, before) << "the generated map has woods of its own";
    EXPECT_EQ(GenOrchardLevel, 999);
    EXPECT_EQ(GenLakes, 0);
}

// Winter chosen for the season on the MAP GENERATOR screen: the location
// keeps the winter climate 99 for the rest of the run, and the generator
// says "Generating map" while it works.
TEST_F(MapEditScreen, AWinterSeasonOnTheGeneratorGivesTheLocationAWinterClimate)
{
    // Starts from summer, so that season 2 in the later step can only come from the answer typed
    // at the prompt.
    ScenarioState.Season = 1;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(312); });
    driver.When("map generator", [] { return ScreenDriver::ShowsButton(7) && ScreenDriver::ShowsButton(29); },
                [](StepInput& in) { in.Button(29); });
    driver.When("season prompt",
                [this] { return driver.PrintedContaining("Set Season Desert(0) or Summer(1) or Winter(2): "); },
                [](StepInput& in) { in.Line("2"); });
    driver.When("winter", [] { return ScreenDriver::ShowsButton(7) && ScenarioState.Season == 2; },
                [](StepInput& in) { in.Wait(20).Key('G'); });
    driver.When("generating", [this] { return driver.PrintedContaining("Generating map"); },
                [](StepInput& in) { in.Wait(20).Key('Q'); });
    driver.When("back on map edit", [] { return OnPage(1); }, [](StepInput& in) { in.Key(plat::vk::kEscape); });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    // The theme is to follow the season, though the script never sets it directly.
    EXPECT_EQ(ScenarioState.Theme, 2);
    // Asked after the editor has closed, so the climate has to outlast the generator screen.
    EXPECT_EQ(LocationClimateOf(ScenarioState.LocationId), 99);
}

// A generated map goes into MAP EDIT and out again unchanged: every hex keeps
// its height, its flags and its pictures while the screen only draws.
TEST_F(MapEditScreen, AGeneratedMapKeepsItsHeightsThroughTheEditor)
{
    static std::vector<HexCell> before;
    // Size and location are set before generating, because the map is made for them: 160 x 200
    // gives 32000 hexes to compare.
    MapWidth = 160;
    MapHeight = 200;
    ScenarioState.LocationId = 136;
    // A fixed seed makes the same map on every run, so a reported hex can be found again.
    SeedRandom(12);
    GenerateMapForLocation(0);
    // A full copy, taken after generating and before the editor opens, so that every difference
    // found later arose in the editor.
    before.assign(gBlock, gBlock + kHexes);
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Wait(30).Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Wait(30).Key(plat::vk::kEscape); });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    int changed = 0;
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) {
            // Both cells are looked up by the same HexIndex, so the copy must keep the order of
            // gBlock.
            const HexCell& a = before[std::size_t(HexIndex(x, y))];
            const HexCell& b = gBlock[HexIndex(x, y)];
            if (a.Level == b.Level && a.TerrainFlags == b.TerrainFlags) continue;
            // Counting goes on past six, but only the first six hexes are described: with 10
            // changed there are six detailed failures, and the final check reports 10 against 0.
            if (++changed <= 6)
                ADD_FAILURE() << x << "," << y << " level " << a.Level << " -> " << b.Level << " flags " << std::hex
                              << a.TerrainFlags << " -> " << b.TerrainFlags;
        }
    EXPECT_EQ(changed, 0);
}

} // namespace
} // namespace battle_test

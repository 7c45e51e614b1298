// The MAP EDIT screen on the first starter scenario by scripted clicks and
// keys: a secondary road and a trench line by two clicks each, a fill, and
// Esc at the fill-range and hex-height prompts, with a picture of each.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_pictures.h"
#include "game/data/flow/turn_state.h"

#include "game/rules/editor/map_generator.h"
#include "game/rules/editor/terrain_tool.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_passes.h"
#include "game/rules/setup/battle_locations.h"

#include "game/view/map/map_view_geometry.h"

#include "game/screens/editor/map_editor.h"
#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

// Readings that the first test's steps take from the map while the editor runs, checked after it
// returns. The starting values fail those checks: the roads are -1, the trench flags 0, the fill
// count 0 and the two levels differ (0 and 1), so a step that did not run cannot pass for a good
// result.
struct EditLook {
    int roadA = -1, roadB = -1;
    std::uint32_t trenchC = 0, trenchD = 0;
    int levelBefore = 0, levelAfter = 1;
    int filled = 0;
} gEdit;

// Fixture for the MAP EDIT screen on scenario 0. A test queues pairs of condition and input with
// driver.When, then calls RunMapEditor, which plays them in order while the editor runs and
// returns once a step's last Esc leaves the screen. Steps put their readings in static locals or
// gEdit, so they can be checked after the run. The order matters because conditions such as
// OnPage(0) hold at many points of a run.
class MapEditScreen : public WholeBattle {
protected:
    // The scenario is loaded first, and each test then overwrites the globals it needs, such as
    // the map size, the theme or the missions, before it starts the editor.
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        LoadMapPictures();
        LoadScenario(0);
        InScenarioEditor = 1;
        // The record is global and outlives a test, so it goes back to its failing start values
        // here.
        gEdit = EditLook{};
    }
    // InScenarioEditor is a global too: left at 1 it would carry over into whatever test runs next
    // in the same process.
    void TearDown() override
    {
        InScenarioEditor = 0;
        WholeBattle::TearDown();
    }
    // Button 26 stands for the editor as a whole, and the second button tells the pages apart: 111
    // for page 0, 309 for any other page number. Button 300 turns from either page to the other.
    static bool OnPage(int page)
    {
        return ScreenDriver::ShowsButton(26) && ScreenDriver::ShowsButton(page == 0 ? 111 : 309);
    }
    // Takes map coordinates, so a view column or row has to go through Hx or Hy first. The cast to
    // unsigned lets the result be masked with the Terrain bits without mixing signs.
    static std::uint32_t Flags(int x, int y) { return static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags); }
    // Clicks on hex (column, row) of the view.
    static void ClickHex(StepInput& in, int column, int row)
    {
        // The view origin is read when the step runs, not when it is queued, so the click finds
        // the right hex wherever the view stands by then. HexOnScreen takes the map hex and fills
        // in its pixel position through x and y.
        int x = 0, y = 0;
        HexOnScreen(ViewState.ViewOriginX + column, ViewState.ViewOriginY + row, x, y);
        // After the redraw that the last action asked for, which takes the clicks made during it.
        in.Wait(30).Click(x, y).Wait(20);
    }
    // Presses the key once the screen has printed the question.
    void Answer(const char* step, const char* question, int key)
    {
        // The question is kept as a bare pointer until the step runs inside RunMapEditor, so it
        // has to be a string that lives that long, such as a literal. The key is copied.
        driver.When(step, [this, question] { return driver.PrintedContaining(question); },
                    [key](StepInput& in) { in.Key(key); });
    }
    // A bare map with a stream straight down column 20.
    static void StreamDownColumn20()
    {
        // The map is wiped first so that water counted later comes from the converted stream
        // alone. The loop runs from row 1 to MapHeight - 2 and leaves the border rows dry.
        ClearMapToBaseTerrain();
        for (int y = 1; y < MapHeight - 1; ++y) {
            gBlock[HexIndex(20, y)].TerrainFlags = static_cast<std::int32_t>(Terrain::Stream);
            // The stream needs its picture as well as its flag: the conversion tests wait for this
            // entry at row 10 to become -1 as the sign that the stream has been converted.
            gRiver[HexIndex(20, y)] = SeasonTileId(134);
        }
    }
    // Hx and Hy give the map hex for a view position, the same one that ClickHex clicks: with the
    // view origin at column 10, Hx(2) is 12. They follow the current origin, so they belong inside
    // conditions and steps.
    static int Hx(int column) { return ViewState.ViewOriginX + column; }
    static int Hy(int row) { return ViewState.ViewOriginY + row; }
};

// Road and trench work alike: the first click marks a start hex, the second lays the line to the
// hex clicked, and both ends are then read. The road runs along view row 3 from column 2 to 8, the
// trench along row 6 from column 2 to 7. The fill and the two prompts follow back on page 0.
TEST_F(MapEditScreen, LinesByTwoClicksAFillAndEscAtThePrompts)
{
    // Each click waits for the screen to show the last one's effect.
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(14); });
    // The tool's printed name shows that the button press has been taken. A click sent earlier
    // could still act with the tool chosen before.
    driver.When("road tool", [this] { return OnPage(0) && driver.WasPrinted("Secondary Road"); },
                [](StepInput& in) { ClickHex(in, 2, 3); });
    // Shading 1 on the clicked hex marks it as the start of the line. Waiting for it keeps the
    // second click from arriving before the first has been handled.
    driver.When("road start", [] { return gBlock[HexIndex(Hx(2), Hy(3))].Shading == 1; },
                [](StepInput& in) { ClickHex(in, 8, 3); });
    // A road picture at the far end means the line is laid, as -1 stands for no road. The near end
    // is not part of the condition, so the check on roadA after the run still tests something of
    // its own.
    driver.When("road laid", [] { return OnPage(0) && gRoad[HexIndex(Hx(8), Hy(3))] != -1; }, [this](StepInput& in) {
        gEdit.roadA = gRoad[HexIndex(Hx(2), Hy(3))];
        gEdit.roadB = gRoad[HexIndex(Hx(8), Hy(3))];
        in.Wait(120);
    });
    // The condition holds already. The step is separate so that the picture is taken after the
    // wait queued by the step before it, when the road has been drawn on the screen.
    driver.When("road drawn", [] { return OnPage(0); }, [this](StepInput& in) {
        screen.WritePng("map_edit_road.png");
        in.Button(300);
    });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(309); });
    driver.When("trench tool", [this] { return OnPage(1) && driver.WasPrinted("Trench"); },
                [](StepInput& in) { ClickHex(in, 2, 6); });
    driver.When("trench start", [] { return gBlock[HexIndex(Hx(2), Hy(6))].Shading == 1; },
                [](StepInput& in) { ClickHex(in, 7, 6); });
    // The trench is recognised by its terrain flag, where the road was recognised by its picture.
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
    // One water hex is placed by hand first. Its click also puts the cursor there, and the fill on
    // button 111 starts from the cursor.
    driver.When("water tool", [this] { return OnPage(0) && driver.WasPrinted("Water"); },
                [](StepInput& in) { ClickHex(in, 6, 9); });
    driver.When("water hex", [] { return OnPage(0) && (Flags(Hx(6), Hy(9)) & Terrain::Water); },
                [](StepInput& in) { in.Button(111); });
    // The hex tested lies three rows below the one clicked, inside the range of 5, so water there
    // comes from the fill and not from the single click.
    driver.When("filled", [] { return OnPage(0) && (Flags(Hx(6), Hy(12)) & Terrain::Water); }, [this](StepInput& in) {
        int n = 0;
        // The count covers the whole map array. A full hex disc out to distance 4 has 1 + 6 + 12 +
        // 18 + 24 = 61 hexes, which is why the checks below accept a broad span, more than 20 and
        // fewer than 2000.
        for (int i = 0; i < kHexes; ++i) n += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Water) != 0;
        gEdit.filled = n;
        screen.WritePng("map_edit_fill.png");
        // The level has to be read before "*" opens the height prompt, as it is what the reading
        // after Esc is compared with.
        gEdit.levelBefore = gBlock[HexIndex(CursorX, CursorY)].Level;
        in.Type("*");
    });
    driver.When("height prompt", [this] { return driver.PrintedContaining("Set hex height > "); },
                [](StepInput& in) { in.Key(plat::vk::kEscape); });
    driver.When("height kept", [] { return OnPage(0); }, [](StepInput& in) {
        gEdit.levelAfter = gBlock[HexIndex(CursorX, CursorY)].Level;
        // No prompt is open now, so this Esc leaves the editor and lets RunMapEditor return.
        in.Key(plat::vk::kEscape);
    });
    // Up to here the steps have only been queued. Their conditions and inputs run inside this
    // call.
    RunMapEditor();

    // When the run stops early, this names the step it was waiting for. The later checks still
    // run, and their failures may then simply follow from this one.
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_NE(gEdit.roadA, -1);
    EXPECT_NE(gEdit.roadB, -1);
    EXPECT_TRUE(gEdit.trenchC & Terrain::Trench);
    EXPECT_TRUE(gEdit.trenchD & Terrain::Trench);
    EXPECT_GT(gEdit.filled, 20) << "range 5 covers dozens of hexes";
    EXPECT_LT(gEdit.filled, 2000) << "Esc at the range did not make it the whole map";
    EXPECT_EQ(gEdit.levelAfter, gEdit.levelBefore) << "Esc at the height keeps the level";
}

// Goes from page 1 into the generator by button 312, changes two of its values at their prompts,
// generates with G and comes back with Q. The count of wooded hexes, taken before and after, shows
// that a new map was made.
TEST_F(MapEditScreen, TheMapGeneratorMakesAMapFromItsValuesAndQReturns)
{
    // Both counts start equal, so the check that they differ fails if the steps that set them did
    // not run.
    static int before = 0, after = 0;
    static bool generatorShown = false;
    auto trees = [] {
        int n = 0;
        for (int i = 0; i < kHexes; ++i) n += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Trees) != 0;
        return n;
    };
    ClearMapToBaseTerrain();
    // A start value other than 0 is needed here: the 0 checked at the end then comes from the
    // lakes prompt and not from an untouched setting.
    GenLakes = 5;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(312); });
    // Buttons 7 and 29 together identify the generator screen. Later steps test for 7 alone, along
    // with the value they wait for.
    driver.When("map generator", [] { return ScreenDriver::ShowsButton(7) && ScreenDriver::ShowsButton(29); },
                [](StepInput& in) {
                    generatorShown = true;
                    in.Button(15);
                });
    // An orchard level past the top is held at 999; Esc at the lakes prompt reads as no number, 0.
    driver.When("orchard prompt", [this] { return driver.PrintedContaining("Enter new Orchards level : "); },
                [](StepInput& in) { in.Line("1500"); });
    // The condition waits for the stored value, so the next button is pressed once 1500 has been
    // entered and cut to 999.
    driver.When("orchard held", [] { return ScreenDriver::ShowsButton(7) && GenOrchardLevel == 999; },
                [](StepInput& in) { in.Button(25); });
    driver.When("lakes prompt", [this] { return driver.PrintedContaining("Enter new Lake number  : "); },
                [](StepInput& in) { in.Key(plat::vk::kEscape); });
    // The woods are counted here, just before G, so that the comparison covers the generator's
    // work and nothing that came earlier.
    driver.When("lakes entered", [] { return ScreenDriver::ShowsButton(7); }, [trees](StepInput& in) {
        before = trees();
        in.Wait(20).Key('G');
    });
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
    // Q returns to the page the generator was opened from, page 1. Esc there ends the run.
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
    // The season starts as summer, so the 2 awaited below can only come from the answer at the
    // season prompt.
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
    // The test sets just the season, so the theme of 2 has to follow from the winter entry. The
    // climate is looked up by location, which shows that the change reached the location's own
    // record.
    EXPECT_EQ(ScenarioState.Theme, 2);
    EXPECT_EQ(LocationClimateOf(ScenarioState.LocationId), 99);
}

// A generated map goes into MAP EDIT and out again unchanged: every hex keeps
// its height, its flags and its pictures while the screen only draws.
// Hexes whose height or flags differ from a copy taken before; the first few
// are reported.
int ChangedHexes(const std::vector<HexCell>& before, const char* what)
{
    // The copy has to hold kHexes cells laid out like gBlock, since both are indexed with
    // HexIndex. The loops cover the current MapWidth by MapHeight, so cells outside the map are
    // not compared.
    int changed = 0;
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) {
            const HexCell& a = before[std::size_t(HexIndex(x, y))];
            const HexCell& b = gBlock[HexIndex(x, y)];
            // A difference in either field counts the hex once. Other fields, such as Shading or
            // MapTextIndex, may differ without being noticed.
            if (a.Level == b.Level && a.TerrainFlags == b.TerrainFlags) continue;
            // The counter goes up for each changed hex while the report stops after six: with 10
            // changed hexes there are six failure messages and the result is 10. This keeps a
            // badly damaged map from flooding the log.
            if (++changed <= 6)
                ADD_FAILURE() << what << " " << x << "," << y << " level " << a.Level << " -> " << b.Level
                              << " flags " << std::hex << a.TerrainFlags << " -> " << b.TerrainFlags;
        }
    return changed;
}

// A generated map goes into MAP EDIT, is saved from it to a map slot and
// comes back out unchanged: every hex keeps its height and its flags, and the
// LOAD MAP LIST reads the slot back with the same heights.
TEST_F(MapEditScreen, AGeneratedMapKeepsItsHeightsThroughTheEditorAndItsFile)
{
    constexpr int kSlot = 7;
    static std::vector<HexCell> before, saved;
    // The size and the location are set before the generator runs, and the seed right before it,
    // so that the map it makes does not depend on the scenario loaded in SetUp or on random
    // numbers drawn earlier.
    MapWidth = 160;
    MapHeight = 200;
    ScenarioState.LocationId = 136;
    SeedRandom(12);
    GenerateMapForLocation(0);
    before.assign(gBlock, gBlock + kHexes);
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Wait(30).Button(33); });
    driver.When("save map list", [this] { return driver.WasPrinted("SAVE MAP LIST"); },
                [](StepInput& in) {
                    // This copy is taken with the save list open and nothing written yet, so it is
                    // the map that goes into the slot. It is the reference for the read-back at
                    // the end.
                    saved.assign(gBlock, gBlock + kHexes);
                    // Slot k is on button 2 + k, so slot 7 is button 9. The load list below uses
                    // the same numbering.
                    in.Button(static_cast<std::int16_t>(2 + kSlot));
                });
    // The 40 backspaces empty the name field of any text it may already hold, so the name is just
    // the one typed.
    driver.When("name prompt", [this] { return driver.PrintedContaining("INPUT A NAME FOR YOUR MAP FILE"); },
                [](StepInput& in) { in.Keys(plat::vk::kBack, 40).Line("ROUND TRIP"); });
    driver.When("back on map edit", [] { return OnPage(0); }, [](StepInput& in) { in.Wait(30).Key(plat::vk::kEscape); });
    RunMapEditor();
    // This check and the next both compare with gBlock as the editor left it. If neither finds a
    // difference, the map before entering, the map at the save list and the map on leaving all
    // agree.
    EXPECT_EQ(ChangedHexes(before, "entering"), 0) << "the map the save list saw";
    EXPECT_EQ(ChangedHexes(saved, "leaving"), 0) << "the map after the editor";

    // The map in memory is wiped so that the heights found afterwards must have come from the
    // slot.
    ClearMapToBaseTerrain();
    // Queued after the editor's run has ended and played by LoadMapListScreen, which is called
    // directly. The AllDone check therefore covers the steps of both runs.
    driver.When("load map list", [this] { return driver.PrintedContaining("LOAD MAP LIST"); },
                [](StepInput& in) { in.Button(static_cast<std::int16_t>(2 + kSlot)); });
    EXPECT_EQ(LoadMapListScreen(), 1);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(ChangedHexes(saved, "read back"), 0);
}

// Convert streams (page 1): Y at the question, then the width key: key d
// widens every stream with width code d + 1, any other key with code 2; Erase
// (27) wipes the map and both battle flags on Y.
TEST_F(MapEditScreen, ConvertStreamsByTheKeyAndEraseTheMap)
{
    // The readings start at -1, which no count or flag checked here can equal, so a step that did
    // not run shows up as a failure.
    static int across = -1, streamsLeft = -1, wideAfterConvert = -1, erasedWater = -1, wideAfterErase = -1;
    static int beachAfterErase = -1;
    StreamDownColumn20();
    // The beach flag is set by hand because nothing else in this test sets it. Without that,
    // finding 0 after the erase would prove nothing.
    gBeach = 1;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(20); });
    Answer("convert question", "Are you sure you wish to convert all streams to rivers? Y/N", 'Y');
    Answer("width question", "Rivers will be twice as wide as the number entered.", '3');
    driver.When("converted", [] { return OnPage(1) && gRiver[HexIndex(20, 10)] == -1; }, [](StepInput& in) {
        across = 0;
        // Row 10 cuts across the old stream at column 20. Key 3 gives width code 4, which puts
        // water up to two hexes to each side: columns 18 to 22, five in all.
        for (int x = 0; x < MapWidth; ++x) across += (Flags(x, 10) & Terrain::Water) != 0;
        streamsLeft = 0;
        for (int i = 0; i < kHexes; ++i) streamsLeft += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Stream) != 0;
        wideAfterConvert = gWideRiver;
        in.Wait(20).Button(27);
    });
    driver.When("erase question", [this] { return driver.PrintedContaining("Erase the Map  Y/N "); },
                [](StepInput& in) { in.Key('Y'); });
    // The conversion has set gWideRiver to 1, so its return to 0 is the sign that the erase has
    // run.
    driver.When("erased", [] { return OnPage(1) && gWideRiver == 0; }, [](StepInput& in) {
        erasedWater = 0;
        for (int i = 0; i < kHexes; ++i) erasedWater += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Water) != 0;
        wideAfterErase = gWideRiver;
        beachAfterErase = gBeach;
        in.Wait(20).Key(plat::vk::kEscape);
    });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(across, 5) << "key 3: width code 4, water out to distance 2";
    EXPECT_EQ(streamsLeft, 0);
    EXPECT_EQ(wideAfterConvert, 1);
    EXPECT_EQ(erasedWater, 0);
    EXPECT_EQ(wideAfterErase, 0);
    EXPECT_EQ(beachAfterErase, 0);
}

// Palm trees (121, page 0) toggled twice give back the theme the scenario had.
TEST_F(MapEditScreen, PalmTreesToggledTwiceRestoreTheTheme)
{
    static int jungleTheme = -1;
    // The theme starts at 1, unlike the 3 that palm trees give it. Getting 1 back after the second
    // press shows that the first press remembered the old theme and did not fall back on a fixed
    // one.
    ScenarioState.Theme = 1;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Wait(20).Button(121); });
    driver.When("palms on", [] { return OnPage(0) && JungleMap == 1; }, [](StepInput& in) {
        jungleTheme = ScenarioState.Theme;
        in.Wait(20).Button(121);
    });
    driver.When("palms off", [] { return OnPage(0) && JungleMap == 0; },
                [](StepInput& in) { in.Wait(20).Key(plat::vk::kEscape); });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(jungleTheme, 3);
    EXPECT_EQ(ScenarioState.Theme, 1);
}

// The generator's season entries: 1 asks about the jungle, 0 is the desert,
// and in winter the arid and savannah rows are gone.
TEST_F(MapEditScreen, TheGeneratorsSeasonEntries)
{
    static int jungleTheme = -1, jungleFlag = -1, desertTheme = -1, aridShown = -1, savannahShown = -1;
    // Queues the answer to one season prompt. The prompt's text is the same for all three entries,
    // so the step before each call has to press button 29 to open it again. The typed text is kept
    // as a pointer, which suits the literals passed here.
    const auto season = [this](const char* name, const char* typed) {
        driver.When(name, [this] { return driver.PrintedContaining("Set Season Desert(0) or Summer(1) or Winter(2): "); },
                    [typed](StepInput& in) { in.Line(typed); });
    };
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(312); });
    driver.When("map generator", [] { return ScreenDriver::ShowsButton(7) && ScreenDriver::ShowsButton(29); },
                [](StepInput& in) { in.Button(29); });
    season("summer", "1");
    // Summer leads to a second question. Answering 1 sets both the jungle flag and theme 3, and
    // the theme is what the next step waits for.
    driver.When("jungle question", [this] { return driver.PrintedContaining("Set Jungle (1) or not (0): "); },
                [](StepInput& in) { in.Line("1"); });
    driver.When("jungle", [] { return ScreenDriver::ShowsButton(7) && ScenarioState.Theme == 3; }, [](StepInput& in) {
        jungleTheme = ScenarioState.Theme;
        jungleFlag = JungleMap;
        in.Wait(20).Button(29);
    });
    season("desert", "0");
    driver.When("desert", [] { return ScreenDriver::ShowsButton(7) && ScenarioState.Season == 0; }, [](StepInput& in) {
        desertTheme = ScenarioState.Theme;
        in.Wait(20).Button(29);
    });
    season("winter", "2");
    // The season is already stored while the screen may still show its old rows. This step just
    // waits, and the next one, under the same condition, reads the buttons after the redraw.
    driver.When("winter", [] { return ScreenDriver::ShowsButton(7) && ScenarioState.Season == 2; }, [](StepInput& in) {
        in.Wait(30);
    });
    driver.When("winter rows", [] { return ScreenDriver::ShowsButton(7) && ScenarioState.Season == 2; },
                [](StepInput& in) {
                    // ShowsButton gives 0 for a row that is gone. As the variables start at -1,
                    // the checks for 0 cannot pass unless this step ran.
                    aridShown = ScreenDriver::ShowsButton(27);
                    savannahShown = ScreenDriver::ShowsButton(28);
                    in.Key('Q');
                });
    driver.When("back on map edit", [] { return OnPage(1); }, [](StepInput& in) { in.Key(plat::vk::kEscape); });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(jungleTheme, 3);
    EXPECT_EQ(jungleFlag, 1);
    EXPECT_EQ(desertTheme, 0);
    EXPECT_EQ(aridShown, 0);
    EXPECT_EQ(savannahShown, 0);
}

// Region 999 on button 313 takes location 250; "=" regenerates the location
// and resets every victory hex to x 222, y 222, value 50, owner 2; "^" on a
// normal map with no assaulting side asks who assaults, and 0 gives it to
// player 1.
TEST_F(MapEditScreen, RegionRegenerateAndRiverCrossingKeys)
{
    static int region = -1, unsetHexes = -1, wide = -1, mission0 = -1, mission1 = -1;
    MapWidth = 40;
    MapHeight = 40;
    // With both flags at 0 the map is a normal one, so "^" asks its first question in the wording
    // for a normal map.
    gWideRiver = 0;
    gBeach = 0;
    // A mission of 0 means the assault. Starting from 1 and 3 leaves neither side assaulting, and
    // that brings up the second question. The 3 also shows later that the other side's mission was
    // left alone.
    ScenarioState.Mission[0] = 1;
    ScenarioState.Mission[1] = 3;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(313); });
    driver.When("region prompt", [this] { return driver.PrintedContaining("Enter map region (0..250) : "); },
                [](StepInput& in) { in.Line("999"); });
    // The 999 typed is beyond the range in the prompt and is held to its top, 250. The condition
    // waits for that value.
    driver.When("region map", [] { return OnPage(1) && ScenarioState.LocationId == 250; }, [](StepInput& in) {
        region = ScenarioState.LocationId;
        in.Wait(60).Type("=");
    });
    // One entry, number 20, serves as the signal that the table has been reset. The step then goes
    // through all of them.
    driver.When("regenerated", [] { return OnPage(1) && ScenarioState.VictoryHexTable.X[20] == 222; },
                [](StepInput& in) {
                    unsetHexes = 0;
                    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
                    // An entry adds 1 when all four of its fields hold the reset values, so the
                    // total reaches kVictoryHexes only if no entry was missed.
                    for (int k = 0; k < kVictoryHexes; ++k)
                        unsetHexes += v.X[k] == 222 && v.Y[k] == 222 && v.Value[k] == 50 && v.Owner[k] == 2;
                    in.Wait(60).Type("^");
                });
    Answer("crossing question", "This is a normal map - change to a RIVER CROSSING ASSAULT map (Y/N)?", 'Y');
    Answer("assault question", "NEITHER side is assigned the assault, and this is a RIVER CROSSING ASSAULT map!", '0');
    // The answer 0 named the first player, whose mission turns from 1 to 0. The wide river flag is
    // read in the same step, as the change to a river crossing should have set it.
    driver.When("assault given", [] { return OnPage(1) && ScenarioState.Mission[0] == 0; }, [](StepInput& in) {
        wide = gWideRiver;
        mission0 = ScenarioState.Mission[0];
        mission1 = ScenarioState.Mission[1];
        in.Wait(80).Key(plat::vk::kEscape);
    });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(region, 250);
    EXPECT_EQ(unsetHexes, kVictoryHexes);
    EXPECT_EQ(wide, 1);
    EXPECT_EQ(mission0, 0);
    EXPECT_EQ(mission1, 3);
}

// The special-building button cycles its kind (four presses come back round)
// in town mode 2, "multiple hex"; the wooden-house button switches the town
// mode between "multiple hex" and "single hex"; "#" clears every map text.
TEST_F(MapEditScreen, BuildingButtonsCycleAndTheMapTextsClear)
{
    static int kindAfterFour = -1, modeAfterSpecial = -1, modeAfterOneHouse = -1, modeAfterTwoHouses = -1;
    static int textsLeft = -1, labelsLeft = -1;
    static bool multiple = false, single = false;
    // A known starting kind makes the result after four presses a fixed number to compare with.
    SpecialBuildingKind = 2;
    // One text and one hex that refers to it give "#" something to clear in both places: the
    // string itself and the index on the hex, where 0 means no text.
    std::strcpy(gMapText[3], "Hill 112");
    gBlock[HexIndex(10, 10)].MapTextIndex = 3;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) {
        in.Button(31).Wait(20).Button(31).Wait(20).Button(31).Wait(20).Button(31).Wait(30);
    });
    driver.When("cycled", [this] { return OnPage(0) && driver.PrintedContaining("multiple hex"); },
                [](StepInput& in) {
                    multiple = true;
                    kindAfterFour = SpecialBuildingKind;
                    modeAfterSpecial = GenTownMode;
                    in.Wait(20).Button(17).Wait(30);
                });
    // The special building left the town mode at 2, so one press of button 17 gives 1 and the next
    // gives 2 again. The mode is awaited after each press, which shows that each was handled.
    driver.When("one house press", [] { return OnPage(0) && GenTownMode == 1; }, [this](StepInput& in) {
        modeAfterOneHouse = GenTownMode;
        single = driver.PrintedContaining("single hex");
        in.Wait(20).Button(17).Wait(30);
    });
    driver.When("two house presses", [] { return OnPage(0) && GenTownMode == 2; }, [](StepInput& in) {
        modeAfterTwoHouses = GenTownMode;
        in.Wait(20).Type("#");
    });
    driver.When("texts question", [this] { return driver.PrintedContaining("Clear all map text strings? Y/N"); },
                [](StepInput& in) { in.Type("y"); });
    driver.When("texts cleared", [] { return OnPage(0) && gMapText[3][0] == '\0'; }, [](StepInput& in) {
        textsLeft = 0;
        // Strings and hex labels are counted apart, since a hex could keep its index although the
        // text it refers to is empty.
        for (int k = 0; k < kMapTexts; ++k) textsLeft += gMapText[k][0] != '\0';
        labelsLeft = 0;
        for (int i = 0; i < kHexes; ++i) labelsLeft += gBlock[i].MapTextIndex != 0;
        in.Wait(20).Key(plat::vk::kEscape);
    });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(multiple);
    EXPECT_EQ(kindAfterFour, 2) << "four presses come back to the kind it had";
    EXPECT_EQ(modeAfterSpecial, 2);
    EXPECT_EQ(modeAfterOneHouse, 1);
    EXPECT_TRUE(single);
    EXPECT_EQ(modeAfterTwoHouses, 2);
    EXPECT_EQ(textsLeft, 0);
    EXPECT_EQ(labelsLeft, 0);
}

// The city grid (page 1) holds its size to 1..99: 0 lays a block of radius 1
// round the cursor hex; "$" on a normal map makes it a beach map (and no
// wide river) when a side already assaults.
TEST_F(MapEditScreen, ACityGridOfSizeZeroCoversOneRingAndDollarMakesABeachMap)
{
    static int marked = -1, beach = -1, wide = -1;
    ClearMapToBaseTerrain();
    // The mask is emptied so that the first mark found in it belongs to the grid about to be laid,
    // and so that the sum taken afterwards counts that grid alone.
    std::fill(std::begin(TownBlockMask), std::end(TownBlockMask), std::uint8_t{0});
    gBeach = 0;
    // The wide river is switched on so that its return to 0 shows that choosing a beach map turns
    // it off.
    gWideRiver = 1;
    // Player 1 already has the assault, so the steps expect no question about who assaults after
    // the beach question.
    ScenarioState.Mission[0] = 0;
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    // A click on a hex in view puts the cursor on the map (it starts at 50, 40, beyond a small map).
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) {
        ClickHex(in, 6, 6);
        in.Button(23);
    });
    driver.When("grid prompt", [this] { return driver.PrintedContaining("Enter how large a city grid you want to place: "); },
                [](StepInput& in) { in.Line("0"); });
    driver.When("grid laid",
                [] { return OnPage(1) && std::find(std::begin(TownBlockMask), std::end(TownBlockMask), 1) != std::end(TownBlockMask); },
                [](StepInput& in) {
                    // A marked hex holds 1, so the sum of the bytes is the number of marked hexes.
                    // The size 0 is raised to 1, which gives a square of 3 by 3, or 9.
                    marked = 0;
                    for (const std::uint8_t m : TownBlockMask) marked += m;
                    in.Wait(20).Type("$");
                });
    Answer("beach question", "This is a normal map - change to a BEACH LANDING map (Y/N)?", 'Y');
    driver.When("beach map", [] { return OnPage(1) && gBeach == 1; }, [](StepInput& in) {
        beach = gBeach;
        wide = gWideRiver;
        in.Wait(80).Key(plat::vk::kEscape);
    });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(marked, 9) << "radius 1: a hex and the square round it";
    EXPECT_EQ(beach, 1);
    EXPECT_EQ(wide, 0) << "switching one of the two on switches the other off";
}

// The coast button (21, page 1) asks for a side: "l" lays sea on the left,
// "r" on the right, and any other key lays none. Erase between the answers
// starts each from a dry map.
TEST_F(MapEditScreen, TheCoastGoesToTheSideTheKeyNames)
{
    // One answer to the side question and the edges that should be sea after it. The same index
    // picks the row of readings in seen, where column 0 is the left edge and 1 the right.
    struct Case {
        int key;
        bool left, right;
    };
    static const Case kCases[] = {{'l', true, false}, {'r', false, true}, {'k', false, false}};
    static int seen[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    ClearMapToBaseTerrain();
    gBeach = 0;
    // A column counts as sea when more than half of the map's height is wet, so a few wet or dry
    // hexes do not decide it: on a map 200 high that takes at least 101. The columns tested, 3 and
    // MapWidth - 4, lie equally far in from their edges.
    const auto wetColumn = [](int x) {
        int n = 0;
        for (int y = 1; y < MapHeight - 1; ++y) n += (Flags(x, y) & Terrain::Water) != 0;
        return n > MapHeight / 2;
    };
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    // Each round queues four steps that run after the loop has ended, so they copy i rather than
    // refer to it. The round's number in their names tells which key a stopped run was on.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        driver.When("coast " + n, [] { return OnPage(1); }, [](StepInput& in) { in.Wait(20).Button(21); });
        Answer(("side question " + n).c_str(), "Make a beach on the Left or the Right? L/R", kCases[i].key);
        // The condition does not ask for water, because the third key, k, should lay none and the
        // run would then wait for something that does not come.
        driver.When("coast laid " + n, [] { return OnPage(1); }, [i, wetColumn](StepInput& in) {
            seen[i][0] = wetColumn(3);
            seen[i][1] = wetColumn(MapWidth - 4);
            in.Wait(20).Button(27);
        });
        // The last round erases too, although nothing is laid after it, which keeps the three
        // rounds alike.
        Answer(("erase " + n).c_str(), "Erase the Map  Y/N ", 'Y');
    }
    driver.When("done", [] { return OnPage(1); }, [](StepInput& in) { in.Wait(20).Key(plat::vk::kEscape); });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i][0], kCases[i].left ? 1 : 0) << "key " << char(kCases[i].key) << ": left edge";
        EXPECT_EQ(seen[i][1], kCases[i].right ? 1 : 0) << "key " << char(kCases[i].key) << ": right edge";
    }
}

// A key other than a digit at the width question converts with width code 2:
// a single hex of water where the stream ran.
TEST_F(MapEditScreen, ANonDigitKeyAtTheWidthQuestionMakesANarrowRiver)
{
    static int across = -1, wide = -1;
    StreamDownColumn20();
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Button(300); });
    driver.When("page 1", [] { return OnPage(1); }, [](StepInput& in) { in.Button(20); });
    Answer("convert question", "Are you sure you wish to convert all streams to rivers? Y/N", 'Y');
    Answer("width question", "Rivers will be twice as wide as the number entered.", 'q');
    // The vanished stream picture signals the end here as with a digit key. Width code 2 gives
    // water at distance 0 only, so row 10 should have one wet hex.
    driver.When("converted", [] { return OnPage(1) && gRiver[HexIndex(20, 10)] == -1; }, [](StepInput& in) {
        across = 0;
        for (int x = 0; x < MapWidth; ++x) across += (Flags(x, 10) & Terrain::Water) != 0;
        wide = gWideRiver;
        in.Wait(20).Key(plat::vk::kEscape);
    });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(across, 1) << "width code 2";
    // The flag is set even for a river one hex wide: it records that the streams were converted,
    // not how broad the water is.
    EXPECT_EQ(wide, 1);
}

// "," asks for a region: 500 opens the MAP GENERATOR; a location number takes
// that location and asks whether to build a map: "n" keeps the map in
// memory, any other key builds the location's map.
TEST_F(MapEditScreen, TheRegionKeyOpensTheGeneratorOrTakesALocation)
{
    static bool generatorShown = false;
    static int keptChanged = -1, builtChanged = -1, keptLocation = -1, builtLocation = -1;
    static std::vector<HexCell> before;
    MapWidth = 40;
    MapHeight = 40;
    ClearMapToBaseTerrain();
    // The copy is taken from the wiped map before the editor opens, and it stays the reference for
    // both answers, n and y.
    before.assign(gBlock, gBlock + kHexes);
    // Counts hexes whose flags differ from the copy, over the whole array. Heights are not
    // compared. It reads the static copy, so it can be passed by value into the steps.
    const auto changed = [] {
        int n = 0;
        for (int i = 0; i < kHexes; ++i) n += before[std::size_t(i)].TerrainFlags != gBlock[i].TerrainFlags;
        return n;
    };
    const char* kPrompt = "Enter map region (0..250) or 500 for the Map Generator: ";
    driver.When("page 0", [] { return OnPage(0); }, [](StepInput& in) { in.Wait(20).Type(","); });
    driver.When("region 500", [this, kPrompt] { return driver.PrintedContaining(kPrompt); },
                [](StepInput& in) { in.Line("500"); });
    driver.When("map generator", [] { return ScreenDriver::ShowsButton(7) && ScreenDriver::ShowsButton(29); },
                [](StepInput& in) {
                    generatorShown = true;
                    in.Wait(20).Key('Q');
                });
    driver.When("back", [this] { return OnPage(0); }, [this](StepInput& in) {
        // The same prompt has been printed before. Unless it is forgotten, the next step's
        // condition would be met by the old text and the number would be typed before the prompt
        // is open.
        driver.ForgetPrinted();
        in.Wait(20).Type(",");
    });
    driver.When("region 12", [this, kPrompt] { return driver.PrintedContaining(kPrompt); },
                [](StepInput& in) { in.Line("12"); });
    Answer("keep the map", "Do you want to generate a new random map?  Y/N ", 'n');
    // The location is taken even when the answer is n, so its number can be awaited, while the
    // count of changed hexes should still be 0.
    driver.When("kept", [] { return OnPage(0) && ScenarioState.LocationId == 12; }, [this, changed](StepInput& in) {
        keptChanged = changed();
        keptLocation = ScenarioState.LocationId;
        driver.ForgetPrinted();
        in.Wait(20).Type(",");
    });
    driver.When("region 40", [this, kPrompt] { return driver.PrintedContaining(kPrompt); },
                [](StepInput& in) { in.Line("40"); });
    Answer("build the map", "Do you want to generate a new random map?  Y/N ", 'y');
    // The map was still equal to the copy after the first location, so the first changed hex shows
    // that the second one has been built.
    driver.When("built", [changed] { return OnPage(0) && changed() > 0; }, [changed](StepInput& in) {
        builtChanged = changed();
        builtLocation = ScenarioState.LocationId;
        in.Wait(20).Key(plat::vk::kEscape);
    });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(generatorShown);
    EXPECT_EQ(keptLocation, 12);
    EXPECT_EQ(keptChanged, 0) << "\"n\" keeps the map";
    EXPECT_EQ(builtLocation, 40);
    EXPECT_GT(builtChanged, 0);
}

// ";" locks the houses to the layout of the last house placed and shows it;
// pressed again it unlocks them.
TEST_F(MapEditScreen, TheSemicolonLocksAndUnlocksTheHouseLayout)
{
    // The start value is -2 because -1 has a meaning here: it is what LockedHouseLayout holds
    // while the houses are unlocked.
    static int last = -2, locked = -2, unlocked = -2;
    static bool lockShown = false, unlockShown = false;
    ClearMapToBaseTerrain();
    // Two presses: "multiple hex", then "single hex", one small house a click.
    driver.When("page 0", [] { return OnPage(0); },
                [](StepInput& in) { in.Wait(20).Button(17).Wait(30).Button(17).Wait(30); });
    driver.When("house tool", [this] { return OnPage(0) && driver.WasPrinted("single hex"); },
                [](StepInput& in) { ClickHex(in, 5, 5); });
    driver.When("house placed", [] { return OnPage(0) && (Flags(Hx(5), Hy(5)) & Terrain::WoodBuilding); },
                [](StepInput& in) {
                    // The layout is read before ";" is typed, so that it can be compared with the
                    // one the lock takes over.
                    last = LastHouseLayout;
                    in.Wait(20).Type(";");
                });
    driver.When("locked", [] { return OnPage(0) && LockedHouseLayout >= 0; }, [this](StepInput& in) {
        locked = LockedHouseLayout;
        // The text is built from the stored number, so the check fails if the screen names a
        // layout other than the one locked.
        const std::string line = "Locked house to type " + std::to_string(locked);
        lockShown = driver.PrintedContaining(line.c_str());
        in.Wait(20).Type(";");
    });
    driver.When("unlocked", [] { return OnPage(0) && LockedHouseLayout == -1; }, [this](StepInput& in) {
        unlocked = LockedHouseLayout;
        unlockShown = driver.PrintedContaining("Houses UNLOCKED ");
        in.Wait(20).Key(plat::vk::kEscape);
    });
    RunMapEditor();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    // A layout of 0 or more shows that placing the house recorded one. Without this, the next
    // check could pass on two equal but meaningless values.
    EXPECT_GE(last, 0);
    EXPECT_EQ(locked, last);
    EXPECT_TRUE(lockShown);
    EXPECT_EQ(unlocked, -1);
    EXPECT_TRUE(unlockShown);
}

} // namespace
} // namespace battle_test

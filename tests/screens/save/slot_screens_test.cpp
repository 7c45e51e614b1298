// The full-screen slot lists driven by scripted input in a copy of the
// starter folder: naming and saving into a slot, and Esc in the name editor.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/core/shell/main_window.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/data/setup/setup_state.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/panels.h"

#include "game/screens/flow/battle_driver.h"
#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

// From the state start-up leaves: a unit an earlier case left would be saved with the map.
class SlotScreens : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        EXPECT_TRUE(LoadInterfaceSheet(kMenuBut1));
        std::memset(&gEmail, 0, sizeof gEmail);
        ScenarioState = ScenarioRecord{};
        ScenarioState.Turn = 3;
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 11;
        ScenarioState.Month = 6;
        ScenarioState.Year = 85;
        // The map size start-up gives every battle: a save of no map is refused.
        MapWidth = MapHeight = 40;
    }
    void TearDown() override
    {
        ScenarioState = ScenarioRecord{};
        BattleTest::TearDown();
    }
    std::string Read(const std::string& name)
    {
        std::ifstream in(folder.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Keys two frames apart: an editor pass pumps twice and reads one key.
    std::uint64_t Keys(std::uint64_t frame, int key, int times)
    {
        for (int i = 0; i < times; ++i, frame += 2) script.Key(frame, key);
        return frame;
    }
    std::uint64_t Typed(std::uint64_t frame, const std::string& text)
    {
        for (char c : text) {
            script.Type(frame, std::string(1, c));
            frame += 2;
        }
        return frame;
    }
    static int RowY(int row) { return 70 + 14 * row + 5; }

    screen_test::StarterFolder folder{"slots"};
    screen_test::HeadlessScreen screen;
    plat::ScriptedInput script;
};

TEST_F(SlotScreens, APlayerNamesTheSlotAndTheGameIsSavedThere)
{
    const std::uint64_t start = GameWindowLayer().FrameCount();
    script.Click(start + 4, 340, RowY(2));
    std::uint64_t f = Keys(start + 10, 8, 30);  // away with the game's own title
    f = Typed(f, "Ambush at dawn");
    script.Key(f, 13);
    script.CloseAfterEnd(200);
    screen.Script(script);
    SaveGameListScreen(0);
    screen.WritePng("save_game_list.png");
    EXPECT_EQ(CurrentSaveSlot, 2);
    const std::string comment = Read("saved games/QdSv002.cmt");
    ASSERT_EQ(comment.size(), kCommentSize);
    EXPECT_EQ(comment.substr(0, 15), std::string("Ambush at dawn\0", 15));
    EXPECT_TRUE(fs::exists(folder.Path() / SaveFileName(SaveTypeGame, 2, 0)));
}

TEST_F(SlotScreens, EscInTheNameEditorSavesNothingAndStaysOnTheList)
{
    const std::uint64_t start = GameWindowLayer().FrameCount();
    script.Click(start + 4, 340, RowY(3));
    script.Key(start + 12, 27);  // the editor: the title is emptied
    script.Key(start + 30, 27);  // the list: EXIT
    script.CloseAfterEnd(200);
    screen.Script(script);
    SaveGameListScreen(0);
    EXPECT_FALSE(fs::exists(folder.Path() / "saved games/QdSv003.cmt"));
    EXPECT_FALSE(fs::exists(folder.Path() / SaveFileName(SaveTypeGame, 3, 0)));
}

TEST_F(SlotScreens, TheScenarioBrowserLoadsTheSelectedRowOnExit)
{
    const std::uint64_t start = GameWindowLayer().FrameCount();
    script.Click(start + 4, 340, 60 + 5);  // row 0: the starter scenario
    script.Key(start + 20, 27);
    script.CloseAfterEnd(200);
    screen.Script(script);
    std::int16_t slot = -7;
    EXPECT_EQ(ScenarioListScreen(slot), 1);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(+ScenarioState.Nation[0], 12);
    EXPECT_EQ(+ScenarioState.Nation[1], 11);
}

// BATTLE on the "Custom" map with a map slot the reader refuses: the reason
// is shown, and the battle gets a generated map, not the map left in memory.
TEST_F(SlotScreens, ARefusedCustomMapIsToldAndTheBattleGetsAGeneratedMap)
{
    {
        std::ofstream(folder.Path() / SaveFileName(SaveTypeMap, 3, 0), std::ios::binary) << "QDXTS_SAVE_V100 cut";
    }
    constexpr std::int16_t kLeftOver = -5;
    std::fill(std::begin(gTerId), std::end(gTerId), kLeftOver);
    const std::uint64_t start = GameWindowLayer().FrameCount();
    script.Click(start + 4, 340, RowY(3));
    script.Key(start + 30, 13);  // the reason, read
    script.Key(start + 60, 27);  // the list: Exit
    script.CloseAfterEnd(200);
    screen.Script(script);
    const std::uint8_t custom = UseCustomMap;
    UseCustomMap = 1;
    GenerateBattleMap();
    UseCustomMap = custom;
    EXPECT_NE(SaveFileError(), "");
    EXPECT_EQ(std::count(std::begin(gTerId), std::end(gTerId), kLeftOver), 0) << "the old map stayed";
}

// A map saved from SAVE MAP LIST under the player's name is the one LOAD MAP LIST brings back.
TEST_F(SlotScreens, AMapSavedFromItsListLoadsBackFromTheLoadList)
{
    // A map of the size a generated one has: the loader refuses a map without one.
    MapWidth = 40;
    MapHeight = 40;
    const int hex = HexIndex(7, 9);
    gBlock[hex].TerrainFlags = 0x1234;
    std::uint64_t start = GameWindowLayer().FrameCount();
    script.Click(start + 4, 340, RowY(2));
    std::uint64_t f = Keys(start + 10, 8, 30);
    f = Typed(f, "Ridge");
    script.Key(f, 13);
    script.CloseAfterEnd(200);
    screen.Script(script);
    SaveMapListScreen();
    const std::string comment = Read("maps/qdmap02.cmt");
    ASSERT_FALSE(comment.empty()) << "no map comment written";
    EXPECT_EQ(comment.substr(0, 6), std::string("Ridge\0", 6));
    EXPECT_TRUE(fs::exists(folder.Path() / SaveFileName(SaveTypeMap, 2, 0)));

    gBlock[hex].TerrainFlags = 0;
    plat::ScriptedInput load;
    start = GameWindowLayer().FrameCount();
    load.Click(start + 4, 340, RowY(2));
    load.CloseAfterEnd(200);
    screen.Script(load);
    EXPECT_EQ(LoadMapListScreen(), 1);
    EXPECT_EQ(+gBlock[hex].TerrainFlags, 0x1234);  // by value: the hex record is packed
    gBlock[hex].TerrainFlags = 0;
    screen.Script(script);
}

} // namespace

// A tournament save names the slot, then player 2 sets the initial password
// on the password screen (its mode 0) before the file is written.
TEST_F(SlotScreens, ATournamentSaveAsksPlayerTwoForTheInitialPassword)
{
    const std::uint64_t start = GameWindowLayer().FrameCount();
    script.Click(start + 4, 340, RowY(2));
    std::uint64_t f = Keys(start + 10, 8, 40);
    f = Typed(f, "Cup final");
    script.Key(f, 13);
    script.Click(f += 20, 275 + 20, 370 + 8);  // Password
    for (char c : std::string("abc")) script.Key(f += 3, c);
    script.Key(f += 4, 13);
    script.Click(f += 8, 275 + 20, 400 + 8);  // Continue
    script.CloseAfterEnd(300);
    screen.Script(script);
    SaveTournamentListScreen();
    EXPECT_STREQ(gEmail.Password[1], "abc");
    EXPECT_EQ(gEmail.PasswordEntered[1], 1);
    EXPECT_TRUE(fs::exists(folder.Path() / SaveFileName(SaveTypeTournament, 2, 0)));
}

namespace {

// The opening menu's scenario list beside its briefing box at x 320: a
// title longer than the row's room is cut before the box, drawn and clicked.
TEST_F(SlotScreens, ALongScenarioTitleStopsBeforeTheBriefingBox)
{
    constexpr int kWerraBridge = 5, kRowTop = 66 + 10 * kWerraBridge;
    ASSERT_GT(ListRowLabel(ListScenarios, kWerraBridge).size(), 40u);
    CurrentPane = kPaneWholeScreen;
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    LoadListChooser(ListScenarios, 0);
    const plat::Pane& p = gPanes[kPaneWholeScreen];
    int inRow = 0, pastIt = 0;
    for (int y = kRowTop; y < kRowTop + 10; ++y)
        for (int x = 125; x < 420; ++x) (x < 318 ? inRow : pastIt) += plat::GetPixel(p, x, y) != 0 ? 1 : 0;
    EXPECT_GT(inRow, 0);
    EXPECT_EQ(pastIt, 0);
    const ButtonRecord* row = FindButton(&SharedPanel, static_cast<std::int16_t>(500 + kWerraBridge));
    ASSERT_NE(row, nullptr);
    EXPECT_LE(row->X1, 318);
    EXPECT_EQ(std::string(row->Label), ListRowLabel(ListScenarios, kWerraBridge)) << "the title itself is kept";
    ClosePanel(&SharedPanel);
}

} // namespace

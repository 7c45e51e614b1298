// The deployment screen, the build menu and the unit editor on the starter
// scenarios, driven by scripted keys and clicks, with a picture of each.
#include <filesystem>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "formats/game_path.h"

#include "platform/scripted_input.h"

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/rules/battle/deployment_rules.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/battle/build_menu.h"
#include "game/screens/battle/deployment.h"
#include "game/screens/battle/unit_editor.h"

#include "tests/common/battle_test.h"
#include "tests/common/map_banks.h"
#include "tests/common/screen_fixture.h"

namespace {

// Runs the deployment screen, the build menu, the unit editor and the weapon picker without a
// visible window, then checks the global unit, map and scenario tables they change. A test loads a
// scenario, prepares the tables, writes a script of keys and clicks timed by frame number, hands
// it to the headless screen and only then calls the screen under test, which returns once the
// script has left it. Clicks on the map need pixels, so the view has to be centred as the screen
// will centre it before a hex is turned into a pixel. Because the tables are global, values a
// check depends on are set just before the run.
constexpr int kEsc = 27;
// Where the pointer rests between clicks: inside the map, away from the
// edges that scroll it.
constexpr int kRestX = 260, kRestY = 230;

// GoogleTest builds a new fixture object for each test, so script_ starts empty every time.
class DeploymentScreenTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("deployment");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        InScenarioEditor = 0;
        // The map's picture banks come through the block cache, as in the game.
        ReleasePool();
        // The pool is replaced before the banks are opened, since their pictures are read through
        // the cache that lives on it.
        ASSERT_TRUE(CreatePool(64'000'000));
        ASSERT_TRUE(screen_test::OpenMapBanks());
    }
    // Undoes SetUp in reverse: the banks are closed while the screen and the folder still exist,
    // and the base class goes last. The editor flag is cleared because several tests turn it on.
    void TearDown() override
    {
        screen_test::CloseMapBanks();
        InScenarioEditor = 0;
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    void Load(int slot)
    {
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, static_cast<std::int16_t>(slot), 0, nullptr)) << SaveFileError();
        // Set after the read, which fills ScenarioState, and before the units are placed for the
        // start of the battle.
        ScenarioState.Turn = 0;
        PlaceUnitsAtBattleStart(-1);
    }
    // A base a little ahead of the present frame, for example 105 at frame 100, so that the first
    // event is not already past when the screen starts. Take it right before writing a script, as
    // each run of a screen moves the frame count on.
    std::uint64_t Start() const { return GameWindowLayer().FrameCount() + 5; }
    // The side's screen opened and left once, so that the view stands as the screen centres it.
    void OpenAndLeave(int side)
    {
        plat::ScriptedInput once;
        once.MoveMouse(Start(), kRestX, kRestY).Key(Start() + 20, 'Q');
        screen_->Script(once);
        DeploymentScreen(static_cast<std::int16_t>(side));
    }
    // Repeats the screen's own layout, zoom and centring in that order. Call it before PixelOf,
    // whose result holds only for the view as it stands at that moment.
    static void CentreAsTheScreenDoes(int x, int y, int side)
    {
        ApplyScreenLayout();
        SetZoomLevel(ViewState.ZoomLevel);
        CentreMapOnHex(x, y, 0, static_cast<std::int16_t>(side));
    }
    // The pixel at the centre of a hex in the view as it stands.
    static std::pair<int, int> PixelOf(int x, int y)
    {
        std::int16_t sx = 0, sy = 0;
        // The hex is first made relative to the view's origin: column 30 with the origin at 20 is
        // column 10 of the view. The result is a pixel inside the map pane.
        HexCentreToScreen(static_cast<std::int16_t>(x - ViewState.ViewOriginX),
                          static_cast<std::int16_t>(y - ViewState.ViewOriginY), sx, sy);
        // Mouse events use screen coordinates, so the pane's top left corner is added.
        return {sx + gPaneRects[kPaneMapView].x0, sy + gPaneRects[kPaneMapView].y0};
    }
    // The first unit the screen makes current for the side.
    static std::int16_t FirstOf(int side)
    {
        std::int16_t u = FirstUnitOfSide(static_cast<std::int16_t>(side));
        // A carried unit gives way to its carrier. The test for u >= 0 comes first, so that a side
        // without units does not index the table with a negative number.
        if (u >= 0 && gUnit[u].Carrier >= 0) u = gUnit[u].Carrier;
        return u;
    }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
    plat::ScriptedInput script_;
};

TEST_F(DeploymentScreenTest, SideZeroPlacesItsUnitByAClickBehindTheLine)
{
    Load(0);
    const std::int16_t u = FirstOf(0);
    ASSERT_GE(u, 0);
    const int x0 = gLoc[u].X, y0 = gLoc[u].Y;
    const std::uint8_t edge = ScenarioState.HomeEdge[0];
    // Two hexes along the unit's own row, the direction depending on the home edge: from x 20 the
    // target is 22 for edge 0 and otherwise 18.
    const int target = edge == 0 ? x0 + 2 : x0 - 2;
    // Terrain and flags are cleared so that the ground of the starter map cannot forbid the hex.
    gTerId[HexIndex(target, y0)] = 0;
    gBlock[HexIndex(target, y0)].TerrainFlags = 0;
    // Asks the placement rule directly first. If this holds and the unit still does not move, the
    // fault lies in the click or the pixel, not in the choice of hex.
    ASSERT_TRUE(MayPlaceUnitAt(u, static_cast<std::int16_t>(target), static_cast<std::int16_t>(y0), edge,
                               ComputeDeploymentLine(0, edge, DeploymentLineOffset(0))));
    OpenAndLeave(0);
    CentreAsTheScreenDoes(x0, y0, 0);
    const auto pixel = PixelOf(target, y0);
    const std::uint64_t f = Start();
    script_.MoveMouse(f, kRestX, kRestY).Click(f + 100, pixel.first, pixel.second).Key(f + 200, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    DeploymentScreen(0);
    screen_->WritePng("deployment_side0.png");
    EXPECT_EQ(+gLoc[u].X, target) << "the click put the current unit on the hex";
    EXPECT_EQ(+gLoc[u].Y, y0);
    EXPECT_EQ(DeploymentScreenOpenFlag, 0);
}

TEST_F(DeploymentScreenTest, SideOneTurnsItsUnitByARightClickAndDeploysItsFormation)
{
    Load(0);
    const std::int16_t u = FirstOf(1);
    ASSERT_GE(u, 0);
    const int x0 = gLoc[u].X, y0 = gLoc[u].Y;
    // Four hexes away on the same row, so the direction to look in does not depend on a change of
    // row.
    const int look = ScenarioState.HomeEdge[1] == 0 ? x0 + 4 : x0 - 4;
    OpenAndLeave(1);
    CentreAsTheScreenDoes(x0, y0, 1);
    const auto pixel = PixelOf(look, y0);
    // Worked out from the position before the run, because the screen may move units once 'A' is
    // pressed.
    const std::int16_t expected = HexDirection(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0),
                                               static_cast<std::int16_t>(look), static_cast<std::int16_t>(y0));
    const std::uint64_t f = Start();
    // The right click comes before 'A', so the facing checked at the end must also outlast the
    // deployment of the formation.
    script_.MoveMouse(f, kRestX, kRestY).RightClick(f + 100, pixel.first, pixel.second).Key(f + 200, 'A').Key(f + 300, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    DeploymentScreen(1);
    screen_->WritePng("deployment_side1.png");
    EXPECT_EQ(+gLoc[u].HullFacing, expected) << "the right click turned the unit";
    EXPECT_EQ(ViewingSide, 1);
}

TEST_F(DeploymentScreenTest, TheMapViewKeepsTheMinefields)
{
    Load(0);
    // The mine is marked as detected too, so that a viewer who lifted or relaid the field would
    // have something to change.
    gMine[HexIndex(30, 30)] = 1;
    gMineDetect[HexIndex(30, 30)] = 1;
    ViewMapEditFlag = 0;
    const std::uint64_t f = Start();
    script_.Key(f + 100, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    DeploymentScreen(2);  // the pointer rests on the screen's edge: the map scrolls as the key comes
    screen_->WritePng("deployment_view_map.png");
    EXPECT_EQ(+gMine[HexIndex(30, 30)], 1) << "viewing the map lays no mines and lifts none";
}

TEST_F(DeploymentScreenTest, TheBuildMenuLaysMinesAndWireFromTheCursor)
{
    Load(4);
    ViewingSide = 0;
    // Enough for all three works; the script spends 4 points and leaves 11.
    BuildPoints[0] = 15;
    // Starts near the home edge and leaves room to the east: from MapWidth - 12 the last build
    // hex, x + 3, is still on the map.
    const int x = ScenarioState.HomeEdge[0] == 0 ? 10 : MapWidth - 12;
    const int y = 10;
    for (int dx = 0; dx <= 2; ++dx) {
        gBlock[HexIndex(x + dx, y)].TerrainFlags = 0;
        gTerId[HexIndex(x + dx, y)] = 0;
    }
    CursorX = static_cast<std::int16_t>(x);
    CursorY = static_cast<std::int16_t>(y);
    CentreAsTheScreenDoes(x, y, 0);  // the menu opens on the view of the deployment screen
    const std::uint64_t f = Start();
    // '6' steps the cursor one hex east and makes it the build hex.
    script_.MoveMouse(f, kRestX, kRestY).Key(f + 50, '6').Key(f + 100, 'A').Key(f + 150, 'A').Key(f + 200, '6').Key(f + 250, 'W');
    // The third step brings the cursor to x + 3, for example from 10 to 13, before 'D' is pressed
    // there.
    script_.Key(f + 300, '6').Key(f + 350, 'D').Key(f + 400, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    BuildMenu();
    screen_->WritePng("build_menu.png");
    // The starting hex x is not built on, because the first '6' comes before the first build key.
    // Mine, wire and dragon's teeth then stand one hex apart.
    EXPECT_EQ(+gMine[HexIndex(x + 1, y)], 1);
    EXPECT_EQ(+gWire[HexIndex(x + 2, y)], 1);
    EXPECT_EQ(+gDragon[HexIndex(x + 3, y)], 1);
    EXPECT_EQ(BuildPoints[0], 11);
}

TEST_F(DeploymentScreenTest, TheUnitEditorShowsTheUnitAndMarksItCustomised)
{
    Load(0);
    const std::int16_t u = FirstOf(0);
    ASSERT_GE(u, 0);
    InScenarioEditor = 1;
    RebuildTypeCaches(false);  // the weapon names come from the cache, as after a load in the game
    // Cleared first, so the 1 found afterwards comes from the editor. Esc is the only key pressed:
    // opening and leaving it is enough to mark the unit.
    gUnit[u].Customised = 0;
    const std::uint64_t f = Start();
    script_.Key(f + 100, kEsc).CloseAfterEnd(200);
    screen_->Script(script_);
    EditUnitData(u);
    screen_->WritePng("unit_editor.png");
    EXPECT_EQ(+gUnit[u].Customised, 1);
}

TEST_F(DeploymentScreenTest, TheWeaponPickerListsTheNationsWeapons)
{
    Load(0);
    ShowWeaponPicker(1, 1);
    screen_->WritePng("weapon_picker.png");
    // The list's first column, from (70, 70) on, holds a line of text a row:
    // against the same page started past the last weapon, each row differs.
    const auto listRows = [] {
        std::vector<std::uint8_t> rows;
        // 48 pixel rows are six text lines of 8 pixels, each 160 pixels wide, which makes 1280
        // bytes a line.
        for (int y = 70; y < 118; ++y)
            for (int x = 70; x < 230; ++x) rows.push_back(gCompositionBuffer.Row(y)[x]);
        return rows;
    };
    const std::vector<std::uint8_t> listed = listRows();
    // Starts past the last weapon, which gives the same page without list text. Frame and
    // background then cancel out in the comparison.
    ShowWeaponPicker(1, 3);
    const std::vector<std::uint8_t> empty = listRows();
    int inkedRows = 0;
    for (int row = 0; row < 6; ++row) {
        int ink = 0;
        for (std::size_t i = std::size_t(row) * 8 * 160; i < std::size_t(row + 1) * 8 * 160; ++i) ink += listed[i] != empty[i];
        // More than 20 of the 1280 pixels must differ, so a few stray ones do not pass for a
        // weapon's name.
        inkedRows += ink > 20;
    }
    EXPECT_EQ(inkedRows, 6) << "the nation's weapons are listed";
}

} // namespace

namespace {

TEST_F(DeploymentScreenTest, WithoutTheNationsObFileTheWeaponStays)
{
    Load(0);
    const std::int16_t u = FirstOf(0);
    ASSERT_GE(u, 0);
    InScenarioEditor = 1;
    // Done while the nation's file still exists; it is removed further down.
    RebuildTypeCaches(false);
    const std::int16_t weapon = gUnit[u].WeaponSlot[0];
    const std::int16_t nation = ScenarioState.Nation[gLoc[u].Side == 1 ? 1 : 0];
    // remove returns true only if it deleted something, so this also proves that the path named a
    // real file.
    ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(fmt::GamePath(ObFileName(nation)))));
    // Without this, a copy of the file still held in memory could serve the picker and hide that
    // the file is gone.
    ForgetObImage();
    const std::uint64_t f = Start();
    // " Weapon 1" is the second line of the editor's list under its title at (380, 40).
    script_.Click(f + 50, 420, 80).Key(f + 400, kEsc).Key(f + 600, kEsc).CloseAfterEnd(200);
    screen_->Script(script_);
    EditUnitData(u);
    EXPECT_EQ(+gUnit[u].WeaponSlot[0], weapon) << "no list to pick from: the slot keeps its weapon";
    EXPECT_EQ(+gUnit[u].WeaponActive[0], 1);
}

} // namespace

namespace {

// Typed text, one character every other frame, then Enter; the frame after.
std::uint64_t TypeLine(plat::ScriptedInput& script, std::uint64_t frame, const std::string& text)
{
    // One character an event with a free frame between. "300" from frame 100 is typed at 100, 102
    // and 104, Enter follows at 106 and 108 is returned.
    for (char c : text) {
        script.Type(frame, std::string(1, c));
        frame += 2;
    }
    script.Key(frame, 13);
    return frame + 2;
}

TEST_F(DeploymentScreenTest, InTheEditorDReachesUnitDataAndTheGameLengthIsHeldAtNinety)
{
    Load(0);
    const std::int16_t u = FirstOf(0);
    ASSERT_GE(u, 0);
    InScenarioEditor = 1;
    gUnit[u].Customised = 0;
    const std::uint64_t f = Start();
    // Each key needs the one before it to be finished: 'D' opens the unit editor, Esc returns to
    // the deployment screen, and only there does '.' ask for the game length.
    script_.MoveMouse(f, kRestX, kRestY).Key(f + 50, 'D').Key(f + 150, kEsc).Key(f + 250, '.');
    const std::uint64_t next = TypeLine(script_, f + 300, "300");
    // Counted from the end of the typing, so that 'Q' arrives after the prompt has closed and is
    // not taken as part of the number.
    script_.Key(next + 100, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    DeploymentScreen(0);
    screen_->WritePng("deployment_editor.png");
    EXPECT_EQ(+gUnit[u].Customised, 1) << "'d' opened the unit editor";
    EXPECT_EQ(+ScenarioState.GameLength, 90);
}

TEST_F(DeploymentScreenTest, OutsideTheEditorDAsksToLoadAllAndEscChangesNothing)
{
    Load(0);
    const std::int16_t u = FirstOf(0);
    ASSERT_GE(u, 0);
    gUnit[u].Customised = 0;
    const std::uint8_t length = ScenarioState.GameLength;
    std::int16_t carriers[kMaxUnits];
    // Loading units would change their Carrier, so the whole table is copied to show that Esc at
    // the question loads none.
    for (int n = 0; n < kMaxUnits; ++n) carriers[n] = gUnit[n].Carrier;
    const std::uint64_t f = Start();
    // The same keys as in the editor test, but with InScenarioEditor left at 0 by SetUp, so 'D'
    // and '.' take their other meaning.
    script_.MoveMouse(f, kRestX, kRestY).Key(f + 50, 'D').Key(f + 150, kEsc).Key(f + 250, '.');
    script_.Key(f + 350, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    DeploymentScreen(0);
    EXPECT_EQ(+gUnit[u].Customised, 0) << "no unit editor outside the scenario editor";
    EXPECT_EQ(+ScenarioState.GameLength, length) << "'.' flips the hex sides instead";
    // ASSERT stops at the first unit that differs and prints its number, instead of adding a
    // failure for each one after it.
    for (int n = 0; n < kMaxUnits; ++n) ASSERT_EQ(+gUnit[n].Carrier, carriers[n]) << n;
}

} // namespace

namespace {

TEST_F(DeploymentScreenTest, EscAtAUnitEditorPromptKeepsTheValueAndTypingReplacesIt)
{
    Load(0);
    const std::int16_t u = FirstOf(0);
    ASSERT_GE(u, 0);
    InScenarioEditor = 1;
    gUnit[u].Speed = 24;
    // Clicking the speed line is followed by two Escs, and both speeds must come through them. The
    // editor has to be open still, since the size line is clicked next.
    gUnit[u].SwimSpeed = 2;
    gUnit[u].Size = 5;
    const std::uint64_t f = Start();
    // " Speed" and " Size" stand on the seventh and eighth lines of the list.
    script_.Click(f + 50, 410, 154).Key(f + 100, kEsc).Key(f + 150, kEsc);
    // Backspace (8) goes before the 3 and Enter (13) after it, a few frames apart, so that the
    // size 5 is replaced by 3.
    script_.Click(f + 250, 405, 170).Key(f + 300, 8).Type(f + 303, "3").Key(f + 306, 13);
    script_.Key(f + 400, kEsc).Key(f + 500, kEsc).CloseAfterEnd(200);
    screen_->Script(script_);
    EditUnitData(u);
    EXPECT_EQ(+gUnit[u].Speed, 24) << "Esc keeps the speed";
    EXPECT_EQ(+gUnit[u].SwimSpeed, 2);
    EXPECT_EQ(+gUnit[u].Size, 3);
}

} // namespace

namespace {

TEST_F(DeploymentScreenTest, TheBuildMenuDigsAFireTrenchFromStartToEnd)
{
    Load(4);
    ViewingSide = 0;
    BuildPoints[0] = 10;
    // MapWidth - 14 keeps x + 4, the hex past the trench's end, on the map.
    const int x = ScenarioState.HomeEdge[0] == 0 ? 10 : MapWidth - 14;
    const int y = 12;
    // Five level hexes without terrain, one more than the trench reaches at either end, so the
    // ground does not interfere and the hex past the end can be checked.
    for (int dx = 0; dx <= 4; ++dx) {
        gBlock[HexIndex(x + dx, y)].TerrainFlags = 0;
        gBlock[HexIndex(x + dx, y)].Level = 2;
        gTerId[HexIndex(x + dx, y)] = 0;
    }
    CursorX = static_cast<std::int16_t>(x);
    CursorY = static_cast<std::int16_t>(y);
    CentreAsTheScreenDoes(x, y, 0);
    const std::uint64_t f = Start();
    // Enter is a click on the cursor hex: the first marks the start, the second (two hexes east) the end.
    script_.MoveMouse(f, kRestX, kRestY).Key(f + 50, '6').Key(f + 100, 'T').Key(f + 150, 13);
    // The first Enter fell on x + 1 and this one falls on x + 3. With x = 10 the trench runs over
    // 11, 12 and 13.
    script_.Key(f + 200, '6').Key(f + 250, '6').Key(f + 300, 13).Key(f + 400, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    BuildMenu();
    screen_->WritePng("build_menu_trench.png");
    for (int dx = 1; dx <= 3; ++dx) {
        EXPECT_TRUE(gBlock[HexIndex(x + dx, y)].TerrainFlags & Terrain::Trench) << dx;
        // A dug hex must have an entry in gRiver as well as its flag; -1 there means none.
        EXPECT_NE(gRiver[HexIndex(x + dx, y)], -1) << dx;
    }
    EXPECT_FALSE(gBlock[HexIndex(x + 4, y)].TerrainFlags & Terrain::Trench);
    // Three hexes for 3 points: 10 - 3 = 7, with both end hexes paid for.
    EXPECT_EQ(BuildPoints[0], 7);
}

} // namespace

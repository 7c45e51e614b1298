// The "Load Unit" panel driven by scripted clicks on the map: a squad loads
// into the APC it clicks, an APC one hex away is too far after the set-up
// (the refusal is written as a picture), and in the editor it is not.
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/main_window.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/units/rule_display.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/minimap.h"
#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/load_order_menu.h"
#include "game/screens/flow/battle_driver.h"

#include "tests/common/recording_display.h"
#include "tests/common/screen_fixture.h"

namespace {

// Loads a squad into a carrier through the real LoadOrderMenu, with clicks aimed at map hexes.
// SetUp builds a small bare map with the squad as unit 0 on hex 5,5; each test then adds a
// carrier, queues its input and checks the returned unit and the Carrier and Passenger links.
// Refusals are noticed through the display: PictureDisplay sends each Present to a free function,
// which counts it and saves the first as a picture. That function reaches the fixture's screen
// through this pointer, so it is set only while a test runs.
screen_test::HeadlessScreen* gScreen = nullptr;
// Counts the frames presented since SetUp, so 0 at the end of a test means that no refusal was
// shown.
int gMessagePictures = 0;

// The frame of an order refusal, while its message is in the bar.
void PresentAndKeepPicture()
{
    PresentScreen();
    // The null test comes first, so without a screen nothing is counted. The count is compared
    // before it goes up, which lets only the first frame through to the file.
    if (gScreen != nullptr && gMessagePictures++ == 0)
        gScreen->WritePng(std::string("load_order_refused_") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
}

class LoadOrderMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gScreen = &screen;
        gMessagePictures = 0;
        // A failed assertion here skips the test body, but TearDown still runs and copes with a
        // display_ that was never filled.
        ASSERT_TRUE(OpenPictureCache());
        display_.emplace(CurrentDisplay());
        std::memset(gUnit, 0, sizeof gUnit);
        // Filling with 0xFF makes signed fields read -1, so empty slots do not look like objects
        // standing on hex 0,0.
        std::memset(gLoc, 0xFF, sizeof gLoc);
        ScenarioState = ScenarioRecord{};
        ScenarioState.Season = 1;
        // A turn past the set-up, which the refusal at one hex depends on.
        ScenarioState.Turn = 3;
        ScenarioState.Nation[0] = 7;
        ScenarioState.Nation[1] = 11;
        MapWidth = 14;
        MapHeight = 12;
        // The whole array is written, not just the 14 by 12 map, so nothing from an earlier test
        // survives outside it. Hexes on the map get terrain 281 to 315: hex 5,5 has (35 + 15) % 35
        // = 15, hence 296.
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                const int i = HexIndex(x, y);
                gTerrain[i] = x < MapWidth && y < MapHeight ? static_cast<std::int16_t>(250 + 31 + (x * 7 + y * 3) % 35)
                                                            : std::int16_t{0};
                gBlock[i] = HexCell{};
                gRiver[i] = gRoad[i] = gPaved[i] = gField[i] = gSmoke[i] = -1;
                gEdge[i] = HexEdgeRecord{};
                gTerId[i] = 1;
            }
        ResetMapView();
        CurrentSide = 0;
        ViewingSide = 0;
        InScenarioEditor = 0;
        MinimapDisabled = 0;
        UnitCount = 0;
        Put(0, 1, 2, 5, 5, "Rifle Squad");
        gUnit[0].Strength = 6;
        gUnit[0].LoadCost = 1;
    }
    // The tables are global and shared with other tests, so the map size, scenario and unit count
    // go back to neutral values. The display is dropped before the picture cache closes.
    void TearDown() override
    {
        gScreen = nullptr;
        display_.reset();
        ClosePictureCache();
        std::memset(gUnit, 0, sizeof gUnit);
        std::memset(gLoc, 0xFF, sizeof gLoc);
        UnitCount = 0;
        MapWidth = kMapColumns;
        MapHeight = kMapRows;
        ScenarioState = ScenarioRecord{};
        MinimapDisabled = 1;
    }

    // Fills slot n as a lone, visible unit of side 0. UnitCount only ever grows to n + 1 here, so
    // slots may be filled in any order.
    static void Put(int n, int unitClass, int icon, int x, int y, const char* name)
    {
        UnitRecord& u = gUnit[n];
        u.InUse = 1;
        u.UnitClass = static_cast<std::uint8_t>(unitClass);
        u.Icon = static_cast<std::int16_t>(icon);
        // The zeroed record would otherwise name unit 0, the squad itself, as carrier, passenger
        // and target.
        u.Carrier = u.Passenger = u.Target = -1;
        u.Speed = 10;
        u.UnitNation = 7;
        // At most size - 1 characters are copied; the last byte stays zero from the clearing in
        // SetUp and ends the string.
        std::strncpy(u.Name, name, sizeof u.Name - 1);
        MapObjectRecord& o = gLoc[n];
        o.X = static_cast<std::int16_t>(x);
        o.Y = static_cast<std::int16_t>(y);
        o.Height = 0;
        o.Hidden = 0;
        o.Side = 0;
        o.StackIndex = 0;
        o.StackCount = 1;
        o.HullFacing = o.TurretFacing = 0;
        UnitCount = static_cast<std::int16_t>(std::max<int>(UnitCount, n + 1));
        SetUnitDisplayIcon(0, static_cast<std::int16_t>(n));
    }
    // Put has just marked the unit as alone on its hex, so the stack fields are corrected
    // afterwards. On 5,5 the APC becomes the second of two and the squad's own count is raised to
    // match; elsewhere both stay single.
    static void Apc(int n, int x, int y)
    {
        Put(n, 25, 36, x, y, "M113");
        gUnit[n].IsVehicle = 1;
        gUnit[n].MoveClass = 3;
        gUnit[n].LiftCapacity = 12;
        gUnit[n].Strength = 2;
        gLoc[n].StackCount = static_cast<std::uint8_t>(x == 5 && y == 5 ? 2 : 1);
        gLoc[n].StackIndex = static_cast<std::uint8_t>(x == 5 && y == 5 ? 1 : 0);
        if (x == 5 && y == 5)
            gLoc[0].StackCount = 2;
    }
    // The screen point of a hex's centre in the map view.
    static void HexPoint(int x, int y, int& px, int& py)
    {
        std::int16_t sx, sy;
        // The conversion takes a hex relative to the view origin and gives a point inside the
        // pane, so the pane's corner is added. The point goes stale if the view scrolls before the
        // click.
        HexCentreToScreen(static_cast<std::int16_t>(x - ViewState.ViewOriginX),
                          static_cast<std::int16_t>(y - ViewState.ViewOriginY), sx, sy);
        px = gPaneRects[kPaneMapView].x0 + sx;
        py = gPaneRects[kPaneMapView].y0 + sy;
    }
    // Clicks the hex a few frames in, then Esc for the menu to give up.
    std::int16_t ClickHexThenEsc(int x, int y)
    {
        int px, py;
        HexPoint(x, y, px, py);
        // Frames are counted from the present one because earlier work may already have used some.
        // A click that loads ends the menu long before the Esc at +60; after a refusal that Esc
        // ends it, and the squad, unit 0, is returned.
        const std::uint64_t start = GameWindowLayer().FrameCount();
        script.Click(start + 4, px, py);
        script.Key(start + 60, 27);
        script.CloseAfterEnd(200);
        screen.Script(script);
        return LoadOrderMenu(0);
    }

    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // screen and outlasts it.
    screen_test::StarterFolder folder{"loadmenu"};
    screen_test::HeadlessScreen screen;
    // The game's display, each frame it presents kept as a picture.
    struct PictureDisplay : RecordingDisplay {
        using RecordingDisplay::RecordingDisplay;
        void Present() override { PresentAndKeepPicture(); }
    };
    std::optional<PictureDisplay> display_;
    plat::ScriptedInput script;
};

TEST_F(LoadOrderMenuTest, ClickingAnApcOnTheSameHexLoadsTheSquadAndSelectsTheApc)
{
    Apc(1, 5, 5);
    // The return value is the unit to select next: the carrier, 1, after loading. Both ends of the
    // link are checked, the squad's Carrier and the APC's Passenger.
    EXPECT_EQ(ClickHexThenEsc(5, 5), 1);
    EXPECT_EQ(+gUnit[0].Carrier, 1);
    EXPECT_EQ(+gUnit[1].Passenger, 0);
    EXPECT_EQ(gMessagePictures, 0);
}

TEST_F(LoadOrderMenuTest, AnApcOneHexAwayIsTooFarAfterTheSetUp)
{
    Apc(1, 6, 5);
    EXPECT_EQ(ClickHexThenEsc(6, 5), 0);
    EXPECT_EQ(+gUnit[0].Carrier, -1);
    EXPECT_EQ(gMessagePictures, 1);  // the refusal was shown, and its picture kept
}

TEST_F(LoadOrderMenuTest, InTheEditorAnApcOneHexAwayLoads)
{
    // The editor flag is the only difference from the refused case above.
    InScenarioEditor = 1;
    Apc(1, 6, 5);
    EXPECT_EQ(ClickHexThenEsc(6, 5), 1);
    EXPECT_EQ(+gUnit[0].Carrier, 1);
}

TEST_F(LoadOrderMenuTest, ALandingBargeOneHexAwayTakesTheSquad)
{
    // Turn 3 and no editor, as for the refused APC: here the unit class makes one hex near enough.
    Put(1, 41, 49, 6, 5, "LCM-8");
    gUnit[1].IsVehicle = 1;
    gUnit[1].LiftCapacity = 240;
    EXPECT_EQ(ClickHexThenEsc(6, 5), 1);
    EXPECT_EQ(+gUnit[0].Carrier, 1);
}

TEST_F(LoadOrderMenuTest, ALandingBargeTwoHexesAwayIsTooFar)
{
    // From 5,5 to 7,5 is two hexes, which fixes the barge's reach at one.
    Put(1, 41, 49, 7, 5, "LCM-8");
    gUnit[1].IsVehicle = 1;
    gUnit[1].LiftCapacity = 240;
    EXPECT_EQ(ClickHexThenEsc(7, 5), 0);
    EXPECT_EQ(+gUnit[0].Carrier, -1);
    EXPECT_EQ(gMessagePictures, 1);
}

TEST_F(LoadOrderMenuTest, CancelLeavesEverythingAsItWas)
{
    Apc(1, 5, 5);
    const std::uint64_t start = GameWindowLayer().FrameCount();
    // The APC shares the squad's hex, yet without a click on it nothing may be loaded.
    script.Key(start + 4, 27);
    script.CloseAfterEnd(100);
    screen.Script(script);
    EXPECT_EQ(LoadOrderMenu(0), 0);
    EXPECT_EQ(+gUnit[0].Carrier, -1);
}

}  // namespace

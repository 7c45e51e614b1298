// Rules of the map view apart from the pictures: the minimap colours and
// window, scrolling by keys and by the screen edge, the click that picks a
// unit of a stack, the formation tags and the markers placed for units.
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"
#include "game/data/shell/settings.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"

#include "tests/common/recording_display.h"

namespace {


// Each test starts from empty unit, block and terrain tables, no input, no clicked unit and a map
// at the full table size. Screen updates are off, so a test calls one view function and reads the
// globals it changed instead of a picture. State that SetUp and TearDown don't put back is the
// test's own to restore.
class MapViewRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_.emplace();  // waits return at once
        ScreenUpdatesOn = 0;  // no repaint: these tests look at the state
        gPaneRects[kPaneMapView] = {0, 18, 534, 438};
        gScreenLayout = DefaultScreenLayout();
        ResetAllStartUpState();
        MapWidth = kMapColumns;
        MapHeight = kMapRows;
        ResetMapView();
        std::memset(gUnit, 0, sizeof gUnit);
        std::memset(gBlock, 0, sizeof gBlock);
        std::memset(gTerId, 0, sizeof gTerId);
        std::memset(HexUnitCount, 0, sizeof HexUnitCount);
        UnitCount = 0;
        gInputState = InputState{};
        LastPick = PickRecord{};
        ClickedUnit = -1;
        // DrawMinimap draws nothing while this is set, so the minimap tests need it at 0.
        MinimapDisabled = 0;
    }
    void TearDown() override
    {
        display_.reset();
        ScreenUpdatesOn = 1;
        MinimapDisabled = 1;
        // The minimap tests point these panes at buffers that are locals of the test body and are
        // gone by now. Emptying the panes leaves no pointer to them for the next test.
        gPanes[kPaneMinimap] = plat::Pane{};
        gMinimapPane = plat::Pane{};
        // Bytes of 0xFF make each 16-bit field -1, and X = -1 is how an object that is not on the
        // map reads.
        std::memset(gLoc, 0xFF, sizeof gLoc);
        UnitCount = 0;
    }

    // Fills both halves of a unit, its record in gUnit and its map object in gLoc under the same
    // number. It does not touch HexUnitCount, so a test that needs the stack size of a hex must
    // set it as well.
    static void Unit(int i, int side, int x, int y, int stackIndex, int stackCount, bool hidden = false)
    {
        gUnit[i].InUse = 1;
        gUnit[i].Side = static_cast<std::uint8_t>(side);
        // -1 means aboard nothing. Zero would name unit 0 as the carrier.
        gUnit[i].Carrier = -1;
        gLoc[i].X = static_cast<std::int16_t>(x);
        gLoc[i].Y = static_cast<std::int16_t>(y);
        gLoc[i].Side = static_cast<std::int16_t>(side);
        gLoc[i].Hidden = hidden ? 1 : 0;
        gLoc[i].StackIndex = static_cast<std::uint8_t>(stackIndex);
        gLoc[i].StackCount = static_cast<std::uint8_t>(stackCount);
        // The count only grows and covers gaps: Unit(3, ...) on an empty table makes it 4, though
        // slots 0 to 2 are not in use.
        UnitCount = static_cast<std::int16_t>(std::max<int>(UnitCount, i + 1));
    }

    // The screen pixel of a point of view cell (c, r) at zoom 4.
    static void ClickAt(int px, int py)
    {
        // These are screen pixels, not pixels of a pane. The button stays down until the code
        // under test clears it, which lets a test see whether the click was used up.
        gInputState.mouseX = px;
        gInputState.mouseY = py;
        gInputState.left = 1;
    }

    std::optional<RecordingDisplay> display_;
};

TEST_F(MapViewRules, MinimapColoursLetTheLastRuleWin)
{
    // One cell serves all the cases, so flags and level carry over until a line sets them again.
    HexCell c{};
    c.TerrainFlags = Terrain::Swamp | Terrain::PavedRoad;
    // Swamp and road are both set and the result is a single colour, that of the rule applied
    // last.
    EXPECT_EQ(MinimapTerrainColour(c, 1, 3, 3), 3);
    c.TerrainFlags = Terrain::Clear;
    EXPECT_EQ(MinimapTerrainColour(c, 1, 2, 4), 78);
    EXPECT_EQ(MinimapTerrainColour(c, 1, 3, 4), 24);  // only even hexes show the dots
    c.TerrainFlags = Terrain::Field;
    // The second argument changes the colour of a field: 230 gives 100, while 9 gives 96.
    EXPECT_EQ(MinimapTerrainColour(c, 230, 1, 1), 100);
    EXPECT_EQ(MinimapTerrainColour(c, 9, 1, 1), 96);
    c.TerrainFlags = Terrain::Water;
    c.Level = -1;
    EXPECT_EQ(MinimapTerrainColour(c, 40, 1, 1), 230);
    c.TerrainFlags = 0;
    // With no flag set the level alone picks the colour.
    c.Level = 45;
    EXPECT_EQ(MinimapTerrainColour(c, 1, 1, 1), 35);
}

TEST_F(MapViewRules, MinimapWindowStaysOnTheMapAndClicksCentreTheView)
{
    plat::Buffer screen(640, 480), whole(kMapColumns, kMapRows);
    gPanes[kPaneMinimap] = plat::MakePane(screen, 538, 399, 638, 479);
    gMinimapPane = plat::WholePane(whole);
    ViewState.MinimapOriginX = 150;
    ViewState.MinimapOriginY = 190;
    // The pane shows 100 by 80 hexes. An origin of 150, 190 would run past the map, so drawing
    // pulls it back to the last one that fits, 60, 120, and stores it in ViewState.
    DrawMinimap(0, 0);
    EXPECT_EQ(ViewState.MinimapOriginX, 60);
    EXPECT_EQ(ViewState.MinimapOriginY, 120);

    ViewState.MinimapOriginX = 20;
    ViewState.MinimapOriginY = 30;
    const LayoutRect& r = gScreenLayout.pane[kPaneMinimap];
    // The top left pixel of the pane stands for the hex at the window's origin, so the click must
    // give exactly 20, 30.
    ClickAt(r.x0, r.y0);
    EXPECT_TRUE(MinimapClickScroll(0, 1));
    EXPECT_EQ(CursorX, 20);
    EXPECT_EQ(CursorY, 30);
    // The -1 says that a hex was picked but no unit.
    EXPECT_EQ(LastPick, (PickRecord{20, 30, -1}));
    EXPECT_EQ(ViewState.ViewOriginX, 20 - ViewState.ViewColumns / 2);
    EXPECT_EQ(ViewState.ViewOriginY, 30 - ViewState.ViewRows / 2);
    EXPECT_EQ(gInputState.left, 1) << "the click is left for the caller";
}

TEST_F(MapViewRules, MinimapIsLeftAloneBeforeTheGameStateStarts)
{
    plat::Buffer screen(640, 480), whole(kMapColumns, kMapRows);
    gPanes[kPaneMinimap] = plat::MakePane(screen, 538, 399, 638, 479);
    gMinimapPane = plat::WholePane(whole);
    // Colour 7 is a mark: it survives the first DrawMinimap, and its change to 24 shows that the
    // second one did draw.
    plat::FillPane(gPanes[kPaneMinimap], 7);
    MinimapDisabled = 1;
    DrawMinimap(0, 0);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneMinimap], 10, 10), 7);
    MinimapDisabled = 0;
    DrawMinimap(0, 0);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneMinimap], 10, 10), 24);
}

TEST_F(MapViewRules, AnArrowKeyScrollsOnlyByTheKey)
{
    ViewState.ViewOriginX = 40;
    ViewState.ViewOriginY = 40;
    gInputState.arrowDown = 1;
    // Alone, this mouse position would scroll the view left by two columns. X staying at 40 shows
    // that the key settles the call before the edge is looked at.
    gInputState.mouseX = 0;  // at the left edge too
    gInputState.mouseY = 200;
    EXPECT_TRUE(ScrollMapByInput());
    EXPECT_EQ(ViewState.ViewOriginX, 40);
    EXPECT_EQ(ViewState.ViewOriginY, 42);
    // The key is used up, so one press scrolls once.
    EXPECT_EQ(gInputState.arrowDown, 0);
}

TEST_F(MapViewRules, EdgeScrollInTheCornerGoesLeftBeforeUp)
{
    ViewState.ViewOriginX = 40;
    ViewState.ViewOriginY = 40;
    gInputState.mouseX = 0;
    gInputState.mouseY = 0;
    EXPECT_TRUE(ScrollMapByInput());
    // One call scrolls along one axis only, by two hexes, even when the mouse touches two edges.
    EXPECT_EQ(ViewState.ViewOriginX, 38);
    EXPECT_EQ(ViewState.ViewOriginY, 40);
    ViewState.ViewOriginX = 0;  // at the left limit: now it goes up
    EXPECT_TRUE(ScrollMapByInput());
    EXPECT_EQ(ViewState.ViewOriginY, 38);
    // The minimap pane stops edge scrolling.
    const LayoutRect& r = gScreenLayout.pane[kPaneMinimap];
    gInputState.mouseX = r.x0;
    // y1 is one past the last row, so y1 - 1 is the lowest pixel row still in the pane.
    gInputState.mouseY = r.y1 - 1;
    EXPECT_FALSE(ScrollMapByInput());
}

TEST_F(MapViewRules, ScrollingMovesTheMinimapWindowWithTheView)
{
    ViewState.MinimapOriginY = 110;
    // Only ten rows are left below the minimap window, fewer than the 16 scrolled, so it stops at
    // the limit.
    EXPECT_TRUE(ScrollViewBy(0, 16));
    EXPECT_EQ(ViewState.MinimapOriginY, 120);  // held to MapHeight - 80
    EXPECT_FALSE(ScrollViewBy(-2, 0));         // already at the left edge
}

TEST_F(MapViewRules, AClickPicksTheUnitWhoseBandHoldsThePointAndASecondClickKeepsIt)
{
    CurrentSide = 0;
    Unit(0, 0, 1, 1, 0, 3);
    Unit(1, 1, 1, 1, 1, 3, true);  // hidden from side 0: never picked by it
    Unit(2, 0, 1, 1, 2, 3);
    // TrackMouseHex needs the stack size to split the hex into bands, and Unit does not set it.
    HexUnitCount[HexIndex(1, 1)] = 3;
    std::int16_t x, y;
    HexToScreen(1, 1, x, y);
    // The map pane begins at screen row 18, while HexToScreen answers in pane pixels. With W at
    // 52, 42 pixels down is 42 * 100 / 52 = 80, and 26 pixels down is 50.
    const int px = x + 26, top = 18 + y;
    ClickAt(px, top + 42);  // band 80 (hundredths of W): the third of three
    EXPECT_TRUE(TrackMouseHex());
    EXPECT_EQ(ClickedUnit, 2);
    EXPECT_EQ(CursorX, 1);
    EXPECT_EQ(gInputState.left, 0);
    ClickAt(px, top + 26);  // band 50, the hidden unit's: the first visible unit instead
    EXPECT_TRUE(TrackMouseHex());
    EXPECT_EQ(ClickedUnit, 0);
    // A new search at this point would give unit 0 again, so 2 is set by hand to show that no
    // search took place.
    ClickedUnit = 2;
    ClickAt(px, top + 26);  // the same point again searches nothing
    EXPECT_TRUE(TrackMouseHex());
    EXPECT_EQ(ClickedUnit, 2);
    // Side 1 sees its own hidden unit on the right button.
    gInputState.right = 1;
    // One pixel lower is a new point, yet 27 * 100 / 52 = 51 is still in the middle band, the
    // hidden unit's.
    gInputState.mouseY = top + 27;
    EXPECT_TRUE(PickUnitUnderMouse(1));
    EXPECT_EQ(ClickedUnit, 1);
    EXPECT_EQ(gInputState.right, 0);
}

TEST_F(MapViewRules, CursorMovesAreClampedAndKeptInView)
{
    CursorX = 1;
    CursorY = 1;
    MoveMapCursor(3, 0, 0, 4);  // west, off the map
    EXPECT_EQ(CursorX, 0);
    EXPECT_EQ(CursorY, 1);
    CursorX = 100;
    CursorY = 100;
    ScrollViewToCursor();  // outside: centred
    EXPECT_EQ(ViewState.ViewOriginX, 100 - ViewState.ViewColumns / 2);
    // One column inside the left edge counts as too near. The view moves two columns back, which
    // leaves the cursor three columns in.
    CursorX = static_cast<std::int16_t>(ViewState.ViewOriginX + 1);
    ScrollViewToCursor();  // inside but near the left edge: two hexes back
    EXPECT_EQ(ViewState.ViewOriginX, 100 - ViewState.ViewColumns / 2 - 2);
}

TEST_F(MapViewRules, ObjectsAreShownToTheirSideOrWhenNotHidden)
{
    MapObjectRecord o{};
    o.Side = 1;
    o.Hidden = 1;
    EXPECT_TRUE(IsObjectShownTo(o, 1));
    EXPECT_FALSE(IsObjectShownTo(o, 0));
    o.Hidden = 0;
    EXPECT_TRUE(IsObjectShownTo(o, 0));
    // One bit in common is enough: 0x08 shares none with 0x30, 0x10 shares one. kEveryHex accepts
    // even a hex with no bits, which a plain bit test would refuse.
    EXPECT_FALSE(HexQualifies(0x08, 0x30));
    EXPECT_TRUE(HexQualifies(0x10, 0x30));
    EXPECT_TRUE(HexQualifies(0, kEveryHex));
}

TEST_F(MapViewRules, TheCompanyCommandersTagCarriesItsSuffixAndInk)
{
    ShowFormationTags = 1;
    Unit(3, 0, 4, 4, 0, 1);
    gUnit[3].Formation = 1;
    gUnit[3].FormationSlot = 2;
    gForm[1] = FormationRecord{};
    gForm[1].InUse = 1;
    gForm[1].Level = 1;
    // HqUnit names the tagged unit itself, which makes it the commander and not just a member of
    // the formation.
    gForm[1].HqUnit = 3;
    gForm[1].Designation = 1;  // the letters come from the designation
    CurrentFormation = 1;
    FormationTagText tag{};
    ASSERT_TRUE(FormationTagFor(0, 3, tag));
    // The unary plus makes an int of a small field, so a failure prints a number rather than a
    // character.
    EXPECT_EQ(+tag.ink, 240);
    EXPECT_NE(std::string(tag.text).find("2-CO"), std::string::npos) << tag.text;
    EXPECT_FALSE(FormationTagFor(1, 3, tag)) << "only the unit's own side sees its tag";
    gUnit[3].Carrier = 5;
    EXPECT_FALSE(FormationTagFor(0, 3, tag)) << "no tag aboard a carrier";
    // TearDown does not touch these two settings, so the test puts them back.
    ShowFormationTags = 0;
    CurrentFormation = -1;
}

TEST_F(MapViewRules, DisplayIconsFollowSeasonAndTheme)
{
    UnitCount = 1;
    gUnit[0].Icon = 25;
    gUnit[0].WinterIcon = 27;
    ScenarioState.Season = 2;
    // In season 2 the theme decides: theme 3 keeps the ordinary Icon 25, theme 1 takes WinterIcon
    // 27.
    ScenarioState.Theme = 3;
    SetUnitDisplayIcon(1, 0);
    EXPECT_EQ(+gLoc[0].HullPicture, IconPictureTable[25].hull);
    EXPECT_EQ(+gLoc[0].Side, 1);
    ScenarioState.Theme = 1;
    SetUnitDisplayIcon(0, 0);
    EXPECT_EQ(+gLoc[0].HullPicture, IconPictureTable[27].hull);
    EXPECT_EQ(+gLoc[0].TurretPicture, IconPictureTable[27].turret);
    gUnit[0].WinterIcon = 9999;  // out of the table: no picture rather than a stray read
    SetUnitDisplayIcon(0, 0);
    EXPECT_EQ(+gLoc[0].HullPicture, -1);
    SetUnitDisplayIcon(2, 0);  // side 2: nothing
    // Side 0 is left from the call before, so the call for side 2 wrote nothing.
    EXPECT_EQ(+gLoc[0].Side, 0);
    ScenarioState.Season = 1;
}

TEST_F(MapViewRules, NationalityTagsFollowTheRules)
{
    ScenarioState.Nation[0] = ScenarioState.Nation[1] = 7;
    Unit(0, 1, 5, 5, 0, 1);
    gUnit[0].UnitNation = 7;
    Unit(1, 0, 0, 5, 0, 1);  // column 0: no tag
    Unit(2, 0, 6, 6, 0, 1);
    gUnit[2].UnitNation = 7;
    // Carrier 0 is a real carrier, unit 0; only -1 would leave the unit on the map.
    gUnit[2].Carrier = 0;  // aboard: no tag
    PlaceUnitMarkers();
    const MapObjectRecord& tag = gLoc[kNationTagObject];
    EXPECT_EQ(+tag.X, 5);
    EXPECT_EQ(+tag.Side, 1);
    // Hidden together with Side 1 means that IsObjectShownTo shows the tag to side 1 alone.
    EXPECT_EQ(+tag.Hidden, 1);
    EXPECT_EQ(+tag.HullFacing, 5);
    EXPECT_EQ(+tag.HullPicture, 9805);  // same nations: side 1 shows nation 100's flag
    EXPECT_EQ(+gLoc[kNationTagObject + 1].X, -1);
    EXPECT_EQ(+gLoc[kNationTagObject + 2].X, -1);
    EXPECT_EQ(+gLoc[kNationTagObject + 2].HullPicture, -1);
}

TEST_F(MapViewRules, MissionMarkersBelongToTheSideInPlay)
{
    CurrentSide = 0;
    Unit(0, 0, 5, 5, 0, 1);
    gUnit[0].UnitClass = 50;
    gUnit[0].Target = 1001;
    gUnit[0].TargetX = 9;
    gUnit[0].TargetY = 8;
    Unit(1, 1, 6, 6, 0, 1);
    gUnit[1].UnitClass = 5;
    gUnit[1].Target = 1002;
    // A marker left from before is put here, so that the -1 below proves a removal and not just an
    // untouched slot.
    gLoc[kFireMissionObject + 1].X = 3;
    PlaceAirMissionMarkers();
    const MapObjectRecord& m = gLoc[kFireMissionObject];
    EXPECT_EQ(+m.X, 9);
    EXPECT_EQ(+m.Y, 8);
    EXPECT_EQ(+m.HullPicture, 1817);
    EXPECT_EQ(+m.Hidden, 1);
    EXPECT_EQ(+gLoc[kFireMissionObject + 1].X, -1) << "the other side's mission loses its marker";
    EXPECT_EQ(+gPri[0][3].Shown, 1);
    // Clearing takes back both effects of placing: the marker object and the Shown mark in gPri.
    ClearMissionMarkers();
    EXPECT_EQ(+gLoc[kFireMissionObject].X, -1);
    EXPECT_EQ(+gPri[0][3].Shown, 0);
}

}  // namespace

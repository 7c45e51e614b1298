// The status line's hover help over the tactical map: the unit under the
// pointer, else the hex, and nothing of the map outside its screens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/records_tables.h"

#include "game/view/battle/hover_help.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"
#include "tests/common/small_battle.h"

namespace {

std::vector<std::string> gHoverTexts;

class HoverInfo : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        gHoverTexts.clear();
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            if (t != nullptr) gHoverTexts.emplace_back(t);
        });
        small_battle::Reset(40, 40);
        ResetMapView();
        MapHoverInfoOn = 1;
        UnitCount = 2;
        CurrentSide = 0;
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        BattleTest::TearDown();
    }
    // The pointer over the middle of the hex, moved since the last look.
    static void PointAt(int column, int row)
    {
        std::int16_t x = 0, y = 0;
        HexCentreToScreen(static_cast<std::int16_t>(column - ViewState.ViewOriginX),
                          static_cast<std::int16_t>(row - ViewState.ViewOriginY), x, y);
        gInputState.mouseX = gPaneRects[kPaneMapView].x0 + x;
        gInputState.mouseY = gPaneRects[kPaneMapView].y0 + y;
        LastHoverX = -5;
    }
    static bool Said(const std::string& part)
    {
        for (const std::string& t : gHoverTexts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    screen_test::HeadlessScreen screen;
};

TEST_F(HoverInfo, OnTheMapTheStatusLineNamesTheUnitElseTheHex)
{
    gUnit[1].InUse = 1;
    std::snprintf(gUnit[1].Name, sizeof gUnit[1].Name, "Scout Car");
    PlaceMapObject(1, 4, 3);
    gLoc[1].Side = 0;
    PointAt(4, 3);
    ShowHoverInfo(0, 1);
    EXPECT_TRUE(Said("Scout Car")) << "the unit under the pointer";
    gHoverTexts.clear();
    PointAt(6, 3);
    ShowHoverInfo(0, 1);
    EXPECT_TRUE(Said("Hex 6,3")) << "an empty hex";
    // Outside the map screens the map under the pointer says nothing.
    gHoverTexts.clear();
    PointAt(4, 3);
    ShownUnit = -1;
    ShowHoverInfo(0, 0);
    EXPECT_FALSE(Said("Scout Car"));
    EXPECT_FALSE(Said("Hex "));
}

} // namespace

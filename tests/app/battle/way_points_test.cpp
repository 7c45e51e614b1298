// The WAY-POINTS screen on a starter battle, by scripted clicks and keys:
// three way-points set, a full row whose last entry is replaced, Clear All,
// the cursor keys' and the zoom's limits, the outer ring that takes no
// way-point, a carried HQ, and whose paths the map shows.
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"

#include "game/view/computer/way_points.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

constexpr std::int16_t kZoomIn = 2, kZoomOut = 3, kClearAll = 9, kGoToHq = 7, kLeave = 10;

class WayPointScreen : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        LoadScenario(kHotSeatSlot);  // Hollfeld Ridge: its platoons have HQs
        LoadMapPictures();
        EXPECT_TRUE(LoadInterfaceSheet(kPzbutShapes));  // start-up's button sheet of Clear All
        ControlMode = 1;
        CurrentSide = 0;
        ViewingSide = 0;
        for (auto& row : gWay)
            for (auto& p : row) p[0] = p[1] = -1;
        // The pointer starts in the screen's corner, where it scrolls the map
        // (and rebuilds the panel) every pass: a click on the message bar
        // brings it in first.
        driver.When("pointer in", [] { return ScreenDriver::ShowsButton(kLeave); },
                    [](StepInput& in) { in.Click(100, 455).Wait(20); });
        for (std::int16_t f = 0; f < kMaxFormations; ++f)
            if (gForm[f].InUse && gForm[f].Side == 0 && gForm[f].HqUnit >= 0) {
                formation = f;
                break;
            }
    }
    // A click on the hex (dx, dy) from the middle of the view; the prompt
    // then asks for the next number. The hex clicked is kept in `hex`.
    void ClickHexOnPrompt(int number, int dx, int dy, int* hex = nullptr)
    {
        const std::string prompt = "MOVE CURSOR TO WAY-POINT " + std::to_string(number);
        driver.When(prompt, [this, prompt] { return ScreenDriver::ShowsButton(kLeave) && driver.WasPrinted(prompt); },
                    [dx, dy, hex](StepInput& in) {
                        const int x = ViewState.ViewOriginX + ViewState.ViewColumns / 2 + dx;
                        const int y = ViewState.ViewOriginY + ViewState.ViewRows / 2 + dy;
                        if (hex) {
                            hex[0] = x;
                            hex[1] = y;
                        }
                        int sx = 0, sy = 0;
                        HexOnScreen(x, y, sx, sy);
                        in.Wait(10).Click(sx, sy).Wait(20);
                    });
    }
    // Steps that type the key until `done` holds, then once more.
    void TypeUntil(const std::string& name, const char* key, std::function<bool()> done)
    {
        driver.WhenUntil(name, [] { return ScreenDriver::ShowsButton(kLeave); },
                         [key](StepInput& in) { in.Wait(10).Type(key).Wait(20); }, std::move(done));
        driver.When(name + ", once more", [] { return ScreenDriver::ShowsButton(kLeave); },
                    [key](StepInput& in) { in.Wait(10).Type(key).Wait(20); });
    }
    // A step that checks what the one before left, then gives its input.
    void Then(const std::string& name, std::function<void()> check, ScreenDriver::Act act)
    {
        driver.When(name, [] { return ScreenDriver::ShowsButton(kLeave); },
                    [check = std::move(check), act = std::move(act)](StepInput& in) {
                        check();
                        act(in);
                    });
    }
    // Another formation in use with an HQ on the map, of the side or not.
    std::int16_t OtherFormation(bool sameSide) const
    {
        for (std::int16_t g = 0; g < kMaxFormations; ++g)
            if (g != formation && gForm[g].InUse && (gForm[g].Side == gForm[formation].Side) == sameSide &&
                gForm[g].HqUnit >= 0 && gLoc[gForm[g].HqUnit].X >= 0)
                return g;
        return -1;
    }
    std::int16_t formation = 0;
};

// Pixels of the colour on the tactical map.
int MapPixelsOf(std::uint8_t colour)
{
    const plat::Pane& p = gPanes[kPaneMapView];
    int n = 0;
    for (int y = 0; y < p.rect.y1 - p.rect.y0; ++y) {
        const std::uint8_t* row = p.buffer->Row(p.rect.y0 + y) + p.rect.x0;
        for (int x = 0; x < p.rect.x1 - p.rect.x0; ++x) n += row[x] == colour;
    }
    return n;
}

TEST_F(WayPointScreen, ThreeClicksSetThreeWayPointsAndClearAllEmptiesTheRow)
{
    const std::int16_t hq = gForm[formation].HqUnit;
    ASSERT_GE(hq, 0);
    static int third[2];
    ClickHexOnPrompt(1, 2, 0);
    ClickHexOnPrompt(2, 3, 2);
    ClickHexOnPrompt(3, 4, 1, third);
    Snap("way_points_three.png", [this] { return driver.WasPrinted("MOVE CURSOR TO WAY-POINT 4"); });
    driver.When("clear all", [this] { return driver.WasPrinted("MOVE CURSOR TO WAY-POINT 4"); },
                [this](StepInput& in) {
                    EXPECT_EQ(gWay[formation][2][0], third[0]);
                    EXPECT_EQ(gWay[formation][2][1], third[1]);
                    EXPECT_EQ(gWay[formation][3][0], -1);
                    driver.ForgetPrinted();
                    in.Button(kClearAll).Wait(20);
                });
    driver.When("leave", [this] { return driver.WasPrinted("MOVE CURSOR TO WAY-POINT 1"); },
                [](StepInput& in) { in.Button(kLeave); });
    EditFormationWayPoints(formation);

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    for (int k = 0; k < kWayPoints; ++k) EXPECT_EQ(gWay[formation][k][0], -1) << k;
}

TEST_F(WayPointScreen, AFullRowTakesEveryFurtherClickIntoItsLastEntryAndEscKeepsIt)
{
    for (int k = 0; k < kWayPoints; ++k) {
        gWay[formation][k][0] = static_cast<std::int16_t>(2 + k % 30);
        gWay[formation][k][1] = static_cast<std::int16_t>(2 + k / 30);
    }
    static int clicked[2];
    ClickHexOnPrompt(125, 1, 1, clicked);
    Snap("way_points_full_row.png", [this] { return driver.CountPrinted("MOVE CURSOR TO WAY-POINT 125") > 1; });
    driver.When("Esc", [this] { return driver.CountPrinted("MOVE CURSOR TO WAY-POINT 125") > 1; },
                [](StepInput& in) { in.Key(plat::vk::kEscape); });
    EditFormationWayPoints(formation);

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gWay[formation][kWayPoints - 1][0], clicked[0]);
    EXPECT_EQ(gWay[formation][kWayPoints - 1][1], clicked[1]);
    EXPECT_EQ(gWay[formation][kWayPoints - 2][0], 2 + 123 % 30);
}

// The cursor keys stop at the map's first and last row and column, and a
// way-point asked for on the outermost ring is not set: the click is used up
// and the prompt still asks for way-point 1.
TEST_F(WayPointScreen, TheCursorKeysStopAtTheEdgesAndTheOuterRingTakesNoWayPoint)
{
    const int w = MapWidth, h = MapHeight;
    TypeUntil("j to the first column", "j", [] { return CursorX == 0; });
    Then("Enter on the first column", [] { EXPECT_EQ(CursorX, 0); },
         [](StepInput& in) { in.Wait(10).Key(plat::vk::kReturn).Wait(20); });
    TypeUntil("i to the first row", "i", [] { return CursorY == 0; });
    Then("8 on the first row", [] { EXPECT_EQ(CursorY, 0); }, [](StepInput& in) { in.Wait(10).Type("8").Wait(20); });
    TypeUntil("k to the last column", "k", [w] { return CursorX == w - 1; });
    Then("Enter on the last column", [this, w] {
        EXPECT_EQ(CursorY, 0);
        EXPECT_EQ(CursorX, w - 1);
        EXPECT_EQ(gWay[formation][0][0], -1) << "the first column took a way-point";
    }, [](StepInput& in) { in.Wait(10).Key(plat::vk::kReturn).Wait(20); });
    TypeUntil("m to the last row", "m", [h] { return CursorY == h - 1; });
    Then("2 on the last row", [h] { EXPECT_EQ(CursorY, h - 1); }, [](StepInput& in) { in.Wait(10).Type("2").Wait(20); });
    Then("Enter in the far corner", [this, w, h] {
        EXPECT_EQ(CursorY, h - 1);
        EXPECT_EQ(CursorX, w - 1);
        EXPECT_EQ(gWay[formation][0][0], -1) << "the last column took a way-point";
    }, [](StepInput& in) { in.Wait(10).Key(plat::vk::kReturn).Wait(20); });
    Then("ten hexes in", [this] {
        EXPECT_EQ(gWay[formation][0][0], -1) << "the corner took a way-point";
        driver.ForgetPrinted();
    }, [](StepInput& in) { in.Wait(10).Type("j").Wait(20).Type("i").Wait(20).Key(plat::vk::kReturn).Wait(20); });
    driver.When("leave", [this] { return driver.WasPrinted("MOVE CURSOR TO WAY-POINT 2"); },
                [](StepInput& in) { in.Button(kLeave); });
    EditFormationWayPoints(formation);

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gWay[formation][0][0], w - 11);
    EXPECT_EQ(gWay[formation][0][1], h - 11);
    EXPECT_EQ(gWay[formation][1][0], -1);
}

// Zoom in at the closest level and out at the farthest changes nothing but
// still shows the map again round the cursor.
TEST_F(WayPointScreen, TheZoomStopsAtItsLevelsAndStillRedraws)
{
    driver.WhenUntil("zoom in to 5", [] { return ScreenDriver::ShowsButton(kLeave); },
                     [](StepInput& in) { in.Wait(10).Button(kZoomIn).Wait(20); },
                     [] { return ViewState.ZoomLevel == 5; });
    static int prompts = 0;
    Then("zoom in at 5", [this] { prompts = driver.CountPrinted("MOVE CURSOR TO WAY-POINT 1"); },
         [](StepInput& in) { in.Wait(10).Button(kZoomIn).Wait(20); });
    Then("zoom out from 5", [this] {
        EXPECT_EQ(ViewState.ZoomLevel, 5);
        EXPECT_GT(driver.CountPrinted("MOVE CURSOR TO WAY-POINT 1"), prompts) << "no redraw at 5";
    }, [](StepInput& in) { in.Wait(10).Button(kZoomOut).Wait(20); });
    driver.WhenUntil("zoom out to 0", [] { return ScreenDriver::ShowsButton(kLeave); },
                     [](StepInput& in) { in.Wait(10).Button(kZoomOut).Wait(20); },
                     [] { return ViewState.ZoomLevel == 0; });
    Then("zoom out at 0", [this] { prompts = driver.CountPrinted("MOVE CURSOR TO WAY-POINT 1"); },
         [](StepInput& in) { in.Wait(10).Button(kZoomOut).Wait(20); });
    Then("leave", [this] {
        EXPECT_EQ(ViewState.ZoomLevel, 0);
        EXPECT_GT(driver.CountPrinted("MOVE CURSOR TO WAY-POINT 1"), prompts) << "no redraw at 0";
    }, [](StepInput& in) { in.Button(kLeave); });
    const std::int16_t hx = gLoc[gForm[formation].HqUnit].X;
    EditFormationWayPoints(formation);

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    // The view stays round the HQ's hex, where the cursor is.
    EXPECT_EQ(CursorX, hx);
    EXPECT_LE(std::abs(ViewState.ViewOriginX + ViewState.ViewColumns / 2 - hx), ViewState.ViewColumns / 2);
}

// An HQ that rides in a transport: the screen opens on the transport's hex,
// "Go to the Formation HQ Unit" brings the cursor back to it, and the first
// way-point's line starts there.
TEST_F(WayPointScreen, ACarriedHqsPathStartsAtItsTransport)
{
    const std::int16_t hq = gForm[formation].HqUnit;
    std::int16_t carrier = -1;
    for (std::int16_t u = 0; u < UnitCount; ++u)
        if (gUnit[u].InUse && gUnit[u].Side == gUnit[hq].Side && u != hq && gUnit[u].IsVehicle && gLoc[u].X > 0 &&
            (gLoc[u].X != gLoc[hq].X || gLoc[u].Y != gLoc[hq].Y)) {
            carrier = u;
            break;
        }
    ASSERT_GE(carrier, 0);
    gUnit[hq].Carrier = carrier;
    gUnit[carrier].Passenger = hq;
    const int cx = gLoc[carrier].X, cy = gLoc[carrier].Y;
    std::int16_t sx = 0, sy = 0;
    ASSERT_TRUE(WayPointPathStart(formation, sx, sy));
    EXPECT_EQ(sx, cx);
    EXPECT_EQ(sy, cy);
    Then("away from the transport", [cx, cy] {
        EXPECT_EQ(CursorX, cx);
        EXPECT_EQ(CursorY, cy);
    }, [](StepInput& in) { in.Wait(10).Type("k").Wait(20).Type("m").Wait(20); });
    Then("go to the HQ", [cx] { EXPECT_NE(CursorX, cx); }, [](StepInput& in) { in.Wait(10).Button(kGoToHq).Wait(20); });
    Then("leave", [cx, cy] {
        EXPECT_EQ(CursorX, cx);
        EXPECT_EQ(CursorY, cy);
    }, [](StepInput& in) { in.Button(kLeave); });
    EditFormationWayPoints(formation);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
}

// A row with a gap: the prompt counts on from the last set entry, and Clear
// All empties the whole row, also what lies behind the last set entry, and
// puts the cursor back on the HQ.
TEST_F(WayPointScreen, ClearAllEmptiesTheRowBehindAGapAndGoesBackToTheHq)
{
    const std::int16_t hq = gForm[formation].HqUnit;
    gWay[formation][0][0] = static_cast<std::int16_t>(gLoc[hq].X + 2);
    gWay[formation][0][1] = gLoc[hq].Y;
    gWay[formation][100][0] = static_cast<std::int16_t>(gLoc[hq].X + 4);
    gWay[formation][100][1] = gLoc[hq].Y;
    gWay[formation][110][0] = 0;  // on the outer ring: no way-point, but not empty either
    gWay[formation][110][1] = 5;
    driver.When("clear all", [this] { return driver.WasPrinted("MOVE CURSOR TO WAY-POINT 102"); },
                [this](StepInput& in) {
                    EXPECT_EQ(CursorX, gWay[formation][100][0]) << "the cursor starts at the path's end";
                    driver.ForgetPrinted();
                    in.Button(kClearAll).Wait(20);
                });
    driver.When("leave", [this] { return driver.WasPrinted("MOVE CURSOR TO WAY-POINT 1"); },
                [hq](StepInput& in) {
                    EXPECT_EQ(CursorX, gLoc[hq].X);
                    EXPECT_EQ(CursorY, gLoc[hq].Y);
                    in.Button(kLeave);
                });
    EditFormationWayPoints(formation);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    for (int k = 0; k < kWayPoints; ++k) EXPECT_EQ(gWay[formation][k][0], -1) << k;
}

// The map shows the paths of every formation of the formation's side, and
// never one of the other side's.
TEST_F(WayPointScreen, TheOtherSidesPathsAreNeverDrawn)
{
    const std::int16_t mate = OtherFormation(true), enemy = OtherFormation(false);
    ASSERT_GE(mate, 0);
    ASSERT_GE(enemy, 0);
    const std::uint8_t colour = ScenarioState.Season == 1 ? 9 : 1;
    const std::int16_t hx = gLoc[gForm[formation].HqUnit].X, hy = gLoc[gForm[formation].HqUnit].Y;
    // A way-point three hexes off the shown HQ, for a path drawn in the view.
    const auto lay = [hx, hy](std::int16_t g) {
        gWay[g][0][0] = static_cast<std::int16_t>(hx + 3);
        gWay[g][0][1] = static_cast<std::int16_t>(hy + 3);
        gWay[g][1][0] = static_cast<std::int16_t>(hx - 3);
        gWay[g][1][1] = static_cast<std::int16_t>(hy + 3);
    };
    DrawFormationWayPoints(hx, hy, formation);
    const int plain = MapPixelsOf(colour);
    lay(enemy);
    DrawFormationWayPoints(hx, hy, formation);
    EXPECT_EQ(MapPixelsOf(colour), plain) << "the other side's path was drawn";
    lay(mate);
    DrawFormationWayPoints(hx, hy, formation);
    EXPECT_GT(MapPixelsOf(colour), plain) << "the side's other formation's path was not drawn";
}

} // namespace
} // namespace battle_test

// The WAY-POINTS screen on a starter battle, by scripted clicks: three
// way-points set, a full row whose last entry is replaced, and Clear All.
#include <string>

#include <gtest/gtest.h>

#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"

#include "game/view/computer/way_points.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

constexpr std::int16_t kZoomIn = 2, kClearAll = 9, kGoToHq = 7, kLeave = 10;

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
    std::int16_t formation = 0;
};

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

} // namespace
} // namespace battle_test

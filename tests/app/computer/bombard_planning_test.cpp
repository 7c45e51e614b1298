// Ostheim Drop as a fresh battle of the computer against itself, with the
// U.S. side given the air loads the bombardment planning tells apart (a
// fighter-bomber with anti-radiation missiles, one sowing air-laid mines, a
// SEAD jet and a glider): both sides' turn-0 plans, the missions fired by the
// bombardment phases at the end of turn 1, and a picture of the map with the
// circle of a blast drawn round its hex.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/common/map_scene.h"
#include "tests/common/screen_fixture.h"
#include "formats/ob_layout.h"
#include "game/core/numbers/random.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/shell/settings.h"
#include "game/rules/setup/battle_start_placement.h"
#include "game/rules/combat/air_landings.h"
#include "game/rules/combat/air_display.h"
#include "game/rules/combat/artillery_display.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/combat/spotting_runs.h"
#include "game/data/shell/display.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/units/unit_creation.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/units/rule_display.h"
#include "game/screens/save/slot_screens.h"
#include "game/view/computer/hex_circle.h"
#include "game/view/map/map_view_scroll.h"
#include "tests/common/battle_test.h"
#include "tests/common/recording_display.h"

namespace {

struct Circle {
    std::int16_t x, y, radius, colour;
};
struct Fired {
    int turn, x, y;  // x = -1 for a flight
};
std::vector<Fired> gFired;  // each mission shown and each flight started
std::vector<Circle> gCircles;             // each blast circle the rules asked for

constexpr const char* kNewAircraft[] = {"A-7E Corsair II", "F-16C (Gator)", "F-4G Wld Weasel", "SOF Glider"};

// The side's missions the next bombardment phase fires: a target hex and a countdown run out.
std::vector<std::int16_t> DueMissions(std::int16_t side)
{
    std::vector<std::int16_t> due;
    for (int n = 0; n < UnitCount; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == side && gUnit[n].Target > 1000 && gUnit[n].ArtilleryDelay < 6)
            due.push_back(static_cast<std::int16_t>(n));
    return due;
}

// The flights that land or drop what they carry rather than fire.
bool IsAirLift(int unitClass) { return unitClass == 47 || unitClass == 50 || unitClass == 60 || unitClass == 61; }

class BombardPlanning : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        gSettings.ShowBlastCircles = true;
        gFired.clear();
        gCircles.clear();
    }
    void TearDown() override
    {
        gSettings.ShowBlastCircles = false;
        ComputerSide[0] = ComputerSide[1] = 0;
        ControlMode = 2;
        BattleTest::TearDown();
    }

    // The stored battle, played as a fresh one, with the new aircraft on the
    // U.S. side; their unit slots.
    static std::vector<std::int16_t> StartBattle(std::uint32_t seed)
    {
        gFired.clear();
        gCircles.clear();
        EXPECT_TRUE(LoadScenarioSlot(4));
        ScenarioState.ScenarioLoaded = 1;
        PrepareBattleUnits();
        ResetReinforcementUnits();
        PlaceUnitsAtBattleStart(-1);
        ScenarioState.ScenarioLoaded = 0;  // the plans skip a stored battle
        const std::int16_t us = ScenarioState.Nation[0] == 12 ? 0 : 1;
        std::vector<std::int16_t> added;
        const std::int16_t hq = FirstUnitOfSide(us);
        EXPECT_NE(LoadObFile(12), nullptr);
        for (const char* name : kNewAircraft)
            for (int e = 1; e < ob::kUnits; ++e) {
                if (ObName(ob::kUnitName, e) != name) continue;
                const std::int16_t slot = AllocateUnitSlot(us);
                EXPECT_GE(CreateUnitFromType(slot, static_cast<std::int16_t>(e), us, 0), 0) << name;
                gUnit[slot].Formation = gUnit[hq].Formation;
                added.push_back(slot);
                break;
            }
        EXPECT_EQ(added.size(), std::size(kNewAircraft));
        ControlMode = 3;
        ComputerSide[0] = ComputerSide[1] = 1;
        SeedRandom(seed);
        ScenarioState.Turn = 0;
        PrepareAirUnits();
        AssignOpeningBombardment(0);
        RunSpottingRuns(0);
        AssignOpeningBombardment(1);
        RunSpottingRuns(1);
        return added;
    }

    // The missions fired (with the turn they fire in), the flights started and the blast circles drawn.
    struct MissionRecorder : RecordingDisplay {
        void ShowMission(int x, int y) override
        {
            gFired.push_back({ScenarioState.Turn, x, y});
            RecordingDisplay::ShowMission(x, y);
        }
        void ShowFlightStart(bool clearPane) override
        {
            gFired.push_back({ScenarioState.Turn, -1, -1});
            RecordingDisplay::ShowFlightStart(clearPane);
        }
        void DrawHexCircle(int x, int y, int radius, int colour) override
        {
            gCircles.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                static_cast<std::int16_t>(radius), static_cast<std::int16_t>(colour)});
            RecordingDisplay::DrawHexCircle(x, y, radius, colour);
        }
    } display_;
    screen_test::StarterFolder folder{"bombard_planning"};
};

TEST_F(BombardPlanning, TheNewAirLoadsArePlannedAtTurnZeroAndFiredAtTheEndOfTurnOne)
{
    // A seed under which the turn-0 plans task one of the new aircraft and
    // give a mission whose countdown outlasts the end of turn 0.
    std::vector<std::int16_t> tasked, lasting;
    std::uint32_t seed = 0;
    while (++seed <= 200 && (tasked.empty() || lasting.empty())) {
        tasked.clear();
        lasting.clear();
        const std::vector<std::int16_t> added = StartBattle(seed);
        std::vector<std::int16_t> planned;
        for (int n = 0; n < UnitCount; ++n)
            if (gUnit[n].InUse && gUnit[n].Target > 1000) planned.push_back(static_cast<std::int16_t>(n));
        for (std::int16_t n : added)
            if (gUnit[n].Target > 1000) tasked.push_back(n);
        for (std::int16_t n : tasked) {
            EXPECT_LT(gUnit[n].TargetX, MapWidth);
            EXPECT_LT(gUnit[n].TargetY, MapHeight);
        }
        EndOfTurnPhase(0);
        EndOfTurnPhase(1);
        for (std::int16_t n : planned)
            if (gUnit[n].Target > 1000 && gUnit[n].ArtilleryDelay < 6 && !IsAirLift(gUnit[n].UnitClass)) lasting.push_back(n);
    }
    ASSERT_FALSE(tasked.empty()) << "no turn-0 plan tasked a new aircraft";
    ASSERT_FALSE(lasting.empty()) << "every turn-0 mission fired at the end of turn 0";
    std::vector<std::pair<int, int>> hexes;
    for (std::int16_t n : lasting) hexes.emplace_back(gUnit[n].TargetX, gUnit[n].TargetY);
    gFired.clear();
    gCircles.clear();

    std::vector<std::int16_t> due;
    for (std::int16_t side = 0; side < 2; ++side) {
        ScenarioState.Turn = 1;
        CurrentSide = side;
        RunComputerTurn(side);
        for (std::int16_t n : DueMissions(static_cast<std::int16_t>(1 - side))) due.push_back(n);
        EndOfTurnPhase(side);
    }
    ASSERT_FALSE(gFired.empty()) << "the end of turn 1 fired missions";
    for (const Fired& f : gFired) {
        EXPECT_EQ(f.turn, 1);
        if (f.x < 0) continue;  // a flight
        EXPECT_LT(f.x, MapWidth);
        EXPECT_LT(f.y, MapHeight);
    }
    // A mission planned at turn 0 is fired at its hex by the bombardment phase of turn 1.
    bool plannedFired = false;
    for (std::size_t i = 0; i < lasting.size(); ++i) {
        if (std::find(due.begin(), due.end(), lasting[i]) == due.end()) continue;
        for (const Fired& f : gFired) plannedFired = plannedFired || (f.x == hexes[i].first && f.y == hexes[i].second);
    }
    EXPECT_TRUE(plannedFired);
    ASSERT_FALSE(gCircles.empty()) << "a blast circle was asked for";

    // The map round the first blast, drawn with its circle.
    const Circle c = gCircles.front();
    ASSERT_TRUE(CreatePool(64'000'000));
    ASSERT_TRUE(OpenPictureCache());
    plat::Buffer screen(640, 480);
    gPanes[kPaneMapView] = plat::MakePane(screen, 0, 18, 534, 438);
    gPaneRects[kPaneMapView] = {0, 18, 534, 438};
    plat::Buffer minimap(kMapColumns, kMapRows);
    gPanes[kPaneMinimap] = plat::MakePane(screen, 538, 399, 638, 479);
    gMinimapPane = plat::WholePane(minimap);
    ScreenUpdatesOn = 1;
    ResetMapView();
    CentreMapOnHex(c.x, c.y, 0, 0);
    RedrawTacticalMap(0, 0);
    RedrawTacticalMap(0, 0);
    const std::vector<std::uint8_t> before = mapscene::PanePixels(gPanes[kPaneMapView]);
    DrawHexCircle(c.x, c.y, c.radius, c.colour);
    const std::vector<std::uint8_t> after = mapscene::PanePixels(gPanes[kPaneMapView]);
    mapscene::WritePanePng(gPanes[kPaneMapView], "bombard_planning_blast_circle.png");

    // The ring's pixels take the circle's colour; the hex at its centre is untouched.
    const plat::Pane& pane = gPanes[kPaneMapView];
    const ZoomGeometry& z = CurrentZoomGeometry();
    std::int16_t sx = 0, sy = 0;
    HexToScreen(static_cast<std::int16_t>(c.x - ViewState.ViewOriginX), static_cast<std::int16_t>(c.y - ViewState.ViewOriginY),
                sx, sy);
    const int cx = sx + (z.W + 1) / 2, cy = sy + (z.R + 1) / 2, R = c.radius * z.W + z.W / 2;
    auto at = [&](const std::vector<std::uint8_t>& px, int x, int y) { return px[static_cast<std::size_t>(y * pane.Width() + x)]; };
    int ring = 0, inside = 0;
    for (int dx = -R; dx <= R; ++dx)
        for (int dy = -R; dy <= R; ++dy) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= pane.Width() || y >= pane.Height()) continue;
            const int d2 = dx * dx + dy * dy;
            if (at(after, x, y) != at(before, x, y)) {
                EXPECT_EQ(at(after, x, y), c.colour);
                EXPECT_NEAR(std::sqrt(double(d2)), R, 1.5) << "only the ring is drawn";
                ++ring;
            }
            if (d2 < (R - 2) * (R - 2)) inside += at(after, x, y) == at(before, x, y);
        }
    EXPECT_GT(ring, R) << "the ring shows on the map";
    EXPECT_GT(inside, 0);
    ClosePictureCache();
    ReleasePool();
    gPanes[kPaneMapView] = gPanes[kPaneMinimap] = plat::Pane{};
    gMinimapPane = plat::Pane{};
}

} // namespace

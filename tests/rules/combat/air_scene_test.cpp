// One flight of each kind over the starter map's picture banks, run headless,
// with a picture of the map while the aircraft is over it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "game/rules/combat/air_display.h"
#include "game/rules/combat/air_support.h"
#include "game/rules/combat/combat_display.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/flow/battle_state.h"
#include "game/core/numbers/random.h"
#include "game/data/map/mapobjects.h"
#include "game/rules/combat/spotting.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/tactical_map.h"
#include "tests/common/battle_test.h"
#include "tests/common/recording_display.h"
#include "tests/common/map_scene.h"

namespace {

namespace fs = std::filesystem;

// The map scene's set-up, used from a battle-state fixture.
struct Scene : mapscene::MapScene {
    void TestBody() override {}
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    using MapScene::PutUnit;
};

std::string gPicture;
int gPictureUnit = 6;  // the view follows it
int gShotAtStep = 0;
int gSteps = 0;

void TakePicture()
{
    const int u = gPictureUnit;
    if (gLoc[u].X >= 0) CentreMapOnHex(gLoc[u].X, gLoc[u].Y, 0, ViewingSide);
    RedrawTacticalMap(0, ViewingSide);
    mapscene::WritePanePng(gPanes[kPaneMapView], gPicture);
}

// How many pixels of the map view the units draw: the view with them, against
// the same view with their objects taken off the map.
int PixelsDrawnBy(std::initializer_list<int> units)
{
    RedrawTacticalMap(0, ViewingSide);
    const std::vector<std::uint8_t> with = mapscene::PanePixels(gPanes[kPaneMapView]);
    std::vector<std::pair<std::int16_t, std::int16_t>> kept;
    for (int u : units) {
        kept.emplace_back(+gLoc[u].X, +gLoc[u].Y);
        gLoc[u].X = gLoc[u].Y = -1;
    }
    RedrawTacticalMap(0, ViewingSide);
    const std::vector<std::uint8_t> without = mapscene::PanePixels(gPanes[kPaneMapView]);
    auto k = kept.begin();
    for (int u : units) {
        gLoc[u].X = k->first;
        gLoc[u].Y = k->second;
        ++k;
    }
    return mapscene::DifferingPixels(with, without);
}

class AirSceneTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        scene_.Up();
        for (int i = 0; i < 6; ++i) gUnit[i].Strength = 4;  // the scene's units are manned
        gSteps = 0;
        gPictureUnit = 6;
        display_.emplace();
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        WeaponRecord& gun = WeaponCache[13];
        gun.WeaponClass = 11;
        gun.Warhead = 3;
        gun.Accuracy = 20;
        gun.Range = 20;
        gun.Kill[0] = 6;
        gun.InUse = 1;
        ScenarioState.Turn = 2;
        ScenarioState.Visibility = 30;
        ScenarioState.Year = 85;
    }
    void TearDown() override
    {
        display_.reset();
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        scene_.Down();
        BattleTest::TearDown();
    }

    // An aircraft of side 0 off the map with its mission on (6, 5), in from the east.
    static UnitRecord& Aircraft(int n, int unitClass)
    {
        Scene::PutUnit(n, 0, unitClass, 54, -1, -1, 180, 0, 1);
        UnitRecord& a = gUnit[n];
        std::snprintf(a.Name, sizeof a.Name, "Flight %d", n);
        a.IsAircraft = 1;
        a.MoveClass = 7;
        a.Armour[0][0] = 10;
        a.Speed = 60;
        a.Experience = 0;
        a.Strength = 2;
        a.Size = 5;
        a.RateOfFire = 4;
        a.Spotter = -1;
        a.Passenger = -1;
        for (int s = 0; s < 4; ++s) a.WeaponSlot[s] = -1;
        a.FlightPath[0] = 2;
        a.FlightPath[1] = 6;
        a.Target = kTargetBombardHex;
        a.TargetX = 6;
        a.TargetY = 5;
        gLoc[n].X = gLoc[n].Y = -1;
        if (n + 1 > UnitCount) UnitCount = static_cast<std::int16_t>(n + 1);
        return a;
    }
    static void Fly(const char* picture, int step, void (*flight)())
    {
        gPicture = picture;
        gShotAtStep = step;
        flight();
        EXPECT_GE(gSteps, step) << picture;
        EXPECT_TRUE(fs::exists(fs::path(KRV_TEST_OUTPUT) / picture)) << picture;
    }

    // Nothing of the rules is drawn but the picture taken at the chosen step of the flight.
    struct FlightCamera : RecordingDisplay {
        void ScrollToHex(int x, int y) override
        {
            if (++gSteps == gShotAtStep) TakePicture();
            RecordingDisplay::ScrollToHex(x, y);
        }
    };

    Scene scene_;
    std::optional<FlightCamera> display_;
};

TEST_F(AirSceneTest, ADiveAttack)
{
    ScriptedRandom zeros;
    Aircraft(6, 44);
    Fly("air_attack.png", 3, [] { AirAttack(6); });
    EXPECT_EQ(+gUnit[6].NotYetArrived, 1);
}

TEST_F(AirSceneTest, AGunshipRun)
{
    ScriptedRandom zeros;
    MapWidth = 30;  // room for its ring of radius five
    MapHeight = 24;
    UnitRecord& a = Aircraft(6, 215);
    a.TargetX = 12;
    a.TargetY = 9;
    a.WeaponSlot[0] = 13;
    a.WeaponActive[0] = 1;
    a.Ammo[0][0] = 40;
    Fly("air_gunship.png", 6, [] { AirStrikeRun(6); });
}

TEST_F(AirSceneTest, ABombRun)
{
    ScriptedRandom zeros;
    Aircraft(6, 62);
    Fly("air_bomb_run.png", 4, [] { FlyBombRun(6); });
}

TEST_F(AirSceneTest, ASpottingRun)
{
    ScriptedRandom zeros;
    MapWidth = 30;  // room for its two circuits
    MapHeight = 24;
    UnitRecord& a = Aircraft(6, 50);
    a.Speed = 18;
    a.TargetX = 12;
    a.TargetY = 11;
    Fly("air_spotting_run.png", 8, [] { RunSpottingRuns(0); });
}

TEST_F(AirSceneTest, AGliderLanding)
{
    ScriptedRandom zeros;
    UnitRecord& g = Aircraft(6, 47);
    g.Speed = 10;
    g.TargetX = 7;  // open grass
    g.TargetY = 7;
    gPicture = "air_glider.png";
    gShotAtStep = 2;
    RunAirLandings(0);
    EXPECT_EQ(+gUnit[6].Status, +StatusAbandoned);  // landed: the hulk stays on the landing zone
    EXPECT_EQ(+gLoc[6].X, 7);
    TakePicture();  // after the landing
    EXPECT_GT(PixelsDrawnBy({6}), 40) << "the glider's hulk is drawn on its landing zone";
}

TEST_F(AirSceneTest, AParadrop)
{
    ScriptedRandom zeros;
    UnitRecord& t = Aircraft(6, 60);
    int last = -1;  // packed records: the chain is linked by number, not through pointers
    for (int n = 7; n <= 9; ++n) {
        Scene::PutUnit(n, 0, 96, 4, -1, -1, 0, 0, 1);
        gUnit[n].Strength = 9;
        gUnit[n].Carrier = 6;
        gUnit[n].Passenger = -1;
        gUnit[n].NotYetArrived = 1;
        gLoc[n].X = gLoc[n].Y = -1;
        // Assigned field by field: a reference to a packed field would be misaligned.
        if (last < 0)
            t.Passenger = static_cast<std::int16_t>(n);
        else
            gUnit[last].Passenger = static_cast<std::int16_t>(n);
        last = n;
    }
    UnitCount = 10;
    gPicture = "air_paradrop.png";
    gShotAtStep = 0;
    gPictureUnit = 8;
    RunAirLandings(0);
    for (int n = 7; n <= 9; ++n) EXPECT_EQ(+gUnit[n].Landing, 1) << n;
    TakePicture();  // the stick under its canopies after the drop
    EXPECT_GT(PixelsDrawnBy({7, 8, 9}), 40) << "the paratroopers are drawn where they landed";
}

} // namespace

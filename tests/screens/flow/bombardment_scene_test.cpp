// A bombardment phase with fast artillery over the starter map: the volleys
// are fired with the screen held, then their bursts are shown together.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/flow/battle_state.h"
#include "game/rules/combat/artillery_display.h"
#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/combat_display.h"
#include "game/rules/combat/indirect_fire.h"
#include "game/screens/shell/game_display.h"
#include "game/data/ob/ob_cache.h"
#include "game/view/map/animation_player.h"
#include "platform/clock.h"
#include "tests/common/recording_display.h"
#include "tests/common/map_scene.h"

namespace {

namespace fs = std::filesystem;

int gPngTick = -1;
std::vector<std::uint8_t> gPngPixels;  // the frame the picture shows
void Watch(std::int32_t tick)
{
    if (tick != gPngTick) return;
    mapscene::WritePanePng(gPanes[kPaneMapView], "bombardment_phase.png");
    gPngPixels = mapscene::PanePixels(gPanes[kPaneMapView]);
}

// The game's artillery drawing and nothing else of the rules' display; the
// mission view is left out, as there is no window to pump here and the scene
// draws pane 0 itself.
struct ArtilleryOnlyDisplay : RecordingDisplay {
    void AnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound) override
    {
        game.AnimateImpact(x, y, picture, bursts, spread, withSound);
    }
    void PlaceMarker(int x, int y) override { game.PlaceMarker(x, y); }
    void ShowPhaseLayout() override { game.ShowPhaseLayout(); }
    void StopAnimations() override { game.StopAnimations(); }
    void RunAnimations() override { game.RunAnimations(); }
    void PlayExplosionSound() override { game.PlayExplosionSound(); }
    void SetScreenUpdates(bool on) override { game.SetScreenUpdates(on); }
    GameDisplay game;
};

class BombardmentSceneTest : public mapscene::MapScene {
protected:
    void SetUp() override
    {
        MapScene::SetUp();
        fs::copy_file(fs::path(KRV_GAMEFOLDER) / "game data" / "graphics" / "anim0000.shp",
                      folder_ / "game data" / "graphics" / "anim0000.shp");
        plat::SetClockSource(&clock_);
        SetAnimationTickObserver(Watch);
        display_.emplace();
        gPref[PREF_ANIMATION] = 1;
        gPref[PREF_FAST_ART] = 1;
        ImpactQueue = ImpactQueueRecord{};
        std::memset(WeaponCache, 0, sizeof WeaponCache);
    }
    void TearDown() override
    {
        StopAllAnimations();
        SetAnimationTickObserver(nullptr);
        plat::SetClockSource(nullptr);
        display_.reset();
        gPref[PREF_ANIMATION] = gPref[PREF_FAST_ART] = 0;
        ScreenUpdatesOn = 1;
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        MapScene::TearDown();
    }
    plat::ManualClock clock_;
    std::optional<ArtilleryOnlyDisplay> display_;
};

TEST_F(BombardmentSceneTest, FastArtilleryShowsItsVolleysTogether)
{
    WeaponRecord& w = WeaponCache[3];
    w.WeaponClass = 7;
    w.Warhead = 6;
    w.Range = 150;
    w.Accuracy = 20;
    w.Kill[0] = 12;
    w.InUse = 1;
    PutUnit(6, 0, 6, 25, 1, 8, 0, 0, 1);  // a battery in the south-west
    UnitRecord& b = gUnit[6];
    b.Experience = 60;
    b.Strength = 6;
    b.RateOfFire = 3;
    b.WeaponSlot[0] = 3;
    b.WeaponSlot[1] = b.WeaponSlot[2] = b.WeaponSlot[3] = -1;
    b.WeaponActive[0] = 1;
    b.Ammo[0][0] = 20;
    b.Spotter = 6;
    b.Target = kTargetBombardHex;
    b.TargetX = 8;
    b.TargetY = 3;
    UnitCount = 7;
    ScenarioState.Turn = 2;
    gPngTick = 6;
    BombardmentPhase(0);
    EXPECT_EQ(static_cast<int>(b.ShotsAtTarget), 3);
    EXPECT_EQ(ImpactQueue.Count, 3);
    EXPECT_EQ(ScreenUpdatesOn, 1);
    // The shells burst over the map: the frame differs from the map drawn plainly.
    ASSERT_FALSE(gPngPixels.empty());
    RedrawTacticalMap(0, ViewingSide);
    EXPECT_GT(mapscene::DifferingPixels(gPngPixels, mapscene::PanePixels(gPanes[kPaneMapView])), 40);
}

} // namespace

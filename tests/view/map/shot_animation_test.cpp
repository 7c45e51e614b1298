// Shots over the starter map: the flight kinds, impacts with their sounds,
// spread bursts, queued bursts keeping their bank, and a picture of a burst.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/clock.h"

#include "game/core/files/block_cache.h"

#include "game/data/combat/impact_sound.h"
#include "game/data/flow/battle_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/shell/settings.h"

#include "game/view/map/animation_player.h"
#include "game/view/map/shot_animation.h"
#include "game/view/sound/sound_channels.h"
#include "game/view/sound/sound_output.h"

#include "tests/common/map_scene.h"
#include "tests/common/sound_fixture.h"

namespace {

namespace fs = std::filesystem;

// What the tick observer saw during a run. The animations are over and their slots free when
// AnimateShot returns, so peak count, last tick and picture must be noted on the way. A pngAtTick
// of -1 asks for no picture.
struct TickView {
    int active = 0;
    int maxActive = 0;
    std::int32_t ticks = 0;
    int pngAtTick = -1;
    std::string pngName;
    std::vector<std::uint8_t> pngPixels;  // the frame the picture shows
};
// The observer is a plain function without an object, so its notes have to be global. SetUp clears
// them for each test.
TickView gView;

void Watch(std::int32_t tick)
{
    gView.active = ActiveAnimationCount();
    gView.maxActive = std::max(gView.maxActive, gView.active);
    gView.ticks = tick;
    if (tick != gView.pngAtTick) return;
    mapscene::WritePanePng(gPanes[kPaneMapView], gView.pngName);
    // The pixels are copied because later ticks draw over the same pane.
    gView.pngPixels = mapscene::PanePixels(gPanes[kPaneMapView]);
}

// Adds the animation shapes, a small sound table, a recording sound output and a hand-driven clock
// to the map scene, so ticks and sounds can be checked exactly without real time or audio.
class ShotTest : public mapscene::MapScene {
protected:
    void SetUp() override
    {
        MapScene::SetUp();
        fs::copy_file(fs::path(KRV_GAMEFOLDER) / "game data" / "graphics" / "anim0000.shp",
                      folder_ / "game data" / "graphics" / "anim0000.shp");
        fs::create_directories(folder_ / "game data" / "sounds");
        std::ofstream(folder_ / "game data" / "sounds" / "SOUNDS.INI")
            << "[soundeffects]\nsound002=two.wav\nsound004=four.wav\nsound009=nine.wav\nsound007=seven.wav\n";
        // The files need only exist: the recording output notes their names and never decodes
        // them.
        for (const char* f : {"two.wav", "four.wav", "nine.wav", "seven.wav"}) std::ofstream(folder_ / "game data" / "sounds" / f) << "x";
        // Drops a sound table read earlier, so that the one just written is used.
        ForgetSoundsIni();
        SetSoundOutput(&output_);
        gComStarted = true;
        gPref[PREF_SOUND] = 1;
        gPref[PREF_ANIMATION] = 1;
        ImpactSound = 0;
        gSettings = GameSettings{};
        plat::SetClockSource(&clock_);
        gView = TickView{};
        SetAnimationTickObserver(Watch);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
    }
    void TearDown() override
    {
        // Animations end while the clock and the output are still in place. Both are members of
        // the fixture, so the global pointers to them must be cleared before it is destroyed.
        StopAllAnimations();
        SetAnimationTickObserver(nullptr);
        plat::SetClockSource(nullptr);
        ResetSoundChannels();
        SetSoundOutput(nullptr);
        ForgetSoundsIni();
        gComStarted = false;
        gPref[PREF_SOUND] = gPref[PREF_ANIMATION] = 0;
        ImpactSound = 0;
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        MapScene::TearDown();
    }
    std::vector<std::string> Sounds() const
    {
        std::vector<std::string> s;
        for (const auto& p : output_.plays) s.push_back(p.file);
        return s;
    }
    // Fills a cache slot and returns its number, which the shot functions take as their weapon; -1
    // there means no weapon. Filling a slot again overwrites these four fields and leaves the
    // others.
    static std::int16_t Weapon(int slot, int weaponClass, int warhead, int he)
    {
        WeaponCache[slot].WeaponClass = static_cast<std::uint8_t>(weaponClass);
        WeaponCache[slot].Warhead = static_cast<std::uint8_t>(warhead);
        WeaponCache[slot].Kill[0] = static_cast<std::uint8_t>(he);
        WeaponCache[slot].InUse = 1;
        return static_cast<std::int16_t>(slot);
    }

    sound_test::RecordingOutput output_;
    plat::ManualClock clock_;
};

TEST_F(ShotTest, ShotAtItsOwnHexShowsOnlyTheExplosion)
{
    std::int16_t ix = 0, iy = 0;
    // The result tells the cases apart: 1 for a shot at its own hex with no flight, 2 for a flight
    // set up, 0 for a shot refused.
    EXPECT_EQ(AnimateProjectileFlight(4, 4, 4, 4, 1, 1500, -1, ix, iy), 1);
    EXPECT_FALSE(AnyAnimationActive());
    AnimateShot(4, 4, 4, 4, 1, 1500, -1);
    EXPECT_EQ(gView.maxActive, 1);
    EXPECT_EQ(gView.ticks, 15);  // 13 pictures of one tick, the end marker's tick, the tick that frees it
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"two.wav"}));
    EXPECT_FALSE(AnyAnimationActive());
}

TEST_F(ShotTest, MachineGunFliesThreeTracers)
{
    std::int16_t ix = 0, iy = 0;
    // No weapon is given, so the impact number alone makes this a machine gun. The call only
    // queues the flight, which lets the script be read before anything plays.
    ASSERT_EQ(AnimateProjectileFlight(1, 1, 10, 1, 1, kMachineGunImpact, -1, ix, iy), 2);
    EXPECT_EQ(ActiveAnimationCount(), 3);
    const AnimationSlot& a = AnimationSlotAt(0);
    // Guards the reads of Script[1] and of the last entry below.
    ASSERT_GE(a.FrameCount, 3);
    EXPECT_EQ(int(a.Script[0].Shape), 1);
    EXPECT_EQ(int(a.Script[0].Duration), 2);
    EXPECT_EQ(int(a.Script[a.FrameCount - 1].Shape), kEndShape);
    // 45 trace points a frame along a level line: 45 pixels.
    EXPECT_EQ(int(a.Script[1].OffsetX) - int(a.Script[0].OffsetX), 45);
    EXPECT_EQ(int(a.Script[0].OffsetY), int(a.Script[1].OffsetY));
    for (int s = 1; s < 3; ++s) EXPECT_EQ(int(AnimationSlotAt(s).Script[0].OffsetX), int(a.Script[0].OffsetX));
    // The queued tracers would otherwise still be there when AnimateShot adds its own.
    StopAllAnimations();
    AnimateShot(1, 1, 10, 1, 1, kMachineGunImpact, -1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"nine.wav"}));
    ImpactSound = 7;  // combat code named the sound
    AnimateShot(1, 1, 10, 1, 1, kMachineGunImpact, -1);
    EXPECT_EQ(Sounds().back(), "seven.wav");
}

TEST_F(ShotTest, FlightKindsByWeaponClass)
{
    struct Case {
        int weaponClass;
        std::int16_t frame;
        int step;
    };
    // Each case gives the weapon class, the first shape of the flight and the pixels moved per
    // frame. The shot runs along row 2, so the step shows in OffsetX.
    for (const Case c : {Case{12, 2, 14}, Case{16, 2, 14}, Case{17, 2, 10}, Case{13, 2, 7}, Case{3, 0, 30}}) {
        const std::int16_t w = Weapon(3, c.weaponClass, 1, 1);
        std::int16_t ix = 0, iy = 0;
        ASSERT_EQ(AnimateProjectileFlight(0, 2, 11, 2, 1, 1500, w, ix, iy), 2) << c.weaponClass;
        const AnimationSlot& a = AnimationSlotAt(0);
        EXPECT_EQ(int(a.Script[0].Shape), c.frame) << c.weaponClass;
        EXPECT_EQ(int(a.Script[1].OffsetX) - int(a.Script[0].OffsetX), c.step) << c.weaponClass;
        EXPECT_EQ(int(a.Script[0].Duration), 5);
        // Frees slot 0, where the next case looks for its flight.
        StopAllAnimations();
    }
}

TEST_F(ShotTest, HeavyShellsBurstFourTimesAroundTheImpact)
{
    struct Case {
        int warhead, he, weaponClass;
        int bursts;
    };
    // Only the first case has all it takes for four bursts. Each of the others changes one value,
    // the warhead, the he value from 6 to 5 or the weapon class, and falls back to one.
    for (const Case c : {Case{2, 6, 3, 4}, Case{1, 6, 3, 1}, Case{2, 5, 3, 1}, Case{2, 6, 12, 1}}) {
        // maxActive is a peak, so without a fresh view the 4 of the first case would stay for the
        // rest.
        gView = TickView{};
        AnimateShot(3, 3, 3, 3, 1, 1513, Weapon(4, c.weaponClass, c.warhead, c.he));
        EXPECT_EQ(gView.maxActive, c.bursts) << c.warhead << " " << c.he << " " << c.weaponClass;
    }
}

TEST_F(ShotTest, UnitToUnitShotsTestTheUnitNumbers)
{
    std::int16_t ix = 0, iy = 0;
    // Negative numbers name units, -1 being unit 1, and the target hex 0, 0 is not used.
    EXPECT_EQ(AnimateProjectileFlight(-1, -3, 0, 0, 1, 1500, -1, ix, iy), 2);  // unit 1 at unit 3
    StopAllAnimations();
    // The magnitude of -32768 does not fit a 16-bit number: it names no unit.
    EXPECT_EQ(AnimateProjectileFlight(-32768, -3, 0, 0, 1, 1500, -1, ix, iy), 0);
    // Six units are numbered 0 to 5, so 6 is the first number past the end.
    EXPECT_EQ(AnimateProjectileFlight(-1, -6, 0, 0, 1, 1500, -1, ix, iy), 0);  // UnitCount is 6
    EXPECT_EQ(AnimateProjectileFlight(0, 0, 12, 3, 1, 1500, -1, ix, iy), 0);   // off the map
    EXPECT_FALSE(AnyAnimationActive());
}

TEST_F(ShotTest, AnimationOffShowsNothing)
{
    ASSERT_TRUE(OpenRecorderChannel(1000, 0, true));
    gPref[PREF_ANIMATION] = 0;
    AnimateShot(1, 1, 8, 5, 1, 1500, -1);
    AnimateImpact(100, 100, 1500, 3, 1, 0);
    EXPECT_FALSE(AnyAnimationActive());
    EXPECT_TRUE(output_.plays.empty());
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 0);  // nor recorded for replay
    gPref[PREF_ANIMATION] = 1;
    AnimateShot(1, 1, 8, 5, 1, 1500, -1);
    // With animation on, the same shot leaves one event of 19 bytes, beginning with its code.
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 4 + 8 + 1 + 6);
    std::int32_t code = 0;
    std::memcpy(&code, gRecorderBuffer[0].data(), 4);
    EXPECT_EQ(code, kEventShot);
    // The fixture's TearDown does not close the recorder channel, so the test does.
    FreeRecorderChannel(0);
}

TEST_F(ShotTest, QueuedBurstsKeepTheirBankUntilPlayed)
{
    AnimateImpact(150, 120, 6415, 12, 1, 0);  // bursts above 9 count as 9
    EXPECT_EQ(ActiveAnimationCount(), 9);
    // The impact has only named its sound; nothing is heard while the bursts wait.
    EXPECT_EQ(ImpactSound, 2);
    EXPECT_TRUE(IconBankHeld(64));
    // Nine bursts share one lock on the bank. It keeps the pictures in the cache until they are
    // drawn, and playing the queue to its end gives it back.
    EXPECT_EQ(BlockCacheSlot(gIconGroup + 64)->locked, 1);
    EXPECT_TRUE(output_.plays.empty());
    gView.pngAtTick = 12;
    gView.pngName = "cluster_burst.png";
    PlayAnimations();
    EXPECT_FALSE(IconBankHeld(64));
    EXPECT_EQ(BlockCacheSlot(gIconGroup + 64)->locked, 0);
}

TEST_F(ShotTest, PictureOfAHeavyBurst)
{
    gView.pngAtTick = 5;
    gView.pngName = "shell_burst.png";
    // Class 3 and warhead 2 match the four-burst case above, here with 8 in place of 6.
    AnimateShot(2, 3, 7, 4, 1, 1526, Weapon(5, 3, 2, 8));
    EXPECT_EQ(Sounds().back(), "four.wav");
    // The burst stands over the map: the frame differs from the map drawn plainly.
    ASSERT_FALSE(gView.pngPixels.empty());
    // Draws the same view without the shot into the same pane, as the picture to compare with.
    RedrawTacticalMap(0, ViewingSide);
    EXPECT_GT(mapscene::DifferingPixels(gView.pngPixels, mapscene::PanePixels(gPanes[kPaneMapView])), 40);
}

} // namespace

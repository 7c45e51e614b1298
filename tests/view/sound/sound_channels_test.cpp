#include <gtest/gtest.h>

#include "platform/clock.h"

#include "game/core/shell/main_window.h"

#include "game/view/sound/sound_channels.h"
#include "game/view/toolkit/input_state.h"

#include "tests/common/sound_fixture.h"

namespace {

using sound_test::SoundTest;

TEST_F(SoundTest, ChannelsAreTakenLowestFirstAndATwentySecondSoundPlaysNothing)
{
    WriteSounds("[soundeffects]\nsound001=shot.wav\n", {"shot.wav"});
    for (int i = 0; i < kSoundChannelCount; ++i) {
        EXPECT_EQ(FindFreeSoundChannel(), i);
        EXPECT_TRUE(PlaySoundEffect(1));
    }
    EXPECT_EQ(FindFreeSoundChannel(), -1);
    EXPECT_TRUE(PlaySoundEffect(1));  // handed on; no channel, no error
    ASSERT_EQ(output.plays.size(), 21u);
    EXPECT_EQ(output.plays.back().channel, 20);

    // The completion notice of channel 7 frees it, and the next sound takes it.
    EXPECT_FALSE(GameWindowProc(plat::WindowMessage::SoundDone(7)));
    EXPECT_EQ(gSoundChannels[7].state, kSoundChannelFree);
    EXPECT_EQ(FindFreeSoundChannel(), 7);
    PlaySoundEffect(1);
    EXPECT_EQ(output.plays.back().channel, 7);
    EXPECT_EQ(BusyChannels(), 21);
}

TEST_F(SoundTest, MissingCorruptAndNamelessFilesLeaveTheChannelFree)
{
    WriteSounds("[soundeffects]\nsound002=gone.wav\nsound003=bad.wav\nsound004=..\\..\\outside.wav\n", {"bad.wav"});
    EXPECT_TRUE(PlaySoundEffect(2));
    EXPECT_TRUE(output.plays.empty());
    EXPECT_EQ(BusyChannels(), 0);

    output.refuse = true;  // the output takes no such file
    EXPECT_TRUE(PlaySoundEffect(3));
    EXPECT_EQ(output.plays.size(), 1u);
    EXPECT_EQ(BusyChannels(), 0);
    EXPECT_EQ(FindFreeSoundChannel(), 0);

    // A name that climbs out of the game folder is no file of it.
    ASSERT_TRUE(fmt::WriteFileAtomic((folder_ / "outside.wav").string(), sound_test::WavBytes(20)));
    EXPECT_TRUE(PlaySoundEffect(4));
    EXPECT_EQ(output.plays.size(), 1u);
}

TEST_F(SoundTest, WithoutTheSoundServiceNothingPlays)
{
    WriteSounds("[soundeffects]\nsound001=shot.wav\n", {"shot.wav"});
    gComStarted = false;
    EXPECT_TRUE(PlaySoundEffect(1));
    EXPECT_TRUE(output.plays.empty());
    EXPECT_EQ(BusyChannels(), 0);
}

TEST_F(SoundTest, FreeingStopsThePlaybackAndIgnoresOtherChannelNumbers)
{
    WriteSounds("[soundeffects]\nsound001=shot.wav\n", {"shot.wav"});
    PlaySoundEffect(1);
    PlaySoundEffect(1);
    FreeSoundChannel(-1);
    FreeSoundChannel(21);
    OnSoundChannelEvent(40);
    EXPECT_EQ(BusyChannels(), 2);
    FreeSoundChannel(0);
    EXPECT_EQ(output.stops, std::vector<int>{0});
    // Freeing a free channel leaves it usable.
    FreeSoundChannel(5);
    EXPECT_EQ(gSoundChannels[5].state, kSoundChannelFree);
    // A notice for a channel with nothing playing changes nothing.
    OnSoundChannelEvent(3);
    EXPECT_EQ(output.stops, std::vector<int>{0});
    FreeAllSoundChannels();
    EXPECT_EQ(BusyChannels(), 0);
    EXPECT_EQ(output.stops, (std::vector<int>{0, 1}));
    EXPECT_EQ(output.releases, 1);
}

// The game's own output: the mixer under the dummy driver (or none) still
// reports the end of a sound through the window layer's pump.
TEST_F(SoundTest, TheMixerFreesAFinishedChannelThroughTheWindowPump)
{
    WriteSounds("[soundeffects]\nsound009=blip.wav\n", {"blip.wav"});
    SetSoundOutput(nullptr);
    plat::WindowLayer& layer = GameWindowLayer();
    ASSERT_TRUE(layer.Start("sound", nullptr));
    layer.SetWindowProcedure(GameWindowProc);
    ASSERT_TRUE(PlaySoundEffect(9));
    EXPECT_EQ(gSoundChannels[0].state, kSoundChannelPlaying);
    const std::uint32_t start = plat::Milliseconds();
    while (gSoundChannels[0].state != kSoundChannelFree && plat::Milliseconds() - start < 3000) {
        layer.Pump();
        plat::SleepMs(5);
    }
    EXPECT_EQ(gSoundChannels[0].state, kSoundChannelFree);
    FreeAllSoundChannels();
    layer.Shutdown();
}

} // namespace

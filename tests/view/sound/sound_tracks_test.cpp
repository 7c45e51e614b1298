/*
 * Checks the battle music rotation: which track comes next, which channel it holds and when it
 * stops. UpdateSoundtrack starts or stops music to match the preference and gBattleMusicAllowed,
 * and a channel event reports that a track has ended and leads on to the next. gLastSoundtrack and
 * gSoundtrackChannel carry the state between these calls, with -1 for no channel.
 */
#include <gtest/gtest.h>

#include "tests/common/sound_fixture.h"

namespace {

using sound_test::SoundTest;

std::vector<std::string> Files(const sound_test::RecordingOutput& out)
{
    std::vector<std::string> files;
    for (const auto& p : out.plays) files.push_back(p.file);
    return files;
}

TEST_F(SoundTest, TheRotationSkipsTracksThatAreNotNamed)
{
    WriteSounds("[soundtracks]\ntrack03=three.wav\ntrack07=seven.wav\n", {"three.wav", "seven.wav"});
    gBattleMusicAllowed = 1;
    UpdateSoundtrack();
    EXPECT_EQ(gLastSoundtrack, 3);
    ASSERT_EQ(output.plays.size(), 1u);
    const int first = output.plays[0].channel;
    EXPECT_EQ(gSoundtrackChannel, first);
    UpdateSoundtrack();  // already playing
    EXPECT_EQ(output.plays.size(), 1u);

    // Each finished track starts the next.
    OnSoundChannelEvent(gSoundtrackChannel);
    // The channel is read again because it belongs to the track just started. From 7 the rotation
    // passes 8 and 9, wraps to 1 and stops at 3, the next named track.
    OnSoundChannelEvent(gSoundtrackChannel);
    EXPECT_EQ(Files(output), (std::vector<std::string>{"three.wav", "seven.wav", "three.wav"}));
    EXPECT_EQ(gLastSoundtrack, 3);
    EXPECT_EQ(BusyChannels(), 1);
}

// Track 0 has a name here, yet starting after 9 the search passes it by and finds 9 again.
TEST_F(SoundTest, TrackZeroAndTenAreNeverInTheRotation)
{
    WriteSounds("[soundtracks]\ntrack00=zero.wav\ntrack09=nine.wav\n", {"zero.wav", "nine.wav"});
    EXPECT_FALSE(PlaySoundtrack(10));
    gLastSoundtrack = 8;
    NextSoundtrack();
    gLastSoundtrack = 9;  // after 9 the rotation starts again at 1 and comes round to 9
    NextSoundtrack();
    EXPECT_EQ(Files(output), (std::vector<std::string>{"nine.wav", "nine.wav"}));
    EXPECT_EQ(gLastSoundtrack, 9);
}

TEST_F(SoundTest, MusicOffOrNotAllowedStopsTheSoundtrack)
{
    WriteSounds("[soundeffects]\nsound001=shot.wav\n[soundtracks]\ntrack01=one.wav\n", {"shot.wav", "one.wav"});
    UpdateSoundtrack();
    EXPECT_TRUE(output.plays.empty()) << "the opening menu has not allowed battle music";
    gBattleMusicAllowed = 1;
    UpdateSoundtrack();
    // The track has taken channel 0, so the effect below goes to channel 1 and the two can be told
    // apart.
    ASSERT_EQ(gSoundtrackChannel, 0);
    PlaySoundEffect(1);

    gPref[PREF_MUSIC] = 0;  // switched off on the preferences screen
    EXPECT_FALSE(PlaySoundtrack(1));
    UpdateSoundtrack();
    EXPECT_EQ(gSoundtrackChannel, -1);
    EXPECT_EQ(output.stops, std::vector<int>{0});
    EXPECT_EQ(gSoundChannels[1].state, kSoundChannelPlaying) << "effects play on";

    gPref[PREF_MUSIC] = 1;
    // Channel 0 was freed by the stop, so the restarted track gets it again although the effect
    // still holds channel 1.
    UpdateSoundtrack();
    EXPECT_EQ(gSoundtrackChannel, 0);
}

TEST_F(SoundTest, ATrackEndingWithMusicOffFreesItsChannelForGood)
{
    WriteSounds("[soundeffects]\nsound001=shot.wav\n[soundtracks]\ntrack01=one.wav\n", {"shot.wav", "one.wav"});
    gBattleMusicAllowed = 1;
    UpdateSoundtrack();
    gPref[PREF_MUSIC] = 0;
    // The end of the track would normally start the next one; with music off it must only give the
    // channel back.
    OnSoundChannelEvent(0);
    EXPECT_EQ(gSoundtrackChannel, -1);
    EXPECT_EQ(BusyChannels(), 0);
    // The effect that takes channel 0 next is no soundtrack to stop.
    PlaySoundEffect(1);
    StopSoundtrack();
    EXPECT_EQ(gSoundChannels[0].state, kSoundChannelPlaying);
}

TEST_F(SoundTest, ASoundtrackThatCannotPlayLeavesNoChannelBehind)
{
    WriteSounds("[soundtracks]\ntrack01=bad.wav\n", {"bad.wav"});
    output.refuse = true;
    gBattleMusicAllowed = 1;
    UpdateSoundtrack();
    EXPECT_EQ(gSoundtrackChannel, -1);
    EXPECT_EQ(BusyChannels(), 0);
    // The rotation moves on even when the play fails, while the channel taken for it is released.
    EXPECT_EQ(gLastSoundtrack, 1);
}

} // namespace

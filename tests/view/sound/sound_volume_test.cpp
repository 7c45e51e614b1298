/*
 * Checks the volume worked out from the level preference and how playback applies it. Each play
 * computes its volume at the start and leaves it in gCurrentSoundVolume; a later change of level
 * reaches a running soundtrack only through ReapplyBattleSoundVolume.
 */
#include <gtest/gtest.h>

#include "tests/common/sound_fixture.h"

namespace {

using sound_test::SoundTest;

// Each level below 4 takes off one step of 450, from a base of -600 for the soundtrack and 0 for
// effects. Level 1 is three steps down: -600 - 1350 = -1950, and -1350 for an effect. Levels
// outside 0 to 4 get the plain base.
TEST(SoundVolume, LevelsTakeStepsOffTheSoundtrackAndEffectBases)
{
    struct Case {
        int level;
        int soundtrack;
        int effect;
    } const cases[] = {
        {0, -2400, -1800}, {1, -1950, -1350}, {2, -1500, -900}, {3, -1050, -450},
        {4, -600, 0}, {5, -600, 0}, {-1, -600, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundVolume(true, c.level, -600, 450), c.soundtrack) << c.level;
        EXPECT_EQ(SoundVolume(false, c.level, -600, 450), c.effect) << c.level;
    }
    EXPECT_EQ(SoundVolume(true, 0, INT32_MIN, 450), INT32_MIN) << "saturates, no wrap to loud";
}

TEST_F(SoundTest, PlaybackTakesTheVolumeOfTheLevelInForce)
{
    WriteSounds("[soundeffects]\nsound001=shot.wav\n[soundtracks]\ntrack01=march.wav\n", {"shot.wav", "march.wav"});
    gPref[PREF_SOUND_VOL] = 0;
    PlaySoundEffect(1);
    EXPECT_EQ(gCurrentSoundVolume, -1800);
    PlaySoundtrack(1);
    EXPECT_EQ(gCurrentSoundVolume, -2400);
    ASSERT_EQ(output.plays.size(), 2u);
    EXPECT_EQ(output.plays[0].volume, -1800);
    EXPECT_FALSE(output.plays[0].isSoundtrack);
    EXPECT_EQ(output.plays[1].volume, -2400);
    EXPECT_TRUE(output.plays[1].isSoundtrack);

    // The preferences screen changes the level: only the soundtrack follows.
    gPref[PREF_SOUND_VOL] = 4;
    ReapplyBattleSoundVolume();
    ASSERT_EQ(output.volumes.size(), 1u);
    // The pair is channel and volume: the effect took channel 0, so the soundtrack is on 1.
    EXPECT_EQ(output.volumes[0], std::make_pair(1, -600));
    StopSoundtrack();
    ReapplyBattleSoundVolume();
    EXPECT_EQ(output.volumes.size(), 1u) << "no soundtrack, nothing to change";
}

} // namespace

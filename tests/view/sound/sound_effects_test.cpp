/*
 * Checks how a numbered sound request goes through the sounds ini to a file name and then, if the
 * preferences allow it, to a play on the recording output. Each test writes its own ini text first
 * and reads the result back from the lookups or from output.plays. The preferences and settings
 * are globals, so a test sets the ones it depends on before it plays anything.
 */
#include <gtest/gtest.h>

#include "tests/common/sound_fixture.h"

namespace {

using sound_test::SoundTest;

TEST_F(SoundTest, SoundsIniNamesFilesByNumberedKeys)
{
    // Section and key names match in either case and blanks around a value are dropped. NONEFOUND
    // and an empty value both count as no file. Track keys need two digits, so track9 does not
    // replace track09.
    WriteSounds("[SoundEffects]\r\nSOUND000=zero.wav\r\nsound007 = seven.wav \r\nsound255=click.wav\r\n"
                "sound010=NONEFOUND\r\nsound011=\r\n"
                "[soundtracks]\r\ntrack00=t0.wav\r\ntrack09=t9.wav\r\ntrack9=wrong.wav\r\n");
    struct Case {
        int n;
        const char* file;  // null: none
    } const effects[] = {
        {0, "zero.wav"}, {7, "seven.wav"}, {255, "click.wav"}, {10, nullptr}, {11, nullptr},
        {1, nullptr}, {256, nullptr}, {-1, nullptr},
    };
    for (const Case& c : effects) {
        const auto file = SoundEffectFile(c.n);
        EXPECT_EQ(file.has_value(), c.file != nullptr) << c.n;
        if (file && c.file) {
            EXPECT_EQ(*file, c.file) << c.n;
        }
        EXPECT_EQ(HasSoundEffect(c.n), c.file != nullptr) << c.n;
    }
    EXPECT_EQ(SoundtrackFile(0).value_or(""), "t0.wav");
    EXPECT_EQ(SoundtrackFile(9).value_or(""), "t9.wav");
    EXPECT_FALSE(SoundtrackFile(10));
    EXPECT_FALSE(SoundtrackFile(1));
}

TEST_F(SoundTest, AMissingOrBrokenSoundsIniNamesNothing)
{
    EXPECT_FALSE(HasSoundEffect(1));
    EXPECT_FALSE(PlaySoundEffect(1));
    EXPECT_FALSE(PlaySoundtrack(1));
    // The explicit length carries the bytes after the embedded NUL into the file; a plain C string
    // would end there.
    WriteSounds(std::string("\x01\xff[sound\0effects\nsound001", 24));
    EXPECT_FALSE(HasSoundEffect(1));
    EXPECT_TRUE(output.plays.empty());
}

TEST_F(SoundTest, EffectsPlayOnlyWhenOnAndNamed)
{
    WriteSounds("[soundeffects]\nsound005=boom.wav\nsound255=click.wav\n", {"boom.wav", "click.wav"});
    EXPECT_TRUE(PlaySoundEffect(5));
    EXPECT_FALSE(PlaySoundEffect(6));
    EXPECT_FALSE(PlaySoundEffect(256));
    gPref[PREF_SOUND] = 0;
    EXPECT_FALSE(PlaySoundEffect(5));
    // The lookup ignores the preference, so it cannot tell whether a sound will be heard.
    EXPECT_TRUE(HasSoundEffect(5)) << "asking is not playing";
    ASSERT_EQ(output.plays.size(), 1u);
    EXPECT_EQ(output.plays[0].file, "boom.wav");
}

TEST_F(SoundTest, TheInterfaceClickNeedsEffectsExactlyOnAndTheSetting)
{
    WriteSounds("[soundeffects]\nsound255=click.wav\n", {"click.wav"});
    struct Case {
        int pref;
        int setting;
        // A preference of 2 gives no click although it is not zero, while the setting works with 1
        // and with 5.
        bool clicks;
    } const cases[] = {{1, 1, true}, {1, 5, true}, {2, 1, false}, {0, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        output.plays.clear();
        // A click still holding its channel from the previous case must not affect this one.
        ResetSoundChannels();
        gPref[PREF_SOUND] = static_cast<std::int16_t>(c.pref);
        gSettings.QDXInterfaceClick = static_cast<std::int16_t>(c.setting);
        PlayInterfaceClick();
        EXPECT_EQ(output.plays.size(), c.clicks ? 1u : 0u) << c.pref << " " << c.setting;
    }
}

} // namespace

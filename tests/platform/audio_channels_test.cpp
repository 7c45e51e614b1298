/*
 * Checks that sounds start, stop and report their end as window messages. WriteWav makes silent
 * files of a chosen length. The fixture registers the audio channels as a message source of the
 * window layer, so each Pump passes their notices to the window procedure, which collects channel
 * numbers in done. The tests must therefore keep pumping to see a sound end. The last test uses no
 * layer and fetches the messages itself.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/file_io.h"

#include "platform/audio_channels.h"
#include "platform/clock.h"
#include "platform/window_layer.h"

#include "test_files.h"

namespace {

using namespace plat;

// A short mono 16-bit WAV file of silence.
std::string WriteWav(const std::string& name, int milliseconds)
{
    // 30 ms gives 22050 * 30 / 1000 = 661 samples. The product fits in 32 bits up to 194783 ms.
    const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::vector<std::uint8_t> f;
    const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    const auto u16 = [&](std::uint16_t v) { f.push_back(static_cast<std::uint8_t>(v)); f.push_back(static_cast<std::uint8_t>(v >> 8)); };
    const auto tag = [&](const char* t) { f.insert(f.end(), t, t + 4); };
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus two bytes per sample.
    tag("RIFF"); u32(36 + samples * 2); tag("WAVE");
    // Format 1 is plain PCM; then come one channel, the rate, the bytes per second, 2 bytes per
    // sample frame and 16 bits.
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(samples * 2);
    f.resize(f.size() + samples * 2, 0);
    return plat_test::WriteTestFile("audio", name, f);
}

TEST(MixerVolume, FollowsTheDecibelScale)
{
    EXPECT_EQ(MixerVolumeFromCentibels(0), 128);
    EXPECT_EQ(MixerVolumeFromCentibels(500), 128);
    EXPECT_EQ(MixerVolumeFromCentibels(-600), 64);   // -6 dB is half the amplitude
    // The factor is 10^(-2000 / 2000) = 0.1, and 128 * 0.1 = 12.8 is rounded to 13, not cut to 12.
    // Levels above 0 stay at 128.
    EXPECT_EQ(MixerVolumeFromCentibels(-2000), 13);  // -20 dB a tenth
    EXPECT_EQ(MixerVolumeFromCentibels(-10000), 0);
    EXPECT_EQ(MixerVolumeFromCentibels(-2400), 8);
}

struct AudioFixture : ::testing::Test {
    WindowLayer layer;
    AudioChannels audio;
    std::vector<int> done;
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(layer.Start("audio", nullptr));
        layer.SetWindowProcedure([this](const WindowMessage& m) {
            // Other window messages may arrive in the same pump and are passed over.
            if (m.kind == MessageKind::SoundChannelDone) done.push_back(m.id);
            return true;
        });
        audio.Open();  // with the dummy driver or none at all, both work
        layer.AddMessageSource(&audio);
    }
    // Pumps until a notice came or two seconds passed.
    void PumpUntilDone()
    {
        const std::uint32_t start = Milliseconds();
        // The unsigned difference stays right when the millisecond counter wraps. A timeout is not
        // reported here; the caller sees it from what done holds.
        while (done.empty() && Milliseconds() - start < 2000) {
            layer.Pump();
            SleepMs(5);
        }
    }
};

TEST_F(AudioFixture, AFinishedEffectPostsItsChannelThroughThePump)
{
    const std::string wav = WriteWav("short.wav", 30);
    ASSERT_TRUE(audio.Play(16, wav, SoundKind::Effect, -600));
    EXPECT_TRUE(audio.IsPlaying(16));
    PumpUntilDone();
    EXPECT_EQ(done, std::vector<int>{16});
    EXPECT_FALSE(audio.IsPlaying(16));
}

TEST_F(AudioFixture, AStoppedChannelPostsNoNotice)
{
    // Three seconds is far longer than the 100 ms pumped below, so a notice could not come from
    // the sound simply ending.
    const std::string wav = WriteWav("long.wav", 3000);
    ASSERT_TRUE(audio.Play(3, wav, SoundKind::Effect, 0));
    audio.Pause(3);
    audio.Resume(3);
    audio.SetVolume(3, -1200);
    // Stopping comes before the first Pump, because without a device the sound would count as
    // finished there.
    audio.Stop(3);
    for (int i = 0; i < 20; ++i) {
        layer.Pump();
        SleepMs(5);
    }
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(audio.IsPlaying(3));
}

TEST_F(AudioFixture, MissingOrCorruptFilesAndBadChannelsFailCleanly)
{
    const std::string dir = plat_test::TestFolder("audio");
    // The RIFF and WAVE marks are right, but no format or data chunk follows, so a look at the
    // signature alone would accept the file.
    const std::string corrupt = plat_test::WriteTestFile("audio", "corrupt.wav", {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
    const std::string wav = WriteWav("ok.wav", 10);
    EXPECT_FALSE(audio.Play(0, dir + "/missing.wav", SoundKind::Effect, 0));
    // Channel 20 is accepted in the silent test below, so 21 is the first number past the end.
    EXPECT_FALSE(audio.Play(21, wav, SoundKind::Effect, 0));
    EXPECT_FALSE(audio.Play(-1, wav, SoundKind::Effect, 0));
    // Refusal of corrupt contents is only expected when there is a device to play on.
    if (audio.Audible()) {
        EXPECT_FALSE(audio.Play(1, corrupt, SoundKind::Effect, 0));
        EXPECT_FALSE(audio.Play(2, corrupt, SoundKind::Soundtrack, 0));
    }
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.Stop(40);  // ignored
}

TEST_F(AudioFixture, ASoundtrackEndsWithANoticeAndANewOneFreesTheOld)
{
    const std::string track = WriteWav("track.wav", 3000);
    const std::string shortTrack = WriteWav("track2.wav", 30);
    ASSERT_TRUE(audio.Play(5, track, SoundKind::Soundtrack, -600));
    // Only one soundtrack plays at a time, even on different channels. Unlike Stop, being replaced
    // does post a notice.
    ASSERT_TRUE(audio.Play(6, shortTrack, SoundKind::Soundtrack, -600));
    PumpUntilDone();
    // Channel 5 gave way to channel 6; both end with a notice.
    const std::uint32_t start = Milliseconds();
    // PumpUntilDone returns at the first notice, so this loop waits for the second.
    while (done.size() < 2 && Milliseconds() - start < 2000) {
        layer.Pump();
        SleepMs(5);
    }
    // The two notices may come in either order.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<int>{5, 6}));
}

TEST(AudioSilent, WithoutADeviceSoundsCompleteAtTheNextPump)
{
    AudioChannels audio;  // never opened: silent
    const std::string wav = WriteWav("silent.wav", 10);
    ASSERT_TRUE(audio.Play(20, wav, SoundKind::Effect, 0));
    std::vector<WindowMessage> out;
    audio.CollectMessages(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], WindowMessage::SoundDone(20));
    // Emptied so that the last check sees only what the second call adds; a notice is handed out
    // once.
    out.clear();
    audio.CollectMessages(out);
    EXPECT_TRUE(out.empty());
}

} // namespace

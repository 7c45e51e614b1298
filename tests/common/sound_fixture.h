// A small game folder with a SOUNDS.INI and its WAV files, and an output that
// records what the sound channels hand it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/shell/settings.h"

#include "game/view/sound/sound_channels.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/sound/sound_output.h"
#include "game/view/sound/sound_tracks.h"
#include "game/view/sound/sound_volume.h"

#include "game/app/shell/startup.h"

namespace sound_test {

// Keeps the calls in one list per kind, each in order of arrival; the order between a Play and a
// Stop is not recorded.
class RecordingOutput final : public SoundOutput {
public:
    struct PlayCall {
        int channel;
        std::string file;  // the file name without its folder
        bool isSoundtrack;
        int volume;
    };
    // A refused call is recorded too, so a test can set `refuse` and still see what was attempted.
    bool Play(int channel, const std::string& path, bool isSoundtrack, int volume) override
    {
        plays.push_back({channel, std::filesystem::path(path).filename().string(), isSoundtrack, volume});
        return !refuse;
    }
    void Stop(int channel) override { stops.push_back(channel); }
    void SetVolume(int channel, int volume) override { volumes.emplace_back(channel, volume); }
    void Release() override { ++releases; }

    std::vector<PlayCall> plays;
    std::vector<int> stops;
    std::vector<std::pair<int, int>> volumes;
    int releases = 0;
    bool refuse = false;  // as for a file no decoder takes
};

// A mono 16-bit WAV of a quiet tone.
inline std::vector<std::uint8_t> WavBytes(int milliseconds)
{
    // 20 ms gives 22050 * 20 / 1000 = 441 samples. The product is taken in 32 bits, so lengths
    // above 194783 ms would wrap.
    const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::vector<std::uint8_t> f;
    // WAV numbers are little-endian; shifting the bytes out one at a time gives that order on any
    // host.
    const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    const auto u16 = [&](std::uint16_t v) { f.push_back(static_cast<std::uint8_t>(v)); f.push_back(static_cast<std::uint8_t>(v >> 8)); };
    const auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(t[i])); };
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus 2 bytes a sample. For 441 samples that is 918, in a file
    // of 926 bytes.
    tag("RIFF"); u32(36 + samples * 2); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(samples * 2);
    // A square wave that changes sign every 25 samples, starting at -600: a period of 50 samples
    // at 22050 Hz is 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 600 : -600));
    return f;
}

// Each test gets a folder of its own: ctest runs them side by side.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(KRV_TEST_OUTPUT) / "sound" / (std::string(info->test_suite_name()) + "." + info->name());
        // TearDown leaves the folder on disk, so files from an earlier run have to go before this
        // one starts.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "game data" / "sounds");
        fmt::SetGameBaseFolder(folder_.string());
        ForgetSoundsIni();
        SetSoundOutput(&output);
        gComStarted = true;
        gPref[PREF_MUSIC] = 1;
        gPref[PREF_SOUND] = 1;
        gPref[PREF_SOUND_VOL] = 4;
        gSettings = GameSettings{};
        gSoundVolumeStep = 450;
        gCurrentSoundVolume = 0;
        gLastSoundtrack = 1;
        gBattleMusicAllowed = 0;
        gSoundtrackChannel = -1;
        // Runs with the recorder already installed, so any call the reset makes to the output
        // lands in its lists before the test body begins.
        ResetSoundChannels();
    }
    void TearDown() override
    {
        ResetSoundChannels();
        gSoundtrackChannel = -1;
        // Comes after the channel reset, which may still need an output, and before the fixture is
        // destroyed, since the recorder is its member.
        SetSoundOutput(nullptr);
        ForgetSoundsIni();
        fmt::SetGameBaseFolder("");
        gComStarted = false;
    }
    // SOUNDS.INI with the text given, and an existing WAV for every name in `files`.
    void WriteSounds(const std::string& ini, const std::vector<std::string>& files = {})
    {
        WriteFile("SOUNDS.INI", std::vector<std::uint8_t>(ini.begin(), ini.end()));
        for (const std::string& f : files) WriteFile(f, WavBytes(20));
        // Drops what was remembered of an earlier SOUNDS.INI, so a test can call this again with a
        // different text.
        ForgetSoundsIni();
    }
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        // A failed ASSERT returns from this helper only: the test is marked as failed, but its
        // caller carries on.
        ASSERT_TRUE(fmt::WriteFileAtomic((folder_ / "game data" / "sounds" / name).string(), bytes));
    }
    static int BusyChannels()
    {
        int n = 0;
        for (const SoundChannel& c : gSoundChannels) n += c.state != kSoundChannelFree;
        return n;
    }

    RecordingOutput output;
    std::filesystem::path folder_;
};

} // namespace sound_test

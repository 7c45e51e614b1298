/*
 * Checks the sound files in the starter game folder themselves, without the recording fixture. One
 * test goes from effect and track numbers through the ini to files on disk, the other plays each
 * wav straight from the folder and limits the folder's total size.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/game_path.h"

#include "platform/audio_channels.h"

#include "game/view/sound/sound_effects.h"

namespace {

namespace fs = std::filesystem;

class StarterSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base folder has to be set before the next lookup, which then reads the ini of this
        // folder.
        fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
        ForgetSoundsIni();
    }
    void TearDown() override
    {
        ForgetSoundsIni();
        fmt::SetGameBaseFolder("");
    }
    static bool Exists(const std::string& name)
    {
        return fs::is_regular_file(fmt::GamePath("game data\\sounds\\" + name));
    }
};

TEST_F(StarterSounds, EveryMovementSoundTheClickAndTwoTracksHaveFiles)
{
    // Apart from 255, 1, 4 and 5 these are the effects that the movement table test expects, so a
    // new effect there belongs here too.
    const int needed[] = {255, 7, 84, 17, 16, 36, 38, 33, 31, 83, 203, 133, 202, 222, 34, 1, 4, 5};
    for (int n : needed) {
        const auto file = SoundEffectFile(n);
        // Reading an empty optional is undefined, so the test stops here if the number has no
        // name.
        ASSERT_TRUE(file) << n;
        EXPECT_TRUE(Exists(*file)) << *file;
    }
    for (int t : {1, 2}) {
        const auto file = SoundtrackFile(t);
        ASSERT_TRUE(file) << t;
        EXPECT_TRUE(Exists(*file)) << *file;
    }
}

TEST_F(StarterSounds, TheFilesDecodeAndStaySmall)
{
    plat::AudioChannels audio;
    const bool audible = audio.Open();
    std::uintmax_t total = 0;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "sounds")) {
        total += entry.file_size();
        if (entry.path().extension() != ".wav") continue;
        ++count;
        // With a device the mixer decodes each file; without one it only checks it is there.
        EXPECT_TRUE(audio.Play(0, entry.path().string(), plat::SoundKind::Effect, -10000)) << entry.path();
        // Channel 0 is reused for each file, so it is stopped before the next one.
        audio.Stop(0);
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 10);
    EXPECT_LT(total, 3u * 1024 * 1024);
    if (!audible) GTEST_LOG_(INFO) << "no audio device: files not decoded";
}

} // namespace

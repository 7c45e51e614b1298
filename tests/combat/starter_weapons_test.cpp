// The starter folder gives the fire rules a weapon of every class among its
// order-of-battle files, and SOUNDS.INI names the default impact sound.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "formats/game_path.h"
#include "formats/ob_layout.h"
#include "game/data/ob/ob_image.h"

namespace fs = std::filesystem;

// Runs against the starter game folder itself, not a copy, and only reads from it. Each case
// points the global game base folder there and puts the old setting back afterwards. One case
// loads the order-of-battle files in turn and pools their weapon classes; the other searches the
// sound list as plain text.
class StarterCombatData : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fmt::GameBaseFolderSetting();
        fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
        ForgetObImage();
    }
    void TearDown() override
    {
        ForgetObImage();
        fmt::SetGameBaseFolder(previous_);
    }

private:
    std::string previous_;
};

TEST_F(StarterCombatData, TheObFilesTogetherHoldAWeaponOfEveryClass)
{
    int files = 0;
    // Indexed by class number, so element 0 stays unused.
    std::array<bool, 26> present{};
    for (const auto& entry : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs")) {
        const std::string name = entry.path().filename().string();
        // Four letters, three digits and a four-character ending make 11; "obat012" plus its
        // ending gives n = 12.
        if (name.size() != 11 || name.rfind("obat", 0) != 0) continue;
        const auto n = static_cast<std::int16_t>(std::stoi(name.substr(4, 3)));
        SCOPED_TRACE(n);
        ASSERT_NE(LoadObFile(n), nullptr) << ObFileError();
        ++files;
        for (int e = 1; e < ob::kWeapons; ++e) {
            // The lookups read the image loaded last, so each file is scanned before the next
            // load.
            if (ObName(ob::kWeaponName, e).empty()) continue;
            const int c = ObByte(ob::kWeaponClass, e);
            // The range check also keeps the index inside the 26 elements.
            if (c >= 1 && c <= 25) present[static_cast<std::size_t>(c)] = true;
        }
    }
    EXPECT_GE(files, 5);
    for (int c = 1; c <= 25; ++c) EXPECT_TRUE(present[static_cast<std::size_t>(c)]) << "class " << c;
}

TEST_F(StarterCombatData, TheDefaultImpactSoundIsNamed)
{
    const fs::path ini = fs::path(KRV_GAMEFOLDER) / "game data" / "sounds" / "SOUNDS.INI";
    ASSERT_TRUE(fs::exists(ini));
    std::string text;
    {
        std::FILE* f = std::fopen(ini.string().c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
        std::fclose(f);
    }
    // The search is case-sensitive, so the key must be in lower case.
    EXPECT_NE(text.find("sound002="), std::string::npos);
}

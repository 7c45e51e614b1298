// The starter folder's SOUNDS.INI names the default impact sound the hit rules play.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(StarterCombatSounds, TheDefaultImpactSoundIsNamed)
{
    const fs::path ini = fs::path(KRV_GAMEFOLDER) / "game data" / "sounds" / "SOUNDS.INI";
    std::FILE* f = std::fopen(ini.string().c_str(), "rb");
    ASSERT_NE(f, nullptr) << ini;
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
    EXPECT_NE(text.find("sound002="), std::string::npos);
    // A penetrating hit, a shell bouncing off armour and a small round glancing off.
    for (const char* key : {"sound022=", "sound081=", "sound082="})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

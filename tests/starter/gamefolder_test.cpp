/*
 * Checks that the built game folder holds, directly under its root, every directory in a fixed
 * list.
 */
#include <filesystem>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(GameFolder, HasTheTopFolders)
{
    for (const char* name : {"game data", "scenarios", "saved games", "maps", "campaigns", "PBEM Games", "Tournaments"})
        EXPECT_TRUE(fs::is_directory(fs::path(KRV_GAMEFOLDER) / name)) << name;
}

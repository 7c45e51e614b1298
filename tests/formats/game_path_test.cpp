#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/game_path.h"

namespace {

namespace fs = std::filesystem;

struct GamePathTest : ::testing::Test {
    fs::path base;
    void SetUp() override
    {
        // Each test has a folder of its own: ctest runs them in parallel.
        base = fs::path(KRV_TEST_OUTPUT) / "game_path" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(base);
        fs::create_directories(base / "Game Data" / "Pictures" / "Interface");
        ASSERT_TRUE(fmt::WriteFileAtomic((base / "Game Data" / "Pictures" / "Interface" / "palette.lbm").string(), std::string("x")));
        ASSERT_TRUE(fmt::WriteFileAtomic((base / "Game Data" / "ORLOGAME.INI").string(), std::string("x")));
        fmt::SetGameBaseFolder(base.string());
    }
    void TearDown() override { fmt::SetGameBaseFolder(""); }
};

TEST_F(GamePathTest, NamesFindTheirFilesWhateverTheCaseAndSeparators)
{
    const std::string palette = (base / "Game Data" / "Pictures" / "Interface" / "palette.lbm").string();
    for (const char* name : {"Game Data/Pictures/Interface/palette.lbm", "game data\\pictures\\interface\\PALETTE.LBM",
                             "\\game data\\Pictures\\interface\\palette.lbm", "/GAME DATA//pictures/./interface/palette.lbm"})
        EXPECT_EQ(fmt::GamePath(name), palette) << name;
    EXPECT_EQ(fmt::GamePath("\\game data\\orlogame.ini"), (base / "Game Data" / "ORLOGAME.INI").string());
}

TEST_F(GamePathTest, NewNamesKeepTheirSpellingBelowTheFoldersThatExist)
{
    EXPECT_EQ(fmt::GamePath("game data\\Saved\\Game001.sav"), (base / "Game Data" / "Saved" / "Game001.sav").string());
    EXPECT_EQ(fmt::GamePath("debug.txt"), (base / "debug.txt").string());
}

TEST_F(GamePathTest, NamesThatClimbOutOfTheBaseFolderAreRefused)
{
    for (const char* name : {"..\\secret.txt", "game data/../../etc/passwd", "game data\\..", "a/../b"})
        EXPECT_EQ(fmt::GamePath(name), "") << name;
    EXPECT_EQ(fmt::GamePath(std::string_view("a\0b", 3)), "");
    EXPECT_EQ(fmt::GamePath("dots..name.txt"), (base / "dots..name.txt").string());
}

// A name found spelt otherwise is kept between lookups; renaming, removing
// or adding entries right after a lookup still gives what a fresh scan gives.
TEST_F(GamePathTest, AKeptSpellingFollowsTheFolderAsItChanges)
{
    const fs::path data = base / "Game Data";
    auto expect = [&](const fs::path& on) { EXPECT_EQ(fmt::GamePath("game data/pictures/interface/palette.lbm"), (on / "Interface" / "palette.lbm").string()); };
    expect(data / "Pictures");
    expect(data / "Pictures");  // kept
    fs::rename(data / "Pictures", data / "PICTURES");
    expect(data / "PICTURES");
    fs::rename(data / "PICTURES", data / "pictures");  // the exact spelling now: no scan
    expect(data / "pictures");
    fs::rename(data / "pictures", data / "piCtures");
    expect(data / "piCtures");
    fs::create_directories(data / "PiCtures" / "Interface");  // first in name order
    ASSERT_TRUE(fmt::WriteFileAtomic((data / "PiCtures" / "Interface" / "palette.lbm").string(), std::string("y")));
    expect(data / "PiCtures");
    fs::remove_all(data / "PiCtures");
    expect(data / "piCtures");
}

// Inside a reading scope the names are looked up in one reading of their
// folder: the same answers as scans give, spellings first in name order and
// missing names included; a change that moves the folder's time is seen.
TEST_F(GamePathTest, OneReadingOfAFolderAnswersAsScansDo)
{
    const fs::path slots = base / "Scenarios";
    fs::create_directories(slots);
    for (const char* name : {"QDSCN1.DAT", "qdscn1.dat", "Qdscn2.DAT", "QDSCN2.dat", "qdscn3.DAT", "QDSCN3.CMT"})
        ASSERT_TRUE(fmt::WriteFileAtomic((slots / name).string(), std::string("x")));
    const std::vector<std::string> names = {"scenarios/qdscn1.dat", "scenarios/QDSCN1.DAT", "scenarios/qdscn2.dat",
                                            "SCENARIOS/QDSCN2.DAT", "scenarios/qdscn3.dat", "scenarios/qdscn3.cmt",
                                            "scenarios/qdscn3.txt", "scenarios/qdscn4.dat", "nowhere/qdscn1.dat"};
    std::vector<std::string> scanned;
    for (const std::string& name : names) scanned.push_back(fmt::GamePath(name));
    EXPECT_EQ(scanned[2], (slots / "QDSCN2.dat").string());  // the first in name order
    {
        const fmt::FolderReadingScope oneReading;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(fmt::GamePath(names[i]), scanned[i]) << names[i];
        ASSERT_TRUE(fmt::WriteFileAtomic((slots / "QDSCN4.Dat").string(), std::string("x")));
        fs::last_write_time(slots, fs::last_write_time(slots) + std::chrono::seconds(2));
        EXPECT_EQ(fmt::GamePath("scenarios/qdscn4.dat"), (slots / "QDSCN4.Dat").string());
    }
    EXPECT_EQ(fmt::GamePath("scenarios/qdscn4.dat"), (slots / "QDSCN4.Dat").string());
}

TEST(GamePathBase, DefaultsToTheWorkingDirectory)
{
    fmt::SetGameBaseFolder("");
    EXPECT_EQ(fmt::GameBaseFolder(), fs::current_path().string());
}

} // namespace

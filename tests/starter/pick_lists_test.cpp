// The starter folder's pick lists: every starter nation gets its index, date
// tables and lists, and a list naming a template its OB lacks is refused.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pick_list.h"

#include "starter/builder/pick_lists.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing gives an empty list, so the callers' line counts fail instead of the
// read. A final newline adds no extra line.
std::vector<std::string> Lines(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test its own copy of the order of battle files and picklists.txt, so a test can
// rewrite the content without touching the source tree. TearDown removes the copy even after a
// failed ASSERT.
class StarterPickLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("krv_starter_picklists_" + std::to_string(::getpid()));
        fs::remove_all(base);
        // The content folder has to exist before the copies below, which do not create missing
        // parents.
        fs::create_directories(base / "content");
        fs::copy(fs::path(KRV_SOURCE_DIR) / "starter/content/ob", base / "content/ob", fs::copy_options::recursive);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "starter/content/picklists.txt", base / "content/picklists.txt");
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
};

TEST_F(StarterPickLists, EveryStarterNationHasItsFiles)
{
    std::string error;
    ASSERT_TRUE(starter::BuildPickLists((base / "content").string(), (base / "out").string(), error)) << error;
    const fs::path dir = base / "out/game data/picklists";
    for (int nation : {7, 11, 12, 13, 36, 44}) {
        char name[32];
        // The nation is padded to three digits: nation 7 gives PK200700.dat here, then
        // PK007001.dat and P0070001.dat below.
        std::snprintf(name, sizeof name, "PK2%3.3d00.dat", nation);
        EXPECT_EQ(Lines(dir / name).size(), 99u) << name;
        std::snprintf(name, sizeof name, "PK%3.3d001.dat", nation);
        EXPECT_GE(Lines(dir / name).size(), 2u) << "two date windows or more: " << name;
        std::snprintf(name, sizeof name, "P%3.3d0001.dat", nation);
        EXPECT_EQ(Lines(dir / name).size(), static_cast<std::size_t>(fmt::kPickListFields)) << name;
    }
    EXPECT_GE(Lines(dir / "PK000000.dat").size(), 2u) << "nation 0 reads date table 0";
    EXPECT_EQ(Lines(dir / "P0000003.dat").size(), static_cast<std::size_t>(fmt::kPickListFields));
}

TEST_F(StarterPickLists, AFormationTheOrderOfBattleLacksIsRefused)
{
    // Appending keeps the valid lists and adds one bad line. The temporary stream closes at the
    // end of the statement, so the line is on disk before the build reads it.
    std::ofstream(base / "content/picklists.txt", std::ios::app) << "list 36 1 | F99=34\n";
    std::string error;
    EXPECT_FALSE(starter::BuildPickLists((base / "content").string(), (base / "out").string(), error));
    EXPECT_NE(error.find("F99 names template 34"), std::string::npos) << error;
    // Opened without app, the file is truncated: the bad list from above is gone and this line
    // stands alone. It gives a single date window, and the error must ask for two.
    std::ofstream(base / "content/picklists.txt") << "dates 7 1 | 1/1946-12/2020=1\n";
    EXPECT_FALSE(starter::BuildPickLists((base / "content").string(), (base / "out").string(), error));
    EXPECT_NE(error.find("two windows"), std::string::npos) << error;
}

} // namespace

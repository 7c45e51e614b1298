/*
 * Checks how text files of leader names and rank titles are cut into fixed-size slots, first by
 * parsing strings and then by loading files for numbered nations. Both parsers go by line
 * position: an empty line uses up its place but leaves the entry there as it was. They differ at
 * the line end, which short names keep and titles lose. The loaders fill global tables from paths
 * relative to the working directory, so those tests switch directory and switch back.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/core/files/leader_names.h"

namespace {

// The length is bounded by the slot size, so an entry without a terminator is not read past its
// end.
std::string Name(const LeaderNameSlot& slot, int k) { return std::string(slot[k], strnlen(slot[k], kLeaderNameSize)); }
std::string Title(const RankTitleSlot& slot, int k) { return std::string(slot[k], strnlen(slot[k], kRankTitleSize)); }

TEST(LeaderNames, LinesAreCutToFifteenAndShortOnesKeepTheirLineEnd)
{
    LeaderNameSlot slot{};
    std::strcpy(slot[2], "kept");
    ParseLeaderNameFile("Alexander Ivanovich\nLee\n\nKim\r\n", slot);
    EXPECT_EQ(Name(slot, 0), "Alexander Ivano");
    EXPECT_EQ(slot[0][15], '\0');
    EXPECT_EQ(Name(slot, 1), "Lee\n");
    EXPECT_EQ(Name(slot, 2), "kept") << "an empty line leaves its name alone";
    EXPECT_EQ(Name(slot, 3), "Kim\n") << "read in text mode";
}

TEST(LeaderNames, ALongLineIsReadInPiecesAndReadingStopsAtOneHundred)
{
    LeaderNameSlot slot{};
    // The 31 characters fill two entries: the first piece is cut to 15, and the second is the last
    // two letters and the line end.
    const std::string longLine = std::string(30, 'a') + "\n";  // 28 then 3 characters
    std::string text = longLine;
    for (int k = 0; k < 120; ++k) text += "N" + std::to_string(k) + "\n";
    ParseLeaderNameFile(text, slot);
    EXPECT_EQ(Name(slot, 0), std::string(15, 'a'));
    EXPECT_EQ(Name(slot, 1), "aa\n");
    EXPECT_EQ(Name(slot, 2), "N0\n");
    // The long line used entries 0 and 1, so N0 is entry 2 and N97 is entry 99. N98 to N119 are
    // dropped rather than written past the slot.
    EXPECT_EQ(Name(slot, 99), "N97\n");
}

TEST(RankTitles, DefaultsThenLineByLine)
{
    RankTitleSlot slot;
    SetDefaultRankTitles(slot);
    EXPECT_EQ(Title(slot, 0), "Rec");
    EXPECT_EQ(Title(slot, 10), "Gen");
    // The empty second line keeps the default "Pvt", and the third is cut to 8 characters. The
    // first character of "{Odd}" becomes a terminator, so the title reads empty although the 'O'
    // behind it is stored.
    std::string text = "Soldat\n\nKapitan-leytenant\n{Odd}\n";
    for (int k = 4; k < 14; ++k) text += "R" + std::to_string(k) + "\n";
    ParseRankTitleFile(text, slot);
    EXPECT_EQ(Title(slot, 0), "Soldat");
    EXPECT_EQ(Title(slot, 1), "Pvt");
    EXPECT_EQ(Title(slot, 2), "Kapitan-");
    EXPECT_EQ(slot[2][8], '\0');
    EXPECT_EQ(Title(slot, 3), "") << "'{' is above 'z'";
    EXPECT_EQ(slot[3][1], 'O');
    EXPECT_EQ(Title(slot, 10), "R10");
}

TEST(LeaderNames, FilesPerNationAndMissingOnesSkipped)
{
    const auto dir = std::filesystem::temp_directory_path() / ("krv_names_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "game data" / "names");
    std::filesystem::create_directories(dir / "game data" / "ranks");
    std::ofstream(dir / "game data/names/ldr07.dat") << "Petrov\n";
    std::ofstream(dir / "game data/names/ldr99.dat") << "Never\n";
    std::ofstream(dir / "game data/ranks/rnk07.dat") << "Ryadovoy1\n";
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // The table is global and may hold names from another test; cleared, nation 8 can show that a
    // missing file adds nothing.
    std::memset(gLeaderNames, 0, sizeof gLeaderNames);
    LoadLeaderNames();
    LoadRankTitles();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(Name(gLeaderNames[7], 0), "Petrov\n");
    EXPECT_EQ(Name(gLeaderNames[8], 0), "");
    // "Ryadovoy1" has nine characters and loses the last. Titles without a line, and nations
    // without a file, keep the defaults.
    EXPECT_EQ(Title(gRankTitles[7], 0), "Ryadovoy");
    EXPECT_EQ(Title(gRankTitles[7], 1), "Pvt");
    EXPECT_EQ(Title(gRankTitles[98], 10), "Gen");
}

// A nation's file that gives no name at all is named, for the start-up to tell.
TEST(LeaderNames, AFileGivingNoNamesIsNamed)
{
    const auto dir = std::filesystem::temp_directory_path() / ("krv_names_empty_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "game data" / "names");
    std::ofstream(dir / "game data/names/ldr07.dat") << "Petrov\n";
    std::ofstream(dir / "game data/names/ldr08.dat") << "";
    std::ofstream(dir / "game data/names/ldr09.dat") << "\n\n\n";
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::memset(gLeaderNames, 0, sizeof gLeaderNames);
    // An empty file and one of blank lines are both reported, in nation order and with backslashes
    // in the path. Nations that have no file are not listed.
    const std::vector<std::string> nameless = LoadLeaderNames();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(nameless, (std::vector<std::string>{"game data\\names\\ldr08.dat", "game data\\names\\ldr09.dat"}));
}

} // namespace

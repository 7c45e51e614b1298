// Comment files and the rules of the slot lists, in a copy of the starter folder.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the comment readers and writers, the list labels, the paging and the slot loaders against a
// scratch folder tree that is the working directory for the length of a test. A test puts files
// there with Write, calls the game code, which opens its files by relative path, and then looks at
// the global text buffers or reads the bytes back with Read. The game records are globals that
// outlive a test, so tests that fill the e-mail or scenario record clear it again.
class SlotComments : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        previous = fs::current_path();
        // The process id keeps test processes running side by side out of each other's folders;
        // the removal that follows clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("krv_cmt_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // Opening a file for writing does not create its directory, so the folders must stand
        // before anything is saved.
        for (const char* d : {"saved games", "PBEM Games", "maps", "scenarios", "Tournaments", "campaigns"})
            fs::create_directories(folder / d);
        fs::current_path(folder);
        // The map size start-up gives every battle: a save of no map is refused.
        MapWidth = MapHeight = 40;
    }
    void TearDown() override
    {
        // Leave the folder before deleting it: some systems refuse to remove the current
        // directory, and later tests would otherwise start in a missing one.
        fs::current_path(previous);
        fs::remove_all(folder);
        BattleTest::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller goes on. Binary mode keeps them unchanged.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name)
    {
        // A missing file reads as an empty string, which the callers' size checks then catch.
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path folder, previous;
};

TEST_F(SlotComments, FileNamesKeepAtLeastTheirDigits)
{
    EXPECT_EQ(CommentFileName(ListSavedGames, 7), "saved games/QdSv007.cmt");
    EXPECT_EQ(CommentFileName(ListEmailGames, 12), "PBEM Games/QdEml012.cmt");
    // Map names pad to two digits where the others pad to three; a longer number widens the name,
    // so 123 is not cut.
    EXPECT_EQ(CommentFileName(ListMaps, 7), "maps/qdmap07.cmt");
    EXPECT_EQ(CommentFileName(ListMaps, 123), "maps/qdmap123.cmt");
    EXPECT_EQ(CommentFileName(ListScenarios, 999), "scenarios/qdscn999.cmt");
    EXPECT_EQ(CommentFileName(ListTournaments, 3), "Tournaments/QdTScn003.cmt");
    // User campaigns have no comment file, hence the empty name; their title comes out of the
    // campaign data file.
    EXPECT_EQ(CommentFileName(ListUserCampaigns, 3), "");
}

TEST_F(SlotComments, WritersWriteTheWholeBufferAndTheAutoSaveA120ByteOne)
{
    std::snprintf(ScenarioCommentText, sizeof ScenarioCommentText, "Hill 203");
    ASSERT_TRUE(WriteScenarioComment(4));
    const std::string file = Read("scenarios/qdscn004.cmt");
    ASSERT_EQ(file.size(), kCommentSize);
    // "Hill 203" is 8 characters, so the explicit length 9 takes in the NUL at index 8. The search
    // from there on proves the rest of the buffer was written as zeros.
    EXPECT_EQ(file.substr(0, 9), std::string("Hill 203\0", 9));
    EXPECT_EQ(file.find_first_not_of('\0', 8), std::string::npos);

    std::memset(&gEmail, 0, sizeof gEmail);
    WriteAutoSave(0);
    const std::string autosave = Read("saved games/QdSv000.cmt");
    ASSERT_EQ(autosave.size(), kAutoSaveCommentSize);
    EXPECT_EQ(autosave.substr(0, 19), std::string(">> Auto-Saved Game\0", 19));
    EXPECT_TRUE(fs::exists(folder / SaveFileName(SaveTypeGame, 0, 0))) << SaveFileError();
    ReadSaveComment(0, 0);
    EXPECT_STREQ(SaveCommentText, ">> Auto-Saved Game");
}

TEST_F(SlotComments, AnEmailGameWritesNoAutoSave)
{
    std::memset(&gEmail, 0, sizeof gEmail);
    // One password, in either place, is enough to mark an e-mail game; here only the second is
    // set.
    std::snprintf(gEmail.Password[1], sizeof gEmail.Password[1], "secret");
    WriteAutoSave(0);
    std::memset(&gEmail, 0, sizeof gEmail);
    EXPECT_FALSE(fs::exists(folder / "saved games/QdSv000.cmt"));
    EXPECT_FALSE(fs::exists(folder / SaveFileName(SaveTypeGame, 0, 0)));
}

TEST_F(SlotComments, MissingShortAndUnterminatedFilesGiveSaneTitles)
{
    // Old text in the buffer shows that a missing file empties it rather than leaving the previous
    // slot's title.
    std::snprintf(MapCommentText, sizeof MapCommentText, "stale");
    ReadMapComment(5);
    EXPECT_STREQ(MapCommentText, "");
    Write("maps/qdmap05.cmt", "Short");
    ReadMapComment(5);
    EXPECT_STREQ(MapCommentText, "Short");
    // 500 bytes without a NUL overfill the buffer: kCommentSize - 1 characters stay and the last
    // place holds the terminator.
    Write("maps/qdmap05.cmt", std::string(500, 'A'));
    ReadMapComment(5);
    EXPECT_EQ(std::string(MapCommentText), std::string(kCommentSize - 1, 'A'));
    Write("maps/qdmap05.cmt", std::string("Old\0junk after the NUL", 23));
    ReadMapComment(5);
    EXPECT_STREQ(MapCommentText, "Old");
}

TEST_F(SlotComments, RowLabelsNameEmptySlotsByKind)
{
    Write("saved games/QdSv001.cmt", "My save");
    EXPECT_EQ(ListRowLabel(ListSavedGames, 1), "My save");
    EXPECT_EQ(ListRowLabel(ListSavedGames, 2), "-- Empty Save Game --");
    EXPECT_EQ(ListRowLabel(ListScenarios, 2), "-- Empty Scenario --");
    EXPECT_EQ(ListRowLabel(ListEmailGames, 2), "-- Empty PBEM Game --");
    EXPECT_EQ(ListRowLabel(ListTournaments, 17), "Tournament-17 (empty)");
    EXPECT_EQ(ListRowLabel(ListUserCampaigns, 2), " ---- Empty campaign ----");
    // The label skips the first byte and ends at the first NUL, so neither the 5 nor "rest" shows.
    Write("campaigns/ucamp002.dat", std::string("\x05Road to Minsk\0rest", 19));
    EXPECT_EQ(ListRowLabel(ListUserCampaigns, 2), "Road to Minsk");
    // An empty title is an empty slot even when its data file exists.
    Write("scenarios/qdscn003.cmt", std::string(200, '\0'));
    Write("scenarios/qdscn003.dat", "data");
    EXPECT_EQ(ListRowLabel(ListScenarios, 3), "-- Empty Scenario --");
}

TEST_F(SlotComments, PagesStopAtTheLastPageOfTheKind)
{
    // Pages start 25 slots apart. The page at 975 is the last one here, while e-mail games, with
    // 250 slots, end with the page at 225.
    EXPECT_TRUE(HasNextPage(ListSavedGames, 950));
    EXPECT_FALSE(HasNextPage(ListSavedGames, 975));
    EXPECT_TRUE(HasNextPage(ListEmailGames, 200));
    EXPECT_FALSE(HasNextPage(ListEmailGames, 225));
    EXPECT_EQ(MovePage(ListScenarios, 975, 1), 975);
    EXPECT_EQ(MovePage(ListScenarios, 0, -1), 0);
    EXPECT_EQ(MovePage(ListEmailGames, 200, 1), 225);
    EXPECT_EQ(MovePage(ListEmailGames, 225, 1), 225);
    EXPECT_EQ(SlotCount(ListEmailGames), 250);
}

TEST_F(SlotComments, TheGamesOwnTitlesEndInCodeOne)
{
    ScenarioState.Turn = 5;
    ScenarioState.Nation[0] = 11;
    ScenarioState.Nation[1] = 12;
    ScenarioState.Month = 6;
    ScenarioState.Year = 85;
    gSpecialBattle = 0;
    char text[kCommentSize];
    BuildSaveComment(text, sizeof text);
    // The year is stored as years since 1900: 85 gives 1985, and 103 below gives 2003.
    EXPECT_STREQ(text, "T5, Rus vs U.S, 6/1985\x01");
    EXPECT_TRUE(IsGameMadeTitle(text));
    // An empty title counts as the game's own, just like one ending in code one.
    EXPECT_TRUE(IsGameMadeTitle(""));
    EXPECT_FALSE(IsGameMadeTitle("typed by a player"));
    gSpecialBattle = 1;
    BuildSaveComment(text, sizeof text);
    EXPECT_STREQ(text, "T5(S), Rus vs U.S, 6/1985\x01");
    gSpecialBattle = 0;
    BuildScenarioComment(text, sizeof text);
    // The scenario title uses the longer nation names, and has neither a turn nor the closing
    // code.
    EXPECT_STREQ(text, "Russia vs U.S.Army, 6/1985");
    ScenarioState.Year = 103;
    BuildScenarioComment(text, sizeof text);
    EXPECT_STREQ(text, "Russia vs U.S.Army, 6/2003");
    ScenarioState = ScenarioRecord{};
}

TEST_F(SlotComments, LoadersRefuseSlotsOutsideTheirRange)
{
    screen_test::SteppingClock clock(100);  // the failure box waits a second
    plat::ScopedClock scoped(clock);
    EXPECT_EQ(LoadScenarioSlot(-1), 0);
    // Slots count from 0, so 250 is the first number past the 250 e-mail slots.
    EXPECT_EQ(LoadSavedGameSlot(250, 1), 0);
    EXPECT_EQ(LoadTournamentSlot(1000), 0);
    EXPECT_EQ(LoadScenarioSlot(12), 0);  // no file
}

} // namespace

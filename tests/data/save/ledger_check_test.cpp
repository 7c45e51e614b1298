// The integrity test of e-mail games, played out between two game folders
// that stand for the two players' machines, each with its own ledger.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "formats/game_path.h"

#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

#include "tests/common/battle_test.h"
#include "tests/common/save_test_state.h"

namespace fs = std::filesystem;
using savetest::ReadFile;
using savetest::WriteFile;

namespace {

// A slot above 0 has ledger records in front of its own, which lets
// NoUsableLedgerGivesCauseUnknown cut the ledger in the middle of this slot's record.
constexpr std::int32_t kSlot = 3;
// Indexed by side. The numbers 012 and 044 match the nations 12 and 44 that StartGame sets. The
// paths are relative, so they name a different file on each machine.
const char* const kObFiles[2] = {"game data/oobs/obat012.obf", "game data/oobs/obat044.obf"};

// A line counts only once its newline is read: "a\nb" gives just "a", so an unterminated last line
// is dropped and comparisons with it fail.
std::vector<std::string> Lines(const std::string& name)
{
    const auto bytes = ReadFile(name);
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

// Two temporary folders play the two machines, and the process's working folder decides which one
// is active. The game state is global and shared by both, so a test switches with On or Resume,
// loads the file that was sent, then plays and saves. Only the save file travels between the
// folders; each ledger stays where it was created.
class PbemExchange : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        previousBase_ = fmt::GameBaseFolderSetting();
        fmt::SetGameBaseFolder("");   // each machine's files are found from its working folder
        NewMachines();
    }
    void TearDown() override
    {
        // Leave the machine folders before deleting them. The error_code overloads don't throw on
        // a file system error, so the state below is still reset.
        fs::current_path(previous_);
        fmt::SetGameBaseFolder(previousBase_);
        std::error_code ec;
        fs::remove_all(a_, ec);
        fs::remove_all(b_, ec);
        savetest::ClearGameState();
        ClearPbemLedgerState();
        BattleTest::TearDown();
    }

    // Also called in mid-test to start over, so it first steps out of folders it is about to
    // delete. It ends with the second machine active.
    void NewMachines()
    {
        fs::current_path(previous_);
        savetest::ClearGameState();
        ClearPbemLedgerState();
        for (fs::path* m : {&a_, &b_}) {
            fs::remove_all(*m);
            fs::create_directories(*m / "PBEM Games");
            fs::create_directories(*m / "game data/oobs");
            for (int side = 0; side < 2; ++side)
                WriteFile((*m / kObFiles[side]).string(), std::vector<std::uint8_t>(300 + side * 50, 7));
            // CreateLedger has to run inside each folder in turn, so that both machines get a
            // ledger of their own.
            fs::current_path(*m);
            CreateLedger();
        }
    }

    void On(const fs::path& machine) { fs::current_path(machine); }
    std::string EmailFile() const { return SaveFileName(SaveTypeEmail, kSlot, 0); }

    // Writes the current global state into the active machine's folder. A failed ASSERT here
    // returns only from this helper; the calling test is marked failed but runs on.
    void Save(std::int32_t slot = kSlot)
    {
        const ChunkList list = EmailChunkList();
        ASSERT_TRUE(WriteSaveFile(SaveTypeEmail, slot, 0, &list)) << SaveFileError();
    }

    // The receiver normally still holds the file of an earlier half-turn, hence the overwrite.
    void Send(const fs::path& from, const fs::path& to)
    {
        fs::copy_file(from / EmailFile(), to / EmailFile(), fs::copy_options::overwrite_existing);
    }

    bool Load(std::int32_t slot = kSlot)
    {
        const ChunkList list = EmailChunkList();
        return ReadSaveFile(SaveTypeEmail, slot, 0, &list);
    }

    // Leaves the given machine active, so later relative reads and saves happen there. EXPECT is
    // used because ASSERT can't return from a function with a result. The check may change the
    // ledger and the save, as the replay test shows.
    int Resume(const fs::path& machine)
    {
        On(machine);
        EXPECT_TRUE(Load()) << SaveFileError();
        return CheckPbemIntegrity(kSlot);
    }

    // Player 1 sets the game up, player 2 deploys; player 1 is to move.
    void StartGame(std::int32_t mode = 0)
    {
        On(a_);
        SetPassword(0, "one");
        SetPassword(1, "two");
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 44;
        gPBEMMode = mode;
        // The phase is 6 only while player 1's ledger entry is made; the file sent to player 2
        // holds phase 1.
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(kSlot, 0, 0, 0);
        ScenarioState.BattlePhase = 1;
        Save();
        Send(a_, b_);

        On(b_);
        ASSERT_TRUE(Load()) << SaveFileError();
        // Players are counted from 0 here, so 1 is player 2. Both zero arguments leave the load
        // and quit counts at 0.
        UpdatePbemLedger(kSlot, 1, 0, 0);
        ScenarioState.BattlePhase = 3;
        ScenarioState.Turn = 1;
        Save();
        // The second machine stays active afterwards; a test must switch before it acts as player
        // 1.
        Send(b_, a_);
    }

    // The orders phase counts a load, the end of the half-turn a quit.
    void PlayHalfTurn(std::int16_t player)
    {
        UpdatePbemLedger(kSlot, player, 1, 0);
        // The phase names the side to move next: 4 after player 1, 3 after player 2. The turn
        // number rises only when player 2 has finished.
        ScenarioState.BattlePhase = player == 0 ? 4 : 3;
        if (player == 1) ++ScenarioState.Turn;
        UpdatePbemLedger(kSlot, player, 0, 1);
        // Saving comes after both ledger updates so that file and ledger carry the same counters;
        // an older file would fail the next check.
        Save();
    }

    static void SetPassword(int side, const char* word)
    {
        std::snprintf(gEmail.Password[side], sizeof gEmail.Password[side], "%s", word);
    }

    // Taken when the fixture is constructed, before SetUp changes the working folder.
    fs::path previous_ = fs::current_path();
    std::string previousBase_;
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path a_ = fs::temp_directory_path() / ("krv_pbem_a_" + std::to_string(::getpid()));
    fs::path b_ = fs::temp_directory_path() / ("krv_pbem_b_" + std::to_string(::getpid()));
};

} // namespace

TEST_F(PbemExchange, AnUntouchedExchangePassesAndLogsWhatItChecked)
{
    StartGame();
    ASSERT_EQ(Resume(a_), PbemCheckPassed);
    const std::vector<std::string> expected = {
        "Game         save slot : 3",
        "Game         Turn      : 1",
        "Current Player         : Player 1",
        "Current Game directory : " + a_.string(),
        "Player 1     directory : " + a_.string(),
        "Player 2     directory : " + b_.string(),
        std::string("Player 1 nation        : 12 ") + NationName[12],
        std::string("Player 2 nation        : 44 ") + NationName[44],
    };
    EXPECT_EQ(Lines("PBEMPaths.txt"), expected);

    PlayHalfTurn(0);
    Send(a_, b_);
    ASSERT_EQ(Resume(b_), PbemCheckPassed);
    EXPECT_EQ(Lines("PBEMPaths.txt").at(2), "Current Player         : Player 2");
    PlayHalfTurn(1);
    Send(b_, a_);
    EXPECT_EQ(Resume(a_), PbemCheckPassed);
    // One half-turn each: player 1 has one load, player 2 one quit. The setup in StartGame added
    // none.
    EXPECT_EQ(gPbem.State.Loads[0], 1);
    EXPECT_EQ(gPbem.State.Quits[1], 1);
}

// Each half-turn's save tells the e-mail list whose turn the file holds: the
// game-made comment names the turn, the paths file the player to move; a
// title the player typed stays.
TEST_F(PbemExchange, EachSaveWritesTheTurnItHoldsIntoTheCommentAndThePathsFile)
{
    // Reads the comment in the active folder. Three characters are enough for "T1," but would lose
    // the comma from turn 10 on.
    const auto comment = [] {
        ReadSaveComment(kSlot, 1);
        return std::string(SaveCommentText).substr(0, 3);
    };
    StartGame();
    EXPECT_EQ(comment(), "T1,");
    EXPECT_EQ(Lines("PBEMPaths.txt").at(1), "Game         Turn      : 1");
    EXPECT_EQ(Lines("PBEMPaths.txt").at(2), "Current Player         : Player 1");
    ASSERT_EQ(Resume(a_), PbemCheckPassed);
    PlayHalfTurn(0);
    EXPECT_EQ(Lines("PBEMPaths.txt").at(2), "Current Player         : Player 2");
    EXPECT_EQ(Lines("PBEMPaths.txt").at(3), "Current Game directory : " + a_.string());
    Send(a_, b_);
    ASSERT_EQ(Resume(b_), PbemCheckPassed);
    PlayHalfTurn(1);
    EXPECT_EQ(comment(), "T2,");
    EXPECT_EQ(Lines("PBEMPaths.txt").at(1), "Game         Turn      : 2");
    EXPECT_EQ(Lines("PBEMPaths.txt").at(2), "Current Player         : Player 1");

    Send(b_, a_);
    ASSERT_EQ(Resume(a_), PbemCheckPassed);
    ASSERT_TRUE(WriteCommentFile(CommentFileName(ListEmailGames, kSlot), "Our duel", kCommentSize));
    PlayHalfTurn(0);
    ReadSaveComment(kSlot, 1);
    EXPECT_STREQ(SaveCommentText, "Our duel") << "a typed title is the player's";
}

TEST_F(PbemExchange, ReplayingAnOldCopyCountsAFailureThatTheOpponentSees)
{
    StartGame();
    ASSERT_EQ(Resume(a_), PbemCheckPassed);
    // Copied before the half-turn, so it holds 0 loads and 0 quits while the ledger moves on to 1
    // and 1.
    const auto oldCopy = ReadFile(EmailFile());
    PlayHalfTurn(0);

    WriteFile(EmailFile(), oldCopy);
    ASSERT_EQ(Resume(a_), PbemCheckCountersDiffered);
    ASSERT_TRUE(ReadLedgerRecord(kSlot));
    EXPECT_EQ(gPbem.Ledger.FailsPlayer1, 1);
    EXPECT_EQ(gPbem.Ledger.FailsPlayer2, 0);
    // The file now carries the ledger's counters and resumes cleanly.
    ASSERT_TRUE(Load());
    EXPECT_EQ(gPbemBlock.Loads[0], 1);
    EXPECT_EQ(gPbemBlock.QuitsPlayer1, 1);
    EXPECT_EQ(gPbemBlock.FailsPlayer1, 1);
    EXPECT_EQ(Resume(a_), PbemCheckPassed);

    PlayHalfTurn(0);
    Send(a_, b_);
    // Player 1's own resume passed again, yet the failure travels in the file and player 2 still
    // learns of it.
    EXPECT_EQ(Resume(b_), PbemCheckOpponentReloaded);
}

TEST_F(PbemExchange, AMovedGameFolderIsFound)
{
    StartGame();
    ASSERT_EQ(Resume(a_), PbemCheckPassed);
    PlayHalfTurn(0);
    Send(a_, b_);
    ASSERT_EQ(Resume(b_), PbemCheckPassed);
    PlayHalfTurn(1);

    // Step out of the folder before renaming it. Updating b_ afterwards keeps the helpers and
    // TearDown on the new path.
    On(previous_);
    const fs::path moved = b_.string() + "_moved";
    fs::remove_all(moved);
    fs::rename(b_, moved);
    b_ = moved;
    Send(b_, a_);
    // Player 1 still passes, since the move shows only when player 2 resumes from the new folder.
    ASSERT_EQ(Resume(a_), PbemCheckPassed);
    PlayHalfTurn(0);
    Send(a_, b_);
    EXPECT_EQ(Resume(b_), PbemCheckFolderChanged2);
    EXPECT_STREQ(PbemCheckMessage(PbemCheckFolderChanged2), "Security - Player 2 - Path to Game has Changed!\n");

    // The same folder under another spelling of its case is no move.
    On(a_);
    std::string upper = a_.string();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::snprintf(gPbemBlock.GameFolder1, sizeof gPbemBlock.GameFolder1, "%s", upper.c_str());
    // The state still comes from player 2's resume, so the phase is set back to player 1's move
    // before saving.
    ScenarioState.BattlePhase = 3;
    Save();
    EXPECT_EQ(Resume(a_), PbemCheckPassed);
}

TEST_F(PbemExchange, ChangedOrMissingObFilesGiveTheirCodes)
{
    enum Change { None, Edit, Remove };
    // The basic security mode reports its own pass code but gives the same codes for edited and
    // missing files.
    const struct {
        std::int32_t mode;
        int side;
        Change change;
        int expected;
    } cases[] = {
        {0, 0, Edit, PbemCheckObDiffers1},          {0, 0, Remove, PbemCheckObMissing1},
        {0, 1, Edit, PbemCheckObDiffers2},          {0, 1, Remove, PbemCheckObMissing2},
        {kPbemBasicSecurity, 0, None, PbemCheckBasicPassed},
        {kPbemBasicSecurity, 0, Edit, PbemCheckObDiffers1},
        {kPbemBasicSecurity, 1, Remove, PbemCheckObMissing2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " side " + std::to_string(c.side));
        // Each case needs fresh folders, because the one before may have edited or removed a file.
        NewMachines();
        StartGame(c.mode);
        On(a_);
        if (c.change == Edit) {
            auto bytes = ReadFile(kObFiles[c.side]);
            // Flips one bit, 7 to 6, and keeps the file's length, so only a look at the content
            // can find the change.
            bytes[10] ^= 1;
            WriteFile(kObFiles[c.side], bytes);
        }
        if (c.change == Remove) fs::remove(kObFiles[c.side]);
        EXPECT_EQ(Resume(a_), c.expected);
    }
}

TEST_F(PbemExchange, AFileOfAnotherSlotIsRefused)
{
    StartGame();
    On(a_);
    ASSERT_TRUE(Load());
    // Stores the state loaded from slot 3 as slot 4. Resume is tied to kSlot, so the load and
    // check are called directly.
    Save(kSlot + 1);
    ASSERT_TRUE(Load(kSlot + 1));
    EXPECT_EQ(CheckPbemIntegrity(kSlot + 1), PbemCheckWrongSlot);
}

TEST_F(PbemExchange, NoUsableLedgerGivesCauseUnknown)
{
    StartGame();
    EXPECT_EQ(CheckPbemIntegrity(-1), PbemCheckUnknown);
    EXPECT_EQ(CheckPbemIntegrity(250), PbemCheckUnknown);

    On(a_);
    auto ledger = ReadFile(kLedgerFileName);
    // Keeps the records of slots 0 to 2 and ten bytes of slot 3, so the record can't be read
    // whole.
    ledger.resize(kSlot * sizeof(LedgerRecord) + 10);
    WriteFile(kLedgerFileName, ledger);
    EXPECT_EQ(Resume(a_), PbemCheckUnknown);
    fs::remove(kLedgerFileName);
    EXPECT_EQ(Resume(a_), PbemCheckUnknown);
    EXPECT_STREQ(PbemCheckMessage(PbemCheckUnknown), "Security - Cause unknown\n");
    EXPECT_EQ(PbemCheckMessage(PbemCheckPassed), nullptr);
}

TEST_F(PbemExchange, WithoutAPasswordTheLedgerIsLeftAlone)
{
    On(a_);
    const auto before = ReadFile(kLedgerFileName);
    ScenarioState.BattlePhase = 6;
    // Both counts are requested, so an accepted call would show in the state and in the ledger's
    // bytes.
    UpdatePbemLedger(kSlot, 0, 1, 1);
    EXPECT_EQ(gPbem.State.Loads[0], 0);
    EXPECT_EQ(ReadFile(kLedgerFileName), before);
    // With a password set, the next two calls are left to fail on their player and slot numbers.
    SetPassword(1, "two");
    UpdatePbemLedger(kSlot, 2, 1, 1);  // no such player
    UpdatePbemLedger(250, 0, 1, 1);    // no such slot
    EXPECT_EQ(ReadFile(kLedgerFileName), before);
}

// The slot ledger file: creation, record reads and writes, its fixed date,
// and ledgers that are missing or cut short.
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/text_files.h"

#include "tests/common/save_test_state.h"

namespace fs = std::filesystem;
using savetest::ReadFile;
using savetest::WriteFile;

namespace {

// Each test starts without a ledger and makes its own, then looks at the result both through
// gPbem.Ledger and through the raw bytes of the file.
class Ledger : public ::testing::Test {
protected:
    savetest::ScratchFolder folder_{"ledger"};
};

// Compares in local time, to the second. tm_year counts from 1900 and tm_mon from zero; a missing
// file counts as not stamped.
bool StampedAtTheFixedMoment()
{
    struct stat st {};
    if (::stat(kLedgerFileName, &st) != 0) return false;
    std::tm t{};
    localtime_r(&st.st_mtime, &t);
    return t.tm_year == 105 && t.tm_mon == 2 && t.tm_mday == 9 && t.tm_hour == 11 && t.tm_min == 27 &&
           t.tm_sec == 20;
}

// Gives an all-zero record when the bytes do not hold record n whole, so a caller cannot tell a
// missing record from a zero one. Records lie end to end from the start of the file, and n must
// not be negative.
LedgerRecord RecordIn(const std::vector<std::uint8_t>& bytes, int n)
{
    LedgerRecord r{};
    if (bytes.size() >= (n + 1) * sizeof r) std::memcpy(&r, bytes.data() + n * sizeof r, sizeof r);
    return r;
}

LedgerRecord RecordInFile(int n)
{
    return RecordIn(ReadFile(kLedgerFileName), n);
}

template <std::size_t N> bool AllBelow(const std::int32_t (&words)[N], std::int32_t top)
{
    for (std::int32_t w : words)
        if (w < 0 || w >= top) return false;
    return true;
}

// Filler is drawn at random, so only its ranges can be checked. The upper bounds are exclusive: a
// top of 1000 admits 0 to 999.
bool FillerInRange(const LedgerRecord& r)
{
    const bool first = (r.Filler4 >= 0 && r.Filler4 < 87) || r.Filler4 == 199;
    return first && AllBelow(r.Filler12, 1000) && r.Filler184 >= 0 && r.Filler184 < 8 &&
           AllBelow(r.Filler192, 255) && AllBelow(r.Filler548, 127) && AllBelow(r.Filler1080, 128);
}

// Puts the six counters into one array so that a single comparison covers them. The two fail
// counters come last, after both players' loads and quits.
std::array<std::int32_t, 6> Counters(LedgerRecord r)
{
    return {r.LoadsPlayer1, r.QuitsPlayer1, r.LoadsPlayer2, r.QuitsPlayer2, r.FailsPlayer1, r.FailsPlayer2};
}

} // namespace

TEST_F(Ledger, CreatedWhenMissingWithCountersFromTheSlotAndFillerInRange)
{
    ASSERT_FALSE(LedgerFilePresent());
    CreateLedger();
    ASSERT_EQ(fs::file_size(kLedgerFileName), 394000u);
    const auto first = Counters(RecordInFile(0));
    // The six starting values must differ from each other, otherwise two swapped counter fields
    // would go unnoticed.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) EXPECT_NE(first[a], first[b]) << "counters " << a << " and " << b;
    for (int n : {0, 1, 77, 249}) {
        SCOPED_TRACE(n);
        const LedgerRecord r = RecordInFile(n);
        // Each counter starts at its slot 0 value plus the slot number, so slot 77 holds values 77
        // higher than slot 0.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Counters(r)[k], first[k] + n);
        EXPECT_TRUE(FillerInRange(r));
    }
    EXPECT_TRUE(StampedAtTheFixedMoment());

    // An existing ledger is kept as it is.
    const auto before = ReadFile(kLedgerFileName);
    CreateLedger();
    EXPECT_EQ(ReadFile(kLedgerFileName), before);
}

TEST_F(Ledger, EveryAccessSetsTheFixedDateBack)
{
    // The order matters, as the cases share one file. The stamp leaves an empty ledger, creation
    // must then fill it, and only after that can record 4 be read and written.
    const struct {
        const char* what;
        bool (*access)();
    } cases[] = {
        {"stamp of a missing file", [] { return StampLedgerDate(); }},
        {"creation", [] { CreateLedger(); return true; }},
        {"read", [] { return ReadLedgerRecord(4); }},
        {"write", [] { return WriteLedgerRecord(4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the date away from the fixed moment first; otherwise the stamp left by the
        // previous case would let this one pass.
        if (fs::exists(kLedgerFileName)) fs::last_write_time(kLedgerFileName, fs::file_time_type::clock::now());
        EXPECT_TRUE(c.access());
        EXPECT_TRUE(StampedAtTheFixedMoment());
    }
}

TEST_F(Ledger, WriteReplacesOneRecordKeepsTheOtherCountersAndDrawsNewFiller)
{
    CreateLedger();
    const auto before = ReadFile(kLedgerFileName);
    ASSERT_TRUE(ReadLedgerRecord(9));
    gPbem.Ledger.LoadsPlayer1 = 1234;
    gPbem.Ledger.FailsPlayer2 = -5;
    ASSERT_TRUE(WriteLedgerRecord(9));
    EXPECT_EQ(gPbem.Ledger.LoadsPlayer1, 1234);

    ASSERT_TRUE(ReadLedgerRecord(9));
    EXPECT_EQ(gPbem.Ledger.LoadsPlayer1, 1234);
    EXPECT_EQ(gPbem.Ledger.FailsPlayer2, -5);
    // Slots 8 and 10 would show a write landing one record off, and 0 and 249 cover both ends of
    // the file.
    for (int n : {0, 8, 10, 249}) EXPECT_EQ(Counters(RecordInFile(n)), Counters(RecordIn(before, n)));
    const LedgerRecord old = RecordIn(before, 0);
    // Record 0 was not the one written, yet its filler has changed: a write draws new filler for
    // other records too, while their counters stay.
    EXPECT_NE(std::memcmp(RecordInFile(0).Filler12, old.Filler12, sizeof old.Filler12), 0);
    EXPECT_TRUE(FillerInRange(RecordInFile(0)));

    for (int bad : {-1, 250, 1000}) {
        EXPECT_FALSE(ReadLedgerRecord(bad));
        EXPECT_FALSE(WriteLedgerRecord(bad));
    }
}

TEST_F(Ledger, AMissingLedgerReadsAsNothingAndDrawsOnce)
{
    gPbem.Ledger.LoadsPlayer1 = 7;
    ScriptedRandom script;
    EXPECT_FALSE(ReadLedgerRecord(3));
    // The first read makes one draw. The second finds the empty file already there and adds none,
    // so the count stays at 1.
    EXPECT_EQ(script.Requests(), std::vector<std::int32_t>{9});
    EXPECT_EQ(gPbem.Ledger.LoadsPlayer1, 0);
    // The date stamp leaves an empty file, which holds no record either.
    EXPECT_EQ(fs::file_size(kLedgerFileName), 0u);
    EXPECT_FALSE(ReadLedgerRecord(3));
    EXPECT_EQ(script.Requests().size(), 1u);
}

TEST_F(Ledger, ATruncatedLedgerGivesTheWholeRecordsItHoldsAndIsRepairedByAWrite)
{
    CreateLedger();
    auto bytes = ReadFile(kLedgerFileName);
    // Leaves records 0 to 9 whole and a stub of record 10.
    bytes.resize(10 * sizeof(LedgerRecord) + 100);
    WriteFile(kLedgerFileName, bytes);
    const auto kept = Counters(RecordInFile(5));

    EXPECT_TRUE(ReadLedgerRecord(9));
    EXPECT_FALSE(ReadLedgerRecord(10));  // only 100 of its bytes are there
    // The failed read must clear the record in memory, which still held record 9 from the read
    // before.
    EXPECT_EQ(Counters(gPbem.Ledger), (std::array<std::int32_t, 6>{}));
    EXPECT_FALSE(ReadLedgerRecord(200));

    gPbem.Ledger.QuitsPlayer2 = 42;
    // Slot 120 lies far beyond the cut, so the write has to bring the file back to full size.
    // Whole records keep their counters, and the cut one comes back with zero counters.
    ASSERT_TRUE(WriteLedgerRecord(120));
    EXPECT_EQ(fs::file_size(kLedgerFileName), 394000u);
    EXPECT_EQ(Counters(RecordInFile(5)), kept);
    EXPECT_EQ(Counters(RecordInFile(10)), (std::array<std::int32_t, 6>{}));
    EXPECT_EQ(RecordInFile(120).QuitsPlayer2, 42);
}

TEST_F(Ledger, TextFilesAreEmptiedAndTakeLongLinesWhole)
{
    ASSERT_TRUE(TruncateTextFile("notes.txt"));
    // With 300 characters the formatted line outgrows a 256-byte buffer, so any such limit would
    // show as a cut line.
    const std::string folder(300, 'f');
    ASSERT_TRUE(AppendTextFile("notes.txt", "Player 1     directory : %s\n", folder.c_str()));
    ASSERT_TRUE(AppendTextFile("notes.txt", "%d\n", 12));
    const auto text = ReadFile("notes.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()), "Player 1     directory : " + folder + "\n12\n");
    ASSERT_TRUE(TruncateTextFile("notes.txt"));
    EXPECT_EQ(fs::file_size("notes.txt"), 0u);
    EXPECT_FALSE(AppendTextFile("no such folder/notes.txt", "x"));
}

// The scrambler of e-mail and tournament files.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/pbem/pbem.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "tests/common/battle_test.h"
#include "tests/common/save_test_state.h"

namespace fs = std::filesystem;
using savetest::ReadFile;
using savetest::WriteFile;

namespace {

// The tests name their files by relative path, under PBEM Games for mode 0 and Tournaments for
// mode 1, with the slot number as three digits.
class Scrambler : public BattleTest {
protected:
    savetest::ScratchFolder folder_{"scramble"};
};

// Equal seeds give equal bytes on every run, so a failing case can be repeated. Each byte is the
// low eight bits of one draw.
std::vector<std::uint8_t> Noise(std::size_t n, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
    return bytes;
}

} // namespace

TEST_F(Scrambler, TwoPassesGiveBackTheFileAndOnePassChangesEveryByte)
{
    const struct {
        std::int16_t mode;
        std::int32_t slot;
        const char* name;
    } cases[] = {
        {0, 0, "PBEM Games/QdEml000.dat"},
        {0, 249, "PBEM Games/QdEml249.dat"},
        {1, 7, "Tournaments/QdTScn007.dat"},
        {1, 999, "Tournaments/QdTScn999.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = Noise(20000, static_cast<std::uint32_t>(c.slot));
        WriteFile(c.name, plain);
        ASSERT_TRUE(ScrambleSaveFile(c.slot, c.mode));
        const auto scrambled = ReadFile(c.name);
        ASSERT_EQ(scrambled.size(), plain.size());
        std::size_t same = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) same += scrambled[i] == plain[i];
        // A byte survives a pass only where its key byte is zero, so no match means the key had no
        // zero in these 20000 positions.
        EXPECT_EQ(same, 0u);
        ASSERT_TRUE(UnscrambleSaveFile(c.slot, c.mode));
        EXPECT_EQ(ReadFile(c.name), plain);
    }
}

// The key is part of the file format: copies of the game exchange files only
// while it stays the same.
TEST(ScrambleKey, KnownBytes)
{
    const struct {
        std::int32_t slot;
        std::int64_t position;
        std::uint8_t key;
    } cases[] = {
        {0, 0, 0x71},   {0, 23, 0x0C},  {0, 24, 0x6A},  {0, 97, 0x3C},   {0, 194, 0xA7},  {0, 300, 0x6D},
        {0, 331, 0x6D}, {0, 332, 0x1E}, {0, 1000, 0x5B}, {3, 24, 0x58},  {3, 97, 0x65},   {3, 300, 0x3C},
        {3, 331, 0x6D}, {3, 1000, 0xA7}, {249, 1, 0x8E}, {249, 97, 0x0B}, {249, 1000, 0xCE},
    };
    // Scrambling a zero byte yields the key byte itself, since the key is applied by exclusive or.
    // The slot takes part in the key: position 24 gives 0x6A for slot 0 but 0x58 for slot 3.
    for (const auto& c : cases)
        EXPECT_EQ(ScrambleByte(0, c.position, c.slot), c.key) << "slot " << c.slot << " position " << c.position;
    // The table gives 0xA7 for slot 3 at position 1000, so 0x5A has to become 0xFD.
    EXPECT_EQ(ScrambleByte(0x5A, 1000, 3), 0x5A ^ 0xA7);
}

TEST_F(Scrambler, AScrambledSaveNeverShowsThePlainHeaderAndReadsBackThroughTheLoader)
{
    savetest::ClearGameState();
    gEmail.Password[1][0] = 'b';  // a tournament scenario carries side 1's password only
    for (std::int32_t slot : {0, 1, 2, 3, 4, 248}) {
        ASSERT_TRUE(WriteSaveFile(SaveTypeTournament, slot, 0, nullptr)) << SaveFileError();
        EXPECT_TRUE(IsSaveScrambled(SaveFileName(SaveTypeTournament, slot, 0))) << slot;
    }
    // Cleared so that the 'b' expected after the load can come only from the file of slot 3.
    gEmail.Password[1][0] = '\0';
    ASSERT_TRUE(ReadSaveFile(SaveTypeTournament, 3, 0, nullptr)) << SaveFileError();
    EXPECT_EQ(gEmail.Password[1][0], 'b');
    savetest::ClearGameState();
}

TEST_F(Scrambler, NothingToScrambleLeavesNoFile)
{
    EXPECT_FALSE(ScrambleSaveFile(5, 0));
    EXPECT_FALSE(fs::exists("PBEM Games/QdEml005.dat"));
    // Slot 5 has a file from here on, so the refusal of mode 2 is due to the mode and not to a
    // missing file.
    WriteFile("PBEM Games/QdEml005.dat", {1, 2, 3});
    EXPECT_FALSE(ScrambleSaveFile(5, 2));
    EXPECT_FALSE(ScrambleSaveFile(-5, 0));
    EXPECT_EQ(ReadFile("PBEM Games/QdEml005.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
}

// A bounded mutation fuzzer over the save loader: thousands of damaged
// containers must each load or fail cleanly, never crash, and a failed load
// must leave the game state as it was.
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "tests/common/save_test_state.h"

namespace {

// The small blocks of the game and one large one; the large blocks cost
// time to unpack, so most rounds leave them out.
ChunkList SmallChunkList()
{
    ChunkList list{};
    int n = 0;
    for (std::int32_t id : DefaultChunkList())
        if (id != 0 && SaveChunkRegistry[FindChunk(id)].SizeRule < 100000) list[n++] = id;
    for (std::int32_t id : {9, 48, 49, 55, 58}) list[n++] = id;
    return list;
}

// A container of a sparse game: a few units, texts, a recording.
std::vector<std::uint8_t> SeedImage()
{
    savetest::ClearGameState();
    RecorderOn = 1;
    for (int i = 0; i < 40; ++i) {
        gUnit[i].InUse = 1;
        std::snprintf(gUnit[i].Name, sizeof gUnit[i].Name, "Unit %d", i);
        gUnit[i].Passenger = gUnit[i].Carrier = gUnit[i].CrewLink = -1;
        gLoc[i].X = static_cast<std::int16_t>(i);
        gLoc[i].Y = static_cast<std::int16_t>(2 * i);
    }
    std::strcpy(gMapName, "Fuzz map");
    ScenarioState.Turn = 3;
    OpenRecorderChannel(kRecorderCapacity, 0, true);
    for (int i = 0; i < 500; ++i) gRecorderBuffer[0][i] = static_cast<std::uint8_t>(i * 7);
    gRecChannel[0].WritePosition = 500;
    BindRecorderChunks();
    return BuildSaveImage(EmailChunkList());
}

void Mutate(std::vector<std::uint8_t>& image, std::mt19937& gen)
{
    const int edits = 1 + static_cast<int>(gen() % 4);
    for (int e = 0; e < edits && !image.empty(); ++e) {
        const std::size_t at = gen() % image.size();
        switch (gen() % 6) {
        case 0: image[at] ^= static_cast<std::uint8_t>(1u << (gen() % 8)); break;
        case 1: image[at] = static_cast<std::uint8_t>(gen()); break;
        case 2: image.resize(at); break;
        case 3: image.insert(image.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(gen())); break;
        case 4: {
            // A length or id field: a large, negative or boundary value.
            const std::int32_t values[] = {0, -1, 1, 0x7FFFFFFF, -0x7FFFFFFF, 6000000, 986002, 255};
            const std::int32_t v = values[gen() % 8];
            if (at + 4 <= image.size()) std::memcpy(image.data() + at, &v, 4);
            break;
        }
        default:
            image.erase(image.begin() + static_cast<std::ptrdiff_t>(at),
                        image.begin() + static_cast<std::ptrdiff_t>(std::min(image.size(), at + 1 + gen() % 64)));
            break;
        }
    }
}

} // namespace

TEST(SaveLoaderFuzz, DamagedContainersNeverCrash)
{
    const std::vector<std::uint8_t> seed = SeedImage();
    const ChunkList small = SmallChunkList();
    const ChunkList email = EmailChunkList();
    std::mt19937 gen(20240611);
    int loaded = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::uint8_t> image = seed;
        Mutate(image, gen);
        ParsedSave parsed;
        std::string error;
        const ChunkList& list = round % 100 == 0 ? email : small;
        if (ParseSaveImage(image, list, parsed, error)) {
            CommitParsedSave(parsed);
            ++loaded;
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // The mutations are not all fatal: some damaged files still load.
    EXPECT_GT(loaded, 0);
}

// The loader parses into one ParsedSave from file to file, its buffers
// written over: each parse must give what a parse into a fresh one gives,
// whatever the file before held (longer chunks, a recording, a failure).
TEST(SaveLoaderFuzz, AReusedParseGivesWhatAFreshOneGives)
{
    const std::vector<std::uint8_t> seed = SeedImage();
    const ChunkList lists[] = {SmallChunkList(), EmailChunkList()};
    std::mt19937 gen(4711);
    ParsedSave reused;
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        std::vector<std::uint8_t> image = seed;
        if (round % 3 != 0) Mutate(image, gen);
        const ChunkList& list = lists[round % 7 == 0 ? 1 : 0];
        ParsedSave fresh;
        std::string freshError, reusedError;
        const bool freshOk = ParseSaveImage(image, list, fresh, freshError);
        ASSERT_EQ(ParseSaveImage(image, list, reused, reusedError), freshOk) << "round " << round;
        EXPECT_EQ(reusedError, freshError);
        if (!freshOk) continue;
        ASSERT_EQ(reused.Chunks.size(), fresh.Chunks.size()) << "round " << round;
        for (std::size_t c = 0; c < fresh.Chunks.size(); ++c) {
            EXPECT_EQ(reused.Chunks[c].Entry, fresh.Chunks[c].Entry);
            EXPECT_TRUE(reused.Chunks[c].Bytes == fresh.Chunks[c].Bytes) << "round " << round << " chunk " << c;
        }
        ++compared;
    }
    EXPECT_GT(compared, 200);
}

TEST(SaveLoaderFuzz, FailedFileLoadsLeaveTheStateAsItWas)
{
    savetest::ScratchFolder folder("fuzz");
    const std::vector<std::uint8_t> seed = SeedImage();
    std::mt19937 gen(99);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::uint8_t> image = seed;
        Mutate(image, gen);
        savetest::WriteFile("saved games/QdSv001.dat", image);
        const auto before = savetest::SnapshotGameState();
        const ChunkList list = RecorderChunkList();
        if (!ReadSaveFile(1, 1, 0, &list)) {
            EXPECT_FALSE(SaveFileError().empty());
            EXPECT_TRUE(savetest::SnapshotGameState() == before) << "round " << round;
        }
    }
    savetest::ClearGameState();
}

// Damaged e-mail files from an opponent: each is refused with the folder
// (files and ledger) untouched, or loads and goes through the ledger check,
// which gives one of its results.
TEST(SaveLoaderFuzz, DamagedEmailFilesThroughTheLedgerCheck)
{
    savetest::ScratchFolder folder("fuzzmail");
    std::filesystem::create_directories("game data/oobs");
    savetest::WriteFile("game data/oobs/obat012.obf", std::vector<std::uint8_t>(300, 7));
    savetest::WriteFile("game data/oobs/obat044.obf", std::vector<std::uint8_t>(350, 9));
    CreateLedger();
    std::vector<std::uint8_t> seed = SeedImage();
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 44;
    std::snprintf(gEmail.Password[0], sizeof gEmail.Password[0], "one");
    std::snprintf(gEmail.Password[1], sizeof gEmail.Password[1], "two");
    constexpr std::int32_t kSlot = 2;
    ScenarioState.BattlePhase = 6;
    UpdatePbemLedger(kSlot, 0, 0, 0);
    ScenarioState.BattlePhase = 3;
    seed = BuildSaveImage(EmailChunkList());
    const ChunkList email = EmailChunkList();
    const std::set<int> results = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 998, 999};
    std::mt19937 gen(4242);
    int loaded = 0;
    for (int round = 0; round < 80; ++round) {
        std::vector<std::uint8_t> image = seed;
        Mutate(image, gen);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = ScrambleByte(image[i], static_cast<std::int64_t>(i), kSlot);
        savetest::WriteFile("PBEM Games/QdEml002.dat", image);
        const auto files = savetest::SnapshotFolder();
        const auto before = savetest::SnapshotGameState();
        if (!ReadSaveFile(SaveTypeEmail, kSlot, 0, &email)) {
            EXPECT_FALSE(SaveFileError().empty());
            EXPECT_TRUE(savetest::SnapshotGameState() == before) << "round " << round;
            EXPECT_TRUE(savetest::SnapshotFolder() == files) << "round " << round;
            continue;
        }
        ++loaded;
        EXPECT_TRUE(results.count(CheckPbemIntegrity(kSlot))) << "round " << round;
    }
    EXPECT_GT(loaded, 0);
    savetest::ClearGameState();
    ClearPbemLedgerState();
    gPBEMMode = 0;
}

/*
 * Tests the container that saved games are kept in, from its byte packing up to whole files. The
 * packing tests hold PackRun against worked vectors and UnpackRunChecked against a plain reader
 * written out here. The SaveContainer tests fill the game's global tables, write them to a file,
 * change them and read the file back. State passes through those globals, so sides, passwords and
 * preferences must be set before the write or read that depends on them. Damaged files are cut
 * from a good one or built with Header and AppendChunk.
 */
#include <algorithm>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "game/data/map/unit_icons.h"
#include "game/data/ob/formation_numbers.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/pbem/pbem.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/save/save_packing.h"

#include "tests/common/battle_test.h"
#include "tests/common/save_test_state.h"

using savetest::ReadFile;
using savetest::SnapshotChunks;
using savetest::SnapshotGameState;
using savetest::WriteFile;

namespace {

// PackRun takes the input length and replaces it with the output length, and sets packed to 1 or
// 0. The result is copied out because it may lie in the local buffer, which ends with this call.
std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& in, std::uint8_t& packed)
{
    std::vector<std::uint8_t> buffer;
    std::int32_t length = static_cast<std::int32_t>(in.size());
    auto out = PackRun(length, packed, in.data(), buffer);
    EXPECT_EQ(static_cast<std::size_t>(length), out.size());
    return {out.begin(), out.end()};
}

// E-mail and tournament files lie scrambled by their slot: compare them plain.
std::vector<std::uint8_t> PlainImage(std::int16_t type, std::int32_t slot, std::vector<std::uint8_t> bytes)
{
    if (type != 6 && type != 7) return bytes;
    // Position and slot both enter the scrambling, so equal contents saved in slots 4 and 5 differ
    // on disk and match after this step.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ScrambleByte(bytes[i], static_cast<std::int64_t>(i), slot);
    return bytes;
}

// The output gets its full capacity before the call and is then cut to the count UnpackRun
// reports, so a short result shows as a shorter vector.
std::vector<std::uint8_t> Unpack(const std::vector<std::uint8_t>& packed, std::size_t capacity)
{
    std::vector<std::uint8_t> out(capacity);
    out.resize(UnpackRun(packed.data(), packed.size(), out.data(), capacity));
    return out;
}

// One chunk: header and data.
void AppendChunk(std::vector<std::uint8_t>& image, std::int32_t id, std::int32_t length, std::uint8_t packed,
                 const std::vector<std::uint8_t>& data)
{
    // The chunk header is nine bytes: id and length with four each in the machine's byte order,
    // then the packed flag. The length is written as given and not taken from data, which lets a
    // test state a false one.
    const auto* p = reinterpret_cast<const std::uint8_t*>(&id);
    image.insert(image.end(), p, p + 4);
    p = reinterpret_cast<const std::uint8_t*>(&length);
    image.insert(image.end(), p, p + 4);
    image.push_back(packed);
    image.insert(image.end(), data.begin(), data.end());
}

std::vector<std::uint8_t> Header()
{
    std::vector<std::uint8_t> h(kSaveHeaderText, kSaveHeaderText + sizeof kSaveHeaderText);
    // The header has a fixed length, so the rest after the text is filled with zeros and the first
    // chunk starts right behind it.
    h.resize(kSaveHeaderLength, 0);
    return h;
}

void SetPassword(int side, const char* text)
{
    // The field is cleared first so that no tail of a longer password remains, and copying at most
    // one byte less than its size keeps the closing zero.
    std::memset(gEmail.Password[side], 0, sizeof gEmail.Password[side]);
    std::strncpy(gEmail.Password[side], text, sizeof gEmail.Password[side] - 1);
}

} // namespace

TEST(SavePacking, VectorsOfTheFormat)
{
    // Starts at 9, which is neither flag value, so the check below proves that PackRun sets it.
    std::uint8_t packed = 9;
    // A count byte from 128 up means a run of that many less 128. The 300 zeros become runs of
    // 127, 127 and 46, written 255, 255 and 174, each followed by the byte 0.
    EXPECT_EQ(Pack(std::vector<std::uint8_t>(300, 0), packed), (std::vector<std::uint8_t>{255, 0, 255, 0, 174, 0}));
    EXPECT_EQ(packed, 1);
    // As a literal group these would take a count byte and three more, four in all, so they stay
    // raw with the flag at 0.
    EXPECT_EQ(Pack({1, 2, 3}, packed), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(packed, 0);
    // The pair of sevens is a literal group of count 2, and the four nines are a run, 128 + 4 =
    // 132: five bytes for six.
    EXPECT_EQ(Pack({7, 7, 9, 9, 9, 9}, packed), (std::vector<std::uint8_t>{2, 7, 7, 132, 9}));
    EXPECT_EQ(packed, 1);
}

TEST(SavePacking, GroupsStayWithinTheirLimits)
{
    // Two equal bytes stay literal; a run of three after literals is split off;
    // 127 literals make one full literal group.
    std::uint8_t packed = 0;
    // The group 3, 1, 1, 2 holds the literals, and seven threes give 128 + 7 = 135.
    EXPECT_EQ(Pack({1, 1, 2, 3, 3, 3, 3, 3, 3, 3}, packed), (std::vector<std::uint8_t>{3, 1, 1, 2, 135, 3}));
    // The values 0 to 253 have no two equal neighbours, so they fill exactly two literal groups of
    // 127.
    std::vector<std::uint8_t> noise(254);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i);
    noise.insert(noise.end(), 200, 5);
    const auto out = Pack(noise, packed);
    // The positions below hold for packed output alone, so the test stops here if the block stayed
    // raw.
    ASSERT_EQ(packed, 1);
    // Each full literal group takes 1 + 127 = 128 bytes, which puts the second count at 128 and
    // the first run at 256. The 200 fives start there with a full run of 127, hence 255.
    EXPECT_EQ(out[0], 127);
    EXPECT_EQ(out[128], 127);
    EXPECT_EQ(out[256], 255);
    EXPECT_EQ(Unpack(out, noise.size()), noise);
}

TEST(SavePacking, RoundTripOfMixedBlocks)
{
    std::mt19937 gen(7);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<std::uint8_t> block(1 + gen() % 5000);
        for (std::size_t i = 0; i < block.size();) {
            // Stretches are 1 to 9 bytes long, cut at the block's end, so they fall on both sides
            // of the length from which a run pays.
            const std::size_t len = std::min<std::size_t>(block.size() - i, 1 + gen() % 9);
            const bool run = gen() % 2;
            // A run repeats block[i], which is still 0 from the vector's construction, so the runs
            // are stretches of zeros among random bytes.
            for (std::size_t k = 0; k < len; ++k) block[i + k] = static_cast<std::uint8_t>(run ? block[i] : gen());
            i += len;
        }
        std::uint8_t packed = 0;
        const auto out = Pack(block, packed);
        // With the flag at 0 the output is the input itself and must not go through Unpack, which
        // would take its first byte for a count.
        EXPECT_EQ(packed ? Unpack(out, block.size()) : out, block) << "trial " << trial;
    }
}

TEST(SavePacking, UnpackNeverWritesPastCapacityOrReadsPastInput)
{
    std::vector<std::uint8_t> dst(4, 0xEE);
    // The count 200 asks for 72 ones, but the capacity given is 3 of the 4 bytes, so the last 0xEE
    // must survive.
    const std::vector<std::uint8_t> run = {200, 1};
    EXPECT_EQ(UnpackRun(run.data(), run.size(), dst.data(), 3), 3u);
    EXPECT_EQ(dst, (std::vector<std::uint8_t>{1, 1, 1, 0xEE}));

    std::size_t produced = 0;
    // The count promises five literals and two follow, so the stream is refused.
    const std::vector<std::uint8_t> literalPastEnd = {5, 1, 2};
    EXPECT_FALSE(UnpackRunChecked(literalPastEnd, dst.data(), dst.size(), produced));
    // The first group is complete and gives two bytes. Then 140 announces a run of 12 without the
    // byte to repeat: the stream is refused, yet the two bytes are still counted.
    const std::vector<std::uint8_t> repeatWithoutByte = {2, 1, 2, 140};
    EXPECT_FALSE(UnpackRunChecked(repeatWithoutByte, dst.data(), dst.size(), produced));
    EXPECT_EQ(produced, 2u);
}

namespace {

// The unpacker group by group, as the format reads: what the quick one must match.
bool PlainUnpack(const std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, std::size_t& produced)
{
    std::size_t i = 0, o = 0;
    while (i < src.size() && o < dst.size()) {
        const std::uint8_t c = src[i];
        const bool run = c >= 128;
        // A run needs one byte after its count and a literal group as many as the count says. An
        // empty run, 128, still carries its byte.
        const std::size_t need = run ? 1 : c;
        // The whole group must be present even where the output has room for less of it. The
        // subtraction cannot wrap, since the loop holds i below src.size().
        if (src.size() - i - 1 < need) {
            produced = o;
            return false;
        }
        // The last group is cut to the room left, which fills dst and ends the loop.
        const std::size_t k = std::min<std::size_t>(run ? c - 128u : c, dst.size() - o);
        for (std::size_t b = 0; b < k; ++b) dst[o + b] = run ? src[i + 1] : src[i + 1 + b];
        o += k;
        i += 1 + need;
    }
    // A full output with input left over counts as success, and so does input that ends between
    // groups before the output is full.
    produced = o;
    return true;
}

// The same bytes, count and refusal as group by group, and the walk that
// writes nothing agrees.
void ExpectSameAsGroupByGroup(const std::vector<std::uint8_t>& src, std::size_t capacity, int trial)
{
    // Both buffers start with the same filler, so comparing them whole also finds a byte written
    // behind the produced count.
    std::vector<std::uint8_t> plain(capacity, 0xEE), quick(capacity, 0xEE);
    std::size_t plainCount = 0, quickCount = 0;
    const bool plainOk = PlainUnpack(src, plain, plainCount);
    EXPECT_EQ(UnpackRunChecked(src, quick.data(), capacity, quickCount), plainOk) << "trial " << trial;
    EXPECT_EQ(quickCount, plainCount) << "trial " << trial;
    EXPECT_TRUE(quick == plain) << "trial " << trial;
    // This walk gets no destination, so it must reach the same verdict from the counts and the
    // capacity alone.
    EXPECT_EQ(PackedGroupsFit(src, capacity), plainOk) << "trial " << trial;
}

} // namespace

// Long runs of one byte (as large zeroed blocks pack), runs of another byte
// beside them, empty runs, literals, streams cut anywhere and buffers that end
// inside a run: the same bytes, the same count and the same refusal.
TEST(SavePacking, UnpackMatchesTheGroupByGroupForm)
{
    // The seed is fixed, so the trial number in a failure message names the same stream on every
    // run.
    std::mt19937 gen(20261228);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<std::uint8_t> src;
        const int groups = 1 + static_cast<int>(gen() % 40);
        for (int g = 0; g < groups; ++g) {
            // Kind 0 is a literal group of 0 to 127 bytes, kind 1 a single run, and kinds 2 and 3
            // several runs of the same byte in a row.
            const unsigned kind = gen() % 4;
            if (kind == 0) {
                const std::uint8_t len = static_cast<std::uint8_t>(gen() % 128);
                src.push_back(len);
                for (int b = 0; b < len; ++b) src.push_back(static_cast<std::uint8_t>(gen()));
            } else {
                // Now and then a long run, as a zeroed table packs.
                const int repeat = kind == 1 ? 1 : 1 + static_cast<int>(gen() % (gen() % 8 == 0 ? 300 : 30));
                // With just three values, neighbouring runs often share their byte and often hold
                // zero.
                const std::uint8_t value = static_cast<std::uint8_t>(gen() % 3);
                for (int r = 0; r < repeat; ++r) {
                    src.push_back(static_cast<std::uint8_t>(128 + gen() % 128));
                    src.push_back(value);
                }
            }
        }
        // Every third stream is cut at a random point, from nothing at all to its full length, so
        // it can end between a count and its data.
        if (trial % 3 == 0) src.resize(gen() % (src.size() + 1));
        // Odd trials get a capacity of 0 to 7999, which often ends inside a run.
        const std::size_t capacity = trial % 2 == 0 ? 80000 : gen() % 8000;
        ExpectSameAsGroupByGroup(src, capacity, trial);
    }
}

// Short literals between short runs, as a block of hex cells packs (one set
// byte, then zeros), with groups of every length up to 20, streams cut
// anywhere and buffers that end inside a group.
TEST(SavePacking, ShortGroupsMatchTheGroupByGroupForm)
{
    std::mt19937 gen(7331);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<std::uint8_t> src;
        const int pairs = 1 + static_cast<int>(gen() % 60);
        for (int g = 0; g < pairs; ++g) {
            const std::uint8_t len = static_cast<std::uint8_t>(gen() % 21);
            src.push_back(len);
            for (int b = 0; b < len; ++b) src.push_back(static_cast<std::uint8_t>(gen()));
            src.push_back(static_cast<std::uint8_t>(128 + gen() % 21));
            src.push_back(static_cast<std::uint8_t>(gen() % 2 ? 0 : gen()));
        }
        if (trial % 3 == 0) src.resize(gen() % (src.size() + 1));
        // At most 60 pairs of 20 literals and a run of 20 make 2400 bytes, so 4000 holds any of
        // these streams, while a capacity below 600 often cuts one short.
        const std::size_t capacity = trial % 2 == 0 ? 4000 : gen() % 600;
        ExpectSameAsGroupByGroup(src, capacity, trial);
    }
}

// The slot is padded to three digits, but to two for maps. The third argument shows in the
// campaign names alone, and types 4 and 5 share one file.
TEST(SaveFileNames, EveryTypeAndNoneForOthers)
{
    EXPECT_EQ(SaveFileName(1, 7, 0), "saved games/QdSv007.dat");
    EXPECT_EQ(SaveFileName(2, 12, 0), "scenarios/qdscn012.dat");
    EXPECT_EQ(SaveFileName(3, 3, 0), "maps/qdmap03.dat");
    EXPECT_EQ(SaveFileName(4, 2, 15), "campaigns/C002s015.dat");
    EXPECT_EQ(SaveFileName(5, 2, 15), "campaigns/C002s015.dat");
    EXPECT_EQ(SaveFileName(6, 249, 0), "PBEM Games/QdEml249.dat");
    EXPECT_EQ(SaveFileName(7, 1, 0), "Tournaments/QdTScn001.dat");
    EXPECT_EQ(SaveFileName(0, 1, 0), "");
    EXPECT_EQ(SaveFileName(8, 1, 0), "");
}

TEST(SaveChunkLists, RegistryAndListsInUse)
{
    // An id without a registry entry gives -1, which must not be used as an index. Ids may be
    // missing between registered ones, as 45 is.
    EXPECT_EQ(FindChunk(0), -1);
    EXPECT_EQ(FindChunk(-3), -1);
    EXPECT_EQ(FindChunk(45), -1);
    EXPECT_EQ(FindChunk(63), -1);
    // The pools of slots 500..999, after the old chunks of the lower half.
    EXPECT_STREQ(SaveChunkRegistry[FindChunk(61)].Name, "gLeadExp2");
    EXPECT_STREQ(SaveChunkRegistry[FindChunk(62)].Name, "gUnitExp2");
    EXPECT_STREQ(SaveChunkRegistry[FindChunk(37)].Name, "gScenario");
    EXPECT_STREQ(SaveChunkRegistry[FindChunk(49)].Name, "NULL");
    EXPECT_STREQ(SaveChunkRegistry[FindChunk(50)].Name, "NULL-2");
    EXPECT_EQ(SaveChunkRegistry[FindChunk(59)].SizeRule, 986002);

    const ChunkList& def = DefaultChunkList();
    for (std::int32_t id : {48, 49, 50, 55, 58}) EXPECT_FALSE(ChunkListHas(id, def)) << id;
    for (std::int32_t id : {1, 43, 51, 60, 61, 62}) EXPECT_TRUE(ChunkListHas(id, def)) << id;
    // Unused entries of a list hold 0, so a search for 0 must not take one of them for a chunk.
    EXPECT_FALSE(ChunkListHas(0, def));

    // The e-mail list carries the five chunks the default list leaves out, in entries 53 to 57, so
    // 58 of its 61 entries are in use.
    const ChunkList email = EmailChunkList();
    EXPECT_EQ(std::vector<std::int32_t>(email.begin() + 53, email.begin() + 58),
              (std::vector<std::int32_t>{48, 49, 50, 55, 58}));
    ChunkList full = email;
    // Succeeds without using an entry: the three free ones are all needed for 44, 45 and 46. That
    // 45 goes in shows that adding does not ask the registry.
    EXPECT_TRUE(AddChunkToList(58, full));  // already present
    EXPECT_TRUE(AddChunkToList(44, full));
    EXPECT_TRUE(AddChunkToList(45, full));
    EXPECT_TRUE(AddChunkToList(46, full));
    EXPECT_FALSE(AddChunkToList(47, full));  // all 61 entries used
}

// From the state start-up leaves, with no OB image in memory: the load's type refresh takes a
// unit's class from the OB image an earlier case may have left (the reset keeps OB images).
class SaveContainer : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ForgetObImage();
        savetest::PopulateGameState(1);
        // Both sides start as computer players. Tests about two human players set these to 0
        // themselves.
        gEmail.SavedComputerSide[0] = gEmail.SavedComputerSide[1] = 1;
        ComputerSide[0] = ComputerSide[1] = 1;
    }
    void TearDown() override
    {
        savetest::ClearGameState();
        ForgetObImage();
        BattleTest::TearDown();
    }

    // As a member it is made before SetUp and removed after TearDown, so each test begins with a
    // folder of its own.
    savetest::ScratchFolder folder_{"container"};
};

// Save, load into a different state, save again: the two files are the same
// bytes, and the blocks read are the blocks saved.
TEST_F(SaveContainer, SaveLoadSaveIsByteIdenticalForEveryType)
{
    struct Case {
        std::int16_t type;
        ChunkList list;
    };
    const Case cases[] = {{1, DefaultChunkList()}, {2, DefaultChunkList()}, {3, MapChunkList()},
                          {4, DefaultChunkList()}, {5, DefaultChunkList()}, {6, EmailChunkList()},
                          {7, RecorderChunkList()}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        savetest::PopulateGameState(100 + c.type);
        ComputerSide[0] = ComputerSide[1] = 0;
        // An e-mail save may hold both passwords, but a type 7 save is refused when both are set,
        // so that case sets side 1's alone.
        if (c.type == 6) SetPassword(0, "alpha"), SetPassword(1, "bravo");
        if (c.type == 7) SetPassword(1, "bravo");
        // What the post-load rules would change is set as they set it. The
        // rebuild of the type caches finds no OB file in this folder, so every
        // unit in use ends without a type slot.
        for (int i = 0; i < kMaxUnits; ++i)
            if (gUnit[i].InUse) gUnit[i].TypeSlot = -1;
        // The rebuild also places every unit's nationality tag.
        RecountUnits(0);
        PlaceUnitMarkers();
        // Loading a scenario goes back to turn 0 and clears gFormCon. Done before the first save,
        // this leaves the load nothing to change, and the second file can match the first.
        if (c.type == 2) {
            RenumberFormations();
            std::memset(gFormCon, 0, sizeof gFormCon);
            ScenarioState.Turn = ScenarioState.TurnStep = 0;
        }
        if (c.type == 3) {
            for (int i = 0; i < kMaxUnits; ++i)
                if (!gUnit[i].InUse) gLoc[i].X = gLoc[i].Y = -1;
            // A map carries the recorder's states but not its recordings.
            for (int ch = 0; ch < kRecorderChannels; ++ch) {
                // A loaded channel without its buffer is switched off, so a state kept here would
                // differ in the second file.
                FreeRecorderChannel(static_cast<std::int16_t>(ch));
                gRecChannel[ch] = RecorderChannel{};
            }
        }
        if (c.type == 4) std::memset(gFormCon, 0, sizeof gFormCon);
        ASSERT_TRUE(WriteSaveFile(c.type, 4, 9, &c.list)) << SaveFileError();
        const std::string name = SaveFileName(c.type, 4, 9);
        EXPECT_EQ(IsSaveScrambled(name), c.type == 6 || c.type == 7);
        const auto first = PlainImage(c.type, 4, ReadFile(name));
        // Taken after the write because writing can change the state itself: an e-mail save sets
        // ScenarioState.PbemFile.
        const auto saved = SnapshotChunks(c.list);

        // Disturb every block the list holds, keeping the blocks the read keeps.
        const PbemBlockRecord pbem = gPbemBlock;
        const auto prefs = std::vector<std::int16_t>(gPref, gPref + kPreferenceCount);
        std::vector<UnitRecord> unitsKept(gUnit, gUnit + kMaxUnits);
        savetest::PopulateGameState(900 + c.type);
        std::copy(prefs.begin(), prefs.end(), gPref);
        // A map load moves every unit not in use to -1, -1. Other InUse flags would make it clear
        // other positions than those cleared above.
        if (c.type == 3) std::copy(unitsKept.begin(), unitsKept.end(), gUnit);
        if (!ChunkListHas(kChunkPbemBlock, c.list)) gPbemBlock = pbem;
        if (c.type == 6 || c.type == 7) gPbemBlock = pbem;

        ASSERT_TRUE(ReadSaveFile(c.type, 4, 9, &c.list)) << SaveFileError();
        // Goes to slot 5 from what was just read, and the comparison unscrambles it with that
        // slot.
        ASSERT_TRUE(WriteSaveFile(c.type, 5, 9, &c.list)) << SaveFileError();
        EXPECT_EQ(PlainImage(c.type, 5, ReadFile(SaveFileName(c.type, 5, 9))), first);
        EXPECT_TRUE(SnapshotChunks(c.list) == saved);
        // An empty first byte means no password. Side 0's, if it stayed from type 6, could make
        // the type 7 write fail.
        gEmail.Password[0][0] = gEmail.Password[1][0] = '\0';
    }
}

TEST_F(SaveContainer, AFileWithTheOlderHeaderIsRead)
{
    std::vector<std::uint8_t> image(kOldSaveHeaderLength);
    // The older header is these 12 characters without a closing zero, so the first chunk follows
    // at byte 12.
    std::memcpy(image.data(), "QDXTS_SAVE_0", kOldSaveHeaderLength);
    // The low byte comes first: 0x34, 0x12 is read as 0x1234.
    AppendChunk(image, 13, 2, 0, {0x34, 0x12});
    WriteFile("saved games/QdSv001.dat", image);
    EXPECT_EQ(SaveHeaderLength("saved games/QdSv001.dat"), 12);
    EXPECT_TRUE(IsSaveScrambled("saved games/QdSv001.dat"));  // only the exact current header is plain
    EXPECT_TRUE(IsSaveScrambled("saved games/QdSv099.dat"));  // a missing file counts as scrambled
    EXPECT_EQ(SaveHeaderLength("saved games/QdSv099.dat"), -1);
    ChunkList onlyAllowed{};
    onlyAllowed[0] = 13;
    ASSERT_TRUE(ReadSaveFile(1, 1, 0, &onlyAllowed)) << SaveFileError();
    EXPECT_EQ(gAllowed, 0x1234);
}

// Chunk 13 comes first in the file, so reaching chunk 14 also proves that the skipped one is
// passed over by its full length.
TEST_F(SaveContainer, AChunkNotInTheListIsSkipped)
{
    auto image = Header();
    AppendChunk(image, 13, 2, 0, {0x34, 0x12});
    AppendChunk(image, 14, 2, 0, {0x78, 0x56});
    WriteFile("saved games/QdSv001.dat", image);
    ChunkList onlySpent{};
    onlySpent[0] = 14;
    gAllowed = 7;
    ASSERT_TRUE(ReadSaveFile(1, 1, 0, &onlySpent)) << SaveFileError();
    EXPECT_EQ(gAllowed, 7);
    EXPECT_EQ(gSpent, 0x5678);
}

TEST_F(SaveContainer, ChunksOfOtherLengthsFillOnlyTheirBlock)
{
    auto image = Header();
    AppendChunk(image, 12, 5, 0, {1, 2, 3, 4, 5});   // raw, longer than the 2-byte block
    AppendChunk(image, 14, 1, 0, {9});               // raw, shorter: the rest as a reset leaves it
    AppendChunk(image, 13, 2, 1, {200, 0x11});       // packed, would make 72 bytes
    WriteFile("saved games/QdSv001.dat", image);
    const auto mapWidth = MapWidth;
    // The high byte 0xAB must be gone after the load: the one-byte chunk gives 0x0009, not 0xAB09.
    gSpent = 0xAB00;
    // The list says which chunks are wanted and not their order: the file has 12, 14, 13.
    ChunkList three{};
    three[0] = 12;
    three[1] = 13;
    three[2] = 14;
    ASSERT_TRUE(ReadSaveFile(1, 1, 0, &three)) << SaveFileError();
    EXPECT_EQ(gMineBuy, 0x0201);
    EXPECT_EQ(gSpent, 0x0009);
    EXPECT_EQ(gAllowed, 0x1111);
    EXPECT_EQ(MapWidth, mapWidth);
}

// Every kind of bad file fails with a message and leaves the game as it was.
TEST_F(SaveContainer, BadFilesFailAndChangeNothing)
{
    // The good file is written before the state changes, so a damaged copy that was partly applied
    // would show against the snapshot taken below.
    ASSERT_TRUE(WriteSaveFile(1, 2, 0)) << SaveFileError();
    const auto good = ReadFile(SaveFileName(1, 2, 0));
    EXPECT_FALSE(IsSaveScrambled(SaveFileName(1, 2, 0)));
    EXPECT_EQ(SaveHeaderLength(SaveFileName(1, 2, 0)), 20);
    savetest::PopulateGameState(55);
    ComputerSide[0] = ComputerSide[1] = 1;
    const auto before = SnapshotGameState();

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> bad;
    bad.push_back({"empty", {}});
    bad.push_back({"header only part", std::vector<std::uint8_t>(good.begin(), good.begin() + 15)});
    // The 20 header bytes and five of the nine that a chunk header needs.
    bad.push_back({"truncated chunk header", std::vector<std::uint8_t>(good.begin(), good.begin() + 25)});
    bad.push_back({"truncated data", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    bad.push_back({"truncated middle", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    auto wrongHeader = good;
    wrongHeader[3] = 'x';
    bad.push_back({"wrong header", wrongHeader});
    auto longChunk = Header();
    AppendChunk(longChunk, 13, 1000, 0, {1, 2});
    bad.push_back({"length past end", longChunk});
    auto negativeLong = Header();
    AppendChunk(negativeLong, 13, -1000, 0, {1, 2});
    bad.push_back({"negative length past end", negativeLong});
    auto packedPastEnd = Header();
    AppendChunk(packedPastEnd, 12, 3, 1, {1, 5, 6});  // gMineBuy fits; the literal group does not
    AppendChunk(packedPastEnd, 13, 3, 1, {5, 1, 2});
    bad.push_back({"packed past end", packedPastEnd});
    auto unknown = Header();
    // A valid chunk stands before the unknown one, so a reader that applied chunks as it met them
    // would have changed gSpent before it failed.
    AppendChunk(unknown, 14, 2, 0, {1, 2});
    AppendChunk(unknown, 45, 2, 0, {1, 2});
    bad.push_back({"unknown chunk", unknown});
    auto zeroId = Header();
    AppendChunk(zeroId, 0, 0, 0, {});
    bad.push_back({"chunk id 0", zeroId});

    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(what);
        WriteFile("saved games/QdSv003.dat", bytes);
        EXPECT_FALSE(ReadSaveFile(1, 3, 0));
        EXPECT_FALSE(SaveFileError().empty());
        EXPECT_TRUE(SnapshotGameState() == before);
    }
    // No file has slot 77, a slot may not be negative, and 9 is no save type.
    EXPECT_FALSE(ReadSaveFile(1, 77, 0));  // missing file
    EXPECT_FALSE(ReadSaveFile(1, -1, 0));
    EXPECT_FALSE(ReadSaveFile(9, 1, 0));
    EXPECT_TRUE(SnapshotGameState() == before);
}

// The same file is refused or read depending on the list: with the recorder off, asking for its
// chunks fails before anything changes, while the default list passes over them.
TEST_F(SaveContainer, RecorderChunksNeedTheRecorder)
{
    const ChunkList list = RecorderChunkList();
    ASSERT_TRUE(WriteSaveFile(1, 1, 0, &list)) << SaveFileError();
    const auto before = SnapshotGameState();
    RecorderOn = 0;
    EXPECT_FALSE(ReadSaveFile(1, 1, 0, &list));
    EXPECT_TRUE(SnapshotGameState() == before);
    // Read with the default list the recordings are dropped and the load goes on.
    EXPECT_TRUE(ReadSaveFile(1, 1, 0)) << SaveFileError();
    RecorderOn = 1;
}

// With side 1's password alone a scenario save is refused and a type 7 save allowed. With both set
// type 7 is refused too, and type 6 still works.
TEST_F(SaveContainer, PasswordsRestrictWhatMayBeSaved)
{
    SetPassword(1, "secret");
    EXPECT_FALSE(WriteSaveFile(2, 1, 0));
    EXPECT_EQ(SaveFileError(), "Email Games may only be saved in first 5 slots.  Press any key to continue playing...");
    EXPECT_FALSE(std::filesystem::exists(SaveFileName(2, 1, 0)));
    EXPECT_TRUE(WriteSaveFile(7, 1, 0));
    SetPassword(0, "mine");
    EXPECT_FALSE(WriteSaveFile(7, 2, 0));
    EXPECT_EQ(SaveFileError(), "File save failed!.  Press any key to continue ...");
    EXPECT_TRUE(WriteSaveFile(6, 1, 0));
    EXPECT_FALSE(WriteSaveFile(6, -1, 0));

    // A scenario that brings passwords is refused, and nothing of it is kept.
    ComputerSide[0] = ComputerSide[1] = 0;
    EXPECT_TRUE(WriteSaveFile(6, 3, 0));
    // The copy keeps slot 3, as the bytes are scrambled by slot and would not read back under
    // another number.
    std::filesystem::copy_file(SaveFileName(6, 3, 0), SaveFileName(2, 3, 0));
    // Without passwords in memory, the refusal below can come from those in the file alone.
    gEmail.Password[0][0] = gEmail.Password[1][0] = '\0';
    savetest::PopulateGameState(3);
    const auto before = SnapshotGameState();
    EXPECT_FALSE(ReadSaveFile(2, 3, 0));
    EXPECT_TRUE(SnapshotGameState() == before);
}

// The write sets the flag from ComputerSide: 1 with two human players, 0 once side 1 is the
// computer's.
TEST_F(SaveContainer, EmailGameFlagFollowsTheSides)
{
    SetPassword(0, "mine");
    ComputerSide[0] = ComputerSide[1] = 0;
    ASSERT_TRUE(WriteSaveFile(6, 1, 0));
    EXPECT_EQ(+ScenarioState.PbemFile, 1);
    ComputerSide[1] = 1;
    ASSERT_TRUE(WriteSaveFile(6, 1, 0));
    EXPECT_EQ(+ScenarioState.PbemFile, 0);
}

TEST_F(SaveContainer, TwoHumansKeepTheirDisplayPreferencesButTheFilesRules)
{
    gEmail.SavedComputerSide[0] = gEmail.SavedComputerSide[1] = 0;
    // The file gets 1000 + i and the loading player -i, so each value tells where it came from:
    // 1009 is the file's, -19 the player's.
    for (int i = 0; i < kPreferenceCount; ++i) gPref[i] = static_cast<std::int16_t>(1000 + i);
    ASSERT_TRUE(WriteSaveFile(1, 1, 0));
    for (int i = 0; i < kPreferenceCount; ++i) gPref[i] = static_cast<std::int16_t>(-i);
    ASSERT_TRUE(ReadSaveFile(1, 1, 0)) << SaveFileError();
    EXPECT_EQ(gPref[0], 0);       // sound and display: the loading player's own
    EXPECT_EQ(gPref[19], -19);
    EXPECT_EQ(gPref[9], 1009);    // breakdowns: the file's
    EXPECT_EQ(gPref[41], 1041);   // map height
    EXPECT_EQ(gPref[81], 1081);   // battle points of side 1

    // Against the computer every preference stays the loading player's.
    gEmail.SavedComputerSide[1] = 1;
    ASSERT_TRUE(WriteSaveFile(1, 1, 0));
    for (int i = 0; i < kPreferenceCount; ++i) gPref[i] = 5;
    ASSERT_TRUE(ReadSaveFile(1, 1, 0));
    EXPECT_EQ(gPref[9], 5);
}

TEST_F(SaveContainer, ScenarioAndMapRules)
{
    ScenarioState.Turn = 12;
    gFormCon[3] = 1;
    ASSERT_TRUE(WriteSaveFile(2, 1, 0));
    ASSERT_TRUE(ReadSaveFile(2, 1, 0)) << SaveFileError();
    EXPECT_EQ(+ScenarioState.Turn, 0);
    EXPECT_EQ(gFormCon[3], 0);

    // Units 5 and 6 both have a position but just unit 6 is in use, so a map load must clear the
    // first and keep the second.
    gUnit[5].InUse = 0;
    gLoc[5].X = 10;
    gLoc[5].Y = 11;
    gUnit[6].InUse = 1;
    gLoc[6].X = 12;
    const ChunkList map = MapChunkList();
    ASSERT_TRUE(WriteSaveFile(3, 1, 0, &map));
    ASSERT_TRUE(ReadSaveFile(3, 1, 0, &map));
    EXPECT_EQ(+gLoc[5].X, -1);  // copies: the records are packed
    EXPECT_EQ(+gLoc[5].Y, -1);
    EXPECT_EQ(+gLoc[6].X, 12);
}

TEST_F(SaveContainer, AFailedWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(WriteSaveFile(1, 1, 0));
    const auto previous = ReadFile(SaveFileName(1, 1, 0));
    // A different state makes the new file differ from the old one, so a replaced file could not
    // pass for the previous one.
    savetest::PopulateGameState(77);
    ComputerSide[0] = ComputerSide[1] = 1;

    // A file-size limit below the new file makes the write fail part-way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    // Just the soft limit is lowered, which the process may raise again without special rights.
    // With SIGXFSZ ignored, a write beyond 4096 bytes returns an error instead of ending the
    // process.
    tight.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool written = WriteSaveFile(1, 1, 0);
    // Lifted before the checks, since the limit holds for every file this process writes, a test
    // log included.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(written);
    EXPECT_FALSE(SaveFileError().empty());
    EXPECT_EQ(ReadFile(SaveFileName(1, 1, 0)), previous);
}

TEST_F(SaveContainer, AReadClearsTheOpFireFiltersBeforeItsChunks)
{
    // The file holds chunk 13 alone, so what happens to gExtraBlock comes from the read itself and
    // not from the file.
    ChunkList noExtraBlock{};
    noExtraBlock[0] = 13;
    ASSERT_TRUE(WriteSaveFile(1, 1, 0, &noExtraBlock));
    gExtraBlock.OpFireFilter[7].InfEngagementRange = 9;
    gExtraBlock.OpFireFilter[7].Reserved[0] = 5;
    ASSERT_TRUE(ReadSaveFile(1, 1, 0, &noExtraBlock));
    const OpFireFilterRecord f = gExtraBlock.OpFireFilter[7];
    EXPECT_EQ(f.InfEngagementRange, 0);
    EXPECT_EQ(+f.OverwatchX, -1);
    EXPECT_EQ(+f.OverwatchY, -1);
    // Clearing sets the filter's fields to their defaults and leaves the reserved bytes as they
    // were.
    EXPECT_EQ(f.Reserved[0], 5);
}

TEST_F(SaveContainer, LoadedChannelStatesMatchTheBuffersThereAre)
{
    // Channel 2 claims a buffer that no file carries; channel 0 a capacity beyond its buffer.
    gRecChannel[2] = RecorderChannel{kRecorderCapacity, 10, 0, 0, 1, 1};
    // A capacity taken from the file unchecked would let later code run past the real buffer.
    gRecChannel[0].Capacity = 0x7FFFFFFF;
    const ChunkList list = EmailChunkList();
    ASSERT_TRUE(WriteSaveFile(7, 1, 0, &list));
    ASSERT_TRUE(ReadSaveFile(7, 1, 0, &list)) << SaveFileError();
    // Channel 2 has no buffer after the load, so it is switched off with capacity 0. Channel 0 has
    // one, so it stays active and its capacity is cut to the buffer's size.
    EXPECT_EQ(gRecChannel[2].Active, 0);
    EXPECT_EQ(+gRecChannel[2].Capacity, 0);
    EXPECT_EQ(+gRecChannel[0].Capacity, kRecorderCapacity);
    EXPECT_EQ(gRecorderBuffer[0].size(), static_cast<std::size_t>(kRecorderCapacity));
    EXPECT_EQ(gRecChannel[0].Active, 1);
}

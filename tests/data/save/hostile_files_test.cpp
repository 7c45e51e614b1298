// Files that lie: saves, e-mail games and tournament scenarios crafted by a
// cheating opponent, a broken disk or a careless modder. One row per way a
// file once got through; a refused load leaves the game state and every byte
// of the game folder (files and ledger) as they were.
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/shell/preference_index.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/units/undo_move.h"

#include "tests/common/battle_test.h"
#include "tests/common/save_test_state.h"

namespace fs = std::filesystem;
using savetest::ReadFile;
using savetest::WriteFile;

namespace {

// Builds save containers from the live game state, alters one thing in them, writes them where a
// load looks, and checks either that the load is refused with nothing changed or that it leaves
// defined values. MakeBattle supplies a sound battle, so the altered field is the one thing to
// object to. Images come from the whole state or are taken apart and rebuilt chunk by chunk; most
// e-mail images are then scrambled for their slot. Cases only collects the rows, and the test runs
// each after Fresh has renewed folder, ledger and battle, since the rows freely change globals.
constexpr std::int32_t kUnitChunk = 1;
constexpr std::int32_t kSightChunk = 11;
// The slot must agree with the 003 in the e-mail file names below, because it also goes into the
// scrambling.
constexpr std::int32_t kSlot = 3;

// The text is cut to the field and always terminated. A side has a password once its first
// character is not zero.
void SetPassword(int side, const char* word)
{
    std::snprintf(gEmail.Password[side], sizeof gEmail.Password[side], "%s", word);
}

// A small battle the game could have saved: units with their links, formations, leaders.
void MakeBattle()
{
    // Clearing comes first, as only a few fields are set below and the rest must not carry over
    // from the row before.
    savetest::ClearGameState();
    ClearPbemLedgerState();
    gPBEMMode = 0;
    RecorderOn = 1;
    ComputerSide[0] = ComputerSide[1] = 0;
    MapWidth = 60;
    MapHeight = 50;
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 44;
    ScenarioState.BattlePhase = 3;
    ScenarioState.Turn = 2;
    ScenarioState.LocationId = 5;
    // Sides alternate and four units share a formation: unit 6 belongs to side 0, nation 12,
    // formation 1, and stands at 6,12. The last unit stands at 19,38, inside the 60 by 50 map.
    for (int i = 0; i < 20; ++i) {
        UnitRecord& u = gUnit[i];
        u.InUse = 1;
        std::snprintf(u.Name, sizeof u.Name, "Unit %d", i);
        u.Side = static_cast<std::uint8_t>(i % 2);
        u.UnitNation = ScenarioState.Nation[i % 2];
        u.Formation = static_cast<std::int16_t>(i / 4);
        // No link is -1. Left at 0, each of these fields would point at unit 0.
        u.LeaderLink = u.Passenger = u.Carrier = u.Target = u.CrewLink = u.Spotter = -1;
        gLoc[i].X = static_cast<std::int16_t>(i);
        gLoc[i].Y = static_cast<std::int16_t>(2 * i);
    }
    for (int f = 0; f < 5; ++f) {
        gForm[f].InUse = 1;
        gForm[f].Side = static_cast<std::int16_t>(f % 2);
        gForm[f].CommandUnit = static_cast<std::int16_t>(4 * f);
        gForm[f].HqUnit = gForm[f].HigherHqUnit = -1;
    }
    // Covers the whole leader table, not just the 20 units made above, so no unused leader is tied
    // to unit 0.
    for (LeaderRecord& l : gLeader) l.Unit = -1;
}

// Each byte is changed by its position and the slot, so cutting or rebuilding an image has to come
// before this step; moved afterwards, the bytes would no longer unscramble.
std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes, std::int32_t slot)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ScrambleByte(bytes[i], static_cast<std::int64_t>(i), slot);
    return bytes;
}

// The length is kept apart from the data, so a chunk can claim more bytes than it carries.
struct Chunk {
    std::int32_t id;
    std::int32_t length;
    std::uint8_t packed;
    std::vector<std::uint8_t> data;
};

// Splits an unscrambled image: the id is at offset 0 of a chunk header, the length at 4, the
// packed flag at 8, then the data. The length is used as it stands, so this is for images the game
// built itself, not for altered ones.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& image)
{
    std::vector<Chunk> chunks;
    std::size_t at = kSaveHeaderLength;
    while (at + kChunkHeaderLength <= image.size()) {
        Chunk c{};
        std::memcpy(&c.id, image.data() + at, 4);
        std::memcpy(&c.length, image.data() + at + 4, 4);
        c.packed = image[at + 8];
        at += kChunkHeaderLength;
        c.data.assign(image.begin() + static_cast<std::ptrdiff_t>(at),
                      image.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(c.length)));
        at += static_cast<std::size_t>(c.length);
        chunks.push_back(std::move(c));
    }
    return chunks;
}

// Writes the length as given and never compares it with the data. A row that replaces the data
// must set the length too, unless a false length is its point.
void Append(std::vector<std::uint8_t>& image, const Chunk& c)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&c.id);
    image.insert(image.end(), p, p + 4);
    p = reinterpret_cast<const std::uint8_t*>(&c.length);
    image.insert(image.end(), p, p + 4);
    image.push_back(c.packed);
    image.insert(image.end(), c.data.begin(), c.data.end());
}

std::vector<std::uint8_t> HeaderOnly()
{
    // The header is zero beyond its text, so the result is a valid container with no chunks in it.
    std::vector<std::uint8_t> image(kSaveHeaderLength, 0);
    std::memcpy(image.data(), kSaveHeaderText, sizeof kSaveHeaderText);
    return image;
}

std::vector<std::uint8_t> Rebuild(const std::vector<Chunk>& chunks)
{
    std::vector<std::uint8_t> image = HeaderOnly();
    for (const Chunk& c : chunks) Append(image, c);
    return image;
}

// The container of the present state, with one block changed for the file
// only: the state in memory stays as it was.
template <class T> std::vector<std::uint8_t> ImageWith(T& block, T value, const ChunkList& list)
{
    // `block` must be the live global and not a copy, because the image is built from the globals.
    // Both arguments deduce T, so an array cannot be passed; rows that alter one fill and restore
    // it by hand.
    const T kept = block;
    block = value;
    BindRecorderChunks();
    std::vector<std::uint8_t> image = BuildSaveImage(list);
    block = kept;
    return image;
}

std::vector<std::uint8_t> ImageOf(const ChunkList& list)
{
    BindRecorderChunks();
    return BuildSaveImage(list);
}

class HostileFiles : public BattleTest {
public:
    // The base class sets up first, then Fresh. The scratch folder is a member, so it exists
    // before SetUp and outlasts TearDown.
    void SetUp() override
    {
        BattleTest::SetUp();
        Fresh();
    }
    void TearDown() override
    {
        // The loaded OB file and the battle state are global and would otherwise reach the next
        // test.
        ForgetObImage();
        ResetAllStartUpState();
        BattleTest::TearDown();
    }

    // A game folder of one player with his ledger, and the battle in hand.
    void Fresh()
    {
        // The four save folders are emptied, so no file of an earlier row can be read by mistake
        // or enter a folder snapshot.
        for (const char* sub : {"saved games", "scenarios", "PBEM Games", "Tournaments"}) {
            fs::remove_all(sub);
            fs::create_directories(sub);
        }
        fs::create_directories("game data/oobs");
        // Filler, not real OB files; their numbers match nations 12 and 44 of MakeBattle, so
        // checksums can be taken of them. Written anew each time, they also replace a file that a
        // row has put here.
        WriteFile("game data/oobs/obat012.obf", std::vector<std::uint8_t>(300, 7));
        WriteFile("game data/oobs/obat044.obf", std::vector<std::uint8_t>(350, 9));
        // The old ledger has to go before a new one is made, so that counters and set-up marks of
        // earlier rows do not decide the next one.
        fs::remove(kLedgerFileName);
        CreateLedger();
        MakeBattle();
    }

    // The load is refused with a message naming `what`; nothing changed.
    void ExpectRefused(std::int16_t type, std::int32_t slot, const ChunkList* list, const std::string& what)
    {
        // Both snapshots are taken right before the load, so whatever a row did while crafting its
        // file is part of the expected state. Checking the message as well makes sure the load
        // failed for the intended reason and not for another flaw in the image.
        const auto folder = savetest::SnapshotFolder();
        const auto state = savetest::SnapshotGameState();
        EXPECT_FALSE(ReadSaveFile(type, slot, 0, list)) << "the file loaded";
        EXPECT_NE(SaveFileError().find(what), std::string::npos) << SaveFileError();
        EXPECT_TRUE(savetest::SnapshotFolder() == folder) << "the game folder changed";
        EXPECT_TRUE(savetest::SnapshotGameState() == state) << "the game state changed";
    }

    // Reads the slot's record into gPbem.Ledger, replacing what was there, and adds the six
    // counters of both players. Comparing the sum before and after a step shows whether the record
    // was started over.
    std::int32_t LedgerSum(std::int32_t slot)
    {
        EXPECT_TRUE(ReadLedgerRecord(slot));
        std::int32_t sum = 0;
        for (int p = 0; p < 2; ++p)
            sum += LedgerLoads(gPbem.Ledger, p) + LedgerQuits(gPbem.Ledger, p) + LedgerFails(gPbem.Ledger, p);
        return sum;
    }

    savetest::ScratchFolder folder_{"hostile"};
};

// Saved games and e-mail games have their own chunk lists. Scenarios and tournaments pass a null
// list to the load, and their images are built with DefaultChunkList().
const ChunkList kRecorder = RecorderChunkList();
const ChunkList kEmail = EmailChunkList();

// A row gets the fixture, so that it can call ExpectRefused, or Fresh for a second part. Several
// rows may carry the same fault text; those add a trace of their own.
struct HostileCase {
    const char* fault;
    std::function<void(HostileFiles&)> run;
};

// Each row crafts its files in a fresh folder and checks what the game does with them.
std::vector<HostileCase> Cases()
{
    // Nothing runs while the list is built. The lambdas outlive this function, so what they use of
    // its locals is captured by value; a reference would dangle by the time the test calls them.
    std::vector<HostileCase> cases;
    auto add = [&cases](const char* fault, std::function<void(HostileFiles&)> run) {
        cases.push_back({fault, std::move(run)});
    };

    add("1: a saved game with side 1's password would be written over e-mail slot 0", [](HostileFiles& t) {
        SetPassword(0, "one");
        SetPassword(1, "two");
        // A real e-mail game goes into slot 0 first, so there is a file to lose. The folder
        // snapshot in ExpectRefused then shows that it is still there byte for byte.
        ASSERT_TRUE(WriteSaveFile(SaveTypeEmail, 0, 0, &kEmail));
        gEmail = EmailRecord{};
        SetPassword(1, "two");
        const auto image = ImageOf(kRecorder);
        // The passwords leave memory before the load, so that only the ones in the file can cause
        // the refusal.
        gEmail = EmailRecord{};
        WriteFile("saved games/QdSv000.dat", image);
        t.ExpectRefused(SaveTypeGame, 0, &kRecorder, "passwords");
    });
    add("1: a tournament scenario with side 0's password", [](HostileFiles& t) {
        EmailRecord email{};
        std::snprintf(email.Password[0], sizeof email.Password[0], "zero");
        // Scrambled for slot 1, the number in the file name. Side 1's password is allowed in a
        // tournament file, as the ledger row below writes one; side 0's is not.
        WriteFile("Tournaments/QdTScn001.dat", Scrambled(ImageWith(gEmail, email, DefaultChunkList()), 1));
        t.ExpectRefused(SaveTypeTournament, 1, nullptr, "side 0's password");
    });

    add("2: a header-only file", [](HostileFiles& t) {
        WriteFile("saved games/QdSv002.dat", HeaderOnly());
        t.ExpectRefused(SaveTypeGame, 2, &kRecorder, "lacks chunk");
    });
    add("2: 59 junk chunks before the real ones", [](HostileFiles& t) {
        // All 59 share one id, so the second of them is already a repeat. The full set of real
        // chunks follows, so nothing is lacking and only the repetition can refuse the file.
        std::vector<Chunk> chunks(59, Chunk{kChunkPbemBlock, 552, 0, std::vector<std::uint8_t>(552, 0)});
        for (Chunk& c : Chunks(ImageOf(kRecorder))) chunks.push_back(c);
        WriteFile("saved games/QdSv002.dat", Rebuild(chunks));
        t.ExpectRefused(SaveTypeGame, 2, &kRecorder, "twice");
    });
    add("2: an unused chunk claiming 2 GB", [](HostileFiles& t) {
        auto image = ImageOf(kRecorder);
        // INT_MAX added to any position in the file no longer fits in 32 bits, so the row tests
        // the arithmetic of the bounds check too. The chunk stands last, after a complete and
        // valid set, so refusal without a change means nothing was applied while reading.
        Append(image, Chunk{kChunkPbemBlock, INT_MAX, 0, std::vector<std::uint8_t>(16, 0)});
        WriteFile("saved games/QdSv002.dat", image);
        t.ExpectRefused(SaveTypeGame, 2, &kRecorder, "past the end");
    });
    add("2: a file cut after its first chunk", [](HostileFiles& t) {
        const auto chunks = Chunks(ImageOf(kRecorder));
        // The one chunk left is whole and well formed; the file fails only for the chunks that are
        // not there.
        WriteFile("saved games/QdSv002.dat", Rebuild({chunks.front()}));
        t.ExpectRefused(SaveTypeGame, 2, &kRecorder, "lacks chunk");
    });
    // A large block of few groups is decoded straight into its block, but only
    // once the whole file is known to be sound.
    add("2: the sight table's last packed group runs past its end", [](HostileFiles& t) {
        std::vector<Chunk> chunks = Chunks(ImageOf(kRecorder));
        for (Chunk& c : chunks)
            if (c.id == kSightChunk) {
                c.data = {255, 3, 255, 3, 9, 1};
                // The length follows the new data, so the container is sound and only the unpacked
                // content overruns. With the old length the file would be refused for another
                // reason.
                c.length = static_cast<std::int32_t>(c.data.size());
                c.packed = 1;
            }
        WriteFile("saved games/QdSv002.dat", Rebuild(chunks));
        t.ExpectRefused(SaveTypeGame, 2, &kRecorder, "gLosList runs past its end");
    });
    add("2: a unit chunk one record long leaves the other units as the reset left them", [](HostileFiles&) {
        std::vector<Chunk> chunks = Chunks(ImageOf(kRecorder));
        for (Chunk& c : chunks)
            if (c.id == kUnitChunk) {
                // From the start of unit 0 to the start of unit 1 is exactly one record, stored
                // unpacked. A chunk shorter than its block is accepted.
                c.data.assign(reinterpret_cast<const std::uint8_t*>(&gUnit[0]),
                              reinterpret_cast<const std::uint8_t*>(&gUnit[1]));
                c.length = static_cast<std::int32_t>(c.data.size());
                c.packed = 0;
            }
        WriteFile("saved games/QdSv002.dat", Rebuild(chunks));
        ScenarioState.BattlePhase = 4;   // the previous battle's phase, which the file does not hold
        ASSERT_TRUE(ReadSaveFile(SaveTypeGame, 2, 0, &kRecorder)) << SaveFileError();
        // The unary plus makes an int of the field: it prints as a number, and no reference is
        // bound to a member of a packed record.
        EXPECT_EQ(+gUnit[0].InUse, 1);
        EXPECT_STREQ(gUnit[0].Name, "Unit 0");
        // Unit 5 was in use and named in memory before the load, so finding it empty proves that
        // the tables were reset before the short chunk was copied in.
        EXPECT_EQ(+gUnit[5].InUse, 0);
        EXPECT_EQ(+gUnit[5].Name[0], '\0');
        EXPECT_EQ(+ScenarioState.BattlePhase, 3);
    });

    add("3: a cut e-mail file stays as it was on disk", [](HostileFiles& t) {
        SetPassword(0, "one");
        SetPassword(1, "two");
        auto image = ImageOf(kEmail);
        // Cut before scrambling, so the remaining half unscrambles properly and the load meets a
        // container that ends too soon.
        image.resize(image.size() / 2);
        WriteFile("PBEM Games/QdEml003.dat", Scrambled(image, kSlot));
        t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "");
    });
    add("3: an e-mail file with a damaged header changes nothing at each try", [](HostileFiles& t) {
        SetPassword(0, "one");
        auto image = Scrambled(ImageOf(kEmail), kSlot);
        // Flips one bit within the header text after scrambling, so the rest of the file is still
        // good.
        image[3] ^= 0x40;
        WriteFile("PBEM Games/QdEml003.dat", image);
        t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "header");
        // The second call takes its own snapshots after the first refusal, so a change made at
        // either try would show.
        t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "header");
    });

    add("4: a security mode the game does not know", [](HostileFiles& t) {
        SetPassword(0, "one");
        WriteFile("PBEM Games/QdEml003.dat", Scrambled(ImageWith(gPBEMMode, 7, kEmail), kSlot));
        t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "security mode 7");
    });
    add("4: a replayed file with the basic mode is still checked in full", [](HostileFiles& t) {
        SetPassword(0, "one");
        SetPassword(1, "two");
        gPBEMMode = 0;
        ScenarioState.BattlePhase = 6;
        // The two updates fill the ledger on disk and gPbemBlock in memory alike; the row then
        // needs them to differ.
        UpdatePbemLedger(kSlot, 0, 0, 0);   // the game set up under full security
        UpdatePbemLedger(kSlot, 0, 1, 1);
        ScenarioState.BattlePhase = 3;
        PbemBlockRecord block = gPbemBlock;
        // Taking one load and one quit from the block puts the file one step behind the ledger, as
        // a copy kept from earlier would be.
        block.Loads[0] -= 1;                 // an older copy of the file
        block.QuitsPlayer1 -= 1;
        const std::int32_t kept = gPBEMMode;
        // The basic mode is in force only while the image is built. Back at 0, memory gives the
        // load no hint of what the file claims.
        gPBEMMode = kPbemBasicSecurity;
        const auto image = ImageWith(gPbemBlock, block, kEmail);
        gPBEMMode = kept;
        WriteFile("PBEM Games/QdEml003.dat", Scrambled(image, kSlot));
        // Forgets the ledger in memory, so the check has to go by the record on disk.
        ClearPbemLedgerState();
        // The load itself accepts the file and takes over its mode. It is CheckPbemIntegrity that
        // finds the counters apart and puts the mode back to 0, so it must run after the load.
        ASSERT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
        EXPECT_EQ(gPBEMMode, kPbemBasicSecurity);
        EXPECT_EQ(CheckPbemIntegrity(kSlot), PbemCheckCountersDiffered);
        EXPECT_EQ(gPBEMMode, 0);
        EXPECT_EQ(gPbem.State.Fails[0], LedgerFails(gPbem.Ledger, 0));
        (void)t;
    });

    add("4: a stale mark of an older game in the slot leaves a new basic game's set-up basic", [](HostileFiles&) {
        SetPassword(0, "one");
        SetPassword(1, "two");
        gPBEMMode = 0;
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(kSlot, 0, 0, 0);   // the older game, under full security
        // Makes sure the stale mark is really there; without it the row would pass and prove
        // nothing.
        ASSERT_TRUE(LedgerSlotFullSecurity(kSlot));
        gPBEMMode = kPbemBasicSecurity;     // the new game of the opponent, in set-up
        ScenarioState.BattlePhase = 1;
        gPbemBlock.Slot = kSlot;
        // The sums are those of the filler files Fresh wrote for the two nations, so the OB
        // comparison has no cause to fail.
        ASSERT_TRUE(SumObFile(12, gPbemBlock.ObSums[0]));
        ASSERT_TRUE(SumObFile(44, gPbemBlock.ObSums[1]));
        WriteFile("PBEM Games/QdEml003.dat", Scrambled(ImageOf(kEmail), kSlot));
        ASSERT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
        EXPECT_EQ(CheckPbemIntegrity(kSlot), PbemCheckBasicPassed);
        EXPECT_EQ(gPBEMMode, kPbemBasicSecurity);
        ScenarioState.BattlePhase = 6;      // its set-up update marks the slot basic
        UpdatePbemLedger(kSlot, 1, 0, 0);
        EXPECT_FALSE(LedgerSlotFullSecurity(kSlot));
    });

    add("5: a tournament start keeps the ledger record of the e-mail game in its slot", [](HostileFiles& t) {
        SetPassword(0, "one");
        SetPassword(1, "two");
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(0, 0, 0, 0);
        ScenarioState.BattlePhase = 3;
        UpdatePbemLedger(0, 0, 2, 1);
        // The total of the e-mail game after its set-up and one more update; the tournament start
        // must not bring it back to that of a new record.
        const std::int32_t honest = t.LedgerSum(0);
        // Both passwords of the e-mail game go, because a tournament file may hold only side 1's.
        gEmail = EmailRecord{};
        SetPassword(1, "cup");
        ASSERT_TRUE(WriteSaveFile(SaveTypeTournament, 0, 0, nullptr)) << SaveFileError();
        gEmail = EmailRecord{};
        ClearPbemLedgerState();   // what the opening menu leaves
        ASSERT_TRUE(ReadSaveFile(SaveTypeTournament, 0, 0, nullptr)) << SaveFileError();
        // The opening menu's tournament start: read state 1, side 0's password, the ledger update.
        gPbem.LedgerReadState = 1;
        ScenarioState.BattlePhase = 222;
        SetPassword(0, "mine");
        UpdatePbemLedger(0, 0, 0, 0);
        EXPECT_EQ(t.LedgerSum(0), honest);
    });

    // The real OB file replaces the 300 bytes of filler from Fresh; the next Fresh puts the filler
    // back.
    add("9: a kept unit with desert and winter icons of 0 takes its type's on load", [](HostileFiles&) {
        // The starter's OB file, so that the load reaches the refresh of the unit's type.
        fs::copy_file(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs" / "obat012.obf", "game data/oobs/obat012.obf",
                      fs::copy_options::overwrite_existing);
        ScenarioState.ScenarioLoaded = 1;
        UnitRecord& u = gUnit[1];   // an odd slot: its 16-bit fields are misaligned
        // Slot 1 belongs to side 1 and nation 44 in MakeBattle. Side, nation and OB number are all
        // moved to nation 12, whose OB file was just copied in.
        u.Side = 0;
        u.UnitNation = 12;
        u.Customised = 1;
        u.ObNumber = 12;
        u.ObIndex = 3;
        u.Icon = 40;
        u.DesertIcon = u.WinterIcon = 0;
        ASSERT_TRUE(WriteSaveFile(SaveTypeGame, 5, 0, &kRecorder));
        ASSERT_TRUE(ReadSaveFile(SaveTypeGame, 5, 0, &kRecorder)) << SaveFileError();
        // The slot indexes the cache on the next line, and a unit without a type has -1 there, so
        // the row has to stop here.
        ASSERT_GE(+gUnit[1].TypeSlot, 0);
        const UnitTypeRecord& t = UnitTypeCache[gUnit[1].TypeSlot];
        const int typeDesert = t.DesertIcon, typeWinter = t.WinterIcon;   // by value: packed fields
        const int icon = gUnit[1].Icon, desert = gUnit[1].DesertIcon, winter = gUnit[1].WinterIcon;
        EXPECT_EQ(icon, 40);
        // The type's icon wins when it has one. If that is 0 as well, the unit's ordinary icon,
        // 40, stands in, so the result is never 0.
        EXPECT_EQ(desert, typeDesert != 0 ? typeDesert : 40);
        EXPECT_EQ(winter, typeWinter != 0 ? typeWinter : 40);
        ForgetObImage();   // the starter's file must not stay loaded for the rows and tests after
    });

    add("9: an e-mail file whose passwords were stripped", [](HostileFiles& t) {
        SetPassword(0, "one");
        SetPassword(1, "two");
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(kSlot, 0, 0, 0);   // the game set up in the slot
        ScenarioState.BattlePhase = 3;
        // Only the file loses its passwords; memory and ledger still know the game, which is how
        // the load can tell that they were taken out.
        WriteFile("PBEM Games/QdEml003.dat", Scrambled(ImageWith(gEmail, EmailRecord{}, kEmail), kSlot));
        t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "passwords of this e-mail game were removed");
        // The block alone marks the game, on a machine whose ledger never saw it.
        t.Fresh();
        // Fresh has just made a new ledger, so the mark inside the file is the only sign left. The
        // file is not scrambled either.
        gPbemBlock.PbemSetUp = 1;
        WriteFile("PBEM Games/QdEml003.dat", ImageOf(kEmail));
        t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "passwords of this e-mail game were removed");
    });
    add("9: a game without passwords in an e-mail slot loads, also where an e-mail game was", [](HostileFiles&) {
        ASSERT_TRUE(WriteSaveFile(SaveTypeEmail, kSlot, 0, &kEmail));
        ASSERT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
        SetPassword(0, "one");
        SetPassword(1, "two");
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(kSlot, 0, 0, 0);
        ScenarioState.BattlePhase = 3;
        gEmail = EmailRecord{};
        // This is the difference from the row before: the file has neither passwords nor a set-up
        // mark, and the ledger's memory of the slot alone does not refuse it.
        gPbemBlock = PbemBlockRecord{};
        ASSERT_TRUE(WriteSaveFile(SaveTypeEmail, kSlot, 0, &kEmail));
        EXPECT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
    });

    // The receiver's ledger saw the game at turn 3, with its preferences.
    const auto seenAtTurn3 = [] {
        // Two updates are needed: one in phase 6 for the set-up, and one in phase 3 for the turn
        // and the preferences seen. ScenarioState stays at turn 3, phase 3, and the rows start
        // from it.
        SetPassword(0, "one");
        SetPassword(1, "two");
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(kSlot, 0, 0, 0);
        ScenarioState.BattlePhase = 3;
        ScenarioState.Turn = 3;
        UpdatePbemLedger(kSlot, 0, 1, 0);
    };
    struct TurnCase {
        int turn;
        std::uint8_t phase;
        const char* refusal;   // null: the file loads
    };
    // Measured against turn 3: turn 9 skips ahead, turn 2 goes back, turns 3 and 4 are the same
    // and the next and load. Turn 99 is refused in phase 4 but loads in phase 8, so the phase
    // counts as well as the number.
    for (const TurnCase c : {TurnCase{9, 3, "skips to turn 9, where this machine last saw turn 3"},
                             TurnCase{99, 4, "set to turn 99"}, TurnCase{2, 4, "an older copy of the e-mail game"},
                             TurnCase{3, 4, nullptr}, TurnCase{4, 3, nullptr}, TurnCase{99, 8, nullptr}}) {
        cases.push_back({"9: an e-mail opponent sets the turn", [seenAtTurn3, c](HostileFiles& t) {
                             SCOPED_TRACE(c.turn);
                             seenAtTurn3();
                             // A copy is altered, so ScenarioState still says turn 3 when the load
                             // is tried.
                             ScenarioRecord s = ScenarioState;
                             s.Turn = static_cast<std::uint8_t>(c.turn);
                             s.BattlePhase = c.phase;
                             WriteFile("PBEM Games/QdEml003.dat", Scrambled(ImageWith(ScenarioState, s, kEmail), kSlot));
                             if (c.refusal != nullptr) t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, c.refusal);
                             else EXPECT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
                         }});
    }
    add("9: an e-mail opponent raises his hit multiplier", [seenAtTurn3](HostileFiles& t) {
        seenAtTurn3();
        // Raised only while the image is built, then lowered by the same 50, so the file differs
        // from what the ledger saw while memory does not.
        gPref[PREF_HIT0] = static_cast<std::int16_t>(gPref[PREF_HIT0] + 50);
        const auto image = Scrambled(ImageOf(kEmail), kSlot);
        gPref[PREF_HIT0] = static_cast<std::int16_t>(gPref[PREF_HIT0] - 50);
        WriteFile("PBEM Games/QdEml003.dat", image);
        t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "battle preferences of the e-mail game changed since turn 3");
    });
    add("9: an old copy is told from a moved folder", [](HostileFiles&) {
        SetPassword(0, "one");
        SetPassword(1, "two");
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(kSlot, 0, 0, 0);   // the folder of this machine, seen by its ledger
        ScenarioState.BattlePhase = 4;
        PbemBlockRecord block = gPbemBlock;
        // Only player 2's folder is changed, so the results below are the ones for player 2.
        std::snprintf(block.GameFolder2, sizeof block.GameFolder2, "/an/older/copy");
        WriteFile("PBEM Games/QdEml003.dat", Scrambled(ImageWith(gPbemBlock, block, kEmail), kSlot));
        // Kept so that both halves of the row load the same bytes, whatever the first load and
        // check leave on disk.
        const auto file = ReadFile("PBEM Games/QdEml003.dat");
        ClearPbemLedgerState();
        ASSERT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
        EXPECT_EQ(CheckPbemIntegrity(kSlot), PbemCheckOldCopy2);
        EXPECT_STREQ(PbemCheckMessage(PbemCheckOldCopy2), "Security - Player 2 - Game file is an old or altered copy!\n");
        // The same file where the ledger saw the game in another folder: the folder moved.
        ASSERT_TRUE(ReadLedgerRecord(kSlot));
        LedgerSeen seen = LedgerSeenGame(gPbem.Ledger);
        // The only change between the two halves is the folder in the ledger: when it matches this
        // machine's folder the result is an old copy, when it differs the game folder has moved.
        seen.folder = FolderDigest("/where/the/game/was");
        SetLedgerSeenGame(gPbem.Ledger, seen);
        ASSERT_TRUE(WriteLedgerRecord(kSlot));
        WriteFile("PBEM Games/QdEml003.dat", file);
        // Drops the record held in memory, so the second check has to read the altered one back
        // from the ledger.
        ClearPbemLedgerState();
        ASSERT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
        EXPECT_EQ(CheckPbemIntegrity(kSlot), PbemCheckFolderChanged2);
    });

    // The image is a function and not ready bytes, because it must be built from the battle Fresh
    // sets up just before the row runs. The text is both the trace and the part of the message
    // expected.
    struct Nonsense {
        const char* what;
        std::function<std::vector<std::uint8_t>()> image;
    };
    const std::vector<Nonsense> nonsense = {
        {"map width -2147483648", [] { return ImageWith(MapWidth, INT_MIN, kRecorder); }},
        {"map width -5", [] { return ImageWith(MapWidth, -5, kRecorder); }},
        {"map width 0", [] { return ImageWith(MapWidth, 0, kRecorder); }},
        {"map width 100000", [] { return ImageWith(MapWidth, 100000, kRecorder); }},
        {"map height 201", [] { return ImageWith(MapHeight, 201, kRecorder); }},
        {"unit 3 formation 32767", [] {
             // Starting from the live record leaves the other fields valid, so the message must
             // name this field.
             UnitRecord u = gUnit[3];
             u.Formation = 32767;
             return ImageWith(gUnit[3], u, kRecorder);
         }},
        {"unit 4 carrier -32767", [] {
             UnitRecord u = gUnit[4];
             // Not -1, which means no carrier and would load.
             u.Carrier = -32767;
             return ImageWith(gUnit[4], u, kRecorder);
         }},
        {"unit 6 target 32767", [] {
             UnitRecord u = gUnit[6];
             u.Target = 32767;
             return ImageWith(gUnit[6], u, kRecorder);
         }},
        {"unit 0 leader", [] {
             // The whole tables are filled, and every unit gets a leader link out of range; the
             // message has to name the first one, unit 0. MakeBattle then puts the small battle
             // back before the state is recorded for comparison.
             savetest::PopulateGameState(5);   // 1000 garbage units, formations and leaders
             for (UnitRecord& u : gUnit) u.InUse = 1, u.LeaderLink = 5000;
             for (FormationRecord& f : gForm) f.InUse = 1;
             auto image = ImageOf(kRecorder);
             MakeBattle();
             return image;
         }},
        {"formation 2 command unit 32767", [] {
             FormationRecord f = gForm[2];
             f.CommandUnit = 32767;
             return ImageWith(gForm[2], f, kRecorder);
         }},
        {"leader 9 unit -32767", [] {
             LeaderRecord l = gLeader[9];
             l.Unit = -32767;
             return ImageWith(gLeader[9], l, kRecorder);
         }},
        {"map object 7 column 32767", [] {
             MapObjectRecord o = gLoc[7];
             o.X = 32767;
             return ImageWith(gLoc[7], o, kRecorder);
         }},
        {"map object 8 row -32767", [] {
             MapObjectRecord o = gLoc[8];
             o.Y = -32767;
             return ImageWith(gLoc[8], o, kRecorder);
         }},
        {"side 1 nation 255", [] {
             ScenarioRecord s = ScenarioState;
             s.Nation[1] = 255;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"unit 2 nation 255", [] {
             UnitRecord u = gUnit[2];
             u.UnitNation = 255;
             return ImageWith(gUnit[2], u, kRecorder);
         }},
        {"battle location 32767", [] {
             ScenarioRecord s = ScenarioState;
             s.LocationId = 32767;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"unit 3 OB index 65535", [] {
             UnitRecord u = gUnit[3];
             // The field is 16 bits wide and the message reads it unsigned, so -1 (0xFFFF) is
             // reported as 65535.
             u.ObIndex = -1;
             return ImageWith(gUnit[3], u, kRecorder);
         }},
        {"unit 5 weapon 2 OB number 150", [] {
             UnitRecord u = gUnit[5];
             u.WeaponObNumber[2] = 150;
             return ImageWith(gUnit[5], u, kRecorder);
         }},
        {"unit 5 weapon 1 OB index 252", [] {
             UnitRecord u = gUnit[5];
             u.WeaponObIndex[1] = 252;
             return ImageWith(gUnit[5], u, kRecorder);
         }},
        {"unit 7 icon 4000", [] {
             UnitRecord u = gUnit[7];
             u.Icon = 4000;
             return ImageWith(gUnit[7], u, kRecorder);
         }},
        {"unit 7 winter icon -3", [] {
             UnitRecord u = gUnit[7];
             u.WinterIcon = -3;
             return ImageWith(gUnit[7], u, kRecorder);
         }},
        {"unit 8 passenger 8 (itself)", [] {
             UnitRecord u = gUnit[8];
             // The number itself is in range and in use; it is refused because the link leads back
             // to the same unit.
             u.Passenger = 8;
             return ImageWith(gUnit[8], u, kRecorder);
         }},
        {"unit 9 carrier 9 (itself)", [] {
             UnitRecord u = gUnit[9];
             u.Carrier = 9;
             return ImageWith(gUnit[9], u, kRecorder);
         }},
        {"unit 10 name has no end", [] {
             UnitRecord u = gUnit[10];
             // Fills the field to its last byte, leaving no terminator, so reading it as a string
             // would run on into the next field.
             std::memset(u.Name, 'A', sizeof u.Name);
             return ImageWith(gUnit[10], u, kRecorder);
         }},
        {"formation 1 name has no end", [] {
             FormationRecord f = gForm[1];
             std::memset(f.Name, 'B', sizeof f.Name);
             return ImageWith(gForm[1], f, kRecorder);
         }},
        {"location name has no end", [] {
             ScenarioRecord s = ScenarioState;
             std::memset(s.LocationName, 'C', sizeof s.LocationName);
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"map text 4 has no end", [] {
             // An array cannot go through ImageWith, so the text is filled and emptied around the
             // build. Left in place, it would be in the state the refusal is compared with.
             std::memset(gMapText[4], 'D', sizeof gMapText[4]);
             auto image = ImageOf(kRecorder);
             std::memset(gMapText[4], 0, sizeof gMapText[4]);
             return image;
         }},
        {"side 1 mission 255", [] {
             ScenarioRecord s = ScenarioState;
             s.Mission[1] = 255;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"battle month 13", [] {
             ScenarioRecord s = ScenarioState;
             s.Month = 13;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"battle year 200", [] {
             ScenarioRecord s = ScenarioState;
             s.Year = 200;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"battle season 7", [] {
             ScenarioRecord s = ScenarioState;
             s.Season = 7;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"turn 255", [] {
             ScenarioRecord s = ScenarioState;
             s.Turn = 255;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
        {"side 1 computer buys 9", [] {
             // Set and put back by hand, so the value is in the file only.
             gCompBuy[1] = 9;
             auto image = ImageOf(kRecorder);
             gCompBuy[1] = 0;
             return image;
         }},
        {"battle phase 255", [] {
             ScenarioRecord s = ScenarioState;
             s.BattlePhase = 255;
             return ImageWith(ScenarioState, s, kRecorder);
         }},
    };
    // Only e-mail games and tournament scenarios wait for their first e-mail save.
    for (std::int16_t type : {SaveTypeGame, SaveTypeScenario}) {
        cases.push_back({"9: a saved game or scenario waiting for the first e-mail save", [type](HostileFiles& t) {
                             ScenarioRecord s = ScenarioState;
                             s.BattlePhase = 222;
                             // The null list serves the scenario load alone; the image needs a
                             // real list, hence DefaultChunkList() below.
                             const ChunkList* list = type == SaveTypeGame ? &kRecorder : nullptr;
                             WriteFile(SaveFileName(type, 6, 0), ImageWith(ScenarioState, s, list ? *list : DefaultChunkList()));
                             t.ExpectRefused(type, 6, list, "battle phase 222");
                         }});
    }
    for (const Nonsense& n : nonsense) {
        // The row holds its own copy of the entry, since the table is gone when the test runs it.
        // All these rows share one fault text, and the trace tells them apart.
        cases.push_back({"8: nonsense in range-checked fields", [n](HostileFiles& t) {
                             SCOPED_TRACE(n.what);
                             WriteFile("saved games/QdSv004.dat", n.image());
                             t.ExpectRefused(SaveTypeGame, 4, &kRecorder, n.what);
                         }});
    }
    // An e-mail opponent's file above all: the same checks, scrambled.
    cases.push_back({"8: nonsense in an e-mail opponent's file", [](HostileFiles& t) {
                         SetPassword(0, "one");
                         SetPassword(1, "two");
                         ScenarioRecord s = ScenarioState;
                         s.Nation[0] = 200;
                         WriteFile("PBEM Games/QdEml003.dat", Scrambled(ImageWith(ScenarioState, s, kEmail), kSlot));
                         t.ExpectRefused(SaveTypeEmail, kSlot, &kEmail, "side 0 nation 200");
                     }});
    return cases;
}

TEST_F(HostileFiles, EachCraftedFileIsRefusedOrMadeHarmless)
{
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.fault);
        // Runs before each row and not after it, so a row that stops halfway cannot spoil the
        // next. An ASSERT inside a row returns from that row only, and the loop goes on.
        Fresh();
        c.run(*this);
    }
}

// What the game writes itself always loads: the checks refuse no honest file.
TEST_F(HostileFiles, TheGamesOwnFilesStillLoad)
{
    ASSERT_TRUE(WriteSaveFile(SaveTypeGame, 1, 0, &kRecorder));
    ASSERT_TRUE(ReadSaveFile(SaveTypeGame, 1, 0, &kRecorder)) << SaveFileError();
    ASSERT_TRUE(WriteSaveFile(SaveTypeScenario, 1, 0, nullptr));
    // The load resets the battle, not the session's switches.
    ShowMapLabels = 1;
    InScenarioEditor = 1;
    // Undo data belongs to the battle and goes back to its default on load, while the two switches
    // set above stay as they are.
    UndoMove.Unit = 7;
    ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 1, 0, nullptr)) << SaveFileError();
    EXPECT_EQ(ShowMapLabels, 1);
    EXPECT_EQ(InScenarioEditor, 1);
    EXPECT_EQ(UndoMove.Unit, UndoMoveRecord{}.Unit);
    // Switched off by hand, because the load has just been shown to leave it on.
    InScenarioEditor = 0;
    SetPassword(0, "one");
    SetPassword(1, "two");
    ASSERT_TRUE(WriteSaveFile(SaveTypeEmail, kSlot, 0, &kEmail));
    const auto scrambled = ReadFile(SaveFileName(SaveTypeEmail, kSlot, 0));
    ASSERT_TRUE(ReadSaveFile(SaveTypeEmail, kSlot, 0, &kEmail)) << SaveFileError();
    // Between two players with side 0's password the file stays scrambled as it was.
    EXPECT_EQ(ReadFile(SaveFileName(SaveTypeEmail, kSlot, 0)), scrambled);
    // An empty first character removes side 0's password and leaves side 1's, the only one a
    // tournament file may carry.
    gEmail.Password[0][0] = '\0';
    ASSERT_TRUE(WriteSaveFile(SaveTypeTournament, 2, 0, nullptr));
    ASSERT_TRUE(ReadSaveFile(SaveTypeTournament, 2, 0, nullptr)) << SaveFileError();
    EXPECT_FALSE(IsSaveScrambled(SaveFileName(SaveTypeTournament, 2, 0)));   // left plain, as the read leaves it
}

} // namespace

/*
 * Fills the tables that a save is built from with seeded noise, trims that noise to values a
 * battle can hold, and turns the tables into plain bytes that can be compared. The chunk registry
 * drives the filling, the snapshots and the clearing, while the recorder's data is handled apart
 * because it lives in buffers of varying size. The state is global, so each call works on what the
 * last one left. File helpers and a scratch folder, which moves the working folder for its
 * lifetime, give saves a place on disk.
 */
#include "tests/common/save_test_state.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "formats/game_path.h"

#include "game/data/pbem/pbem.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

namespace fs = std::filesystem;

namespace savetest {

namespace {

// The recorder's two data chunks are kept in gRecorderBuffer, so the walks over the registry must
// not treat them as fixed blocks.
bool IsRecorderData(std::int32_t id)
{
    return id == kChunkRecorder0 || id == kChunkRecorder1;
}

// Runs of one byte mixed with noise, so packing meets both kinds of group.
void FillBlock(std::uint8_t* p, std::size_t n, std::mt19937& gen)
{
    std::size_t i = 0;
    while (i < n) {
        // A group is 1 to 300 bytes long, cut to what is left, so the last one ends exactly at n.
        const std::size_t len = std::min<std::size_t>(n - i, 1 + gen() % 300);
        if (gen() % 2) {
            std::memset(p + i, static_cast<int>(gen() & 0xFF), len);
        } else {
            // Noise is drawn four bytes at a time and the last draw is cut short: a group of 6
            // takes 4 bytes, then 2.
            for (std::size_t k = 0; k < len; k += 4) {
                const std::uint32_t v = gen();
                std::memcpy(p + i + k, &v, std::min<std::size_t>(4, len - k));
            }
        }
        i += len;
    }
}

void FillRecorder(std::mt19937& gen)
{
    RecorderOn = 1;
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        FreeRecorderChannel(static_cast<std::int16_t>(ch));
        gRecChannel[ch] = RecorderChannel{};
    }
    // Only the first two channels get data. Each holds 1000 to 50999 written bytes, which the
    // opened buffer must have room for, and the write position marks where they end.
    for (int ch = 0; ch < 2; ++ch) {
        OpenRecorderChannel(kRecorderCapacity, static_cast<std::int16_t>(ch), true);
        const std::int32_t written = 1000 + static_cast<std::int32_t>(gen() % 50000);
        FillBlock(gRecorderBuffer[ch].data(), static_cast<std::size_t>(written), gen);
        gRecChannel[ch].WritePosition = written;
    }
}

// A noise value brought into -1..n-1, as a link to a table of n entries or none.
std::int16_t LinkOf(std::int16_t v, int n)
{
    // The unsigned cast keeps the remainder from going negative. With n = 10, a value of -1
    // becomes 65535, leaves 8 on division by 11 and gives 7; a value of 22 leaves 0 and gives -1,
    // no link.
    return static_cast<std::int16_t>(static_cast<int>(static_cast<std::uint16_t>(v) % (n + 1)) - 1);
}

// The same for a field of a packed record, which may sit at any address.
void FixLink(void* field, int n)
{
    std::int16_t v = 0;
    std::memcpy(&v, field, sizeof v);
    v = LinkOf(v, n);
    std::memcpy(field, &v, sizeof v);
}

} // namespace

// Reduces whatever the tables already hold; the seed decides only the map size and the PBEM mode.
// The map size must be set first, because the map objects at the end are placed within it.
void MakeLoadable(std::uint32_t seed)
{
    std::mt19937 gen(seed);
    // The remainder runs from 0 to kMapColumns - 20, so the width lies between 20 and kMapColumns,
    // both included.
    MapWidth = 20 + static_cast<std::int32_t>(gen() % (kMapColumns - 19));
    MapHeight = 20 + static_cast<std::int32_t>(gen() % (kMapRows - 19));
    ScenarioRecord& s = ScenarioState;
    for (std::uint8_t& n : s.Nation) n = static_cast<std::uint8_t>(n % kNations);
    s.BattlePhase = static_cast<std::uint8_t>(s.BattlePhase % 12);
    // Taken as unsigned so that a negative value cannot stay negative: -1 becomes 65535 and ends
    // as 85.
    s.LocationId = static_cast<std::int16_t>(static_cast<std::uint16_t>(s.LocationId) % 350);
    for (std::uint8_t& o : s.VictoryHexTable.Owner) o = static_cast<std::uint8_t>(o % 3);
    for (std::uint8_t& m : s.Mission) m = static_cast<std::uint8_t>(m % 4);
    s.Month = static_cast<std::uint8_t>(s.Month % 13);
    s.Year = static_cast<std::uint8_t>(s.Year % 121);
    s.Season = static_cast<std::uint8_t>(s.Season % 3);
    s.Turn = static_cast<std::uint8_t>(s.Turn % 101);
    // Noise need not contain a zero byte, so the last byte of each text field is forced to end the
    // string inside it.
    s.LocationName[sizeof s.LocationName - 1] = '\0';
    for (auto& text : gMapText) text[kMapTextLength - 1] = '\0';
    for (std::uint8_t& f : gCompBuy) f &= 1;
    for (std::uint8_t& f : gCompDeploy) f &= 1;
    for (auto& word : gEmail.Password) word[sizeof word - 1] = '\0';
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        u.Name[sizeof u.Name - 1] = '\0';
        u.ObNumber = static_cast<std::uint8_t>(u.ObNumber % kNations);
        u.ObIndex = static_cast<std::int16_t>(static_cast<std::uint16_t>(u.ObIndex) % 1000);
        for (std::uint8_t& n : u.WeaponObNumber) n = static_cast<std::uint8_t>(n % kNations);
        for (std::uint8_t& w : u.WeaponObIndex) w = static_cast<std::uint8_t>(w % 250);
        u.Icon = static_cast<std::int16_t>(static_cast<std::uint16_t>(u.Icon) % 200);
        u.DesertIcon = static_cast<std::int16_t>(static_cast<std::uint16_t>(u.DesertIcon) % 200);
        u.WinterIcon = static_cast<std::int16_t>(static_cast<std::uint16_t>(u.WinterIcon) % 200);
    }
    for (FormationRecord& f : gForm) f.Name[sizeof f.Name - 1] = '\0';
    for (LeaderRecord& l : gLeader) l.Name[sizeof l.Name - 1] = '\0';
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        u.Side = static_cast<std::uint8_t>(u.Side & 1);
        u.UnitNation = static_cast<std::uint8_t>(u.UnitNation % kNations);
        u.Formation = LinkOf(u.Formation, kMaxFormations);
        // These links are reached by offset and copied, not bound to a reference. The self-link
        // checks have to follow, since the reduction can itself produce the unit's own number.
        auto* bytes = reinterpret_cast<std::uint8_t*>(&u);
        for (std::size_t at : {offsetof(UnitRecord, LeaderLink), offsetof(UnitRecord, Passenger),
                               offsetof(UnitRecord, Carrier), offsetof(UnitRecord, CrewLink),
                               offsetof(UnitRecord, Spotter), offsetof(UnitRecord, Target)})
            FixLink(bytes + at, kMaxUnits);
        // No unit carries, rides in or crews itself.
        if (u.Passenger == i) u.Passenger = -1;
        if (u.Carrier == i) u.Carrier = -1;
        if (u.CrewLink == i) u.CrewLink = -1;
    }
    for (FormationRecord& f : gForm) {
        f.Side = static_cast<std::int16_t>(f.Side & 1);
        auto* bytes = reinterpret_cast<std::uint8_t*>(&f);
        for (std::size_t at : {offsetof(FormationRecord, CommandUnit), offsetof(FormationRecord, HqUnit),
                               offsetof(FormationRecord, HigherHqUnit)})
            FixLink(bytes + at, kMaxUnits);
    }
    for (LeaderRecord& l : gLeader) {
        l.Unit = LinkOf(l.Unit, kMaxUnits);
        l.Nation = static_cast<std::uint8_t>(l.Nation % kNations);
    }
    for (MapObjectRecord& o : gLoc) {
        // X may come out as -1, an object that is not placed; Y always falls on a map row.
        o.X = LinkOf(o.X, MapWidth);
        o.Y = static_cast<std::int16_t>(static_cast<std::uint16_t>(o.Y) % MapHeight);
    }
    gPBEMMode = gen() % 2 ? 0 : kPbemBasicSecurity;
}

// The same seed gives the same tables, as long as the registry's order and the order of the draws
// stay as they are.
void PopulateGameState(std::uint32_t seed)
{
    std::mt19937 gen(seed);
    for (const SaveChunkEntry& entry : SaveChunkRegistry) {
        if (entry.Id == 0 || IsRecorderData(entry.Id) || entry.SizeRule <= 0) continue;
        FillBlock(static_cast<std::uint8_t*>(entry.Block), static_cast<std::size_t>(entry.SizeRule), gen);
    }
    // Has to follow the loop: the channel table is a chunk too, and noise written later would
    // destroy the write positions.
    FillRecorder(gen);
    // What the game keeps consistent: no passwords (callers set them), no
    // stored buffer references, map size within the map.
    gEmail.Password[0][0] = gEmail.Password[1][0] = '\0';
    MakeLoadable(static_cast<std::uint32_t>(gen()));
}

// Uses the same filter as the filling, so what was filled is what gets compared.
std::vector<std::uint8_t> SnapshotGameState()
{
    std::vector<std::uint8_t> all;
    for (const SaveChunkEntry& entry : SaveChunkRegistry) {
        if (entry.Id == 0 || IsRecorderData(entry.Id) || entry.SizeRule <= 0) continue;
        const auto* p = static_cast<const std::uint8_t*>(entry.Block);
        all.insert(all.end(), p, p + entry.SizeRule);
    }
    for (const auto& buffer : gRecorderBuffer) {
        // The length goes in front so that a byte moving between buffers shows: {1,2},{} and
        // {1},{2} would otherwise give the same bytes.
        const std::uint64_t n = buffer.size();
        all.insert(all.end(), reinterpret_cast<const std::uint8_t*>(&n), reinterpret_cast<const std::uint8_t*>(&n) + 8);
        all.insert(all.end(), buffer.begin(), buffer.end());
    }
    return all;
}

// Follows the order of the list and passes over ids the registry does not know. Outside the
// recorder, SizeRule is used directly as a byte count, so listed chunks need a fixed size.
std::vector<std::uint8_t> SnapshotChunks(const ChunkList& list)
{
    std::vector<std::uint8_t> all;
    for (std::int32_t id : list) {
        const int index = FindChunk(id);
        if (index < 0) continue;
        const SaveChunkEntry& entry = SaveChunkRegistry[index];
        if (IsRecorderData(id)) {
            // Relies on the two recorder ids being consecutive, so that their difference is the
            // buffer's index.
            const auto& buffer = gRecorderBuffer[id - kChunkRecorder0];
            all.insert(all.end(), buffer.begin(), buffer.end());
            continue;
        }
        const auto* p = static_cast<const std::uint8_t*>(entry.Block);
        all.insert(all.end(), p, p + entry.SizeRule);
    }
    return all;
}

void ClearGameState()
{
    for (const SaveChunkEntry& entry : SaveChunkRegistry) {
        if (entry.Id == 0 || IsRecorderData(entry.Id) || entry.SizeRule <= 0) continue;
        std::memset(entry.Block, 0, static_cast<std::size_t>(entry.SizeRule));
    }
    // A battle has a map: the loader refuses a file without one.
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        gRecorderBuffer[ch].clear();
        gRecChannel[ch] = RecorderChannel{};
    }
}

// A file that cannot be opened reads as empty.
std::vector<std::uint8_t> ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Keys are relative to the folder, so snapshots of different folders can be compared. Directories
// get no entry of their own.
std::map<std::string, std::vector<std::uint8_t>> SnapshotFolder(const fs::path& dir)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(dir).string()] = ReadFile(entry.path().string());
    return files;
}

// The old working folder and base folder are noted before the body changes them. The process id in
// the name keeps test runs going on at once apart.
ScratchFolder::ScratchFolder(const std::string& tag)
    : previous_(fs::current_path()),
      previousBase_(fmt::GameBaseFolderSetting()),
      dir_(fs::temp_directory_path() / ("krv_save_" + tag + "_" + std::to_string(::getpid())))
{
    fs::remove_all(dir_);
    for (const char* sub : {"saved games", "scenarios", "maps", "campaigns", "PBEM Games", "Tournaments"})
        fs::create_directories(dir_ / sub);
    fs::current_path(dir_);
    fmt::SetGameBaseFolder("");   // game files are found from the working folder
}

ScratchFolder::~ScratchFolder()
{
    // The scratch folder is left before it is deleted.
    fs::current_path(previous_);
    fmt::SetGameBaseFolder(previousBase_);
    std::error_code ec;
    // The error code form keeps a failed delete from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

} // namespace savetest

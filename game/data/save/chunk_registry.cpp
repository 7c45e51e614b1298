/*
 * Ties numbered save chunks to the memory blocks they hold, and builds the lists that pick chunks
 * for a file or a read. The lists carry identifiers only: FindChunk turns one into a registry row
 * and ChunkSize gives that row's byte count. The same rows are walked once at static
 * initialisation to register the blocks as battle tables, so a row added here affects both saving
 * and resetting.
 */
#include "game/data/save/chunk_registry.h"

#include <cstring>

#include "game/core/shell/state_resets.h"

#include "game/data/pbem/pbem.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

namespace {

// Sizes the container fixes; the blocks must match them byte for byte.
static_assert(sizeof gUnit == 261000 && sizeof gTerrain == 64000 && sizeof gBlock == 480000);
static_assert(sizeof gMine == 32000 && sizeof gMineBuy2 == 4 && sizeof gLosList == 1000000);
static_assert(sizeof gLoc == 608000 && sizeof gWay == 200000 && sizeof gFormCon == 400);
static_assert(sizeof gNameUsed == 9900 && sizeof gLeadExp == 8000 && sizeof gUnitExp == 2000);
static_assert(sizeof gEdge == 416000 && sizeof gTerId == 64000 && sizeof gEmail == 27);
static_assert(sizeof gLeader == 40000 && sizeof gForm == 24000 && sizeof ScenarioState == 594);
static_assert(sizeof gPri == 120 && sizeof gPref == 200 && sizeof gCompDeploy == 2 && sizeof gCompBuy == 2);
static_assert(sizeof gRecChannel == 72 && sizeof gAirControl == 2 && sizeof gMapText == 6400);
static_assert(sizeof gPbemBlock == 552 && sizeof gExtraBlock == 986002 && sizeof gMoney2 == 8);

// The block is taken by reference to its own type, so sizeof gives the size of the whole array and
// not that of a pointer.
template <class T> SaveChunkEntry Fixed(std::int32_t id, T& block, const char* name)
{
    SaveChunkEntry e{id, &block, static_cast<std::int32_t>(sizeof block), nullptr, nullptr, 0, {}};
    // At most 31 characters are copied, so the last byte of Name stays zero from the initialiser
    // and ends the string.
    for (int i = 0; i < 31 && name[i]; ++i) e.Name[i] = name[i];
    return e;
}

// A chunk of part of a block: the first or the second half of the experience pools.
SaveChunkEntry Part(std::int32_t id, void* block, std::int32_t size, const char* name)
{
    // The size is passed in because a void pointer into the middle of a pool no longer tells how
    // much belongs to the chunk.
    SaveChunkEntry e{id, block, size, nullptr, nullptr, 0, {}};
    for (int i = 0; i < 31 && name[i]; ++i) e.Name[i] = name[i];
    return e;
}

// Half of each pool, 8000 / 2 and 2000 / 2 bytes. The upper chunks use the same sizes, so both
// halves must stay equal.
constexpr std::int32_t kLowerLeaderPools = static_cast<std::int32_t>(sizeof gLeadExp / 2);
constexpr std::int32_t kLowerUnitPools = static_cast<std::int32_t>(sizeof gUnitExp / 2);
static_assert(kLowerLeaderPools == 4000 && kLowerUnitPools == 1000);

// A row without a block: ChunkSize gives 0 for it and the registration passes over it, but
// FindChunk still knows the identifier.
SaveChunkEntry Unbound(std::int32_t id, const char* name)
{
    SaveChunkEntry e{id, nullptr, kSizeSkip, nullptr, nullptr, 0, {}};
    for (int i = 0; i < 31 && name[i]; ++i) e.Name[i] = name[i];
    return e;
}

// Entries past the given ids stay 0, which the list functions take as empty. The copy has no
// bounds test, so a caller may pass at most kRegistryEntries ids.
ChunkList MakeList(std::initializer_list<std::int32_t> ids)
{
    ChunkList list{};
    int i = 0;
    for (std::int32_t id : ids) list[i++] = id;
    return list;
}

} // namespace

// A row's index is not its identifier less one: after 43 come three empty rows and then 48, at
// index 46. Look rows up through FindChunk, and keep kRegistryEntries equal to the number of rows,
// empty ones included.
SaveChunkEntry SaveChunkRegistry[kRegistryEntries] = {
    Fixed(1, gUnit, "gUnit"),
    Fixed(2, gTerrain, "gTerrain"),
    Fixed(3, gRiver, "gRiver"),
    Fixed(4, gRoad, "gRoad"),
    Fixed(5, gPaved, "gPaved"),
    Fixed(6, gField, "gField"),
    Fixed(7, gSmoke, "gSmoke"),
    Fixed(8, gBlock, "gBlock"),
    Fixed(9, gMine, "gMine"),
    Fixed(10, gMineBuy2, "gMineBuy2"),
    Fixed(11, gLosList, "gLosList"),
    Fixed(12, gMineBuy, "gMineBuy"),
    Fixed(13, gAllowed, "gAllowed"),
    Fixed(14, gSpent, "gSpent"),
    Fixed(15, CampaignBattle, "gCamp"),
    Fixed(16, gBeach, "gBeach"),
    Fixed(17, gLoc, "gLoc"),
    Fixed(18, gWay, "gWay"),
    Fixed(19, gFormCon, "gFormCon"),
    Fixed(20, gWideRiver, "gWideRiver"),
    Fixed(21, gCampNum, "gCampNum"),
    Fixed(22, gMech, "gMech"),
    Fixed(23, gNameUsed, "gNameUsed"),
    // The old chunks keep the pools of slots 0..499 with their old sizes.
    Part(24, gLeadExp[0], kLowerLeaderPools, "gLeadExp"),
    Part(25, &gUnitExp[0], kLowerUnitPools, "gUnitExp"),
    Fixed(26, gMoney, "gMoney"),
    Fixed(27, gSpecialBattle, "gSpecialBattle"),
    Fixed(28, gEdge, "gEdge"),
    Fixed(29, gTerId, "gTerId"),
    Fixed(30, gMapName, "gMapName"),
    Fixed(31, gScenName, "gScenName"),
    Fixed(32, gScenNotes, "gScenNotes"),
    Fixed(33, gEmail, "gEmail"),
    Fixed(34, gLeader, "gLeader"),
    Fixed(35, gForm, "gForm"),
    Fixed(36, gHQ, "gHQ"),
    Fixed(37, ScenarioState, "gScenario"),
    Fixed(38, MapWidth, "gMaxX"),
    Fixed(39, MapHeight, "gMaxY"),
    Fixed(40, gPri, "gPri"),
    Fixed(41, gPref, "gPref"),
    Fixed(42, gCompDeploy, "gCompDeploy"),
    Fixed(43, gCompBuy, "gCompBuy"),
    {}, {}, {},
    Fixed(48, gRecChannel, "gRecChannel"),
    Unbound(49, "NULL"),
    Unbound(50, "NULL-2"),
    Fixed(51, gAirControl, "gAirControl"),
    Fixed(52, gDragon, "gDragon"),
    Fixed(53, gUsrCampNum, "gUsrCampNum"),
    Fixed(54, gMapText, "gMapText"),
    Fixed(55, gPbemBlock, "PBEM BLOCK"),
    Fixed(56, gWire, "gWire"),
    Fixed(57, gMineDetect, "gMineDetect"),
    Fixed(58, gPBEMMode, "gPBEMMode"),
    Fixed(59, gExtraBlock, "gExtraBlock"),
    Fixed(60, gMoney2, "gMoney2"),
    Part(kChunkLeaderPoolsUpper, gLeadExp[kExperienceLowerPools], kLowerLeaderPools, "gLeadExp2"),
    Part(kChunkUnitPoolsUpper, &gUnitExp[kExperienceLowerPools], kLowerUnitPools, "gUnitExp2"),
};

namespace {

// Every saved block is a battle table, but the preferences, which start-up
// reads and the player changes at the opening menu, outlive battles; the
// recorder's channel records start empty (their buffers are the recorder's).
bool RegisterSavedBlocks()
{
    // An x of -1 marks a free map object: the blocks start with none on the map.
    std::memset(gLoc, 0xFF, sizeof gLoc);
    for (const SaveChunkEntry& e : SaveChunkRegistry) {
        // Passes over empty rows, rows without a block, and size rules of 0 or less, which are
        // codes and not byte counts; a negative one would become a huge size in the cast below.
        if (e.Id == 0 || e.Block == nullptr || e.SizeRule <= 0) continue;
        // The kind is chosen by the block's address, so it holds even if a row moves or its
        // identifier changes.
        const battle_reset::Kind kind = e.Block == static_cast<void*>(gPref)         ? battle_reset::Kind::Outlives
                                        : e.Block == static_cast<void*>(gRecChannel) ? battle_reset::Kind::Empty
                                                                                     : battle_reset::Kind::StartUp;
        battle_reset::RegisterTable(e.Block, static_cast<std::size_t>(e.SizeRule), e.Name, kind);
    }
    return true;
}
// Within one source file, dynamic initialisation follows the order of definition, so this must
// stay below SaveChunkRegistry. Until it has run the flag reads false, and a battle reset called
// that early returns without doing anything.
const bool kSavedBlocksRegistered = RegisterSavedBlocks();

} // namespace

bool SavedBlocksRegistered() { return kSavedBlocksRegistered; }

const ChunkList& DefaultChunkList()
{
    // Built on the first call and shared by reference; the longer lists below extend a copy.
    static const ChunkList list = MakeList({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                            18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                                            35, 36, 37, 38, 39, 40, 41, 42, 43, 51, 52, 53, 54, 56, 57, 59, 60,
                                            kChunkLeaderPoolsUpper, kChunkUnitPoolsUpper});
    return list;
}

const ChunkList& MapChunkList()
{
    static const ChunkList list = MakeList({2, 3, 4, 5, 6, 7, 8, 16, 17, 20, 28, 29, 38, 39, 47, 48, 54});
    return list;
}

const ChunkList& CampaignMapChunkList()
{
    // Against MapChunkList this adds 9 (gMine) and 52 (gDragon) and drops 47, 48 and 54.
    static const ChunkList list = MakeList({2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 20, 28, 29, 38, 39, 52});
    return list;
}

ChunkList RecorderChunkList()
{
    ChunkList list = DefaultChunkList();
    // The default list fills 53 of the 61 entries, so these three make 56 and the two of
    // EmailChunkList 58. That is why the result of AddChunkToList can go untested.
    for (std::int32_t id : {kChunkRecChannel, kChunkRecorder0, kChunkRecorder1}) AddChunkToList(id, list);
    return list;
}

ChunkList EmailChunkList()
{
    ChunkList list = RecorderChunkList();
    for (std::int32_t id : {kChunkPbemBlock, kChunkPbemMode}) AddChunkToList(id, list);
    return list;
}

bool IsOptionalChunk(std::int32_t id) { return id == kChunkLeaderPoolsUpper || id == kChunkUnitPoolsUpper; }

int FindChunk(std::int32_t id)
{
    // The empty rows have identifier 0, so a search for 0 would otherwise find one of them.
    if (id <= 0) return -1;
    for (int i = 0; i < kRegistryEntries; ++i)
        if (SaveChunkRegistry[i].Id == id) return i;
    return -1;
}

bool AddChunkToList(std::int32_t id, ChunkList& list)
{
    // An id already present counts as success, so adding twice does not use up a second entry.
    if (ChunkListHas(id, list)) return true;
    for (std::int32_t& entry : list)
        if (entry == 0) {
            entry = id;
            return true;
        }
    return false;
}

bool ChunkListHas(std::int32_t id, const ChunkList& list)
{
    // Unused entries are 0 and would otherwise match.
    if (id == 0) return false;
    for (std::int32_t entry : list)
        if (entry == id) return true;
    return false;
}

std::int64_t ChunkSize(const SaveChunkEntry& entry)
{
    switch (entry.SizeRule) {
    case kSizeSkip: return 0;
    // Multiplied in 64 bits: 3000 elements of 1000000 bytes make 3000000000, more than 32 bits
    // with a sign can hold.
    case kSizeByCount32: return entry.Count32 ? std::int64_t{entry.ElementSize} * *entry.Count32 : 0;
    // An empty row has size rule 0 and lands here too; its null count pointer makes the size 0.
    case kSizeByCount16: return entry.Count16 ? std::int64_t{entry.ElementSize} * *entry.Count16 : 0;
    default: return entry.SizeRule;
    }
}

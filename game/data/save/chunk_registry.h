// The save container's chunks: one registry row per chunk (identifier,
// memory block, size, name) and the lists that choose which chunks a file
// holds or a read applies.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kRegistryEntries = 61;

// Size rules besides a positive byte size.
inline constexpr std::int32_t kSizeByCount16 = 0;   // element size x the 16-bit count
inline constexpr std::int32_t kSizeByCount32 = -1;  // element size x the 32-bit count
inline constexpr std::int32_t kSizeSkip = -2;       // write nothing

// Chunks with special handling.
inline constexpr std::int32_t kChunkEmail = 33;
inline constexpr std::int32_t kChunkRecChannel = 48;
inline constexpr std::int32_t kChunkRecorder0 = 49;
inline constexpr std::int32_t kChunkRecorder1 = 50;
inline constexpr std::int32_t kChunkPbemBlock = 55;
inline constexpr std::int32_t kChunkPbemMode = 58;
// The experience pools of slots 500..999, added after files without them were written.
inline constexpr std::int32_t kChunkLeaderPoolsUpper = 61;
inline constexpr std::int32_t kChunkUnitPoolsUpper = 62;

struct SaveChunkEntry {
    std::int32_t Id;               // 0: empty entry
    void* Block;
    std::int32_t SizeRule;
    std::int16_t* Count16;
    std::int32_t* Count32;
    std::int32_t ElementSize;
    char Name[32];
};

extern SaveChunkEntry SaveChunkRegistry[kRegistryEntries];
// True once every saved block is registered as a battle table (at static
// initialisation); the reset calls it so that the registration is linked in.
bool SavedBlocksRegistered();

// A chunk identifier per registry entry; 0 entries are empty.
using ChunkList = std::array<std::int32_t, kRegistryEntries>;

// Every chunk but the recorder's and the e-mail ledger's.
const ChunkList& DefaultChunkList();
// The chunks of a stored map.
const ChunkList& MapChunkList();
// The map chunks a user campaign's node file gives its battle.
const ChunkList& CampaignMapChunkList();
// The default list with the recorder's chunks.
ChunkList RecorderChunkList();
// The recorder list with the e-mail ledger state and security mode.
ChunkList EmailChunkList();

// A chunk that older files lack: a read that wants it and finds none clears its block.
bool IsOptionalChunk(std::int32_t id);

// Index of the id in the registry; -1 when the id is 0 or less or absent.
int FindChunk(std::int32_t id);
// Adds the id in the first empty entry unless present; false when the list is full.
bool AddChunkToList(std::int32_t id, ChunkList& list);
// True when a nonzero id is in the list.
bool ChunkListHas(std::int32_t id, const ChunkList& list);
// Byte size of an entry by its size rule; 0 or less means nothing to write.
std::int64_t ChunkSize(const SaveChunkEntry& entry);

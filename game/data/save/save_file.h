// The save container: every file that holds game state (saved games,
// scenarios, maps, user-campaign battles, e-mail games, tournament
// scenarios) is a 20-byte header followed by chunks of the registry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/save/chunk_registry.h"

// File types of the container.
enum SaveFileType : std::int16_t {
    SaveTypeGame = 1,
    SaveTypeScenario = 2,
    SaveTypeMap = 3,
    SaveTypeCampaignEdit = 4,
    SaveTypeCampaignPlay = 5,
    SaveTypeEmail = 6,
    SaveTypeTournament = 7,
};

inline constexpr char kSaveHeaderText[] = "QDXTS_SAVE_V100";
inline constexpr std::size_t kSaveHeaderLength = 20;
inline constexpr std::size_t kOldSaveHeaderLength = 12;
inline constexpr std::size_t kChunkHeaderLength = 9;

// The file name of a type and slot (node: the campaign node); empty for an unknown type.
std::string SaveFileName(std::int16_t type, std::int32_t slot, std::int32_t node);

// Writes the container of the chosen chunks (none: the default list); true on success.
bool WriteSaveFile(std::int16_t type, std::int32_t slot, std::int32_t node, const ChunkList* list = nullptr);
// Reads the container and applies the post-load rules; true on success. A
// file is refused whole when it lacks a chunk of the list, carries passwords
// its kind never holds or numbers outside their tables; a failed read leaves
// every block, and the file on disk, as they were. A read of a whole battle
// starts from ResetAllBattleState, except for what no file holds (who plays
// each side, the purchase nations, the session's switches), which it keeps;
// a map or a few chosen chunks change only their blocks.
bool ReadSaveFile(std::int16_t type, std::int32_t slot, std::int32_t node, const ChunkList* list = nullptr);

// How a refused save is told to the player: the message in the side panel
// and the wait for a key, installed by the screens; none by default, so a
// caller without a screen only gets false and SaveFileError.
using SaveRefusalNotice = void (*)(const char* message);
void SetSaveRefusalNotice(SaveRefusalNotice notice);

// What went wrong in the last failed write or read.
const std::string& SaveFileError();

// 20 for a current header, 12 for an older one, -1 otherwise.
int SaveHeaderLength(const std::string& name);
// False only when the file starts with the exact current header.
bool IsSaveScrambled(const std::string& name);

// Binds chunks 49 and 50 to recorder channels 0 and 1.
void BindRecorderChunks();
// Frees the recorder channels before a read.
void ResetRecorderForLoad();

// A container read but not yet applied: the chunks of the list, in file order.
struct ParsedSave {
    struct Chunk {
        int Entry;                       // registry index
        std::vector<std::uint8_t> Bytes; // what goes into the block (at most its size), once decoded
        // A chunk left in the image (see DecodeOnCommit): its stored data,
        // already walked and known to fit, and whether it is packed.
        std::span<const std::uint8_t> Stored;
        std::uint8_t Packed = 0;
        bool Decoded = true;
    };
    std::vector<Chunk> Chunks;
    // Set before the parse: the chunks stay in the image until the checks ask
    // for one (ChunkBytes) or the commit decodes them straight into their
    // blocks. Blocks of megabytes then go through no buffer and no second
    // copy; the image must outlive the commit.
    bool DecodeOnCommit = false;
};

// The bytes the chunk puts into its block; a chunk left in the image is decoded now.
const std::vector<std::uint8_t>& ChunkBytes(ParsedSave::Chunk& chunk);

// The container's bytes for a list, as WriteSaveFile writes them (no refusal rules).
std::vector<std::uint8_t> BuildSaveImage(const ChunkList& list);
// Checks a container image and takes out the chunks of the list; changes no block.
bool ParseSaveImage(std::span<const std::uint8_t> image, const ChunkList& list, ParsedSave& out,
                    std::string& error);
// Puts parsed chunks into their blocks, in file order.
void CommitParsedSave(ParsedSave& parsed);

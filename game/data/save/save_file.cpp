#include "game/data/save/save_file.h"

#include <cstdio>
#include <cstring>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/game_path.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/pbem/pbem.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_packing.h"
#include "game/data/save/save_postload.h"
#include "game/screens/state/op_fire_filters.h"

namespace {

std::string lastError;

bool Fail(const std::string& message)
{
    lastError = message;
    return false;
}

bool PasswordSet(int side)
{
    return gEmail.Password[side][0] != '\0';
}

bool ComputerPlaysNeitherSide()
{
    return ComputerSide[0] == 0 && ComputerSide[1] == 0;
}

bool IsRecorderChunk(std::int32_t id)
{
    return id == kChunkRecorder0 || id == kChunkRecorder1;
}

void AppendBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + n);
}

template <class T> void AppendValue(std::vector<std::uint8_t>& out, T v)
{
    AppendBytes(out, &v, sizeof v);
}

// The header length an image starts with: 20, 12 for an older file, -1 otherwise.
int HeaderLengthOf(std::span<const std::uint8_t> head)
{
    if (head.size() < kSaveHeaderLength) return -1;
    if (std::memcmp(head.data(), kSaveHeaderText, sizeof kSaveHeaderText) == 0) return kSaveHeaderLength;
    if (std::memcmp(head.data(), kSaveHeaderText, 11) == 0) return kOldSaveHeaderLength;
    return -1;
}

std::vector<std::uint8_t> ReadHead(const std::string& name)
{
    std::vector<std::uint8_t> head(kSaveHeaderLength);
    const std::string path = fmt::GamePath(name);
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) return {};
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    return head;
}

// The bytes a chunk puts into its block, from its stored data.
bool DecodeChunk(const SaveChunkEntry& entry, std::uint8_t packed, std::span<const std::uint8_t> data,
                 std::vector<std::uint8_t>& bytes, std::string& error)
{
    const bool recorder = IsRecorderChunk(entry.Id);
    const std::size_t capacity = recorder ? kRecorderCapacity : static_cast<std::size_t>(ChunkSize(entry));
    if (!packed) {
        // Only the block may be written: longer data is cut at its size.
        bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), capacity)));
        if (recorder) bytes.resize(capacity, 0);
        return true;
    }
    bytes.resize(capacity);
    std::size_t produced = 0;
    if (!UnpackRunChecked(data, bytes.data(), capacity, produced)) {
        error = std::string("Packed data of chunk ") + entry.Name + " runs past its end";
        return false;
    }
    if (!recorder) bytes.resize(produced);
    return true;
}

} // namespace

const std::string& SaveFileError()
{
    return lastError;
}

std::string SaveFileName(std::int16_t type, std::int32_t slot, std::int32_t node)
{
    char name[96] = {};
    switch (type) {
    case SaveTypeGame: std::snprintf(name, sizeof name, "saved games/QdSv%3.3d.dat", slot); break;
    case SaveTypeScenario: std::snprintf(name, sizeof name, "scenarios/qdscn%3.3d.dat", slot); break;
    case SaveTypeMap: std::snprintf(name, sizeof name, "maps/qdmap%2.2d.dat", slot); break;
    case SaveTypeCampaignEdit:
    case SaveTypeCampaignPlay: std::snprintf(name, sizeof name, "campaigns/C%.3ds%.3d.dat", slot, node); break;
    case SaveTypeEmail: std::snprintf(name, sizeof name, "PBEM Games/QdEml%.3d.dat", slot); break;
    case SaveTypeTournament: std::snprintf(name, sizeof name, "Tournaments/QdTScn%3.3d.dat", slot); break;
    default: break;
    }
    return name;
}

int SaveHeaderLength(const std::string& name)
{
    return HeaderLengthOf(ReadHead(name));
}

bool IsSaveScrambled(const std::string& name)
{
    const std::vector<std::uint8_t> head = ReadHead(name);
    return HeaderLengthOf(head) != static_cast<int>(kSaveHeaderLength);
}

void BindRecorderChunks()
{
    for (int ch = 0; ch < 2; ++ch) {
        RecorderChannel& c = gRecChannel[ch];
        if (RecorderBuffer[ch].empty()) c.WritePosition = 0;
        SaveChunkEntry& entry = SaveChunkRegistry[FindChunk(kChunkRecorder0 + ch)];
        entry.Block = nullptr;
        entry.SizeRule = kSizeSkip;
        // A loaded state may claim more than the buffer holds: never read past it.
        const auto held = static_cast<std::int32_t>(RecorderBuffer[ch].size());
        const std::int32_t written = c.WritePosition;
        if (written > 0 && c.Active && held > 0) {
            entry.Block = RecorderBuffer[ch].data();
            entry.SizeRule = written < held ? written : held;
        }
    }
}

void ResetRecorderForLoad()
{
    if (!RecorderOn) return;
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        FreeRecorderChannel(static_cast<std::int16_t>(ch));
        RecorderBuffer[ch].clear();
        gRecChannel[ch].BufferReference = 0;
    }
}

std::vector<std::uint8_t> BuildSaveImage(const ChunkList& list)
{
    std::vector<std::uint8_t> image;
    AppendBytes(image, kSaveHeaderText, sizeof kSaveHeaderText);
    image.resize(kSaveHeaderLength, 0);
    std::vector<std::uint8_t> packBuffer;
    packBuffer.reserve(1 << 20);
    for (std::int32_t id : list) {
        const int index = FindChunk(id);
        if (index < 0) continue;
        const SaveChunkEntry& entry = SaveChunkRegistry[index];
        const std::int64_t size = ChunkSize(entry);
        if (size <= 0 || !entry.Block) continue;
        std::int32_t length = static_cast<std::int32_t>(size);
        std::uint8_t packed = 0;
        const auto data = PackRun(length, packed, static_cast<const std::uint8_t*>(entry.Block), packBuffer);
        AppendValue(image, entry.Id);
        AppendValue(image, length);
        AppendValue(image, packed);
        AppendBytes(image, data.data(), data.size());
    }
    return image;
}

bool ParseSaveImage(std::span<const std::uint8_t> image, const ChunkList& list, ParsedSave& out,
                    std::string& error)
{
    out.Chunks.clear();
    const int header = HeaderLengthOf(image);
    if (header < 1) {
        error = "Not a saved game: the file header is wrong";
        return false;
    }
    fmt::ByteReader reader(image);
    reader.Seek(static_cast<std::size_t>(header));
    for (int n = 0; n < kRegistryEntries && !reader.AtEnd(); ++n) {
        if (reader.Remaining() < kChunkHeaderLength) {
            error = "The file ends inside a chunk header";
            return false;
        }
        const std::int32_t id = reader.I32();
        const std::int32_t length = reader.I32();
        const std::uint8_t packed = reader.U8();
        const int index = FindChunk(id);
        if (index < 0) {
            error = "Unknown chunk " + std::to_string(id);
            return false;
        }
        const SaveChunkEntry& entry = SaveChunkRegistry[index];
        const bool wanted = ChunkListHas(id, list);
        if (wanted && IsRecorderChunk(id) && !RecorderOn) {
            error = "The file holds a recording but the recorder is off";
            return false;
        }
        const std::uint64_t stored = length < 0 ? -static_cast<std::int64_t>(length) : length;
        if (stored > reader.Remaining()) {
            if (!wanted) break;
            error = std::string("Chunk ") + entry.Name + " runs past the end of the file";
            return false;
        }
        const auto data = reader.Span(static_cast<std::size_t>(stored));
        if (!wanted) continue;
        ParsedSave::Chunk chunk{index, {}};
        if (!DecodeChunk(entry, packed, data, chunk.Bytes, error)) return false;
        out.Chunks.push_back(std::move(chunk));
    }
    return true;
}

// A loaded channel state may claim a buffer or a capacity the channel does
// not have here; recording into it must stay inside what is there.
void MatchChannelsToBuffers()
{
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        RecorderChannel& c = gRecChannel[ch];
        const auto held = static_cast<std::int32_t>(RecorderBuffer[ch].size());
        if (held == 0) c.Active = 0;
        if (c.Capacity > held) c.Capacity = held;
    }
}

void CommitParsedSave(ParsedSave& parsed)
{
    bool channelStates = false;
    for (ParsedSave::Chunk& chunk : parsed.Chunks) {
        const SaveChunkEntry& entry = SaveChunkRegistry[chunk.Entry];
        if (IsRecorderChunk(entry.Id)) {
            RecorderBuffer[entry.Id - kChunkRecorder0] = std::move(chunk.Bytes);
            continue;
        }
        std::memcpy(entry.Block, chunk.Bytes.data(), chunk.Bytes.size());
        // The stored buffer references mean nothing in this run.
        if (entry.Id == kChunkRecChannel) {
            for (RecorderChannel& c : gRecChannel) c.BufferReference = 0;
            channelStates = true;
        }
    }
    if (channelStates) MatchChannelsToBuffers();
}

bool WriteSaveFile(std::int16_t type, std::int32_t slot, std::int32_t node, const ChunkList* list)
{
    if (PasswordSet(0) || PasswordSet(1)) {
        // not yet built: the message in the side panel and the wait for a key.
        if (type == SaveTypeTournament && PasswordSet(0))
            return Fail("File save failed!.  Press any key to continue ...");
        if (type != SaveTypeEmail && type != SaveTypeTournament)
            return Fail("Email Games may only be saved in first 5 slots.  Press any key to continue playing...");
    }
    if (slot < 0) return Fail("No slot chosen");
    const std::string name = SaveFileName(type, slot, node);
    if (name.empty()) return Fail("Unknown kind of save file");
    BindRecorderChunks();
    const bool emailGame = type == SaveTypeEmail && ComputerPlaysNeitherSide() && PasswordSet(0);
    ScenarioState.PbemFile = emailGame ? 1 : 0;
    const std::vector<std::uint8_t> image = BuildSaveImage(list ? *list : DefaultChunkList());
    std::string error;
    if (!fmt::WriteFileAtomic(fmt::GamePath(name), image, &error)) return Fail("File save failed: " + error);
    if (emailGame) ScrambleSaveFile(slot, 0);
    if (type == SaveTypeTournament) ScrambleSaveFile(slot, 1);
    return true;
}

bool ReadSaveFile(std::int16_t type, std::int32_t slot, std::int32_t node, const ChunkList* list)
{
    if (slot < 0) return Fail("No slot chosen");
    const std::string name = SaveFileName(type, slot, node);
    if (name.empty()) return Fail("Unknown kind of save file");
    const ChunkList& chunks = list ? *list : DefaultChunkList();
    const bool pbemType = type == SaveTypeEmail || type == SaveTypeTournament;
    if (pbemType && IsSaveScrambled(name)) UnscrambleSaveFile(slot, type == SaveTypeEmail ? 0 : 1);

    std::vector<std::uint8_t> image;
    std::string error;
    if (!fmt::ReadWholeFile(fmt::GamePath(name), image, &error)) return Fail("Save game failed to load: " + error);
    ParsedSave parsed;
    if (!ParseSaveImage(image, chunks, parsed, error)) return Fail(error);
    if (type == SaveTypeScenario && ParsedLeavesPasswordSet(parsed))
        return Fail("A scenario may not carry passwords");

    // Everything below changes the game state; nothing can fail any more.
    const PreferenceCopy kept = KeepPreferences();
    ResetRecorderForLoad();
    if (pbemType) PbemBlock = PbemBlockRecord{};
    ClearAllOpFireFilters();
    CommitParsedSave(parsed);
    ApplyPostLoadRules(type, kept);

    if (type == SaveTypeEmail) {
        const bool neither = gEmail.SavedComputerSide[0] == 0 && gEmail.SavedComputerSide[1] == 0;
        if (neither && PasswordSet(0)) ScrambleSaveFile(slot, 0);
        if (ScenarioState.Turn == 0 && (PasswordSet(0) || PasswordSet(1))) LoadPbemLedgerState(slot);
    }
    return true;
}

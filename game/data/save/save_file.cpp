#include "game/data/save/save_file.h"

#include <cstdio>
#include <cstring>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/op_fire_filters.h"
#include "game/data/flow/turn_state.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"
#include "game/data/save/save_checks.h"
#include "game/data/save/save_packing.h"
#include "game/data/save/save_postload.h"
#include "game/data/setup/setup_state.h"

namespace {

std::string lastError;
SaveRefusalNotice refusalNotice = nullptr;

// A save refused for its passwords: the player is told and the game goes on.
bool Refused(const char* message)
{
    if (refusalNotice != nullptr) refusalNotice(message);
    lastError = message;
    return false;
}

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

constexpr std::int32_t kChunkMapObjects = 17;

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

// The byte a reset leaves in a block: map objects are off the map (-1).
std::uint8_t ResetFill(std::int32_t id)
{
    return id == kChunkMapObjects ? 0xFF : 0;
}

// The chunks a file of a list always holds: every listed chunk of a fixed
// size (the recorder's data chunks are written only when they hold something).
bool HasEveryFixedChunk(const ChunkList& list, const std::vector<bool>& seen, std::string& error)
{
    for (std::int32_t id : list) {
        const int index = FindChunk(id);
        if (index < 0 || IsRecorderChunk(id) || IsOptionalChunk(id) || SaveChunkRegistry[index].SizeRule <= 0) continue;
        if (!seen[static_cast<std::size_t>(index)]) {
            error = std::string("The file lacks chunk ") + SaveChunkRegistry[index].Name;
            return false;
        }
    }
    return true;
}

std::size_t BlockCapacity(const SaveChunkEntry& entry)
{
    return IsRecorderChunk(entry.Id) ? kRecorderCapacity : static_cast<std::size_t>(ChunkSize(entry));
}

// What a short chunk leaves in the rest of its block: what a reset leaves
// there (a recording's rest zero).
std::uint8_t RestFill(const SaveChunkEntry& entry)
{
    return IsRecorderChunk(entry.Id) ? 0 : ResetFill(entry.Id);
}

// Writes the whole block the chunk's stored data makes into dst; false when
// packed data has a group that runs past its end.
bool DecodeInto(const SaveChunkEntry& entry, std::uint8_t packed, std::span<const std::uint8_t> data,
                std::uint8_t* dst)
{
    const std::size_t capacity = BlockCapacity(entry);
    std::size_t produced = 0;
    bool fits = true;
    if (!packed) {
        // Only the block may be written: longer data is cut at its size.
        produced = std::min(data.size(), capacity);
        if (produced > 0) std::memcpy(dst, data.data(), produced);
    } else {
        fits = UnpackRunChecked(data, dst, capacity, produced);
    }
    // The buffer or block may hold an earlier file's bytes.
    std::fill(dst + produced, dst + capacity, RestFill(entry));
    return fits;
}

bool DecodeToBytes(ParsedSave::Chunk& chunk)
{
    const SaveChunkEntry& entry = SaveChunkRegistry[chunk.Entry];
    chunk.Bytes.resize(BlockCapacity(entry));
    const bool fits = DecodeInto(entry, chunk.Packed, chunk.Stored, chunk.Bytes.data());
    chunk.Decoded = true;
    chunk.Stored = {};  // the image may go before the bytes do
    return fits;
}

// A chunk waits in the image for the commit when that saves work: raw data,
// or packed data in few groups for its size, whose walk (to know it fits)
// costs little beside the buffer and the second copy it saves. A block of
// many short groups (the hex cells) is cheaper to decode once into a buffer.
bool WaitsForCommit(const ParsedSave& out, const SaveChunkEntry& entry, std::uint8_t packed,
                    std::span<const std::uint8_t> data)
{
    if (!out.DecodeOnCommit || IsRecorderChunk(entry.Id)) return false;
    return !packed || data.size() * 8 < BlockCapacity(entry);
}

std::string RunsPastItsEnd(const SaveChunkEntry& entry)
{
    return std::string("Packed data of chunk ") + entry.Name + " runs past its end";
}

} // namespace

void SetSaveRefusalNotice(SaveRefusalNotice notice)
{
    refusalNotice = notice;
}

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
        if (gRecorderBuffer[ch].empty()) c.WritePosition = 0;
        SaveChunkEntry& entry = SaveChunkRegistry[FindChunk(kChunkRecorder0 + ch)];
        entry.Block = nullptr;
        entry.SizeRule = kSizeSkip;
        // A loaded state may claim more than the buffer holds: never read past it.
        const auto held = static_cast<std::int32_t>(gRecorderBuffer[ch].size());
        const std::int32_t written = c.WritePosition;
        if (written > 0 && c.Active && held > 0) {
            entry.Block = gRecorderBuffer[ch].data();
            entry.SizeRule = written < held ? written : held;
        }
    }
}

void ResetRecorderForLoad()
{
    if (!RecorderOn) return;
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        FreeRecorderChannel(static_cast<std::int16_t>(ch));
        gRecorderBuffer[ch].clear();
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
    // The chunk buffers of an earlier parse into `out` are written over, not
    // freed and taken again: a run over many slots stays off fresh pages.
    std::size_t used = 0;
    const auto finish = [&out, &used](bool ok) {
        out.Chunks.resize(used);
        return ok;
    };
    const int header = HeaderLengthOf(image);
    if (header < 1) {
        error = "Not a saved game: the file header is wrong";
        return finish(false);
    }
    fmt::ByteReader reader(image);
    reader.Seek(static_cast<std::size_t>(header));
    std::vector<bool> seen(kRegistryEntries, false);
    for (int n = 0; n < kRegistryEntries && !reader.AtEnd(); ++n) {
        if (reader.Remaining() < kChunkHeaderLength) {
            error = "The file ends inside a chunk header";
            return finish(false);
        }
        const std::int32_t id = reader.I32();
        const std::int32_t length = reader.I32();
        const std::uint8_t packed = reader.U8();
        const int index = FindChunk(id);
        if (index < 0) {
            error = "Unknown chunk " + std::to_string(id);
            return finish(false);
        }
        const SaveChunkEntry& entry = SaveChunkRegistry[index];
        // The writer puts each chunk in once; a second copy is no file of ours.
        if (seen[static_cast<std::size_t>(index)]) {
            error = std::string("Chunk ") + entry.Name + " appears twice";
            return finish(false);
        }
        seen[static_cast<std::size_t>(index)] = true;
        const bool wanted = ChunkListHas(id, list);
        // Only a read that asks for the recording needs the recorder: with it off, a saved game that
        // holds one still loads, its recording dropped like any chunk the list leaves out.
        if (wanted && IsRecorderChunk(id) && !RecorderOn) {
            error = "The file holds a recording but the recorder is off";
            return finish(false);
        }
        const std::uint64_t stored = length < 0 ? -static_cast<std::int64_t>(length) : length;
        // Also a chunk the read drops: a file cut short is not a whole file.
        if (stored > reader.Remaining()) {
            error = std::string("Chunk ") + entry.Name + " runs past the end of the file";
            return finish(false);
        }
        const auto data = reader.Span(static_cast<std::size_t>(stored));
        if (!wanted) continue;
        if (used == out.Chunks.size()) out.Chunks.emplace_back();
        ParsedSave::Chunk& chunk = out.Chunks[used++];
        chunk.Entry = index;
        chunk.Stored = data;
        chunk.Packed = packed;
        chunk.Decoded = false;
        const bool fits = WaitsForCommit(out, entry, packed, data) ? !packed || PackedGroupsFit(data, BlockCapacity(entry))
                                                                   : DecodeToBytes(chunk);
        if (!fits) {
            error = RunsPastItsEnd(entry);
            return finish(false);
        }
    }
    // No file of ours holds more chunks than the registry has entries.
    if (!reader.AtEnd()) {
        error = "The file holds more chunks than a saved game can";
        return finish(false);
    }
    return finish(HasEveryFixedChunk(list, seen, error));
}

// A loaded channel state may claim a buffer or a capacity the channel does
// not have here; recording into it must stay inside what is there.
void MatchChannelsToBuffers()
{
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        RecorderChannel& c = gRecChannel[ch];
        const auto held = static_cast<std::int32_t>(gRecorderBuffer[ch].size());
        if (held == 0) c.Active = 0;
        if (c.Capacity > held) c.Capacity = held;
    }
}

const std::vector<std::uint8_t>& ChunkBytes(ParsedSave::Chunk& chunk)
{
    if (!chunk.Decoded) DecodeToBytes(chunk);  // the parse walked it: it fits
    return chunk.Bytes;
}

void CommitParsedSave(ParsedSave& parsed)
{
    bool channelStates = false;
    for (ParsedSave::Chunk& chunk : parsed.Chunks) {
        const SaveChunkEntry& entry = SaveChunkRegistry[chunk.Entry];
        if (IsRecorderChunk(entry.Id)) {
            gRecorderBuffer[entry.Id - kChunkRecorder0] = std::move(chunk.Bytes);
            continue;
        }
        if (chunk.Decoded) {
            std::memcpy(entry.Block, chunk.Bytes.data(), chunk.Bytes.size());
        } else {
            DecodeInto(entry, chunk.Packed, chunk.Stored, static_cast<std::uint8_t*>(entry.Block));
            chunk.Stored = {};  // it pointed into the image, which goes after the load
        }
        // The stored buffer references mean nothing in this run.
        if (entry.Id == kChunkRecChannel) {
            for (RecorderChannel& c : gRecChannel) c.BufferReference = 0;
            channelStates = true;
        }
    }
    if (channelStates) MatchChannelsToBuffers();
}

namespace {

// An older file lacks the chunks added since: their blocks read as zero,
// not as what the previous game left.
void ClearAbsentOptionalChunks(const ChunkList& list, const ParsedSave& parsed)
{
    for (std::int32_t id : list) {
        const int index = FindChunk(id);
        if (index < 0 || !IsOptionalChunk(id)) continue;
        bool present = false;
        for (const ParsedSave::Chunk& chunk : parsed.Chunks) present = present || chunk.Entry == index;
        const SaveChunkEntry& entry = SaveChunkRegistry[index];
        if (!present && entry.Block != nullptr && entry.SizeRule > 0)
            std::memset(entry.Block, 0, static_cast<std::size_t>(entry.SizeRule));
    }
}

// A read of a whole battle replaces it: the load starts from the reset state,
// so nothing of the previous battle stays. A map is read into the battle in
// hand, and a read of a few chosen chunks changes only those.
bool LoadStartsFromReset(std::int16_t type, const ChunkList& list)
{
    if (type == SaveTypeMap) return false;
    for (std::int32_t id : DefaultChunkList())
        if (id != 0 && !ChunkListHas(id, list)) return false;
    return true;
}

// The checks the loader runs on a file, run on the image about to be written.
bool ImagePassesLoadChecks(std::int16_t type, const std::vector<std::uint8_t>& image, const ChunkList& list,
                           std::string& error)
{
    ParsedSave parsed;
    parsed.DecodeOnCommit = true;  // nothing is committed: only what the checks read is decoded
    if (!ParseSaveImage(image, list, parsed, error)) return false;
    return CheckParsedSave(type, parsed, LoadStartsFromReset(type, list), error);
}

} // namespace

bool WriteSaveFile(std::int16_t type, std::int32_t slot, std::int32_t node, const ChunkList* list)
{
    if (PasswordSet(0) || PasswordSet(1)) {
        if (type == SaveTypeTournament && PasswordSet(0)) return Refused("File save failed!.  Press any key to continue ...");
        if (type != SaveTypeEmail && type != SaveTypeTournament)
            return Refused("Email Games may only be saved in first 5 slots.  Press any key to continue playing...");
    }
    if (slot < 0) return Fail("No slot chosen");
    const std::string name = SaveFileName(type, slot, node);
    if (name.empty()) return Fail("Unknown kind of save file");
    BindRecorderChunks();
    const bool emailGame = type == SaveTypeEmail && ComputerPlaysNeitherSide() && PasswordSet(0);
    ScenarioState.PbemFile = emailGame ? 1 : 0;
    const ChunkList& chunks = list ? *list : DefaultChunkList();
    const std::vector<std::uint8_t> image = BuildSaveImage(chunks);
    std::string error;
    // A file the loader would refuse is a battle lost later: the fault is told now and the slot's old file stays.
    if (!ImagePassesLoadChecks(type, image, chunks, error)) return Refused(("File save failed: " + error).c_str());
    if (!fmt::WriteFileAtomic(fmt::GamePath(name), image, &error)) return Fail("File save failed: " + error);
    if (emailGame) ScrambleSaveFile(slot, 0);
    if (type == SaveTypeEmail && !PasswordSet(0) && !PasswordSet(1)) ForgetLedgerGame(slot);
    if (type == SaveTypeEmail) WriteEmailSaveNotes(slot);
    if (type == SaveTypeTournament) ScrambleSaveFile(slot, 1);
    return true;
}

namespace {

// The image of a scrambled file, taken apart in memory: the file on disk
// stays as it is until the load has succeeded.
std::vector<std::uint8_t> Unscrambled(const std::vector<std::uint8_t>& bytes, std::int32_t slot)
{
    std::vector<std::uint8_t> plain(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        plain[i] = ScrambleByte(bytes[i], static_cast<std::int64_t>(i), slot);
    return plain;
}

// After a successful load an e-mail file stays scrambled on disk when the
// game is one between two players with side 0's password; otherwise (and
// always for a tournament scenario) it is left plain, as unscrambling it in
// place and scrambling it again would leave it.
void SettleFileOnDisk(std::int16_t type, std::int32_t slot, const std::string& path,
                      const std::vector<std::uint8_t>& onDisk, const std::vector<std::uint8_t>& plain)
{
    const bool neither = gEmail.SavedComputerSide[0] == 0 && gEmail.SavedComputerSide[1] == 0;
    const bool scrambled = type == SaveTypeEmail && neither && PasswordSet(0);
    const std::vector<std::uint8_t> wanted = scrambled ? Unscrambled(plain, slot) : plain;
    if (wanted != onDisk) fmt::WriteFileAtomic(path, wanted);
}

// What the file does not hold and the reset must not take: the session's own
// switches (map labels on since start-up, the scenario editor open, the
// recorder on: a load that turned it off would leave recordings in hand that
// no later save of the battle could carry), who plays
// each side, and the nations the purchases refer to. A campaign sets these
// once and then reads each node's battle; put back to start-up values they
// would hand the player's force to the computer.
struct UnsavedChoices {
    std::uint8_t Labels = ShowMapLabels;
    std::uint8_t Editor = InScenarioEditor;
    std::uint8_t Recorder = RecorderOn;
    std::int16_t Control = ControlMode;
    std::uint8_t Computer[2] = {ComputerSide[0], ComputerSide[1]};
    std::uint8_t Home[2] = {HomeNation[0], HomeNation[1]};
    std::uint8_t Captured = CapturedMode;

    void PutBack() const
    {
        ShowMapLabels = Labels;
        InScenarioEditor = Editor;
        RecorderOn = Recorder;
        ControlMode = Control;
        ComputerSide[0] = Computer[0];
        ComputerSide[1] = Computer[1];
        HomeNation[0] = Home[0];
        HomeNation[1] = Home[1];
        CapturedMode = Captured;
    }
};

// The reset clears the previous battle but keeps what the file cannot restore.
// The blocks the commit writes whole next keep their old bytes meanwhile: no
// reset step reads them, and a scenario check restored megabytes a slot only
// to write them over.
void ResetForLoad(const ParsedSave& parsed)
{
    const UnsavedChoices kept;
    std::vector<battle_reset::Overwritten> overwritten;
    overwritten.reserve(parsed.Chunks.size());
    for (const ParsedSave::Chunk& chunk : parsed.Chunks) {
        const SaveChunkEntry& entry = SaveChunkRegistry[chunk.Entry];
        if (entry.Block != nullptr && !IsRecorderChunk(entry.Id))
            overwritten.push_back({entry.Block, BlockCapacity(entry)});
    }
    ResetBattleStateForLoad(overwritten);
    kept.PutBack();
}

} // namespace

bool ReadSaveFile(std::int16_t type, std::int32_t slot, std::int32_t node, const ChunkList* list)
{
    if (slot < 0) return Fail("No slot chosen");
    const std::string name = SaveFileName(type, slot, node);
    if (name.empty()) return Fail("Unknown kind of save file");
    const ChunkList& chunks = list ? *list : DefaultChunkList();
    const bool pbemType = type == SaveTypeEmail || type == SaveTypeTournament;

    std::vector<std::uint8_t> onDisk;
    std::string error;
    const std::string path = fmt::GamePath(name);
    if (!fmt::ReadWholeFile(path, onDisk, &error)) return Fail("Save game failed to load: " + error);
    const bool scrambled = HeaderLengthOf(onDisk) != static_cast<int>(kSaveHeaderLength);
    // Only a scrambled file needs a second image; a plain one is parsed where it was read.
    const bool unscramble = pbemType && scrambled;
    const std::vector<std::uint8_t> unscrambled = unscramble ? Unscrambled(onDisk, slot) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t>& image = unscramble ? unscrambled : onDisk;
    // Kept from read to read so that its chunk buffers are reused (a check of
    // every scenario slot reads a thousand files in a row).
    static ParsedSave parsed;
    parsed.DecodeOnCommit = true;
    if (!ParseSaveImage(image, chunks, parsed, error)) return Fail(error);
    const bool reset = LoadStartsFromReset(type, chunks);
    if (!CheckParsedSave(type, parsed, reset, error)) return Fail(error);
    if (type == SaveTypeEmail && !CheckEmailFile(slot, parsed, error)) return Fail(error);

    // Everything below changes the game state; nothing can fail any more.
    const PreferenceCopy kept = KeepPreferences();
    if (reset) ResetForLoad(parsed);
    ResetRecorderForLoad();
    if (pbemType) gPbemBlock = PbemBlockRecord{};
    ClearAllOpFireFilters();
    CommitParsedSave(parsed);
    ClearAbsentOptionalChunks(chunks, parsed);
    // The rebuild after a load restates the loaded state: it is no part of a recorded turn.
    const std::uint8_t playing = Playing;
    Playing = 1;
    ApplyPostLoadRules(type, kept);
    Playing = playing;

    if (pbemType) SettleFileOnDisk(type, slot, path, onDisk, image);
    if (type == SaveTypeEmail && ScenarioState.Turn == 0 && (PasswordSet(0) || PasswordSet(1)))
        LoadPbemLedgerState(slot);
    return true;
}

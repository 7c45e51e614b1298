/*
 * Keeps an e-mail game's load, quit and fail counters in step between three places: the block
 * carried by the game file, the working state and this machine's ledger record. Loading copies the
 * block into the working state. An update adds to the working state, copies it out to the block,
 * then merges it into the slot's ledger record and writes that. Both do nothing unless a password
 * is set and the slot is valid. The block also carries OB file sums and folder paths, while the
 * ledger gets only a digest of the folder.
 */
#include "game/data/pbem/pbem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <vector>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/core/shell/state_resets.h"

#include "game/data/ob/ob_image.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/preferences_file.h"

PbemBlockRecord gPbemBlock;
PbemWorking gPbem;
std::int32_t gPBEMMode = 0;
std::int32_t PbemSetUp = 0;

namespace {

// 256 bytes including the closing zero, so at most 255 characters of a path are kept.
constexpr std::size_t kFolderBytes = sizeof gPbemBlock.GameFolder1;
constexpr std::uint8_t kPhaseNewEmailGame = 6;
constexpr std::uint8_t kPhaseNewCampaignBattle = 11;
constexpr std::uint8_t kPhaseDeployment = 1;
constexpr std::uint8_t kPhaseAwaitingFirstEmailSave = 222;

// One password of the two is enough; with both empty, loading and updating return at once.
bool AnyPasswordSet()
{
    return gEmail.Password[0][0] != '\0' || gEmail.Password[1][0] != '\0';
}

bool IsEmailSlot(std::int32_t slot)
{
    return slot >= 0 && slot < kLedgerSlots;
}

// Counters come from files: a wrap is a changed counter, never undefined.
std::int32_t AddWrapping(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Clears all 256 bytes first, so that nothing of a longer earlier path is left behind and the text
// always ends in a zero.
void SetFolder(char (&folder)[256], const std::string& value)
{
    std::memset(folder, 0, sizeof folder);
    std::memcpy(folder, value.data(), std::min(value.size(), kFolderBytes - 1));
}

void TakeObSums()
{
    // SumObFile leaves the sum alone when it fails, so an unreadable OB file gets the fixed sum 1
    // rather than the previous game's value.
    for (int side = 0; side < 2; ++side)
        if (!SumObFile(ScenarioState.Nation[side], gPbem.State.ObSums[side])) gPbem.State.ObSums[side] = 1;
}

// Copies by player, not by position, because the block stores player 2's quits before player 1's.
// Slot is not copied here; UpdatePbemLedger sets it when a game begins.
void StateToBlock()
{
    gPbemBlock.Loads[0] = gPbem.State.Loads[0];
    gPbemBlock.Loads[1] = gPbem.State.Loads[1];
    gPbemBlock.QuitsPlayer1 = gPbem.State.Quits[0];
    gPbemBlock.QuitsPlayer2 = gPbem.State.Quits[1];
    gPbemBlock.FailsPlayer1 = gPbem.State.Fails[0];
    gPbemBlock.FailsPlayer2 = gPbem.State.Fails[1];
    gPbemBlock.PbemSetUp = PbemSetUp;
    gPbemBlock.ObSums[0] = gPbem.State.ObSums[0];
    gPbemBlock.ObSums[1] = gPbem.State.ObSums[1];
    std::memcpy(gPbemBlock.GameFolder1, gPbem.State.GameFolders[0], kFolderBytes);
    std::memcpy(gPbemBlock.GameFolder2, gPbem.State.GameFolders[1], kFolderBytes);
}

// The reverse of StateToBlock: a field added to one must be added to the other. It also overwrites
// the global PbemSetUp.
void BlockToState()
{
    gPbem.State.Loads[0] = gPbemBlock.Loads[0];
    gPbem.State.Loads[1] = gPbemBlock.Loads[1];
    gPbem.State.Quits[0] = gPbemBlock.QuitsPlayer1;
    gPbem.State.Quits[1] = gPbemBlock.QuitsPlayer2;
    gPbem.State.Fails[0] = gPbemBlock.FailsPlayer1;
    gPbem.State.Fails[1] = gPbemBlock.FailsPlayer2;
    PbemSetUp = gPbemBlock.PbemSetUp;
    gPbem.State.ObSums[0] = gPbemBlock.ObSums[0];
    gPbem.State.ObSums[1] = gPbemBlock.ObSums[1];
    std::memcpy(gPbem.State.GameFolders[0], gPbemBlock.GameFolder1, kFolderBytes);
    std::memcpy(gPbem.State.GameFolders[1], gPbemBlock.GameFolder2, kFolderBytes);
    // A block from a file need not end its folders: the state always does.
    gPbem.State.GameFolders[0][kFolderBytes - 1] = '\0';
    gPbem.State.GameFolders[1][kFolderBytes - 1] = '\0';
}

// Touches only the six counters, so marks kept in the filler words survive from the record read
// before.
void StateToLedgerRecord()
{
    for (int p = 0; p < 2; ++p) {
        LedgerLoads(gPbem.Ledger, p) = gPbem.State.Loads[p];
        LedgerQuits(gPbem.Ledger, p) = gPbem.State.Quits[p];
        LedgerFails(gPbem.Ledger, p) = gPbem.State.Fails[p];
    }
}

void LedgerRecordToState()
{
    for (int p = 0; p < 2; ++p) {
        gPbem.State.Loads[p] = LedgerLoads(gPbem.Ledger, p);
        gPbem.State.Quits[p] = LedgerQuits(gPbem.Ledger, p);
        gPbem.State.Fails[p] = LedgerFails(gPbem.Ledger, p);
    }
}

// The slot's record remembers full security: a new game sets the mark from
// its own mode; later updates may raise it but never lower it, so a file
// sent back with the basic mode is still checked in full.
void MarkSecurity(bool newGame)
{
    // Every mode other than 333 counts as full, so an unexpected value leads to the stricter mark.
    const bool full = gPBEMMode != kPbemBasicSecurity;
    SetLedgerFullSecurity(gPbem.Ledger, full || (!newGame && LedgerFullSecurity(gPbem.Ledger)));
}

} // namespace

// Leaves gPbemBlock and the working ledger record as they are.
void ClearPbemLedgerState()
{
    gPbem.State = PbemLedgerState{};
    PbemSetUp = 0;
    gPbem.LedgerReadState = 0;
}

bool SumObFile(std::int16_t nation, std::int32_t& sum)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(fmt::GamePath(ObFileName(nation)), bytes)) return false;
    // Unsigned, so that a sum past 32 bits wraps in a defined way.
    std::uint32_t total = 0;
    for (std::uint8_t b : bytes) total += b;
    sum = static_cast<std::int32_t>(total);
    return true;
}

std::string CurrentGameFolder()
{
    std::error_code ec;
    const std::string base = fmt::GameBaseFolder();
    std::filesystem::path folder = base.empty() ? std::filesystem::current_path(ec)
                                                : std::filesystem::absolute(base, ec).lexically_normal();
    // Normalizing keeps a closing slash, so "/games/k/" would differ from "/games/k"; the loop
    // strips it but leaves a lone "/" alone.
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Stops at 255 characters because SetFolder stores no more: a long path and its stored copy give
// the same digest. An empty folder gives the start value.
std::uint32_t FolderDigest(const std::string& folder)
{
    std::uint32_t h = 2166136261u;   // FNV-1a
    for (std::size_t i = 0; i < folder.size() && i < kFolderBytes - 1; ++i)
        h = (h ^ static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(folder[i])))) * 16777619u;
    return h;
}

void LoadPbemLedgerState(std::int32_t slot)
{
    if (!AnyPasswordSet() || !IsEmailSlot(slot)) return;
    BlockToState();
}

void UpdatePbemLedger(std::int32_t slot, std::int16_t player, std::int32_t loads, std::int32_t quits)
{
    if (!AnyPasswordSet() || !IsEmailSlot(slot) || player < 0 || player > 1) return;
    // The read state is not cleared here, so while it stays 1 each update starts from what the
    // last one wrote: 40 loads in the ledger and loads = 1 give 41, and the next call starts at
    // 41.
    if (gPbem.LedgerReadState == 1) {
        // The working state holds nothing of this slot: start from its ledger record.
        ReadLedgerRecord(slot);
        LedgerRecordToState();
    }
    // The arguments are amounts to add, not new totals.
    gPbem.State.Loads[player] = AddWrapping(gPbem.State.Loads[player], loads);
    gPbem.State.Quits[player] = AddWrapping(gPbem.State.Quits[player], quits);
    const std::uint8_t phase = ScenarioState.BattlePhase;
    // Waiting for the first save counts as a new game for the security mark alone; slot, sums and
    // folders are taken only in the two phases tested below.
    const bool newGame = phase == kPhaseNewEmailGame || phase == kPhaseNewCampaignBattle ||
                         phase == kPhaseAwaitingFirstEmailSave;
    if (phase == kPhaseNewEmailGame || phase == kPhaseNewCampaignBattle) {
        gPbemBlock.Slot = slot;
        TakeObSums();
        SetFolder(gPbem.State.GameFolders[0], CurrentGameFolder());
        // Emptied here; an update during deployment fills it with the folder of the machine it
        // runs on.
        SetFolder(gPbem.State.GameFolders[1], {});
    } else if (phase == kPhaseDeployment) {
        SetFolder(gPbem.State.GameFolders[1], CurrentGameFolder());
    }
    StateToBlock();
    // Reading replaces the whole working record, so it must come before the counters go in, or
    // they would be lost. MarkSecurity also needs the old mark it brings back.
    ReadLedgerRecord(slot);
    StateToLedgerRecord();
    MarkSecurity(newGame);
    SetLedgerSeenGame(gPbem.Ledger, {true, ScenarioState.Turn, BattleRuleDigest(gPref), FolderDigest(CurrentGameFolder())});
    WriteLedgerRecord(slot);
    StampLedgerDate();
}

namespace {
KRV_BATTLE_TABLE(gPbem);
} // namespace

namespace {
KRV_BATTLE_TABLE(PbemSetUp);
} // namespace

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

PbemBlockRecord PbemBlock;
PbemLedgerState PbemState;
std::int32_t gPBEMMode = 0;
std::int32_t PbemSetUp = 0;
std::int32_t PbemLedgerReadState = 0;

namespace {

constexpr std::size_t kFolderBytes = sizeof PbemBlock.GameFolder1;
constexpr std::uint8_t kPhaseNewEmailGame = 6;
constexpr std::uint8_t kPhaseNewCampaignBattle = 11;
constexpr std::uint8_t kPhaseDeployment = 1;
constexpr std::uint8_t kPhaseAwaitingFirstEmailSave = 222;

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

void SetFolder(char (&folder)[256], const std::string& value)
{
    std::memset(folder, 0, sizeof folder);
    std::memcpy(folder, value.data(), std::min(value.size(), kFolderBytes - 1));
}

void TakeObSums()
{
    for (int side = 0; side < 2; ++side)
        if (!SumObFile(ScenarioState.Nation[side], PbemState.ObSums[side])) PbemState.ObSums[side] = 1;
}

void StateToBlock()
{
    PbemBlock.Loads[0] = PbemState.Loads[0];
    PbemBlock.Loads[1] = PbemState.Loads[1];
    PbemBlock.QuitsPlayer1 = PbemState.Quits[0];
    PbemBlock.QuitsPlayer2 = PbemState.Quits[1];
    PbemBlock.FailsPlayer1 = PbemState.Fails[0];
    PbemBlock.FailsPlayer2 = PbemState.Fails[1];
    PbemBlock.PbemSetUp = PbemSetUp;
    PbemBlock.ObSums[0] = PbemState.ObSums[0];
    PbemBlock.ObSums[1] = PbemState.ObSums[1];
    std::memcpy(PbemBlock.GameFolder1, PbemState.GameFolders[0], kFolderBytes);
    std::memcpy(PbemBlock.GameFolder2, PbemState.GameFolders[1], kFolderBytes);
}

void BlockToState()
{
    PbemState.Loads[0] = PbemBlock.Loads[0];
    PbemState.Loads[1] = PbemBlock.Loads[1];
    PbemState.Quits[0] = PbemBlock.QuitsPlayer1;
    PbemState.Quits[1] = PbemBlock.QuitsPlayer2;
    PbemState.Fails[0] = PbemBlock.FailsPlayer1;
    PbemState.Fails[1] = PbemBlock.FailsPlayer2;
    PbemSetUp = PbemBlock.PbemSetUp;
    PbemState.ObSums[0] = PbemBlock.ObSums[0];
    PbemState.ObSums[1] = PbemBlock.ObSums[1];
    std::memcpy(PbemState.GameFolders[0], PbemBlock.GameFolder1, kFolderBytes);
    std::memcpy(PbemState.GameFolders[1], PbemBlock.GameFolder2, kFolderBytes);
    // A block from a file need not end its folders: the state always does.
    PbemState.GameFolders[0][kFolderBytes - 1] = '\0';
    PbemState.GameFolders[1][kFolderBytes - 1] = '\0';
}

void StateToLedgerRecord()
{
    for (int p = 0; p < 2; ++p) {
        LedgerLoads(LedgerWorking, p) = PbemState.Loads[p];
        LedgerQuits(LedgerWorking, p) = PbemState.Quits[p];
        LedgerFails(LedgerWorking, p) = PbemState.Fails[p];
    }
}

void LedgerRecordToState()
{
    for (int p = 0; p < 2; ++p) {
        PbemState.Loads[p] = LedgerLoads(LedgerWorking, p);
        PbemState.Quits[p] = LedgerQuits(LedgerWorking, p);
        PbemState.Fails[p] = LedgerFails(LedgerWorking, p);
    }
}

// The slot's record remembers full security: a new game sets the mark from
// its own mode; later updates may raise it but never lower it, so a file
// sent back with the basic mode is still checked in full.
void MarkSecurity(bool newGame)
{
    const bool full = gPBEMMode != kPbemBasicSecurity;
    SetLedgerFullSecurity(LedgerWorking, full || (!newGame && LedgerFullSecurity(LedgerWorking)));
}

} // namespace

void ClearPbemLedgerState()
{
    PbemState = PbemLedgerState{};
    PbemSetUp = 0;
    PbemLedgerReadState = 0;
}

bool SumObFile(std::int16_t nation, std::int32_t& sum)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(fmt::GamePath(ObFileName(nation)), bytes)) return false;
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
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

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
    if (PbemLedgerReadState == 1) {
        // The working state holds nothing of this slot: start from its ledger record.
        ReadLedgerRecord(slot);
        LedgerRecordToState();
    }
    PbemState.Loads[player] = AddWrapping(PbemState.Loads[player], loads);
    PbemState.Quits[player] = AddWrapping(PbemState.Quits[player], quits);
    const std::uint8_t phase = ScenarioState.BattlePhase;
    const bool newGame = phase == kPhaseNewEmailGame || phase == kPhaseNewCampaignBattle ||
                         phase == kPhaseAwaitingFirstEmailSave;
    if (phase == kPhaseNewEmailGame || phase == kPhaseNewCampaignBattle) {
        PbemBlock.Slot = slot;
        TakeObSums();
        SetFolder(PbemState.GameFolders[0], CurrentGameFolder());
        SetFolder(PbemState.GameFolders[1], {});
    } else if (phase == kPhaseDeployment) {
        SetFolder(PbemState.GameFolders[1], CurrentGameFolder());
    }
    StateToBlock();
    ReadLedgerRecord(slot);
    StateToLedgerRecord();
    MarkSecurity(newGame);
    SetLedgerSeenGame(LedgerWorking, {true, ScenarioState.Turn, BattleRuleDigest(gPref), FolderDigest(CurrentGameFolder())});
    WriteLedgerRecord(slot);
    StampLedgerDate();
}

namespace {
KRV_BATTLE_TABLE(PbemState);
} // namespace

namespace {
KRV_BATTLE_TABLE(PbemSetUp);
KRV_BATTLE_TABLE(PbemLedgerReadState);
} // namespace

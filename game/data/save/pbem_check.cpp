// The integrity test of a resumed e-mail game: the ledger's counters against
// the file's, the OB files against their sums, the players' game folders.
#include <cstring>
#include <string>
#include <strings.h>

#include "game/core/numbers/random.h"

#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/text_files.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

namespace {

constexpr char kPathsFile[] = "PBEMPaths.txt";
constexpr std::uint8_t kPhasePlayer1 = 3;
constexpr std::uint8_t kPhasePlayer2 = 4;

// Codes 0 to 8 of full security leave the generator reseeded.
int Reseeded(int result)
{
    SeedRandomFromClock();
    return result;
}

// 0 when both nations' OB files still have the sums of the block.
int CompareObSums()
{
    constexpr int missing[2] = {PbemCheckObMissing1, PbemCheckObMissing2};
    constexpr int differs[2] = {PbemCheckObDiffers1, PbemCheckObDiffers2};
    for (int side = 0; side < 2; ++side) {
        std::int32_t sum = 0;
        if (!SumObFile(ScenarioState.Nation[side], sum)) return missing[side];
        if (sum != gPbemBlock.ObSums[side]) return differs[side];
    }
    return PbemCheckPassed;
}

const char* NationText(std::uint8_t nation)
{
    return nation < kNations ? NationName[nation] : "";
}

void WritePathsFile(std::int32_t slot, const std::string& current)
{
    TruncateTextFile(kPathsFile);
    AppendTextFile(kPathsFile, "Game         save slot : %d\n", static_cast<int>(slot));
    AppendTextFile(kPathsFile, "Game         Turn      : %d\n", ScenarioState.Turn);
    AppendTextFile(kPathsFile, ScenarioState.BattlePhase == kPhasePlayer2 ? "Current Player         : Player 2\n"
                                                                          : "Current Player         : Player 1\n");
    AppendTextFile(kPathsFile, "Current Game directory : %s\n", current.c_str());
    AppendTextFile(kPathsFile, "Player 1     directory : %s\n", gPbem.State.GameFolders[0]);
    AppendTextFile(kPathsFile, "Player 2     directory : %s\n", gPbem.State.GameFolders[1]);
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t nation = ScenarioState.Nation[side];
        AppendTextFile(kPathsFile, side == 0 ? "Player 1 nation        : %d %s\n" : "Player 2 nation        : %d %s\n",
                       nation, NationText(nation));
    }
}

// The block holds at most 255 bytes of a folder: compare as much of the current one.
bool SameFolder(const char* held, std::string current)
{
    if (current.size() > sizeof gPbem.State.GameFolders[0] - 1) current.resize(sizeof gPbem.State.GameFolders[0] - 1);
    return ::strcasecmp(held, current.c_str()) == 0;
}

// The reload found: the ledger counts a failure for the player, the file is
// rewritten with the ledger's counters.
int RecordFailure(std::int32_t slot, int player)
{
    std::int32_t& fails = LedgerFails(gPbem.Ledger, player);
    fails = static_cast<std::int32_t>(static_cast<std::uint32_t>(fails) + 1u);  // a counter from a file may be at its top
    gPbem.State.Fails[player] = LedgerFails(gPbem.Ledger, player);
    WriteLedgerRecord(slot);
    for (int p = 0; p < 2; ++p) {
        gPbem.State.Loads[p] = LedgerLoads(gPbem.Ledger, p);
        gPbem.State.Quits[p] = LedgerQuits(gPbem.Ledger, p);
    }
    UpdatePbemLedger(slot, 0, 0, 0);
    UpdatePbemLedger(slot, 1, 0, 0);
    const ChunkList list = EmailChunkList();
    WriteSaveFile(SaveTypeEmail, slot, 0, &list);
    return Reseeded(PbemCheckCountersDiffered);
}

int FullSecurityCheck(std::int32_t slot)
{
    if (!ReadLedgerRecord(slot)) return PbemCheckUnknown;
    LedgerRecord kept = gPbem.Ledger;
    LoadPbemLedgerState(slot);
    if (gPbemBlock.Slot != slot) return PbemCheckWrongSlot;
    if (!ReadLedgerRecord(slot)) return Reseeded(PbemCheckLedgerUnreadable);

    const std::uint8_t phase = ScenarioState.BattlePhase;
    const bool toMove = phase == kPhasePlayer1 || phase == kPhasePlayer2;
    const int mover = phase == kPhasePlayer2 ? 1 : 0;
    if (toMove && (LedgerLoads(gPbem.Ledger, mover) != gPbem.State.Loads[mover] ||
                   LedgerQuits(gPbem.Ledger, mover) != gPbem.State.Quits[mover]))
        return RecordFailure(slot, mover);

    if (const int obs = CompareObSums(); obs != PbemCheckPassed) return Reseeded(obs);
    const std::string current = CurrentGameFolder();
    WritePathsFile(slot, current);
    if (toMove && !SameFolder(gPbem.State.GameFolders[mover], current)) {
        // A folder that did not move since this machine last saw the game
        // means the file's folder line is not the one this machine wrote.
        const LedgerSeen seen = LedgerSeenGame(kept);
        if (seen.seen && seen.folder == FolderDigest(current))
            return Reseeded(mover == 0 ? PbemCheckOldCopy1 : PbemCheckOldCopy2);
        return Reseeded(mover == 0 ? PbemCheckFolderChanged1 : PbemCheckFolderChanged2);
    }

    if (toMove && ReadLedgerRecord(slot)) {
        const int opponent = 1 - mover;
        const std::int32_t ledger = LedgerFails(gPbem.Ledger, opponent);
        if (ledger != gPbem.State.Fails[opponent] || ledger != LedgerFails(kept, opponent))
            return PbemCheckOpponentReloaded;
    }
    return Reseeded(PbemCheckPassed);
}

} // namespace

int CheckPbemIntegrity(std::int32_t slot)
{
    if (slot < 0 || slot >= kLedgerSlots) return PbemCheckUnknown;
    // The sender's file names the mode; the ledger on this machine knows
    // whether the game was played under full security, and the stricter wins
    // once the game is under way (a replay needs a turn to replay; during the
    // set-up a new game in the slot sets its own mark).
    const bool underWay = ScenarioState.BattlePhase == kPhasePlayer1 || ScenarioState.BattlePhase == kPhasePlayer2;
    if (gPBEMMode != kPbemBasicSecurity || (underWay && LedgerSlotFullSecurity(slot))) gPBEMMode = 0;
    if (gPBEMMode == kPbemBasicSecurity) {
        const int obs = CompareObSums();
        return obs == PbemCheckPassed ? PbemCheckBasicPassed : obs;
    }
    return FullSecurityCheck(slot);
}

void WriteEmailSaveNotes(std::int32_t slot)
{
    if (slot < 0 || slot >= kLedgerSlots) return;
    char kept[kCommentSize];
    std::memcpy(kept, SaveCommentText, sizeof kept);
    ReadSaveComment(slot, 1);
    if (IsGameMadeTitle(SaveCommentText)) {
        BuildSaveComment(SaveCommentText, sizeof SaveCommentText);
        WriteSaveComment(slot, 1);
    }
    std::memcpy(SaveCommentText, kept, sizeof kept);
    WritePathsFile(slot, CurrentGameFolder());
}

const char* PbemCheckMessage(int result)
{
    switch (result) {
    case PbemCheckLedgerUnreadable: return "Security - Executable corrupt - Reinstall Game\n";
    case PbemCheckObMissing1: return "Security - Player 1 Obat file not found\n";
    case PbemCheckObDiffers1: return "Security - Player 1 Obat file different or corrupt\n";
    case PbemCheckObDiffers2: return "Security - Player 2 Obat file different or corrupt\n";
    case PbemCheckObMissing2: return "Security - Player 2 Obat file not found\n";
    case PbemCheckFolderChanged1: return "Security - Player 1 - Path to Game has Changed!\n";
    case PbemCheckFolderChanged2: return "Security - Player 2 - Path to Game has Changed!\n";
    case PbemCheckWrongSlot: return "Security - Wrong Savegame Slot!\n";
    case PbemCheckOpponentReloaded: return "Security - Has opponent reloaded?\n";
    case PbemCheckOldCopy1: return "Security - Player 1 - Game file is an old or altered copy!\n";
    case PbemCheckOldCopy2: return "Security - Player 2 - Game file is an old or altered copy!\n";
    case PbemCheckUnknown: return "Security - Cause unknown\n";
    default: return nullptr;
    }
}

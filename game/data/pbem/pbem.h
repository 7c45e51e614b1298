// The e-mail game's ledger state and the scrambling of e-mail and tournament files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/pbem/pbem_ledger.h"

#pragma pack(push, 1)
// Chunk PBEM BLOCK: the ledger state an e-mail game carries.
struct PbemBlockRecord {
    std::int32_t Loads[2];         // player 1, player 2
    std::int32_t QuitsPlayer2;
    std::int32_t QuitsPlayer1;
    std::int32_t Slot;
    std::int32_t PbemSetUp;
    std::int32_t ObSums[2];
    char GameFolder1[256];
    std::int32_t FailsPlayer1;
    char GameFolder2[256];
    std::int32_t FailsPlayer2;
};
#pragma pack(pop)
static_assert(sizeof(PbemBlockRecord) == 552);
static_assert(offsetof(PbemBlockRecord, Slot) == 16 && offsetof(PbemBlockRecord, GameFolder1) == 32);
static_assert(offsetof(PbemBlockRecord, FailsPlayer1) == 288 && offsetof(PbemBlockRecord, GameFolder2) == 292);
static_assert(offsetof(PbemBlockRecord, FailsPlayer2) == 548);

// The working ledger state of the game in play, by player (0 = player 1, side 0).
struct PbemLedgerState {
    std::int32_t Loads[2];
    std::int32_t Quits[2];
    std::int32_t Fails[2];
    std::int32_t ObSums[2];
    char GameFolders[2][256];
};

extern PbemBlockRecord gPbemBlock;
// Security mode of the security menu: 333 basic, 0 full (chunk gPBEMMode).
extern std::int32_t gPBEMMode;
inline constexpr std::int32_t kPbemBasicSecurity = 333;
// 1 when both forces are preset: the battle driver skips purchases and deployments.
extern std::int32_t PbemSetUp;
// The e-mail game's working state while it is played, reset with the battle.
struct PbemWorking {
    PbemLedgerState State{};
    // The ledger read state: 1 when the working state does not come from the
    // game file (a tournament scenario carries none), so the next ledger update
    // first takes the slot's counters from the ledger instead of writing the
    // empty working state over them. The opening menu clears it.
    std::int32_t LedgerReadState = 0;
    // The ledger record being read or written.
    LedgerRecord Ledger{};
};
extern PbemWorking gPbem;

// Results of CheckPbemIntegrity.
enum PbemCheckResult : int {
    PbemCheckPassed = 0,
    PbemCheckCountersDiffered = 1,
    PbemCheckLedgerUnreadable = 2,
    PbemCheckObMissing1 = 3,
    PbemCheckObDiffers1 = 4,
    PbemCheckObDiffers2 = 5,
    PbemCheckObMissing2 = 6,
    PbemCheckFolderChanged1 = 7,
    PbemCheckFolderChanged2 = 8,
    PbemCheckWrongSlot = 9,
    PbemCheckOpponentReloaded = 10,
    // The mover's folder in the file differs, but this machine's ledger saw
    // the game in the folder it is in now: the folder did not move, the file
    // is an old or altered copy.
    PbemCheckOldCopy1 = 11,
    PbemCheckOldCopy2 = 12,
    PbemCheckBasicPassed = 998,
    PbemCheckUnknown = 999,
};

// Clears the working state, PbemSetUp and the ledger read state (start-up and a new e-mail game).
void ClearPbemLedgerState();
// Copies the loaded PBEM BLOCK into the working state.
void LoadPbemLedgerState(std::int32_t slot);
// Counts loads and quits of a player and refreshes the block and the ledger record.
void UpdatePbemLedger(std::int32_t slot, std::int16_t player, std::int32_t loads, std::int32_t quits);
// Tests a resumed e-mail game against the ledger and the OB files, writing
// what it found to "PBEMPaths.txt"; one of the results above. The file's
// security mode cannot weaken the test: when the ledger marks the slot's game
// as played under full security, full security it is (and stays).
int CheckPbemIntegrity(std::int32_t slot);
// After each write of an e-mail game file: its comment, when the game made
// it, names the turn the file now holds, and "PBEMPaths.txt" describes the
// file as written. Both were left as the game's first save or last check
// had them, so the e-mail list never said whose turn a file held.
void WriteEmailSaveNotes(std::int32_t slot);
// What the opening menu shows for a result in full security; null for none.
const char* PbemCheckMessage(int result);
// The byte sum of a nation's OB file; false when the file cannot be read.
bool SumObFile(std::int16_t nation, std::int32_t& sum);
// The folder of the game in play, as the folder lines of the block hold it.
std::string CurrentGameFolder();
// A digest of a folder as the integrity check compares it: its first 255
// characters, without case.
std::uint32_t FolderDigest(const std::string& folder);

// Scrambles an e-mail (mode 0) or tournament (mode 1) file in place; false,
// with the file unchanged, when it cannot be read or replaced.
bool ScrambleSaveFile(std::int32_t slot, std::int16_t mode);
// The same pass, used before reading.
bool UnscrambleSaveFile(std::int32_t slot, std::int16_t mode);
// The byte at a position of a slot's file, scrambled; scrambling twice restores it.
std::uint8_t ScrambleByte(std::uint8_t b, std::int64_t position, std::int32_t slot);

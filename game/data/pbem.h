// The e-mail game's ledger state and the scrambling of e-mail and tournament files.
#pragma once

#include <cstdint>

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

extern PbemBlockRecord PbemBlock;
// Security mode of the security menu: 333 basic, 0 full (chunk gPBEMMode).
extern std::int32_t gPBEMMode;
// 1 when both forces are preset: the battle driver skips purchases and deployments.
extern std::int32_t PbemSetUp;

// Copies the loaded PBEM BLOCK into the working state.
void LoadPbemLedgerState(std::int32_t slot);
// Counts loads and quits of a player and refreshes the block and the ledger record.
void UpdatePbemLedger(std::int32_t slot, std::int16_t player, std::int32_t loads, std::int32_t quits);
// Scrambles an e-mail (mode 0) or tournament (mode 1) file in place.
bool ScrambleSaveFile(std::int32_t slot, std::int16_t mode);
// The same pass, used before reading.
bool UnscrambleSaveFile(std::int32_t slot, std::int16_t mode);

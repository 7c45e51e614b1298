#include "game/data/pbem.h"

PbemBlockRecord PbemBlock;
std::int32_t gPBEMMode = 0;
std::int32_t PbemSetUp = 0;

// not yet built: the working ledger state.
void LoadPbemLedgerState(std::int32_t) {}

// not yet built: the ledger counters and the ledger file.
void UpdatePbemLedger(std::int32_t, std::int16_t, std::int32_t, std::int32_t) {}

// not yet built: the byte scrambler; files stay plain until then.
bool ScrambleSaveFile(std::int32_t, std::int16_t)
{
    return true;
}

// not yet built: the byte scrambler; files stay plain until then.
bool UnscrambleSaveFile(std::int32_t, std::int16_t)
{
    return true;
}

#include "game/data/save/battle_reset.h"

#include "game/core/shell/state_resets.h"

#include "game/data/recorder/recorder_channels.h"
#include "game/data/save/chunk_registry.h"

namespace {

void ClearRecorder()
{
    for (auto& buffer : gRecorderBuffer) {
        buffer.clear();
        buffer.shrink_to_fit();
    }
}

void Reset(bool outlives)
{
    if (!SavedBlocksRegistered()) return;  // not before static initialisation is over
    battle_reset::RestoreTables(outlives);
    ClearRecorder();
    battle_reset::RunRegistered();
}

} // namespace

void ResetAllBattleState() { Reset(false); }
void ResetAllStartUpState() { Reset(true); }

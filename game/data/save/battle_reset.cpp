/*
 * Runs one reset sequence for three callers, which differ only in whether the tables that outlive
 * battles are restored too and in which blocks are left for a load to overwrite.
 */
#include "game/data/save/battle_reset.h"

#include "game/core/shell/state_resets.h"

#include "game/data/recorder/recorder_channels.h"
#include "game/data/save/chunk_registry.h"

namespace {

void ClearRecorder()
{
    for (auto& buffer : gRecorderBuffer) {
        // clear alone keeps the capacity; shrink_to_fit asks for the memory back.
        buffer.clear();
        buffer.shrink_to_fit();
    }
}

void Reset(bool outlives, std::span<const battle_reset::Overwritten> overwritten = {})
{
    if (!SavedBlocksRegistered()) return;  // not before static initialisation is over
    battle_reset::RestoreTables(outlives, overwritten);
    ClearRecorder();
    battle_reset::RunRegistered();
}

} // namespace

void ResetAllBattleState() { Reset(false); }
void ResetBattleStateForLoad(std::span<const battle_reset::Overwritten> overwritten) { Reset(false, overwritten); }
void ResetAllStartUpState() { Reset(true); }

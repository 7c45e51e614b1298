#include "game/data/save/battle_reset.h"

#include <cstring>

#include "game/data/ob/ob_cache.h"
#include "game/data/pbem/pbem.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/records/records_tables.h"
#include "game/core/shell/state_resets.h"

namespace {

bool IsRecorderData(std::int32_t id) { return id == kChunkRecorder0 || id == kChunkRecorder1; }

void ClearSavedBlocks()
{
    for (const SaveChunkEntry& entry : SaveChunkRegistry) {
        if (entry.Id == 0 || entry.Block == nullptr || IsRecorderData(entry.Id) || entry.SizeRule <= 0) continue;
        std::memset(entry.Block, 0, static_cast<std::size_t>(entry.SizeRule));
    }
    // An x of -1 marks a free map object; the map view's reset leaves all bytes 255.
    std::memset(gLoc, 0xFF, sizeof gLoc);
}

void ClearRecorder()
{
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        RecorderBuffer[ch].clear();
        RecorderBuffer[ch].shrink_to_fit();
        gRecChannel[ch] = RecorderChannel{};
    }
}

} // namespace

void ResetAllBattleState()
{
    ClearSavedBlocks();
    ClearRecorder();
    std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
    std::memset(WeaponCache, 0, sizeof WeaponCache);
    UnitCount = 0;
    ClearPbemLedgerState();
    battle_reset::RunRegistered();
}

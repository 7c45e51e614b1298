#include "game/rules/campaign/campaign_forces.h"

#include "game/data/battle/op_fire_filters.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"

// not yet built: the computer's purchase; nothing is bought.
void ComputerPurchase(std::int16_t) {}

std::uint32_t SumForceCost(std::int16_t side)
{
    std::uint32_t total = 0;
    for (const UnitRecord& u : gUnit)
        if (u.InUse && u.Side == side) total += u.Cost;
    return total;
}

void EmptyHook2() {}

void ResetBattleFlags()
{
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse) continue;
        const std::int16_t slot = u.WeaponSlot[0];
        u.OpFireRange = slot >= 0 && slot < kWeaponSlots ? WeaponCache[slot].Range : 1;
    }
    for (FormationRecord& f : gForm) {
        if (!f.InUse) continue;
        f.RallyX = 0;
        f.RallyY = 0;
    }
    ClearAllOpFireFilters();
}

/*
 * Handles a side's force around a campaign battle. ComputerPurchase scales the points in gAllowed
 * and hands over to SelectComputerForce, so gAllowed must be set before the call. SumForceCost and
 * ResetBattleFlags work straight on the unit table.
 */
#include "game/rules/campaign/campaign_forces.h"

#include "game/data/battle/op_fire_filters.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"

#include "game/rules/setup/computer_purchase.h"
#include "game/rules/units/player_control_rules.h"

namespace {

constexpr float kMostPoints = 65000.0f;

} // namespace

void ComputerPurchase(std::int16_t side)
{
    if (side != 0 && side != 1) return;
    CurrentSide = side;
    SideBroken[side] = 0;
    if (ComputerPlaysSide(side) && gSettings.AIAdjustPercent != 0) {
        // With 5000 points a setting of 120 gives about 6000; a setting of 0 skips the scaling.
        float points = static_cast<float>(gAllowed) * (static_cast<float>(gSettings.AIAdjustPercent) * 0.01f);
        // Capped before the cast, since gAllowed holds 16 bits.
        if (points > kMostPoints) points = kMostPoints;
        gAllowed = static_cast<std::uint16_t>(points < 0.0f ? 0.0f : points);
    }
    SelectComputerForce(side, ScenarioState.Nation[side]);
}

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
        // A unit whose first weapon has no cache slot gets range 1.
        u.OpFireRange = slot >= 0 && slot < kWeaponSlots ? WeaponCache[slot].Range : 1;
    }
    for (FormationRecord& f : gForm) {
        if (!f.InUse) continue;
        f.RallyX = 0;
        f.RallyY = 0;
    }
    ClearAllOpFireFilters();
}

/*
 * Keeps one shared list of the enemies a unit can engage. BuildVisibleTargetList drops stale
 * spotting entries through ForgetLostSightings, measures the range to each enemy still spotted,
 * then fills the list by repeated selection. The count and index functions walk that list to its
 * first -1, so their answers concern the unit it was last built for.
 */
#include "game/rules/battle/visible_targets.h"

#include <algorithm>
#include <iterator>

#include "game/core/shell/state_resets.h"

#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/units/unit_status.h"

std::int16_t VisibleTargetList[kMaxUnits];

namespace {
// Filled with -1 because 0 is a valid unit number and would read as a target.
const battle_reset::Registrar kReset([] { std::fill(std::begin(VisibleTargetList), std::end(VisibleTargetList), std::int16_t{-1}); });

constexpr std::int16_t kNoRange = 999;

std::int16_t SightRangeTo(std::int16_t unit, std::int16_t other)
{
    return RangeToTarget(unit, other, UnitSightRange(unit));
}
} // namespace

void ForgetLostSightings(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int i = 0; i < count; ++i) {
        std::uint8_t& seen = gLosList[unit][i];
        if (seen != 1) continue;
        const auto other = static_cast<std::int16_t>(i);
        // The record tests stand first, so the range is worked out just for units that pass them.
        if (gUnit[i].InUse == 0 || gUnit[i].Status > 3 || gLoc[i].Hidden != 0 || SightRangeTo(unit, other) >= kNoRange)
            seen = 0;
    }
}

void BuildVisibleTargetList(std::int16_t unit)
{
    // Emptied before the unit is checked, so a bad unit number leaves an empty list and not the
    // previous unit's targets.
    std::fill(std::begin(VisibleTargetList), std::end(VisibleTargetList), std::int16_t{-1});
    if (!IsBattleUnit(unit)) return;
    const int enemy = 1 - gLoc[unit].Side;
    ForgetLostSightings(unit);
    std::int16_t range[kMaxUnits];
    for (int i = 0; i < kMaxUnits; ++i) {
        const auto other = static_cast<std::int16_t>(i);
        range[i] = kNoRange;
        if (gUnit[i].InUse != 0 && gLoc[i].Side == enemy && gUnit[i].Status <= 3 && gLoc[i].Hidden == 0 &&
            gLosList[unit][i] == 1) {
            range[i] = SightRangeTo(unit, other);
            if (BestHitChanceAgainst(unit, other) == 0) range[i] = kNoRange;
        }
        // Friendly units got no range above, so their entries are cleared here as well.
        if (range[i] >= kNoRange) gLosList[unit][i] = 0;
    }
    // Nearest first; the strict comparison keeps the lower slot among equals.
    const int positions = std::min<int>(UnitCount, kMaxUnits);
    // Each pass takes the nearest unit left and then sets its range to 999 to take it out. Ranges
    // 5, 3, 3 in slots 0, 1, 2 give the list 1, 2, 0.
    for (int k = 0; k < positions; ++k) {
        int best = -1;
        for (int i = 0; i < kMaxUnits; ++i)
            if (range[i] < kNoRange && (best < 0 || range[i] < range[best])) best = i;
        if (best < 0) break;
        VisibleTargetList[k] = static_cast<std::int16_t>(best);
        range[best] = kNoRange;
    }
}

std::int16_t VisibleTargetCount()
{
    std::int16_t n = 0;
    while (n < kMaxUnits && VisibleTargetList[n] != -1) ++n;
    return n;
}

std::int16_t VisibleTargetIndex(std::int16_t target)
{
    for (std::int16_t k = 0; k < kMaxUnits && VisibleTargetList[k] != -1; ++k)
        if (VisibleTargetList[k] == target) return k;
    return -1;
}

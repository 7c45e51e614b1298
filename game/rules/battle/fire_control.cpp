/*
 * Serves the choice of a unit's target and of its opportunity fire range. The index functions step
 * through the visible target list and wrap at both ends, returning -1 when it is empty.
 * SelectUnitTarget stores the choice and widens the fire range if needed, while ApplyFireRange
 * sets the range directly for one unit or its whole formation. The remaining functions only work
 * out values such as accuracy, maximum range and the meaning of a button or typed number.
 */
#include "game/rules/battle/fire_control.h"

#include <cstdio>

#include "game/data/battle/op_fire_filters.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/battle/visible_targets.h"
#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/units/weapon_fire.h"

namespace {
} // namespace

std::int16_t StartTargetIndex(std::int16_t target)
{
    if (VisibleTargetCount() == 0) return -1;
    const std::int16_t k = VisibleTargetIndex(target);
    // A target that is not in the list starts the stepping at the first entry.
    return k >= 0 ? k : 0;
}

std::int16_t NextTargetIndex(std::int16_t index)
{
    const std::int16_t count = VisibleTargetCount();
    if (count == 0) return -1;
    if (index < 0 || index + 1 >= count) return 0;
    // A repeated entry is taken as the end of the list, so stepping wraps to the start there too.
    if (VisibleTargetList[index + 1] == VisibleTargetList[index]) return 0;
    return static_cast<std::int16_t>(index + 1);
}

std::int16_t PreviousTargetIndex(std::int16_t index)
{
    const std::int16_t count = VisibleTargetCount();
    if (count == 0) return -1;
    if (index <= 0 || index >= count) return static_cast<std::int16_t>(count - 1);
    return static_cast<std::int16_t>(index - 1);
}

void SelectUnitTarget(std::int16_t unit, std::int16_t target)
{
    if (!IsUnitSlot(unit) || !IsUnitSlot(target)) return;
    UnitRecord& u = gUnit[unit];
    const std::uint16_t d = UnitDistance(unit, target);
    // The range only grows: a target at 12 with range 10 gives 13, and the cap of 255 keeps the
    // sum inside the byte.
    if (d > u.OpFireRange) u.OpFireRange = static_cast<std::uint8_t>(d + 1 > 255 ? 255 : d + 1);
    // Picking the same target again keeps its shot count; only a change of target starts it from
    // 0.
    if (u.Target != target) {
        u.ShotsAtTarget = 0;
        u.Target = target;
    }
}

bool CanSelectAndFire(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return false;
    return WeaponShotsPerTurn(unit, 0, false) != 0 && gUnit[unit].Status < 2;
}

void FormatTargetRange(char* out, std::size_t size, std::uint16_t d, std::int16_t rangeCode)
{
    // One hex counts as 50 in either unit, so 12 hexes read as 600 yards or 600 metres.
    if (rangeCode == 0)
        std::snprintf(out, size, "%u yards", static_cast<unsigned>(d) * 50u);
    else if (rangeCode == 1)
        std::snprintf(out, size, "%u metres", static_cast<unsigned>(d) * 50u);
    else
        std::snprintf(out, size, "%u hexes", static_cast<unsigned>(d));
}

std::int16_t TargetAccuracy(std::int16_t unit, std::int16_t target)
{
    if (!IsUnitSlot(unit) || !IsUnitSlot(target)) return 0;
    const auto d = static_cast<std::int16_t>(UnitDistance(target, unit));
    // The flag is global, so it is put back to its former value instead of 0, in case the caller
    // had it set.
    const std::uint8_t saved = HitChancePreviewFlag;
    HitChancePreviewFlag = 1;
    const std::int16_t hit = HitChance(unit, gUnit[unit].WeaponSlot[0], target, d, 0);
    HitChancePreviewFlag = saved;
    return hit < 0 ? 0 : hit;
}

std::int16_t FireRangeMaximum(std::int16_t unit)
{
    // The result is never below 2, even for a unit with no usable weapon.
    std::int16_t maximum = 2;
    if (!IsUnitSlot(unit)) return maximum;
    const UnitRecord& u = gUnit[unit];
    for (int k = 0; k < 4; ++k) {
        const std::int16_t w = u.WeaponSlot[k];
        // The slot number is checked before it indexes WeaponCache, and knocked-out weapons do not
        // count towards the range.
        if (w < 0 || w >= kWeaponSlots || u.WeaponKnockedOut[k] != 0) continue;
        if (SumAmmo(unit, static_cast<std::int16_t>(k), -1) <= 0) continue;
        if (WeaponCache[w].Range > maximum) maximum = WeaponCache[w].Range;
    }
    return maximum;
}

std::int16_t FireRangeForButton(std::int16_t id, std::int16_t maximum)
{
    // Buttons 2 to 11 stand for ranges 0 to 9. With a maximum of 30, buttons 12 to 15 give 7, 15,
    // 22 and 30, as fractions are cut off; other ids give -1.
    if (id >= 2 && id <= 11) return static_cast<std::int16_t>(id - 2);
    switch (id) {
    case 12: return static_cast<std::int16_t>(maximum * 0.25);
    case 13: return static_cast<std::int16_t>(maximum * 0.5);
    case 14: return static_cast<std::int16_t>(maximum * 0.75);
    case 15: return maximum;
    default: return -1;
    }
}

std::uint8_t TypedFireRange(std::int32_t answer)
{
    if (answer < 0) return 0;
    // 255 itself is accepted, but a larger number becomes 200 instead of wrapping round in the
    // byte.
    if (answer > 255) return 200;
    return static_cast<std::uint8_t>(answer);
}

void ApplyFireRange(std::int16_t unit, std::uint8_t range, bool toFormation)
{
    if (!IsUnitSlot(unit)) return;
    gUnit[unit].OpFireRange = range;
    ClearOpFireFilter(unit);
    if (!toFormation) return;
    const UnitRecord& own = gUnit[unit];
    // The loop covers all kMaxUnits slots and relies on InUse to skip empty ones. It meets the
    // unit itself again, which changes nothing.
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& other = gUnit[i];
        if (other.InUse == 0 || other.Side != own.Side || other.Formation != own.Formation) continue;
        other.OpFireRange = range;
        ClearOpFireFilter(static_cast<std::int16_t>(i));
    }
}

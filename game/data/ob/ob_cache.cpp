/*
 * Holds the two OB caches and finds or frees their slots by key. Both lookups share FindSlot, and
 * InUse alone decides whether a slot's contents count. PenetrationOfRound reads a weapon record
 * without changing it.
 */
#include "game/data/ob/ob_cache.h"

#include "game/core/shell/state_resets.h"

#include "game/data/records/records.h"

UnitTypeRecord UnitTypeCache[kUnitTypeSlots];
WeaponRecord WeaponCache[kWeaponSlots];

namespace {

// One pass: the slot with the key at once, else the first free slot met.
template <class Record, int N> std::int16_t FindSlot(const Record (&cache)[N], std::int32_t key)
{
    // The scan cannot stop at a free slot, since the key may sit further on. Callers must check
    // InUse to tell a hit from a free slot.
    int firstFree = -1;
    for (int i = 0; i < N; ++i) {
        if (cache[i].InUse) {
            if (cache[i].Key == key) return static_cast<std::int16_t>(i);
        } else if (firstFree < 0) {
            firstFree = i;
        }
    }
    return static_cast<std::int16_t>(firstFree);
}

} // namespace

std::int32_t UnitTypeKey(std::int32_t ob, std::int32_t entry)
{
    // OB 12, entry 34 gives 12034. Entries must stay below 1000, or 12 with 1000 would equal 13
    // with 0.
    return ob * 1000 + entry;
}

std::int16_t FindUnitTypeSlot(std::int32_t key)
{
    return FindSlot(UnitTypeCache, key);
}

std::int16_t FindWeaponSlot(std::int32_t key)
{
    return FindSlot(WeaponCache, key);
}

void FreeUnitTypeSlot(std::int16_t slot)
{
    // Only the flag is cleared; the old key stays but is no longer matched.
    if (slot >= 0 && slot < kUnitTypeSlots) UnitTypeCache[slot].InUse = 0;
}

void FreeWeaponSlot(std::int16_t slot)
{
    if (slot >= 0 && slot < kWeaponSlots) WeaponCache[slot].InUse = 0;
}

RoundPenetration PenetrationOfRound(const WeaponRecord& weapon, int ammoKind)
{
    if (ammoKind < AmmoHE || ammoKind > AmmoHEAT) return {0, ammoKind};
    // With AP penetration 222 and HEAT penetration 90, an AP round returns {90, AmmoHEAT}.
    if (ammoKind == AmmoAP && weapon.Penetration[AmmoAP] == kHeatMarkPenetration)
        return {weapon.Penetration[AmmoHEAT], AmmoHEAT};
    return {weapon.Penetration[ammoKind], ammoKind};
}

namespace {
const battle_reset::Table kUnitTypeCacheTable(&UnitTypeCache, sizeof UnitTypeCache, "UnitTypeCache", battle_reset::Kind::Empty);
const battle_reset::Table kWeaponCacheTable(&WeaponCache, sizeof WeaponCache, "WeaponCache", battle_reset::Kind::Empty);
} // namespace

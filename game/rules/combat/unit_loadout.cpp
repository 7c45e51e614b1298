/*
 * Spreads one unit's edited values, ammunition, weapons and name to the other units in use that
 * share its side and type slot; membership of a formation is not asked. A single pass over the
 * unit table overwrites the matching records in place and marks them as customised. The display
 * icon and the sprite are set last, once the new values are in the record.
 */
#include "game/rules/combat/unit_loadout.h"

#include <cstring>

#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_pacing.h"

void CopyLoadoutToFormation(std::int16_t source)
{
    if (source < 0 || source >= kMaxUnits || !gUnit[source].InUse) return;
    const UnitRecord& s = gUnit[source];
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        // Passing over the source also keeps the memcpy calls below from copying a field onto
        // itself, which memcpy does not allow.
        if (i == source || !u.InUse || u.Side != s.Side || u.TypeSlot != s.TypeSlot) continue;
        u.Customised = 1;
        u.SwimSpeed = s.SwimSpeed;
        std::memcpy(u.Ammo, s.Ammo, sizeof u.Ammo);
        CopyUnitWeapons(static_cast<std::int16_t>(i), source);
        u.LiftCapacity = s.LiftCapacity;
        u.Cost = s.Cost;
        u.EwLevel = s.EwLevel;
        u.FireControl = s.FireControl;
        u.LoadCost = s.LoadCost;
        u.Strength = s.Strength;
        u.MoveClass = s.MoveClass;
        u.Radio = s.Radio;
        u.CarriesBoat = s.CarriesBoat;
        u.RangeFinder = s.RangeFinder;
        u.RateOfFire = s.RateOfFire;
        u.Enclosed = s.Enclosed;
        u.Size = s.Size;
        u.SmokeAmmo = s.SmokeAmmo;
        u.SmokeDischargers = s.SmokeDischargers;
        u.Speed = s.Speed;
        u.Stabiliser = s.Stabiliser;
        u.Survivability = s.Survivability;
        u.UnitClass = s.UnitClass;
        u.Reserved17 = s.Reserved17;
        u.Vision = s.Vision;
        for (int k = 0; k < 4; ++k) {
            u.WeaponActive[k] = 1;
            u.WeaponObNumber[k] = s.WeaponObNumber[k];
            u.WeaponObIndex[k] = s.WeaponObIndex[k];
            u.WeaponSlotCopy[k] = s.WeaponSlotCopy[k];
            u.WeaponSlot[k] = s.WeaponSlot[k];
        }
        std::memcpy(u.Name, s.Name, sizeof u.Name);
        // The terminator is forced because a name that fills the field would otherwise run on into
        // the next one.
        u.Name[sizeof u.Name - 1] = '\0';
        SetUnitDisplayIcon(u.Side, static_cast<std::int16_t>(i));
        SetUnitSpriteByStrength(static_cast<std::int16_t>(i));
    }
}

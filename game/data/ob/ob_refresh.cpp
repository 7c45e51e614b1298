// Deriving a unit's type fields from its cached type, by unit class.
#include <array>
#include <cstring>
#include <initializer_list>

#include "game/core/numbers/random.h"

#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

namespace {

using ClassSet = std::array<bool, kUnitClasses>;

// The sets below are constexpr, so a class number outside the table stops the build instead of
// writing past the array.
constexpr ClassSet Classes(std::initializer_list<int> list)
{
    ClassSet set{};
    for (int c : list) set[static_cast<std::size_t>(c)] = true;
    return set;
}

constexpr ClassSet kOffMapFire = Classes({10, 31, 155, 156, 210, 211});
constexpr ClassSet kNoSmoke = Classes({3, 49, 75, 76, 77, 78, 79, 80, 150, 178, 187, 188, 230, 231, 232, 233});
constexpr ClassSet kSomeSmoke = Classes({160, 161, 189, 190, 191, 192});
constexpr ClassSet kArtillery = Classes({5, 9, 10, 21, 31, 38, 130, 133, 137, 151, 152, 153, 154, 155, 184, 196,
                                         200, 201, 202, 236, 245, 252, 255});
constexpr ClassSet kSmokeGunVehicles = Classes({11, 12, 13, 14, 15, 18, 19, 32, 35, 36, 37, 39, 46, 52, 57, 59, 102,
                                                103, 104, 105, 106, 108, 125, 126, 127, 131, 132, 135, 139, 159});
constexpr ClassSet kExtraSmokeA = Classes({83, 84, 85, 86, 87, 88, 96, 97, 98, 99, 100, 101, 111, 141, 145, 229, 246,
                                           247, 250});
constexpr ClassSet kExtraSmokeB = Classes({20, 140, 141, 145, 170, 171, 173, 174, 195, 250});
constexpr ClassSet kAircraft = Classes({44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253});
constexpr ClassSet kEnclosed = Classes({0, 11, 23, 24, 25, 32, 34, 38, 41, 42, 53, 57, 108, 120, 121, 122, 123, 124,
                                        125, 126, 127, 133, 136, 138, 167, 197, 198, 199, 203, 204, 205, 217, 219,
                                        220, 221, 222, 237, 238, 239, 245, 251});
constexpr ClassSet kIndirectFire = Classes({5, 9, 10, 21, 31, 38, 43, 44, 62, 130, 133, 137, 151, 152, 153, 154, 155,
                                            156, 184, 196, 200, 201, 202, 210, 211, 214, 215, 223, 236, 245, 252,
                                            253, 255});
constexpr ClassSet kNoEquipment = Classes({1, 2, 3, 4, 7, 20, 29, 44, 45, 49, 50, 53, 54, 55, 60, 61, 62, 63, 142,
                                           146, 149, 150, 176, 177, 187, 188, 193, 194, 203, 204, 205, 206, 207,
                                           208, 209, 212, 213, 214, 215, 221, 222, 223, 229, 235, 242, 243, 244,
                                           249, 253, 254});
constexpr ClassSet kNoBoat = Classes({3, 49, 150, 187, 188});

constexpr std::uint8_t kScoutVehicleClass = 32;
constexpr std::uint8_t kUtilityVehicleClass = 26;

int R1(int k) { return RandomRange1(static_cast<std::int16_t>(k)); }
int R(int k) { return Random(static_cast<std::int16_t>(k)); }

// Null when slot 0 holds no weapon or its record could not be loaded, so callers need a fallback.
// WeaponSlot must already be filled, which LoadUnitTypeRecord does through LoadUnitWeapons.
const WeaponRecord* WeaponZero(const UnitRecord& u)
{
    const int s = u.WeaponSlot[0];
    return s >= 0 && s < kWeaponSlots ? &WeaponCache[s] : nullptr;
}

// Extra smoke rounds when either side defends or delays.
int MissionBonus()
{
    // The bonus looks at both missions, not at the unit's own side, and 3 is tested first:
    // missions 2 and 3 together give 6, not 3.
    const auto& m = ScenarioState.Mission;
    if (m[0] == 3 || m[1] == 3) return 6;
    if (m[0] == 2 || m[1] == 2) return 3;
    return 0;
}

bool NoSmokeDischargers(std::uint8_t kind)
{
    return kind == KindInfantry || kind == KindInfantryWeapon || kind == KindOffMapOrBoat;
}

// Each draw is its own statement: the order of draws is part of the rule.
int SmokeRounds(const UnitRecord& u, int bonus)
{
    const std::uint8_t c = u.UnitClass;
    const std::uint8_t kind = UnitClassKind[c];
    const WeaponRecord* w0 = WeaponZero(u);
    const int warhead = w0 ? w0->Warhead : 0;
    // The warhead test counts only for the gun vehicle classes; with no weapon in slot 0 the
    // warhead is taken as 0 and such a vehicle gets no smoke. Class 156 qualifies here without
    // being in kArtillery, so it does not get the artillery amount.
    const bool canSmoke = kArtillery[c] || c == 156 || kind == KindInfantry || (warhead > 3 && kSmokeGunVehicles[c]);
    if (!canSmoke) return 0;
    int n;
    // Three draws, the bonus and a fixed 3: draws of 2, 3 and 1 with a bonus of 6 would give 15.
    if (kArtillery[c]) {
        n = R1(3);
        n += R1(3);
        n += R(3);
        return n + bonus + 3;
    }
    if (kind == KindInfantry) {
        if (u.FormationSlot == 0) {
            n = R1(3) + 2;
        } else {
            n = R1(2) + 1;
        }
        // Infantry gains a single round from any bonus, be it 3 or 6. Classes 141, 145 and 250 are
        // in both extra sets and so draw twice.
        if (bonus > 0) n += 1;
        if (kExtraSmokeA[c]) n += R(3) + 1;
        if (kExtraSmokeB[c]) n += R(3) + 1;
        return n;
    }
    n = R1(3);
    n += R1(3);
    return n + bonus;
}

// Sets the full load for all four weapons, with sabot and HEAT rounds going to weapon 0 alone.
// UnitClass and the weapon slots must be current before the call, because SmokeRounds reads both.
void FillAmmunition(UnitRecord& u, const UnitTypeRecord& t, int bonus)
{
    for (int i = 0; i < 4; ++i) {
        u.WeaponActive[i] = 1;
        u.Ammo[i][AmmoHE] = t.Rounds[i][0];
        u.Ammo[i][AmmoAP] = t.Rounds[i][1];
        u.Ammo[i][AmmoSabot] = 0;
        u.Ammo[i][AmmoHEAT] = 0;
    }
    if (t.SabotRounds != 0) u.Ammo[0][AmmoSabot] = t.SabotRounds;
    if (t.HeatRounds != 0) u.Ammo[0][AmmoHEAT] = t.HeatRounds;
    // For these classes the other three weapons take over weapon 0's HE count, whatever the type
    // lists for them.
    if (kOffMapFire[u.UnitClass])
        for (int i = 1; i < 4; ++i) u.Ammo[i][AmmoHE] = u.Ammo[0][AmmoHE];
    u.SmokeAmmo = static_cast<std::uint8_t>(SmokeRounds(u, bonus));
}

// Runs on each refresh that finds a type, with or without an ammunition fill, and after the fill
// so that its values win. The kSomeSmoke classes therefore draw a new amount each time.
void OverrideSmoke(UnitRecord& u)
{
    if (kNoSmoke[u.UnitClass]) u.SmokeAmmo = 0;
    else if (kSomeSmoke[u.UnitClass]) u.SmokeAmmo = static_cast<std::uint8_t>(R1(2));
    else if (u.UnitClass == kCrewClass) u.SmokeAmmo = 1;
}

// Puts the unit back to its starting state: losses, suppression, damage, shots and target are
// cleared and the type's values copied in. It needs TypeSlot and the weapon slots set beforehand,
// since ExpandUnitArmour reads the one and OpFireRange comes from the other.
void RefreshFresh(std::int16_t n, UnitRecord& u, const UnitTypeRecord& t)
{
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    u.CarriesBoat = u.UnitClass == kBargeCarrierClass ? 1 : 0;
    u.MenLost = 0;
    u.SmokeDischargersOff = 0;
    const WeaponRecord* w0 = WeaponZero(u);
    u.OpFireRange = w0 ? w0->Range : 0;
    // Drawn before FormationSlot is looked at; inside the condition below, a short circuit could
    // skip the draw and shift the later random numbers. The unit in formation slot 0 has a radio
    // whatever the draw.
    const bool radioRoll = R(90) < t.Radio;
    u.Radio = radioRoll || u.FormationSlot == 0 ? 1 : 0;
    u.MoveSound = t.Sound;
    u.Vision = t.Vision;
    u.RateOfFire = t.RateOfFire;
    u.Stabiliser = t.Stabiliser;
    u.RangeFinder = t.RangeFinder;
    u.EwLevel = t.EwLevel;
    u.FireControl = t.FireControl;
    u.LiftCapacity = t.LiftCapacity;
    u.LoadCost = t.LoadCost;
    u.Reserved188 = 0;
    u.Suppression = 0;
    u.RetreatOrder = 0;
    std::memset(u.WeaponShots, 0, sizeof u.WeaponShots);
    u.ShotsFired = u.ShotsFired2 = u.ShotsAtTarget = 0;
    u.Damage = 0;
    u.Target = -1;
    for (int i = 0; i < 4; ++i) u.FireSound[i] = t.WeaponSound[i];
    std::memcpy(u.Name, t.Name, 15);
    u.Name[15] = '\0';
    ExpandUnitArmour(n);
    u.Speed = t.Speed;
    u.Strength = t.Crew;
    u.SwimSpeed = t.SwimSpeed;
    u.SmokeDischargers = NoSmokeDischargers(kind) ? 0 : t.SmokeDischargers;
}

void SetClassFlags(UnitRecord& u)
{
    const std::uint8_t c = u.UnitClass;
    const std::uint8_t kind = UnitClassKind[c];
    // The aircraft classes already move as aircraft in the constant class table.
    u.IsAircraft = kAircraft[c] ? 1 : 0;
    u.Enclosed = kEnclosed[c] ? 1 : 0;
    // Read from the unit, not the type: when the refresh is not fresh, the armour already in the
    // record decides. Class 32 is in kEnclosed and loses the flag at turret front 0; class 26 is
    // not in it and gains the flag at any other value.
    const std::uint8_t turretFront = u.Armour[FacingTurretFront][AmmoAP];
    if (c == kScoutVehicleClass && turretFront == 0) u.Enclosed = 0;
    if (c == kUtilityVehicleClass && turretFront != 0) u.Enclosed = 1;
    u.OffMap = OffMapSupportClasses(c) ? 1 : 0;
    u.IndirectFire = kIndirectFire[c] ? 1 : 0;
    u.IsVehicle = u.MoveClass != 0 ? 1 : 0;
    u.NotYetArrived = u.OffMap;
    u.Equipment = 1;
    if (kind == KindInfantry || kind == KindInfantryWeapon || kNoEquipment[c]) {
        u.Equipment = 0;
        // Mission is indexed by sides 0 and 1 only; 255 stands for any other side and matches
        // neither mission tested below. The boat flag is only ever set here, and RefreshFresh is
        // what clears it. IsAircraft must have been assigned above, as the test reads it.
        const std::uint8_t mission = u.Side < 2 ? ScenarioState.Mission[u.Side] : 255;
        if ((mission == 0 || mission == 1) && gWideRiver == 1 && !u.IsAircraft && !kNoBoat[c]) u.CarriesBoat = 1;
    }
}

} // namespace

void TakeTypeIcons(UnitRecord& u, const UnitTypeRecord& t, bool keepOwn)
{
    // With keepOwn, only icons that are 0 are filled in. The desert and winter icons try the
    // type's value first and then the unit's own icon: an icon of 40 with no desert icon in unit
    // or type gives desert 40.
    if (!keepOwn) {
        u.Icon = t.Icon;
        u.DesertIcon = t.DesertIcon;
        u.WinterIcon = t.WinterIcon;
        return;
    }
    // Packed fields are read by value: a conditional of two of them would bind
    // a reference to a misaligned field.
    if (u.Icon == 0) u.Icon = t.Icon;
    const std::int16_t icon = u.Icon;
    const std::int16_t desert = t.DesertIcon;
    const std::int16_t winter = t.WinterIcon;
    if (u.DesertIcon == 0) u.DesertIcon = desert != 0 ? desert : icon;
    if (u.WinterIcon == 0) u.WinterIcon = winter != 0 ? winter : icon;
}

// Reloads the unit's type and rebuilds the fields that depend on it. fill renews the ammunition
// and fresh resets the battle state; with both false, most of the unit's current condition stays.
void RefreshUnitFromType(std::int16_t n, bool fill, bool fresh)
{
    if (n < 0 || n >= kMaxUnits) return;
    UnitRecord& u = gUnit[n];
    std::int16_t keptWeapons[4];
    // Saved first because LoadUnitTypeRecord reassigns WeaponSlot, and the loop below has to know
    // which slots were empty before.
    std::memcpy(keptWeapons, u.WeaponSlot, sizeof keptWeapons);
    const std::uint16_t keptCost = u.Cost;
    const std::uint8_t keptSize = u.Size;
    const std::int16_t slot = LoadUnitTypeRecord(n, -1, -1);

    const bool scenarioCustom = u.Customised && ScenarioState.ScenarioLoaded == 1;
    if (scenarioCustom) {
        // A weapon slot that was empty in a customised scenario unit stays empty, even though the
        // type may name a weapon for it.
        for (int i = 0; i < 4; ++i) {
            if (keptWeapons[i] != -1) continue;
            u.WeaponSlot[i] = -1;
            std::memset(u.Ammo[i], 0, sizeof u.Ammo[i]);
        }
    }
    // Without a type (file unreadable, cache full) the unit keeps what it has.
    if (slot < 0) return;
    const UnitTypeRecord& t = UnitTypeCache[slot];

    u.UnitClass = t.UnitClass;
    // The type stores its move class one higher than the unit does, leaving 0 to mean the default
    // of the unit class: a stored 3 becomes 2.
    u.MoveClass = t.MoveClass == 0 ? UnitClassMoveType[u.UnitClass] : static_cast<std::uint8_t>(t.MoveClass - 1);
    const int bonus = MissionBonus();
    if (fill) FillAmmunition(u, t, bonus);
    OverrideSmoke(u);
    if (fresh) RefreshFresh(n, u, t);

    if (ScenarioState.ScenarioLoaded == 0 && fresh) {
        u.Cost = static_cast<std::uint16_t>(t.Cost);
        u.Size = t.Size;
    } else {
        // A nonzero cost from the scenario is kept; 0 counts as not set and takes the type's cost.
        u.Cost = keptCost != 0 ? keptCost : static_cast<std::uint16_t>(t.Cost);
        u.Size = keptSize != 0 ? keptSize : t.Size;
    }
    TakeTypeIcons(u, t, scenarioCustom);
    // Only a customised scenario unit keeps its own size; for all others the type's size replaces
    // the choice made above.
    if (!scenarioCustom) u.Size = t.Size;
    u.Photo = t.Photo;
    u.Survivability = t.Survivability;
    SetClassFlags(u);
    // Must stay after RefreshFresh, which would otherwise put the type's speeds and vision back.
    if (u.UnitClass == kDemolitionClass) u.Speed = u.SwimSpeed = u.Vision = 0;
}

// Empties both caches and loads them again from the units in use. Ammunition is not refilled, as
// fill is passed as false.
void RebuildTypeCaches(bool fresh)
{
    // Called for its side effect on UnitCount, which bounds the loop below; the returned count for
    // side 0 is not used.
    RecountUnits(0);
    std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
    std::memset(WeaponCache, 0, sizeof WeaponCache);
    for (int i = 0; i < UnitCount; ++i) {
        if (!gUnit[i].InUse) continue;
        // The cache was just cleared, so the old index no longer points to this unit's type.
        gUnit[i].TypeSlot = -1;
        RefreshUnitFromType(static_cast<std::int16_t>(i), false, fresh);
    }
    PlaceUnitMarkers();
}


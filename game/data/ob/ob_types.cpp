// Copying OB entries into the unit-type and weapon caches.
#include <cstring>

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

namespace {

// Names are 15 bytes in the file, without an end byte at full length; the
// cached name always ends within its 16 bytes.
void CopyName(char (&out)[16], const ob::Block& block, int entry)
{
    // This copy has no bounds check of its own; both loaders test the entry number against the
    // block size before they get here.
    std::memcpy(out, ObFileImage + block.At(static_cast<std::size_t>(entry)), ob::kNameLength);
    out[15] = '\0';
}

std::uint8_t UnitByte(const ob::Block& block, int e, int k = 0)
{
    return ObByte(block, e, k);
}

bool SmokeDischargersAllowed(std::uint8_t unitClass)
{
    const std::uint8_t kind = UnitClassKind[unitClass];
    return kind != KindInfantry && kind != KindInfantryWeapon && kind != KindOffMapOrBoat;
}

// Fills the part of the record that is read before the unit's weapons are loaded; FillTypeBody
// does the rest afterwards. Both read the current image, so the type's file has to be loaded for
// each of them.
void FillTypeHead(UnitTypeRecord& t, std::int32_t key, int e)
{
    t.InUse = 1;
    t.Key = key;
    CopyName(t.Name, ob::kUnitName, e);
    t.UnitClass = UnitByte(ob::kUnitClass, e);
    t.Icon = ObInt16(ob::kUnitIcon, e);
    t.WinterIcon = ObInt16(ob::kUnitWinterIcon, e);
    t.DesertIcon = ObInt16(ob::kUnitDesertIcon, e);
    t.Size = UnitByte(ob::kUnitSize, e);
    t.Crew = UnitByte(ob::kUnitCrew, e);
    for (int i = 0; i < 4; ++i) {
        t.Weapon[i] = UnitByte(ob::kUnitWeapons, e, i);
        t.WeaponSound[i] = UnitByte(ob::kUnitWeaponSounds, e, i);
    }
}

void FillTypeBody(UnitTypeRecord& t, int e)
{
    for (int i = 0; i < 4; ++i) {
        // The rounds lie in pairs, HE then AP: weapon 2 takes bytes 4 and 5.
        t.Rounds[i][0] = UnitByte(ob::kUnitRounds, e, 2 * i);
        t.Rounds[i][1] = UnitByte(ob::kUnitRounds, e, 2 * i + 1);
    }
    t.Speed = UnitByte(ob::kUnitSpeed, e);
    // The first seven values are the steel armour by facing and the next seven the armour against
    // HEAT, as ExpandUnitArmour reads them.
    for (int k = 0; k < 14; ++k) t.Armour[k] = UnitByte(ob::kUnitArmour, e, k);
    for (int k = 0; k < 7; ++k) t.Era[k] = UnitByte(ob::kUnitEra, e, k);
    // The slope is signed: a byte of 254 becomes -2.
    for (int k = 0; k < 6; ++k) t.ArmourSlope[k] = static_cast<std::int8_t>(UnitByte(ob::kUnitSlope, e, k));
    t.Radio = UnitByte(ob::kUnitRadio, e);
    t.FirstYear = UnitByte(ob::kUnitFirstYear, e);
    t.LastYear = UnitByte(ob::kUnitLastYear, e);
    t.Cost = ObInt16(ob::kUnitCost, e);
    t.Nation = UnitByte(ob::kUnitNation, e);
    t.Photo = ObInt16(ob::kUnitPhoto, e);
    t.Vision = UnitByte(ob::kUnitVision, e);
    t.FireControl = UnitByte(ob::kUnitFireControl, e);
    t.SabotRounds = UnitByte(ob::kUnitSabotRounds, e);
    t.HeatRounds = UnitByte(ob::kUnitHeatRounds, e);
    t.RateOfFire = UnitByte(ob::kUnitRateOfFire, e);
    t.Stabiliser = UnitByte(ob::kUnitStabiliser, e);
    t.RangeFinder = UnitByte(ob::kUnitRangeFinder, e);
    t.EwLevel = UnitByte(ob::kUnitEw, e);
    t.LiftCapacity = UnitByte(ob::kUnitLift, e);
    t.Survivability = UnitByte(ob::kUnitSurvivability, e);
    t.LoadCost = UnitByte(ob::kUnitLoadCost, e);
    t.SwimSpeed = UnitByte(ob::kUnitSwimSpeed, e);
    t.MoveClass = UnitByte(ob::kUnitMoveClass, e);
    // Tests the class that FillTypeHead stored, so the head must be filled first.
    t.SmokeDischargers = SmokeDischargersAllowed(t.UnitClass) ? UnitByte(ob::kUnitSmokeDischargers, e) : 0;
    t.FirstMonth = UnitByte(ob::kUnitFirstMonth, e);
    t.LastMonth = UnitByte(ob::kUnitLastMonth, e);
    t.Sound = UnitByte(ob::kUnitSound, e);
    t.ReservedA = UnitByte(ob::kUnitReservedA, e);
    t.ReservedB = UnitByte(ob::kUnitReservedB, e);
}

} // namespace

// Finds or fills the cache slot for a type and returns its index, or -1. With n >= 0 the file and
// entry come from that unit and the other two arguments are ignored; with a negative n they are
// taken from the arguments.
std::int16_t LoadUnitTypeRecord(std::int16_t n, std::int16_t ob, std::int16_t entry)
{
    int file = ob, e = entry;
    if (n >= kMaxUnits) return -1;
    if (n >= 0) {
        file = gUnit[n].ObNumber;
        // Read as unsigned, so a stored -1 becomes 65535 and is left to the upper limit check; the
        // test for a negative e concerns the entry argument.
        e = static_cast<std::uint16_t>(gUnit[n].ObIndex);
    }
    if (file < 0 || e < 0) return -1;
    // An entry beyond the file, or a file that cannot be read, gives no type:
    // copying from whatever image is loaded would file another nation's data
    // under this key.
    std::int16_t slot = -1;
    if (e < ob::kUnits && LoadObFile(static_cast<std::int16_t>(file))) {
        const std::int32_t key = UnitTypeKey(file, e);
        slot = FindUnitTypeSlot(key);
        if (slot >= 0) {
            UnitTypeRecord& t = UnitTypeCache[slot];
            FillTypeHead(t, key, e);
            LoadUnitWeapons(n);
            // A weapon of another file may have taken the image meanwhile.
            if (LoadObFile(static_cast<std::int16_t>(file))) {
                FillTypeBody(t, e);
            } else {
                // Only the head has been written by now, so the slot is given up instead of
                // leaving a half-filled type to be found under this key.
                t.InUse = 0;
                slot = -1;
            }
        }
    }
    // A failed load stores -1 here, which makes ExpandUnitArmour leave the unit alone.
    if (n >= 0) gUnit[n].TypeSlot = slot;
    return slot;
}

// Returns the cache slot of weapon w, or -1 for a number outside the block, an unreadable file or
// no slot. Even when the weapon is already cached, the image switches to file ob, so callers that
// still need another file must load it again.
std::int16_t LoadWeaponRecord(std::int16_t ob, std::int16_t w)
{
    if (w < 0 || w >= ob::kWeapons || !LoadObFile(ob)) return -1;
    const std::int32_t key = UnitTypeKey(ob, w);
    const std::int16_t slot = FindWeaponSlot(key);
    if (slot < 0 || WeaponCache[slot].InUse) return slot;
    WeaponRecord& r = WeaponCache[slot];
    r.Key = key;
    CopyName(r.Name, ob::kWeaponName, w);
    r.WeaponClass = ObByte(ob::kWeaponClass, w);
    r.DisplayKind = ObByte(ob::kWeaponReserved, w);
    r.Calibre = ObByte(ob::kWeaponSize, w);
    r.Warhead = ObByte(ob::kWarheadSize, w);
    r.Penetration[AmmoHE] = ObByte(ob::kWeaponPen, w, 0);
    r.Penetration[AmmoAP] = ObByte(ob::kWeaponPen, w, 1);
    r.Penetration[AmmoSabot] = ObByte(ob::kWeaponSabotPen, w);
    r.Penetration[AmmoHEAT] = ObByte(ob::kWeaponHeatPen, w);
    r.Kill[AmmoHE] = ObByte(ob::kWeaponKill, w, 0);
    r.Kill[AmmoAP] = ObByte(ob::kWeaponKill, w, 1);
    // The file gives only HE and AP kill values: sabot shares the AP value and HEAT takes the
    // warhead size.
    r.Kill[AmmoSabot] = r.Kill[AmmoAP];
    r.Kill[AmmoHEAT] = r.Warhead;
    r.Accuracy = ObByte(ob::kWeaponAccuracy, w);
    r.Range = ObByte(ob::kWeaponRange, w);
    r.SabotRange = ObByte(ob::kWeaponSabotRange, w);
    r.InUse = 1;
    return slot;
}

// Resolves the four weapons of a unit to cache slots. A WeaponObNumber of 0 means the weapon comes
// from the unit's own type; any other value names the file that WeaponObIndex refers to.
void LoadUnitWeapons(std::int16_t n)
{
    if (!IsUnitSlot(n) || !gUnit[n].InUse) return;
    UnitRecord& u = gUnit[n];
    const std::int16_t ob = u.ObNumber;
    const int e = static_cast<std::uint16_t>(u.ObIndex);
    // When the unit's file cannot be loaded, its type weapons count as empty, since a read would
    // otherwise take bytes from some other file's image.
    const bool own = LoadObFile(ob) != nullptr && e < ob::kUnits;
    for (int i = 0; i < 4; ++i) {
        if (u.WeaponObNumber[i] == 0) {
            const std::uint8_t w = own ? ObByte(ob::kUnitWeapons, e, i) : 0;
            if (w == 0) {
                u.WeaponSlot[i] = -1;
            } else {
                u.WeaponSlot[i] = LoadWeaponRecord(ob, w);
                // Records where the weapon came from, so later calls take the other branch and no
                // longer look at the type. For file 0 the number stays 0 and the type is consulted
                // each time.
                u.WeaponObNumber[i] = static_cast<std::uint8_t>(ob);
                u.WeaponObIndex[i] = w;
            }
        } else {
            u.WeaponSlot[i] = LoadWeaponRecord(u.WeaponObNumber[i], u.WeaponObIndex[i]);
            // The weapon may belong to another file, and the next pass may read this unit's entry,
            // so its own image is brought back.
            LoadObFile(ob);
        }
    }
}

// Spreads the armour and Era values of the unit's cached type over the unit's nine facings. It
// does nothing until TypeSlot is valid.
void ExpandUnitArmour(std::int16_t n)
{
    if (!IsUnitSlot(n)) return;
    UnitRecord& u = gUnit[n];
    if (u.TypeSlot < 0 || u.TypeSlot >= kUnitTypeSlots) return;
    const UnitTypeRecord& t = UnitTypeCache[u.TypeSlot];
    // Unit facings 0..8 by the type's seven: both sides take the one side value.
    static constexpr int kTypeFacing[9] = {0, 1, 1, 2, 3, 4, 4, 5, 6};
    for (int f = 0; f < 9; ++f) {
        // Unit facings 5 and 6 both read type facing 4. Steel 12 with a HEAT value of 0 gives 12
        // against all four ammunition kinds; a HEAT value of 20 changes only the last.
        const int tf = kTypeFacing[f];
        const std::uint8_t steel = t.Armour[tf];
        const std::uint8_t heat = t.Armour[ob::kArmourFacings + tf];
        u.Armour[f][AmmoHE] = u.Armour[f][AmmoAP] = u.Armour[f][AmmoSabot] = steel;
        u.Armour[f][AmmoHEAT] = heat != 0 ? heat : steel;
        u.Era[f] = t.Era[tf];
    }
}

// Copies the Armour and Era arrays only; weapon slots and ammunition of the target stay as they
// are.
void CopyUnitWeapons(std::int16_t target, std::int16_t source)
{
    if (!IsUnitSlot(target) || !IsUnitSlot(source) || target == source) return;
    std::memcpy(gUnit[target].Armour, gUnit[source].Armour, sizeof gUnit[target].Armour);
    std::memcpy(gUnit[target].Era, gUnit[source].Era, sizeof gUnit[target].Era);
}

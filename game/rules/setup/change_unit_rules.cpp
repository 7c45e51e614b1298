/*
 * Decides which OB types a unit may be changed into and carries out the change. MayChangeInto
 * makes the common tests of slot, side, nation and service, then hands over to EditorOffers in the
 * scenario editor or, after a price test, to RoleOffers between battles. ListChangeTypes runs it
 * over the whole OB. ChangeUnitType does not ask it again, so a caller must pass a type that was
 * allowed.
 */
#include "game/rules/setup/change_unit_rules.h"

#include <initializer_list>

#include "formats/ob_layout.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/crews.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/units/unit_costs.h"
#include "game/rules/units/unit_creation.h"

namespace {

constexpr int kArmour = 1, kArtillery = 2, kInfantry = 3, kMisc = 4;
// Indexed by the kind of a class. Artillery, Infantry and Misc are each reached from two kinds,
// Armour from one.
constexpr int kCategoryOfKind[8] = {0, kArmour, kMisc, kArtillery, kInfantry, kInfantry, kMisc, kArtillery};
constexpr int kNavalArtilleryWeapon = 10;
constexpr int kJetFighterBomberClass = 223;
constexpr int kUncrossedClasses[] = {42, 54};  // neither offered nor changed in the editor
constexpr int kHeavyGunSize = 2;

int ClassOf(int t) { return ObByte(ob::kUnitClass, t); }
int KindOf(int c) { return UnitClassKind[c & 0xFF]; }

bool NavalArtilleryFirst(int t)
{
    // Only the first weapon counts. The bounds leave out an empty slot and keep the class lookup
    // inside the weapon table.
    const int w = ObByte(ob::kUnitWeapons, t, 0);
    return w > 0 && w < ob::kWeapons && ObByte(ob::kWeaponClass, w) == kNavalArtilleryWeapon;
}

std::uint16_t PriceOf(int t, std::int16_t side)
{
    return UnitPurchaseCost(static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, t)), side, 0, 0);
}

bool Uncrossed(int c) { return c == kUncrossedClasses[0] || c == kUncrossedClasses[1]; }

// The editor changes any unit freely within the category shown.
bool EditorOffers(const UnitRecord& u, bool forceHq, int k, int category)
{
    // Past this line the unit's own class no longer matters, only the offered class and the
    // category shown.
    if (FixedWingClasses(u.UnitClass) || Uncrossed(u.UnitClass) || Uncrossed(k)) return false;
    if (FixedWingClasses(k) && k != kJetFighterBomberClass) return false;
    const int m = ChangeUnitCategory(k);
    // Strike classes are listed under Artillery and kept out of Armour; fortifications are listed
    // under Misc and kept out of both.
    const bool strike = k == kFighterBomberClass || k == kJetFighterBomberClass;
    switch (category) {
    case kArmour: return m == kArmour && k != kFortificationClass && !strike;
    case kArtillery: return (m == kArtillery || strike) && k != kFortificationClass;
    case kInfantry: return m == kInfantry || (m == kArmour && forceHq && u.Side == 0);
    case kMisc: return m == kMisc || k == kFortificationClass;
    default: return false;
    }
}

bool KindIn(int g, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (g == k) return true;
    return false;
}

// Between battles a unit keeps its role, with the few role changes the rules allow.
bool RoleOffers(const UnitRecord& u, bool forceHq, int t, int k)
{
    if (ChangeNeverOfferedClasses(k)) return false;
    const int g = KindOf(k);
    const int uk = u.UnitClass;
    // The side's first unit is not held to a role: apart from the never-offered classes, only a
    // naval first weapon rules a type out.
    if (forceHq) return !NavalArtilleryFirst(t);
    if (HelicopterClasses(uk)) return HelicopterClasses(k) || g == KindCarrier;
    switch (KindOf(uk)) {
    case KindArmoured:
        if (SelfPropelledSupportClasses(uk))
            return KindIn(g, {KindArmoured, KindCarrier, KindGun, KindOffMapOrBoat}) && !NavalArtilleryFirst(t);
        if (ArmouredCarClasses(uk)) return g == KindArmoured || g == KindCarrier;
        if (uk == kFoVehicleClass)
            return (ObserverClasses(k) || KindIn(g, {KindCarrier, KindGun, KindOffMapOrBoat})) && !NavalArtilleryFirst(t);
        return g == KindArmoured;
    case KindCarrier:
    case KindSoftTransport: return g == KindCarrier || g == KindSoftTransport || TransportChangeClasses(k);
    case KindGun:
    case KindOffMapOrBoat:
        if (KindOf(uk) == KindOffMapOrBoat && MachineGunOrSamTeamClasses(k)) return false;
        return (g == KindGun || g == KindOffMapOrBoat || GunChangeClasses(k)) && !NavalArtilleryFirst(t);
    case KindInfantry:
    case KindInfantryWeapon: {
        const bool observer = ForwardObserverTeamClasses(uk);
        bool ok = g == KindInfantry || g == KindInfantryWeapon;
        // This replaces the kind test instead of adding to it. An observer vehicle is open only to
        // a forward observer team, even if its kind would have passed, and a gun only to a
        // machine-gun or SAM team.
        if (k == kFoVehicleClass) ok = observer;
        else if (g == KindGun) ok = MachineGunOrSamTeamClasses(uk);
        return ok && !NavalArtilleryFirst(t);
    }
    default: return false;
    }
}

} // namespace

int ChangeUnitCategory(int unitClass)
{
    // The mask keeps the index within the table's eight entries.
    return kCategoryOfKind[KindOf(unitClass) & 7];
}

bool MayChangeInto(std::int16_t unit, std::int16_t t, int editorCategory)
{
    // The slot must be checked before gUnit is indexed with it.
    if (!IsUnitSlot(unit) || t <= 0 || t >= ob::kUnits) return false;
    const UnitRecord& u = gUnit[unit];
    const std::int16_t side = u.Side;
    if (side != 0 && side != 1) return false;
    const int k = ClassOf(t);
    // Classes 41 and 42 may come from another nation, though EditorOffers refuses 42 later on.
    if (ObByte(ob::kUnitNation, t) != ScenarioState.Nation[side] && k != 41 && k != 42) return false;
    if (!IsUnitTypeInService(t)) return false;
    const bool forceHq = unit == FirstUnitOfSide(side);
    // The editor leaves before the price test, so gMoney does not limit it.
    if (InScenarioEditor) return EditorOffers(u, forceHq, k, editorCategory);
    if (PriceOf(t, side) > gMoney) return false;
    return RoleOffers(u, forceHq, t, k);
}

std::vector<std::int16_t> ListChangeTypes(std::int16_t unit, int editorCategory)
{
    std::vector<std::int16_t> types;
    if (!IsUnitSlot(unit)) return types;
    const int firstClass = InScenarioEditor ? 0 : 1;
    // One bucket per class value keeps OB order within a class. Types 5, 9 and 12 with classes 3,
    // 1 and 3 come out as 9, 5, 12.
    std::vector<std::int16_t> byClass[256];
    for (int t = 1; t < ob::kUnits; ++t)
        if (MayChangeInto(unit, static_cast<std::int16_t>(t), editorCategory))
            byClass[ClassOf(t)].push_back(static_cast<std::int16_t>(t));
    for (int c = firstClass; c < 256; ++c) types.insert(types.end(), byClass[c].begin(), byClass[c].end());
    return types;
}

const char* ChangeRowMark(std::int16_t t)
{
    // A gun with any speed of its own gets no mark. Among the rest, size 3 gives "**" and size 2
    // gives "*".
    if (t <= 0 || t >= ob::kUnits || KindOf(ClassOf(t)) != KindGun || ObByte(ob::kUnitSpeed, t) != 0) return "";
    return ObByte(ob::kUnitSize, t) > kHeavyGunSize ? "**" : "*";
}

void ChangeUnitType(std::int16_t unit, std::int16_t t)
{
    if (!IsUnitSlot(unit) || t <= 0 || t >= ob::kUnits) return;
    UnitRecord& u = gUnit[unit];
    const std::int16_t side = u.Side;
    // Read before CreateUnitFromType fills the record anew, so that they can be put back
    // afterwards.
    const std::uint8_t experience = u.Experience, morale = u.Morale;
    u.Damage = 0;
    const std::int16_t crew = u.CrewLink;
    // The crew is remounted only if the two links point at each other, and before the old
    // equipment is replaced.
    if (IsUnitSlot(crew) && gUnit[crew].CrewLink == unit && u.Equipment != 0) RemountCrew(unit, crew, 999);
    for (int k = 0; k < 4; ++k) {
        u.WeaponSlot[k] = -1;
        u.WeaponSlotCopy[k] = -1;
        u.WeaponObNumber[k] = 0;
        u.WeaponObIndex[k] = 0;
    }
    if (u.Strength > 0) {
        CreateUnitFromType(unit, t, side, 0);
        // Whole-number division drops the fraction: 70 becomes 6650 / 100 = 66.
        u.Experience = InScenarioEditor ? experience : static_cast<std::uint8_t>(experience * 95 / 100);
        u.Morale = morale;
    } else {
        // A unit without strength gets neither its old experience nor its old morale back.
        CreateUnitFromType(unit, t, side, 1);
    }
    const std::uint16_t price = PriceOf(t, side);
    // The full price of the new type is charged, with nothing credited for the old one. Cost is
    // written after the creation so that it holds this price.
    gSpent = static_cast<std::uint16_t>(gSpent + price);
    gMoney -= price;
    u.Cost = price;
}

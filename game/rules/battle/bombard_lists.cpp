/*
 * Decides which units the bombard and air pages list, cuts the list into pages and works out how a
 * row shows. A Build function first fills the shared mission lists, which hold one byte per unit
 * slot; PageOfListedUnits then walks the slots through a test on those lists, and BombardRowOf or
 * AirRowMark gives the state of a row. The lists are not refreshed by the later steps, so they
 * must be built for the right side before a page is cut.
 */
#include "game/rules/battle/bombard_lists.h"

#include <cstring>

#include "game/data/battle/bombard_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/combat_bookkeeping.h"

namespace {

constexpr ClassGroup kFixedWingTransports{47, 60, 61};
constexpr ClassGroup kNoBombardWeapon{1, 2, 4, 5, 12, 13, 15, 19, 20, 21};
constexpr ClassGroup kMineletBatteries{210, 211};
constexpr ClassGroup kIndirectFirers{5, 200, 201, 202, 255, 153, 152, 38, 133, 130, 196, 154, 252, 9, 43, 44};
constexpr ClassGroup kHeavyGuns{130, 154, 252};
constexpr ClassGroup kLongGuns{130, 154, 252, 9, 21, 43};
constexpr ClassGroup kShortGuns{196, 7};
constexpr int kMineletWeapon = 15;

// Capped so that no walk over the units runs past the end of the tables.
int Units() { return UnitCount < kMaxUnits ? UnitCount : kMaxUnits; }

// The weapon of a slot, or null for an empty or bad slot.
const WeaponRecord* SlotWeapon(const UnitRecord& u, int k)
{
    const int w = u.WeaponSlot[k];
    // Cache slot 0 holds a weapon like any other; only -1 marks an empty slot.
    if (w < 0 || w >= kWeaponSlots) return nullptr;
    return &WeaponCache[w];
}

// An aircraft with any damage is left out, as is one still due as a reinforcement.
bool AirListed(const UnitRecord& u, std::int16_t side)
{
    return u.InUse && u.Side == side && u.Status < StatusRetreating && u.ReinforcementTurn == 0 && u.Damage == 0;
}

bool CommonFireSupport(const UnitRecord& u, std::int16_t side)
{
    // The unit must not have moved or be carried by another; what it can fire is tested separately
    // for each mission.
    return u.InUse && u.IndirectFire && u.Side == side && u.MoveCount == 0 && u.Carrier == -1 &&
           u.Status < StatusRetreating && u.ReinforcementTurn == 0;
}

bool TakesBombard(const UnitRecord& u)
{
    if (u.IsAircraft && u.Damage != 0) return false;
    for (int k = 0; k < 4; ++k) {
        const WeaponRecord* w = SlotWeapon(u, k);
        // The HE rounds and an admitted weapon must share a slot: HE in slot 0 does not help a
        // suitable weapon in slot 1.
        if (w && u.Ammo[k][AmmoHE] > 0 && !kNoBombardWeapon(w->WeaponClass)) return true;
    }
    return false;
}

bool TakesCluster(const UnitRecord& u)
{
    if (u.IsAircraft) return false;
    bool admitted = false;
    for (int k = 0; k < 4; ++k) {
        const WeaponRecord* w = SlotWeapon(u, k);
        if (!w || u.Ammo[k][AmmoAP] == 0 || w->WeaponClass == 1) continue;
        // Slot order matters, because each slot that gets this far overrides the answer so far. A
        // minelet weapon in slot 1 withdraws what slot 0 admitted, unless the unit is a minelet
        // battery and the turn is past 2 or the editor is running.
        if (w->WeaponClass != kMineletWeapon) admitted = true;
        else if (ScenarioState.Turn <= 2 && !InScenarioEditor) admitted = false;
        else admitted = kMineletBatteries(u.UnitClass);
    }
    return admitted;
}

// Taking the array by reference keeps its full size for sizeof; a plain pointer parameter would
// clear only a pointer's worth of bytes.
void ClearList(std::uint8_t (&list)[kMaxUnits]) { std::memset(list, 0, sizeof list); }

void ClearAllLists()
{
    ClearList(BombardMissionList);
    ClearList(SmokeMissionList);
    ClearList(ClusterMissionList);
}

bool HasMission(const UnitRecord& u)
{
    return u.Target == kTargetFireSmoke || u.Target == kTargetBombardHex || u.Target == kTargetClusterHex;
}

// The code is a base for the mission plus the unit slot, the same numbers PickMission accepts:
// unit 57 with a bombard mission gives 2057.
std::int16_t MarkOf(const UnitRecord& u, std::int16_t i)
{
    if (u.Target == kTargetFireSmoke) return static_cast<std::int16_t>(3000 + i);
    if (u.Target == kTargetBombardHex) return static_cast<std::int16_t>(2000 + i);
    if (u.Target == kTargetClusterHex) return static_cast<std::int16_t>(7000 + i);
    return -1;
}

} // namespace

std::int16_t BombardListSide(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return -1;
    return gLoc[unit].Side;
}

void BuildLandingZoneLists(std::int16_t side)
{
    // All three lists are emptied though only one is filled, so InAnyMissionList then finds
    // nothing left over from a bombard page.
    ClearAllLists();
    for (int i = 0; i < Units(); ++i) {
        const UnitRecord& u = gUnit[i];
        if (kFixedWingTransports(u.UnitClass) && AirListed(u, side)) BombardMissionList[i] = 1;
    }
}

void BuildObservationLists(std::int16_t side)
{
    // The smoke and cluster lists keep their old contents here, so InBombardMissionList, not
    // InAnyMissionList, tells which units belong to this page.
    ClearList(BombardMissionList);
    for (int i = 0; i < Units(); ++i) {
        const UnitRecord& u = gUnit[i];
        if (u.UnitClass == kLightAircraftClass && u.Carrier == -1 && AirListed(u, side)) BombardMissionList[i] = 1;
    }
}

void BuildBombardLists(std::int16_t side)
{
    ClearAllLists();
    for (int i = 0; i < Units(); ++i) {
        const UnitRecord& u = gUnit[i];
        if (!CommonFireSupport(u, side)) continue;
        SmokeMissionList[i] = u.SmokeAmmo > 0 && !u.IsAircraft;
        BombardMissionList[i] = TakesBombard(u);
        ClusterMissionList[i] = TakesCluster(u);
    }
    // A second pass takes units off again. Loss of the ChqLink counts only after turn 0 and
    // outside the editor; a unit with both coordinates negative goes at any time unless it is
    // marked OffMap.
    for (int i = 0; i < Units(); ++i) {
        const UnitRecord& u = gUnit[i];
        const bool outOfContact = !InScenarioEditor && ScenarioState.Turn > 0 && u.Side == side && u.ChqLink == 0;
        const MapObjectRecord& o = gLoc[i];
        const bool strandedOffMap =
            u.InUse && u.IndirectFire && u.Side == side && o.X < 0 && o.Y < 0 && u.OffMap == 0;
        if (outOfContact || strandedOffMap) TakeOffMissionLists(static_cast<std::int16_t>(i), true);
    }
}

bool InAnyMissionList(std::int16_t i)
{
    if (i < 0 || i >= kMaxUnits) return false;
    return BombardMissionList[i] || SmokeMissionList[i] || ClusterMissionList[i];
}

bool InBombardMissionList(std::int16_t i) { return i >= 0 && i < kMaxUnits && BombardMissionList[i]; }

void TakeOffMissionLists(std::int16_t i, bool cluster)
{
    if (i < 0 || i >= kMaxUnits) return;
    BombardMissionList[i] = SmokeMissionList[i] = 0;
    if (cluster) ClusterMissionList[i] = 0;
}

BombardListPage PageOfListedUnits(std::int16_t firstRow, bool (*listed)(std::int16_t), bool dropFinished)
{
    BombardListPage page;
    int count = 0;
    for (int n = 0; n < Units(); ++n) {
        const auto i = static_cast<std::int16_t>(n);
        if (!listed(i)) continue;
        UnitRecord& u = gUnit[i];
        // Done before the rows are cut and before BombardRowOf is asked, so a dropped mission no
        // longer shows as plotted.
        if (dropFinished && u.ShotsAtTarget >= u.RateOfFire) {
            u.Target = -1;
            u.ShotsAtTarget = 0;
        }
        ++count;
        // The walk goes on past a full page, since later units may still have finished missions to
        // drop. With firstRow 0 the 22nd listed unit is the one that sets more.
        if (page.rows >= kBombardPageRows) {
            page.more = true;
            continue;
        }
        // count already includes this unit, so firstRow 20 makes the 21st listed unit the first
        // row.
        if (count > firstRow) page.unit[static_cast<std::size_t>(page.rows++)] = i;
    }
    return page;
}

bool CanTargetHex(std::int16_t i, std::int16_t tx, std::int16_t ty)
{
    if (i < 0 || i >= kMaxUnits) return false;
    const UnitRecord& u = gUnit[i];
    const WeaponRecord* w = SlotWeapon(u, 0);
    // An empty first slot gives no range to fire at: the unit cannot target.
    if (!w) return false;
    const int c = u.UnitClass;
    const int d = HexDistanceInt(gLoc[i].X, gLoc[i].Y, tx, ty);
    // A stored range of 200 or more counts as 1000 hexes.
    const int range = w->Range > 199 ? 1000 : w->Range;
    if (d > range && !NonSeadStrikeAircraftClasses(c)) return false;
    // Below 20 hexes only the listed indirect firers may shoot, and the heavy guns among them
    // still need 11: class 154 can fire at 15 hexes but not at 10.
    if (d < 20 && !kIndirectFirers(c)) return false;
    if (d < 11 && kHeavyGuns(c)) return false;
    if (FighterBomberClasses(c) && u.Damage != 0) return false;
    // The first weapon's SabotRange serves here as the least distance.
    return d >= w->SabotRange;
}

BombardRowState BombardRowOf(std::int16_t i, std::int16_t unit)
{
    BombardRowState s;
    if (i < 0 || i >= kMaxUnits || unit < 0 || unit >= kMaxUnits) return s;
    const UnitRecord& u = gUnit[i];
    // A plotted mission shows its own remaining delay, and whether the hex can be reached is not
    // asked again.
    if (HasMission(u)) {
        s.mark = MarkOf(u, i);
        s.time = u.ArtilleryDelay;
        return s;
    }
    s.time = FireMissionResponseTime(i, unit, 0);
    // The hex tested is the spotter's target, not one stored with the listed unit.
    const std::int16_t tx = gUnit[unit].TargetX, ty = gUnit[unit].TargetY;
    if (CanTargetHex(i, tx, ty)) return s;
    const bool waitingOffMap = u.OffMap == 1 && u.NotYetArrived == 1 && u.ReinforcementTurn == 0;
    if (!waitingOffMap) {
        s.mark = static_cast<std::int16_t>(4000 + i);
        s.cannotTarget = true;
    }
    const int d = HexDistanceInt(gLoc[i].X, gLoc[i].Y, tx, ty);
    // Reached only when the hex cannot be targeted. For these guns at long distance it replaces
    // the 4000 mark with none, and it also applies to a unit waiting off the map, which the step
    // above passed over.
    if (d > 0 && u.ReinforcementTurn == 0 &&
        ((kLongGuns(u.UnitClass) && d >= 20) || (kShortGuns(u.UnitClass) && d >= 11))) {
        s.mark = -1;
        s.cannotTarget = true;
    }
    return s;
}

std::int16_t AirRowMark(std::int16_t i)
{
    if (i < 0 || i >= kMaxUnits) return -1;
    return MarkOf(gUnit[i], i);
}

/*
 * Turns a chosen hex into fire missions for the computer's side. AssignBombardTarget clamps the
 * hex, walks the unit slots in rising order, filters them through Eligible and has Task write the
 * mission into each accepted unit's record. Task then calls AssignFormationToBombard, which copies
 * that mission to artillery of the same formation. All of this passes through gUnit, so a unit
 * reached by the spread already holds a hex mission when the walk gets to it, and is skipped.
 */
#include "game/rules/computer/bombard_assignment.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"

#include "game/rules/combat/air_services.h"
#include "game/rules/combat/bombardment.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/map/hex_queries.h"

namespace {

constexpr ClassGroup kBombardClasses{5,   9,   10,  21,  31,  38,  43,  44,  130, 133, 137, 151, 152, 153, 154, 155,
                                     156, 184, 196, 200, 201, 202, 210, 211, 214, 215, 223, 236, 245, 252, 255};
constexpr ClassGroup kCloseFireClasses{5, 38, 43, 133, 152, 153, 200, 201, 202, 255};
// A subset of kBombardClasses: 10, 31, 155, 156, 210, 211 and 215 can be tasked directly but not
// through the formation spread.
constexpr ClassGroup kFormationArtillery{5,   9,   21,  38,  43,  44,  130, 133, 137, 151, 152, 153,
                                         154, 184, 196, 200, 201, 202, 214, 223, 236, 245, 252, 255};

const WeaponRecord* FirstWeapon(const UnitRecord& u)
{
    const std::int16_t w = u.WeaponSlot[0];
    return w >= 0 && w < kWeaponSlots ? &WeaponCache[w] : nullptr;
}

bool HexMission(std::int16_t t) { return t == kTargetBombardHex || t == kTargetFireSmoke || t == kTargetClusterHex; }

// Steps 4b to 4k: may unit j fire on the hex for the caller?
bool Eligible(std::int16_t j, std::int16_t caller, std::int16_t x, std::int16_t y, bool radar)
{
    const UnitRecord& u = gUnit[j];
    const WeaponRecord* w = FirstWeapon(u);
    if (w == nullptr) return false;
    const MapObjectRecord& o = gLoc[j];
    // A unit without a map position counts as 99 hexes away, so only a weapon of range 99 or more,
    // or an undamaged fast jet, gets past the range test.
    const int L = o.X > 0 && o.Y > 0 ? HexDistance(x, y, o.X, o.Y) : 99;
    const int c = u.UnitClass;
    const int turn = ScenarioState.Turn;
    if (!kBombardClasses(c) || ((c == 137 || c == 31 || c == 151) && turn < 3) || (c == 236 && turn < 2)) return false;
    if (u.Carrier != -1 || !IsFormationNumber(u.Formation) || gFormCon[u.Formation] != 1 ||
        (HasLoadedClass16Weapon(j) && !radar) || gLoc[j].Side != gLoc[caller].Side || u.ReinforcementTurn != 0)
        return false;
    if (w->Range < L && (!FastJetClasses(c) || u.Damage != 0)) return false;
    // Fast jets apart, long-range pieces stay out of close work: with range 30, a target 12 hexes
    // off is refused unless the class is in kCloseFireClasses, one 25 off passes, and one 35 off
    // has already failed above.
    if (w->Range >= L && !FastJetClasses(c) && L < 20 && !kCloseFireClasses(c)) return false;
    if (u.MoveCount > 0 && u.NotYetArrived == 0) return false;
    if (!FastJetClasses(c) && u.Ammo[0][AmmoHE] + u.Ammo[0][AmmoAP] < 1) return false;
    if (HexMission(u.Target)) return false;
    return !(u.NotYetArrived && !u.IsAircraft && !u.OffMap);
}

void Task(std::int16_t j, std::int16_t caller, std::int16_t x, std::int16_t y, std::int16_t t)
{
    UnitRecord& u = gUnit[j];
    const bool same = u.TargetX == x && u.TargetY == y;
    // The comparison has to come before the new target is stored. A unit already aimed at this hex
    // waits only 1; an eligible caller gets this too, since AssignBombardTarget wrote the hex into
    // its record first.
    const int countdown = same ? 1 : FireMissionResponseTime(j, caller, 0);
    if (IsUnitSlot(t) && gUnit[t].AiMode < 255) ++gUnit[t].AiMode;
    u.Target = u.IndirectFire && u.Ammo[0][AmmoAP] > 0 && !FastJetClasses(u.UnitClass) ? kTargetClusterHex
                                                                                          : kTargetBombardHex;
    u.TargetX = static_cast<std::uint8_t>(x);
    u.TargetY = static_cast<std::uint8_t>(y);
    u.Spotter = caller;
    u.ArtilleryDelay = static_cast<std::uint8_t>(std::clamp(countdown, 0, 255));
    // Reads target, spotter and delay back from this unit's record, so it must follow the writes
    // above.
    AssignFormationToBombard(j);
    SetAircraftFlightDirections(j);
}

} // namespace

void AssignBombardTarget(std::int16_t caller, std::int16_t x, std::int16_t y)
{
    if (!IsUnitSlot(caller)) return;
    x = std::max<std::int16_t>(x, 2);
    y = std::max<std::int16_t>(y, 2);
    // Truncated to a whole column: a width of 60 gives 58.8, so 58.
    const auto right = static_cast<std::int16_t>(0.98 * MapWidth);
    if (x > 0.98 * MapWidth) x = right;
    if (y > LastInnerRow()) y = static_cast<std::int16_t>(LastInnerRow());
    gUnit[caller].TargetX = static_cast<std::uint8_t>(x);
    gUnit[caller].TargetY = static_cast<std::uint8_t>(y);
    const std::int16_t t = FirstUnitAtHex(x, y);
    const bool radar = IsUnitSlot(t) && gUnit[t].FireControl > 99;
    // Limits only the units tasked directly; formation mates reached by the spread are not
    // counted.
    int wanted = 1;
    if (Random(99) > 80) wanted = 99;
    else if (Random(99) > 50) wanted = 1 + Random(4);
    int tasked = 0;
    for (std::int16_t j = 0; j < UnitCount && j < kMaxUnits && tasked < wanted; ++j) {
        UnitRecord& u = gUnit[j];
        // Drops a mission aimed off the map first, because Eligible refuses units that still hold
        // a hex mission.
        if (u.InUse && u.Target > 1000 && (u.TargetX > MapWidth - 1 || u.TargetY > MapHeight - 1)) u.Target = -1;
        if (!u.InUse || !Eligible(j, caller, x, y, radar)) continue;
        Task(j, caller, x, y, t);
        ++tasked;
    }
}

void AssignFormationToBombard(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    const UnitRecord& u = gUnit[unit];
    for (int j = 0; j < std::min<int>(UnitCount, kMaxUnits); ++j) {
        UnitRecord& r = gUnit[j];
        if (r.InUse != 1 || r.Formation != u.Formation || j == unit || !kFormationArtillery(r.UnitClass)) continue;
        // A damaged strike aircraft ends the spread for the rest of the formation.
        if (FastJetClasses(r.UnitClass) && r.Damage != 0) return;
        std::int16_t x = u.TargetX, y = u.TargetY;
        // Slots below 12 aim one hex away from the target, in a direction taken from the slot
        // number; higher slots fire on the target hex itself.
        if (r.FormationSlot < 12) StepHex(WrapDirection(r.FormationSlot), 1, u.TargetX, u.TargetY, x, y);
        r.Target = kTargetBombardHex;
        r.TargetX = static_cast<std::uint8_t>(x);
        r.TargetY = static_cast<std::uint8_t>(y);
        r.Spotter = u.Spotter;
        r.ArtilleryDelay = u.ArtilleryDelay;
        SetAircraftFlightDirections(static_cast<std::int16_t>(j));
    }
}

bool HasClass15Weapon(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return false;
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = gUnit[unit].WeaponSlot[s];
        if (w >= 0 && w < kWeaponSlots && WeaponCache[w].WeaponClass == kOneUseWeaponClass) return true;
    }
    return false;
}

bool IsNearForeignVictoryHex(std::int16_t x, std::int16_t y, std::int16_t side)
{
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    // Distance 5 counts and 6 does not; any owner other than the side is foreign.
    for (int i = 0; i < kVictoryHexes; ++i)
        if (HexDistance(x, y, v.X[i], v.Y[i]) < 6 && v.Owner[i] != side) return true;
    return false;
}

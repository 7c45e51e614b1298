/*
 * Splits a manned unit into an abandoned hulk and a separate crew unit, and joins the two again.
 * Bailing out copies the unit's record into a new slot, moves strength, leader and command to it,
 * and ties the pair together through CrewLink on both sides. Remounting copies the crew's state
 * back into the hulk and then removes the crew unit. The end-of-battle pass follows the same links
 * to reunite core crews with their vehicles, and removes units that are not core.
 */
#include "game/rules/combat/crews.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/distances.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/rules/units/rule_display.h"
#include "game/rules/combat/transport.h"
#include "game/rules/units/unit_status.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/unit_slots.h"

namespace {

void HandOverCommand(std::int16_t from, std::int16_t to)
{
    const std::int16_t f = gUnit[from].Formation;
    // Nothing changes unless the unit giving up command is its formation's headquarters. The check
    // reads the old holder's record, so this must run before that unit is removed.
    if (f < 0 || f >= kMaxFormations || gForm[f].HqUnit != from) return;
    gForm[f].HqUnit = to;
    gForm[f].CommandUnit = to;
}

// The crew unit made from the vehicle's record: -1 when no slot is free or
// the crew type cannot be loaded.
std::int16_t MakeCrew(std::int16_t unit)
{
    const std::int16_t side = gLoc[unit].Side;
    const std::int16_t crew = AllocateUnitSlot(side);
    if (crew < 0) return -1;
    UnitRecord& c = gUnit[crew];
    // The whole record is copied first, so formation and status carry over. The assignments below
    // then overwrite what must not follow the crew, and would be lost if they came before the
    // copy.
    c = gUnit[unit];
    for (std::uint8_t& w : c.WeaponObNumber)
        w = 0;
    c.ObNumber = ScenarioState.Nation[side & 1];
    c.ObIndex = kCrewObEntry;
    c.LiftCapacity = 0;
    c.Equipment = 0;
    c.InUse = 1;
    // The vehicle's passengers are unloaded, never handed to the crew.
    c.Passenger = -1;
    RecountUnits(-1);
    // A failed load gives the slot back and recounts, so the caller finds the vehicle itself
    // unchanged.
    if (LoadUnitTypeRecord(crew, 0, 0) < 0) {
        RemoveUnit(crew);
        RecountUnits(-1);
        return -1;
    }
    RefreshUnitFromType(crew, true, true);
    return crew;
}

void PlaceCrewBeside(std::int16_t unit, std::int16_t crew)
{
    const MapObjectRecord& vo = gLoc[unit];
    PlaceMapObject(crew, vo.X, vo.Y);
    MapObjectRecord& co = gLoc[crew];
    co.Height = vo.Height;
    co.Hidden = vo.Hidden;
    // Each unit has a second map object at kNationTagObject plus its number, and both must agree
    // on Hidden.
    gLoc[kNationTagObject + crew].Hidden = vo.Hidden;
    co.Side = vo.Side;
    co.HullFacing = vo.HullFacing;
    co.TurretFacing = vo.TurretFacing;
    gUnit[crew].HullFacing = gUnit[unit].HullFacing;
    SetUnitSpriteByStrength(unit);
}

bool Remountable(std::int16_t vehicle, std::int16_t crew, std::int16_t range)
{
    const UnitRecord& v = gUnit[vehicle];
    const UnitRecord& c = gUnit[crew];
    const std::uint8_t turn = ScenarioState.Turn;
    // On turns 1 to 89 the vehicle must be abandoned. Turn 0 and turns from 90 on skip that check,
    // and from 90 on the crew's strength, carrier and status no longer matter either.
    if (v.Status != StatusAbandoned && turn != 0 && turn < 90) return false;
    // A crew only ever mounts a vehicle of its own side.
    if (v.Side != c.Side) return false;
    if (c.ObIndex != kCrewObEntry || UnitDistance(crew, vehicle) > range) return false;
    if (turn < 90 && (c.Strength == 0 || c.Carrier != -1 || c.Status > StatusPinned)) return false;
    return true;
}

std::int16_t FindHulk(std::int16_t crew, std::int16_t range)
{
    // The first match in slot order is taken; distances are tested against the range but not
    // compared with each other.
    for (std::int16_t i = 0; i < kMaxUnits; ++i)
        if (gUnit[i].InUse && gUnit[i].Status == StatusAbandoned && gUnit[i].Side == gUnit[crew].Side &&
            UnitDistance(crew, i) <= range)
            return i;
    return -1;
}

std::int16_t FindCrew(std::int16_t vehicle, std::int16_t range)
{
    for (std::int16_t i = 0; i < kMaxUnits; ++i)
        if (gUnit[i].InUse && gUnit[i].ObIndex == kCrewObEntry && gUnit[i].Side == gUnit[vehicle].Side &&
            i != vehicle && UnitDistance(vehicle, i) <= range)
            return i;
    return -1;
}

}  // namespace

std::int16_t BailOutCrew(std::int16_t unit, bool forced, std::int16_t suppression)
{
    if (!IsUnitSlot(unit)) return -1;
    UnitRecord& u = gUnit[unit];
    if (!u.InUse || u.NotYetArrived || u.Equipment == 0) return -1;
    // An unforced bail-out needs a unit with no speed left that is also retreating or routed.
    if (!forced && (u.Speed > 0 || (u.Status != StatusRetreating && u.Status != StatusRouted))) return -1;
    // The crew is made first: a vehicle whose crew cannot be made keeps its
    // passengers and its turret.
    const std::int16_t crew = MakeCrew(unit);
    if (crew < 0) return -1;
    if (u.Passenger != -1) LoadUnloadUnit(unit, false, 0, 0, 0);
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    if (kind == KindGun || kind == KindInfantryWeapon) gLoc[unit].TurretPicture = -1;
    UnitRecord& c = gUnit[crew];
    c.Strength = u.Strength;
    c.MenLost = 0;
    u.Strength = 0;
    u.Status = StatusAbandoned;
    // The crew copied its status before the hulk was marked abandoned, so this applies only when
    // the unit was already abandoned.
    if (c.Status == StatusAbandoned) c.Status = StatusRouted;
    if (u.TypeSlot >= 0) c.Damage = u.MenLost;
    c.Suppression = u.Suppression;
    c.FormationSlot = static_cast<std::uint8_t>(c.FormationSlot + 50);
    PlaceCrewBeside(unit, crew);
    u.LeaderLink = -1;
    u.CrewLink = crew;
    c.CrewLink = unit;
    c.CoreUnit = u.CoreUnit;
    // The copied leader record still names the old unit, so Unit is rewritten below, and the
    // hulk's own entry is cleared to keep one leader from serving twice.
    gLeader[crew] = gLeader[unit];
    gLeader[unit].Rank = 0;
    gLeader[unit].Active = 0;
    gLeader[crew].Unit = crew;
    HandOverCommand(unit, crew);
    c.LeaderLink = crew;
    c.ChqLink = 2;
    if (forced) ApplySuppression(crew, suppression);
    SetUnitSpriteByStrength(crew);
    RulePlaceUnitMarkers();
    return crew;
}

std::int16_t RemountCrew(std::int16_t vehicle, std::int16_t crew, std::int16_t range)
{
    // Only one of the two may be out of range here, because -1 asks for a search; as an unsigned
    // value it becomes 65535 and counts as out of range.
    if (static_cast<std::uint16_t>(vehicle) >= kMaxUnits && static_cast<std::uint16_t>(crew) >= kMaxUnits) return -1;
    if (vehicle == -1 && IsUnitSlot(crew)) vehicle = FindHulk(crew, range);
    if (crew == -1 && IsUnitSlot(vehicle)) crew = FindCrew(vehicle, range);
    if (!IsUnitSlot(vehicle) || !IsUnitSlot(crew) || vehicle == crew) return -1;
    if (!Remountable(vehicle, crew, range)) return -1;
    UnitRecord& v = gUnit[vehicle];
    UnitRecord& c = gUnit[crew];
    v.Status = c.Status;
    v.Suppression = c.Suppression;
    v.Strength = c.Strength;
    v.MenLost = static_cast<std::uint8_t>(v.MenLost + c.MenLost);
    SetUnitSpriteByStrength(vehicle);
    gLeader[vehicle] = gLeader[crew];
    gLeader[crew].Rank = 0;
    gLeader[crew].Active = 0;
    HandOverCommand(crew, vehicle);
    v.LeaderLink = vehicle;
    c.LeaderLink = -1;
    gLeader[vehicle].Unit = vehicle;
    v.CrewLink = -1;
    v.InUse = 1;
    v.CoreUnit = c.CoreUnit;
    c.CoreUnit = 0;
    // Removal comes last, since the lines above still read the crew's record, leader and
    // formation.
    RemoveUnit(crew);
    RemoveMapObject(crew);
    return vehicle;
}

void EndBattleUnitStatus()
{
    // Turn 99 puts Remountable into its relaxed mode, so it must be set before the loop.
    ScenarioState.Turn = 99;
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (u.InUse && u.CoreUnit && u.CrewLink != -1) {
            // A linked pair is handled from the side that still has men. The hulk has strength 0
            // and is passed over, and its crew's turn in the loop does the remounting.
            if (u.Strength == 0) continue;
            const std::int16_t c = u.CrewLink;
            if (IsUnitSlot(c) && gUnit[c].CrewLink == i && gUnit[c].Equipment != 0) RemountCrew(c, i, 999);
            u.Status = StatusReady;
        } else if (u.InUse && u.CoreUnit && u.Status >= StatusDestroyed) {
            u.Status = StatusDestroyed;
        } else if (u.InUse && !u.CoreUnit) {
            RemoveUnit(i);
            RemoveMapObject(i);
        }
    }
    RecountUnits(-1);
}

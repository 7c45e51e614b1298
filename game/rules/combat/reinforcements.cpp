/*
 * Holds units back from the battle and brings them in later. The turn, chance and entry hex live
 * in each unit record: SetUnitReinforcement writes them, ResetReinforcementUnits takes the marked
 * units off the map, and ArriveReinforcements rolls for those that are due. A ReinforcementTurn of
 * 0 means the unit is not waiting, so Arrive clears it first. Carried units never roll for
 * themselves; they are given their carrier's turn and are released along with it.
 */
#include "game/rules/combat/reinforcements.h"

#include "game/core/numbers/random.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/transport.h"

namespace {

constexpr std::uint8_t kFixedAuxiliary = 2;


void FreeFormationHold(const UnitRecord& u)
{
    if (u.Formation >= 0 && u.Formation < kMaxFormations) gForm[u.Formation].HoldOrders = 0;
}

void TellArrival(std::int16_t unit, std::int16_t side)
{
    const UnitRecord& u = gUnit[unit];
    CurrentMapEffects().CentreMapOnHex(u.EntryX, u.EntryY, 1, side);
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(kMessageInk);
    if (u.OffMap != 0)
        CurrentMessages().Print(3, 3, "OFF MAP Reinforcement unit %s%d> %.15s arrives", FormationLetters(u.Formation),
                    u.FormationSlot, u.Name);
    else
        CurrentMessages().Print(3, 3, "Reinforcement unit %s%d> %.15s arrives at %d,%d", FormationLetters(u.Formation),
                    u.FormationSlot, u.Name, u.EntryX, u.EntryY);
    CurrentMessages().Refresh();
    WaitMs(1000);
}

void Arrive(std::int16_t unit)
{
    UnitRecord& u = gUnit[unit];
    u.ReinforcementTurn = 0;
    // Every orders screen sets the off-map byte of each unit still waiting, so
    // the byte no longer tells off-map support from a held-back platoon: the
    // class does. A unit that enters the map gets its byte back; without this
    // no reinforcement would enter once an orders screen had been shown.
    u.OffMap = OffMapSupportClasses(u.UnitClass) ? 1 : 0;
    // Off-map support has no entry hex: it is placed at (-1, -1) and the steps for a unit standing
    // on the map are skipped.
    if (u.OffMap != 0) {
        PlaceMapObject(unit, -1, -1);
        return;
    }
    PlaceMapObject(unit, u.EntryX, u.EntryY);
    u.NotYetArrived = 0;
    u.DugIn = 0;
    gLoc[unit].Hidden = 1;
    if (ScenarioState.ScenarioLoaded == 0) FreeFormationHold(u);
    ReleaseArrivedLoads(unit);
}

}  // namespace

bool CanBeReinforcement(std::int16_t unit)
{
    // A unit off the map has no hex to enter at: storing (255, 255) would
    // leave it waiting for ever.
    return IsUnitSlot(unit) && IsInMapArrays(gLoc[unit]);
}

bool SetUnitReinforcement(std::int16_t unit, std::int32_t typedTurn, std::int32_t typedChance)
{
    if (!CanBeReinforcement(unit)) return false;
    UnitRecord& u = gUnit[unit];
    u.EntryX = static_cast<std::uint8_t>(gLoc[unit].X);
    u.EntryY = static_cast<std::uint8_t>(gLoc[unit].Y);
    u.ArrivalChance = kMaxArrivalChance;
    // A turn below 1 wipes all four settings and the turn of every load followed, so no passenger
    // stays marked behind a cleared carrier.
    if (typedTurn < 1) {
        u.ReinforcementTurn = u.ArrivalChance = u.EntryX = u.EntryY = 0;
        SetLoadChainReinforcementTurn(unit, 0);
        return true;
    }
    // The clamp comes before the narrowing: a typed 80 becomes 50, while a bare cast would turn
    // 300 into 44.
    const auto turn = static_cast<std::uint8_t>(typedTurn > kMaxReinforcementTurn ? kMaxReinforcementTurn : typedTurn);
    u.ReinforcementTurn = turn;
    // A typed 5 leaves the 100 set above; a typed 150 is cut to 100.
    if (typedChance >= kMinArrivalChance)
        u.ArrivalChance = static_cast<std::uint8_t>(typedChance > kMaxArrivalChance ? kMaxArrivalChance : typedChance);
    SetLoadChainReinforcementTurn(unit, turn);
    return true;
}

void SetLoadChainReinforcementTurn(std::int16_t unit, std::uint8_t turn)
{
    if (!IsUnitSlot(unit)) return;
    gUnit[unit].ReinforcementTurn = turn;
    std::int16_t load = gUnit[unit].Passenger;
    // Covers the first load and up to 12 links below it, 13 units in all, the same reach as
    // ReleaseArrivedLoads. The bound also ends the walk if passenger links form a ring.
    for (int link = 0; link <= kMaxLoadChainLinks && IsUnitSlot(load); ++link) {
        gUnit[load].ReinforcementTurn = turn;
        load = gUnit[load].Passenger;
    }
}

void ResetReinforcementUnits()
{
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (u.NotYetArrived != 0 || u.OffMap != 0) RemoveMapObject(i);
        if (u.ReinforcementTurn == 0) continue;
        RemoveMapObject(i);
        u.NotYetArrived = 1;
        u.DugIn = 0;
        gLoc[i].Hidden = 1;
        // Repeated at battle start so that the loads now aboard carry the same turn as their
        // carrier.
        SetLoadChainReinforcementTurn(i, u.ReinforcementTurn);
    }
}

void ArriveReinforcements(std::int16_t side)
{
    if (InScenarioEditor == 1) return;
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        // The turn test lets overdue units through, so one that fails its roll tries again on each
        // later call. Passengers are passed over because Arrive releases them with their carrier.
        if (u.ReinforcementTurn == 0 || u.ReinforcementTurn > ScenarioState.Turn || u.Side != side ||
            u.Carrier >= 0 || u.InUse == 0)
            continue;
        // With a chance of 40, a roll of 39 brings the unit in and a roll of 40 leaves it waiting.
        if (Random(100) >= u.ArrivalChance) continue;
        Arrive(i);
        if (ControlMode != side) TellArrival(i, side);
    }
    PlaceUnitMarkers();
}

void ReleaseArrivedLoads(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    std::int16_t load = gUnit[unit].Passenger;
    if (!IsUnitSlot(load)) return;
    gUnit[load].ReinforcementTurn = 0;
    gUnit[load].NotYetArrived = 0;
    gLoc[load].Hidden = 1;
    load = gUnit[load].Passenger;
    for (int link = 0; link < kMaxLoadChainLinks && IsUnitSlot(load); ++link) {
        gUnit[load].NotYetArrived = 0;
        gUnit[load].ReinforcementTurn = 0;
        FreeFormationHold(gUnit[load]);
        load = gUnit[load].Passenger;
    }
}

void UnloadAllCarriers(std::int16_t side)
{
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        // Only the top of a load chain is unloaded, and only if it is a vehicle standing on the
        // map. A carrier still waiting to arrive keeps its load, since there is no hex to set it
        // down in.
        if (u.InUse == 0 || u.Side != side || u.Carrier >= 0 || u.IsVehicle == 0 || u.Status >= StatusAbandoned ||
            u.NotYetArrived != 0 || !IsInMapArrays(gLoc[i]) || u.Passenger < 0 ||
            u.ReinforcementTurn != 0 || u.AuxStatus == kFixedAuxiliary)
            continue;
        LoadUnloadUnit(i, false, 0, 0, 0);
    }
}

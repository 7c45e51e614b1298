/*
 * Puts units at their sides' map edges before a battle, faces them towards the enemy and resets
 * their start state. The two public functions share one course: offer landing craft, walk the unit
 * table, send off-map units away or place the others through an EdgeRows cursor, move non-swimmers
 * out of water and refresh the markers. One handles both sides and leaves units that already have
 * a hex where they are; the other handles one side and places its units afresh. Both write
 * straight into gUnit and gLoc, which each hold a side and a facing that must be kept in step.
 */
#include "game/rules/setup/battle_start_placement.h"

#include <algorithm>
#include <initializer_list>

#include "game/core/hex/angles.h"

#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/transport.h"
#include "game/rules/computer/landing_craft.h"
#include "game/rules/units/unit_creation.h"

namespace {

constexpr std::uint8_t kFixedAuxiliary = 2;
constexpr std::uint8_t kUserCampaign = 3;
constexpr std::uint8_t kMissionAssault = 0;
constexpr std::uint8_t kMissionAdvance = 1;
constexpr std::uint8_t kMissionDefend = 3;
constexpr std::uint8_t kLastDigInMoveClass = 4;  // foot, wheels, tracks, boats: not amphibians or aircraft

bool ClassIn(std::uint8_t unitClass, std::initializer_list<int> classes)
{
    return std::find(classes.begin(), classes.end(), unitClass) != classes.end();
}

bool IsFighterDisplayClass(std::uint8_t c) { return ClassIn(c, {44, 223}); }
bool IsOffMapAircraftClass(std::uint8_t c) { return ClassIn(c, {44, 223, 62, 253, 214, 215, 50}); }
bool IsNoRaftClass(std::uint8_t c) { return ClassIn(c, {3, 150, 182, 49, 187, 188}); }

// Side 0's mission with Assault counted as Defend: both dig the defender in.
bool DefenderDigsIn() { return ScenarioState.Mission[0] == kMissionAssault || ScenarioState.Mission[0] == kMissionDefend; }

std::int16_t EdgeColumn(int home)
{
    return static_cast<std::int16_t>(home == 0 ? 1 : LastInnerColumn());
}

// The direction a side faces at the start: towards the other side's edge.
std::int16_t StartDirection(int side)
{
    // Direction 0 goes with home edge 0 (column 1) and 3 with the far column. With HomeEdge[0] =
    // 1, side 0 gets 3 * 1 = 3 and side 1 gets 3 * (1 - 1) = 0, so the two sides face opposite
    // ways.
    const int home0 = ScenarioState.HomeEdge[0];
    return static_cast<std::int16_t>(3 * (side == 0 ? home0 : 1 - home0));
}

void FaceStartDirection(std::int16_t unit)
{
    const std::int16_t dir = StartDirection(gUnit[unit].Side);
    // gLoc takes the hex direction and gUnit the matching angle; both have to change together.
    gLoc[unit].HullFacing = gLoc[unit].TurretFacing = dir;
    gUnit[unit].HullFacing = gUnit[unit].TurretFacing = DirectionAngle(dir);
}

// A cursor down one edge column. Each Place uses the current row and steps to the next, so one
// object has to serve a side for the whole walk.
struct EdgeRows {
    std::int16_t column;
    std::int16_t row = 1;

    void Place(std::int16_t unit)
    {
        PlaceMapObject(unit, column, row);
        ++row;
        // Past the last playable row later units share hexes with earlier ones.
        if (row > LastInnerRow()) row = 1;
    }
};

bool HandledAtStart(const UnitRecord& u)
{
    return u.InUse != 0 && (u.Strength > 0 || u.UnitClass == kDemolitionClass) && u.Status < StatusAbandoned;
}

void GiveRiverRaft(UnitRecord& u)
{
    // Side 0's mission decides, whichever side the unit is on. The flag is set here but never
    // cleared.
    const std::uint8_t m = ScenarioState.Mission[0];
    if (gWideRiver == 1 && (m == kMissionAssault || m == kMissionAdvance) && u.Equipment == 0 && u.IsAircraft == 0 &&
        !IsNoRaftClass(u.UnitClass))
        u.CarriesBoat = 1;
}

bool StandsOnMap(std::int16_t unit)
{
    return gLoc[unit].X >= 0 && gLoc[unit].X < kMapColumns && gLoc[unit].Y >= 0 && gLoc[unit].Y < kMapRows;
}

// A unit that cannot swim is moved out of water to the first dry hex of its column.
void LeaveWater(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    const std::int16_t x = gLoc[unit].X;
    // Units off the map, due later, carried, flying or able to swim stay put. If the column has no
    // dry inner row, the loop below runs out and the unit stays where it is.
    if (!StandsOnMap(unit) || u.ReinforcementTurn != 0 || u.SwimSpeed != 0 || u.Carrier >= 0 || u.IsAircraft != 0 ||
        !HexIsWater(x, gLoc[unit].Y))
        return;
    for (std::int16_t y = 1; y <= LastInnerRow(); ++y)
        if (!HexIsWater(x, y)) {
            PlaceMapObject(unit, x, y);
            return;
        }
}

void ResetWayPointsOfGeneratedBattles()
{
    // A loaded scenario keeps its own way points. Otherwise the whole table is filled with -1 as
    // one run of numbers.
    if (ScenarioState.ScenarioLoaded != 0) return;
    std::fill(&gWay[0][0][0], &gWay[0][0][0] + kWayFormations * kWayPoints * 2, std::int16_t{-1});
}

// An off-map asset (or a light aircraft, which flies from off the map) is
// not in play until it is called in.
void SendOffMap(std::int16_t unit, bool aircraftIcon)
{
    UnitRecord& u = gUnit[unit];
    u.NotYetArrived = 1;
    // Not in play, so not on the map either: a light aircraft left standing
    // on its hex would be a target that cannot act.
    RemoveMapObject(unit);
    if (aircraftIcon) SetUnitDisplayIcon(gLoc[unit].Side, unit);
    gLoc[unit].Side = u.Side;
}

void PlaceAtEdge(std::int16_t unit, EdgeRows& rows)
{
    UnitRecord& u = gUnit[unit];
    // A unit that already has a hex keeps it, and a reinforcement uses up no edge row.
    if (gLoc[unit].X < 0 && u.ReinforcementTurn == 0) rows.Place(unit);
    // Outside the editor, units of a loaded scenario keep the facing they came with.
    if (ScenarioState.ScenarioLoaded == 0 || InScenarioEditor == 1) FaceStartDirection(unit);
    SetUnitDisplayIcon(u.Side, unit);
    SetUnitSpriteByStrength(unit);
    if (u.ReinforcementTurn == 0) u.NotYetArrived = 0;
    u.Status = StatusReady;
    if (u.Side == 1 && DefenderDigsIn() && u.MoveClass <= kLastDigInMoveClass) u.DugIn = 1;
    GiveRiverRaft(u);
}

template <class Offered>
void OfferLandingCraftWhere(Offered offered)
{
    for (int s = 1; s >= 0; --s)
        if (offered(s)) OfferLandingCraft(static_cast<std::int16_t>(s));
}

}  // namespace

void PlaceUnitsAtBattleStart(std::int16_t side)
{
    OfferLandingCraftWhere([side](int s) {
        return ScenarioState.Mission[s] == kMissionAssault && gBeach == 1 && (InScenarioEditor != 1 || s == side);
    });
    // Side 1's column is taken as the opposite of side 0's rather than read from HomeEdge[1]. Both
    // cursors start at row 1 by default.
    EdgeRows rows[2] = {{EdgeColumn(ScenarioState.HomeEdge[0])}, {EdgeColumn(ScenarioState.HomeEdge[0] == 0 ? 1 : 0)}};
    const std::int16_t count = std::min<std::int16_t>(UnitCount, kMaxUnits);
    // The second loop skips carried units, so passengers get their icon and sprite here.
    for (std::int16_t i = 0; i < count; ++i)
        if (HandledAtStart(gUnit[i])) {
            SetUnitDisplayIcon(gUnit[i].Side, i);
            SetUnitSpriteByStrength(i);
        }
    // Slot 0 is a unit like any other: only a negative number means none.
    for (std::int16_t i = 0; i < count; ++i) {
        UnitRecord& u = gUnit[i];
        if (!HandledAtStart(u) || u.Carrier >= 0) continue;
        u.ChqLink = 2;
        // A core vehicle whose damage reaches half its cost cannot move: at Cost 100, Damage 50
        // gives 100 >= 100 and stops it, while 49 gives 98 and does not. Its SwimSpeed goes too,
        // so LeaveWater below treats it as a non-swimmer.
        if (u.CoreUnit != 0 && u.Damage > 0 && u.IsVehicle != 0 && u.OffMap == 0 && u.Damage * 2 >= u.Cost)
            u.Speed = u.SwimSpeed = 0;
        // The side test in the last branch guards the two-entry rows array; a unit of a higher
        // side is not placed.
        if (u.OffMap != 0 || u.UnitClass == kLightAircraftClass)
            SendOffMap(i, IsFighterDisplayClass(u.UnitClass));
        else if (u.Side <= 1)
            PlaceAtEdge(i, rows[u.Side]);
        gLoc[i].Hidden = 1;
        LeaveWater(i);
    }
    PlaceUnitMarkers();
    RenumberFormationMembers();
    ResetWayPointsOfGeneratedBattles();
}

namespace {

bool HandledForSide(const UnitRecord& u, std::int16_t side)
{
    // Cost must exceed Damage, so a unit with Cost 0 is refused as well.
    return u.InUse != 0 && u.Side == side && u.Cost > u.Damage && u.Carrier < 0 && u.Status <= StatusRouted;
}

void ReturnToEdge(std::int16_t unit, EdgeRows& rows)
{
    UnitRecord& u = gUnit[unit];
    // A fixed auxiliary uses up no edge row and keeps its facing.
    if (u.AuxStatus == kFixedAuxiliary) {
        PlaceMapObject(unit, u.EntryX, u.EntryY);
    } else {
        rows.Place(unit);
        FaceStartDirection(unit);
    }
    SetUnitDisplayIcon(u.Side, unit);
    SetUnitSpriteByStrength(unit);
    u.NotYetArrived = 0;
    if (DefenderDigsIn() && u.MoveClass <= kLastDigInMoveClass) {
        u.DugIn = 1;
    } else {
        u.Status = StatusReady;
        if (u.Side == 0) u.DugIn = 0;
    }
    GiveRiverRaft(u);
}

void WithdrawForRepair(std::int16_t unit)
{
    UnitRecord& u = gUnit[unit];
    // PlaceSideUnitsAtBattleStart clears this mark again once it finds the core unit undamaged.
    u.PlacementMark = 1;
    u.NotYetArrived = u.OffMap = 1;
    u.Status = StatusReady;
    u.Suppression = u.AiMode = 0;
    gLoc[unit].Hidden = 1;
    RemoveMapObject(unit);
}

}  // namespace

void PlaceSideUnitsAtBattleStart(std::int16_t side)
{
    if (side < 0 || side > 1) return;
    const std::int16_t count = std::min<std::int16_t>(UnitCount, kMaxUnits);
    for (std::int16_t i = 0; i < count; ++i) {
        UnitRecord& u = gUnit[i];
        if (u.InUse != 0 && u.Side == side && u.IsAircraft == 0 && u.ReinforcementTurn == 0) u.NotYetArrived = 0;
    }
    OfferLandingCraftWhere([](int s) {
        const std::uint8_t m = ScenarioState.Mission[s];
        return (m == kMissionAssault || m == kMissionAdvance) && gBeach == 1 && gCampNum != kUserCampaign;
    });
    EdgeRows rows{EdgeColumn(ScenarioState.HomeEdge[side])};
    for (std::int16_t i = 0; i < count; ++i) {
        UnitRecord& u = gUnit[i];
        if (u.Side != side) continue;
        if (u.CoreUnit != 0 && u.Damage == 0) u.PlacementMark = 0;
        // Tested ahead of HandledForSide, so that a destroyed core unit does not fall through to
        // the withdrawal below.
        if (u.CoreUnit != 0 && u.Status >= StatusDestroyed) {
            u.NotYetArrived = 1;
            continue;
        }
        if (!HandledForSide(u, side)) {
            // Only units that HandledForSide refuses get here. A ready, uncarried core unit with
            // Cost 100 and Damage 60 still goes to the edge; with Damage 100 it is withdrawn.
            if (u.InUse != 0 && u.CoreUnit != 0 && u.Damage * 2 >= u.Cost) WithdrawForRepair(i);
            continue;
        }
        u.ChqLink = 2;
        if (OffMapSupportClasses(u.UnitClass))
            SendOffMap(i, IsOffMapAircraftClass(u.UnitClass));
        else
            ReturnToEdge(i, rows);
        gLoc[i].Hidden = 1;
        LeaveWater(i);
    }
    PlaceUnitMarkers();
    ResetWayPointsOfGeneratedBattles();
}

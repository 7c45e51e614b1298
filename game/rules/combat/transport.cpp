/*
 * Loads units onto carriers, takes them off again and answers questions about weight and position
 * in a chain. Units riding together form a two-way chain of slot numbers: Passenger points down,
 * Carrier points up and -1 ends it, so code that changes one side must change the other.
 * CanLoadOnto is more than a test: once its checks pass it spends the moves and links the units at
 * once. LoadUnloadUnit takes the chain apart from the top onto the carrier's hex, then runs
 * spotting, damage and the carrier's own cost in that order. The walks that only read a chain
 * count their steps, so a looping chain cannot hang them.
 */
#include "game/rules/combat/transport.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/display/map_effects.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/units/undo_move.h"
#include "game/data/units/unit_flight_height.h"

#include "game/rules/combat/crews.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/minefields.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/victory_hexes.h"
#include "game/rules/units/unit_status.h"

namespace {

using namespace Terrain;

constexpr int kParatroopTransportClass = 60;
constexpr int kTransportAircraftClass = 61;
constexpr int kAssaultBoatEntry = 246;

bool InUse(int n) { return IsUnitSlot(n) && gUnit[n].InUse != 0; }

std::uint8_t AddCapped(int a, int b) { return static_cast<std::uint8_t>(std::min(a + b, 255)); }

// Terrain of the hex a unit's map object stands on; none off the planes.
std::uint32_t FlagsUnder(int unit)
{
    const MapObjectRecord& o = gLoc[unit];
    if (o.X < 0 || o.X >= kMapColumns || o.Y < 0 || o.Y >= kMapRows)
        return 0;
    return static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags);
}

std::int16_t LevelUnder(int unit)
{
    const MapObjectRecord& o = gLoc[unit];
    if (o.X < 0 || o.X >= kMapColumns || o.Y < 0 || o.Y >= kMapRows)
        return 0;
    return gBlock[HexIndex(o.X, o.Y)].Level;
}

bool MinedUnder(int unit)
{
    const MapObjectRecord& o = gLoc[unit];
    return o.X >= 0 && o.X < kMapColumns && o.Y >= 0 && o.Y < kMapRows && gMine[HexIndex(o.X, o.Y)] == 1;
}

// Such a carrier has LoadCost 0 and would ride for nothing, so UnitCarryCost charges 6 for it and
// LiftClassNeeded ranks it with equipment instead of vehicles.
bool SpecialAmmoCarrier(const UnitRecord& u)
{
    return u.UnitClass == kAmmoCarrierClass && u.LoadCost == 0 && u.Speed == 0 && u.Strength == 1;
}

// The result is 0 for men, 1 for equipment and 2 for vehicles, on the same scale as the hundreds
// of LiftCapacity.
int LiftClassNeeded(const UnitRecord& u)
{
    if (u.IsVehicle != 0)
        return SpecialAmmoCarrier(u) ? 1 : 2;
    return u.Equipment != 0 ? 1 : 0;
}

bool HasMovesLeft(const UnitRecord& u) { return u.MovesUsed < u.Speed; }

// ControlMode 3 counts as the computer acting whichever side is current.
bool ComputerActs() { return CurrentSide == ControlMode || ControlMode == 3; }

// The last passenger of the chain below the carrier (at most 21 units walked), or -1.
int LastPassenger(int carrier)
{
    int last = -1;
    int next = gUnit[carrier].Passenger;
    for (int walked = 0; IsUnitSlot(next) && walked < 21; ++walked) {
        last = next;
        next = gUnit[next].Passenger;
    }
    return last;
}

// The newcomer goes directly below the carrier and pushes any earlier passenger one place down:
// linking 9 to carrier 5, which already holds 8, gives 5, 9, 8. The newcomer's own Passenger is
// overwritten, so it must not be carrying anyone.
void Link(int carrier, int passenger)
{
    UnitRecord& c = gUnit[carrier];
    UnitRecord& p = gUnit[passenger];
    const std::int16_t below = c.Passenger;
    c.Passenger = static_cast<std::int16_t>(passenger);
    p.Passenger = below;
    if (IsUnitSlot(below))
        gUnit[below].Carrier = static_cast<std::int16_t>(passenger);
    p.Carrier = static_cast<std::int16_t>(carrier);
    p.Target = -1;
    gLoc[passenger].Hidden = 1;
    RemoveMapObject(static_cast<std::int16_t>(passenger));
}

void SpendLoadingMoves(int carrier, int passenger)
{
    UnitRecord& c = gUnit[carrier];
    UnitRecord& p = gUnit[passenger];
    // MovesUsed is a byte: a heavy load near the end of a turn must not wrap
    // it back into fresh movement, so every addition stops at 255.
    if (c.IsAircraft != 0) {
        // An aircraft has to be on the ground to load and pays a flat 120 moves, while other
        // carriers pay by the weight of the load. A unit with no moves left is charged nothing
        // more.
        c.Altitude = 0;
        UnitFlightHeight(static_cast<std::int16_t>(carrier), false);
        if (HasMovesLeft(c))
            c.MovesUsed = AddCapped(c.MovesUsed, 120);
    } else if (HasMovesLeft(c)) {
        c.MovesUsed = AddCapped(c.MovesUsed, p.LoadCost + p.Strength);
    }
    if (HasMovesLeft(p))
        p.MovesUsed = AddCapped(p.MovesUsed, p.Speed / 2);
}

// One passenger taken off its carrier onto the carrier's hex.
void UnloadOne(int cur, int p, std::int16_t x, std::int16_t y)
{
    UnitRecord& c = gUnit[cur];
    UnitRecord& u = gUnit[p];
    UpdateVictoryHexOwner(static_cast<std::int16_t>(cur));
    c.Passenger = -1;
    u.Carrier = -1;
    PlaceMapObject(static_cast<std::int16_t>(p), x, y);
    UnitFlightHeight(static_cast<std::int16_t>(p), false);
    // A carrier that has not moved still costs its passenger one move. With 4 moves used by the
    // carrier and 3 by a passenger of Speed 10, the passenger stands at 7; the sum stops at its
    // Speed.
    const int spent = c.MovesUsed + (c.MovesUsed == 0 ? 1 : 0);
    u.MovesUsed = static_cast<std::uint8_t>(std::min(u.MovesUsed + spent, static_cast<int>(u.Speed)));
    // The cap would leave a unit of Speed 0 at 0 moves used, so it is set to 1 to count as having
    // acted.
    if (u.Speed == 0)
        u.MovesUsed = 1;
    u.MoveCount = std::min<std::uint8_t>(c.MoveCount, 1);
    u.DigInBlocked = c.DigInBlocked;
    u.NotYetArrived = 0;
    u.DugIn = 0;
    gLoc[p].Hidden = gLoc[cur].Hidden;
    if (InScenarioEditor == 0)
        u.Unloaded = 1;
    u.Suppression = AddCapped(c.Suppression, 1);
    ApplySuppression(static_cast<std::int16_t>(p), 0);
    // A unit set down on the map has arrived, so any pending reinforcement turn is cancelled with
    // it.
    if (u.ReinforcementTurn > 0) {
        u.NotYetArrived = 0;
        u.ReinforcementTurn = 0;
    }
}

void DamageUnloaded(int carrier, const std::int16_t* units, int count, std::int16_t damageA, std::int16_t damageB,
                    std::int16_t source)
{
    const UnitRecord& c = gUnit[carrier];
    for (int i = 0; i < count; ++i) {
        const std::int16_t u = units[i];
        bool marked = true;
        std::int16_t intensity = 150;
        // Passengers of an open carrier take the full intensity of 150. In an enclosed one a draw
        // against Survivability decides between 100 with the mark and 40 without it.
        if (c.Enclosed != 0) {
            marked = Random(9) > c.Survivability;
            intensity = marked ? 100 : 40;
        }
        if (marked)
            gUnit[u].ListMark = kUnloadedUnderFireMark;
        // The mark has to be in place during this call and is taken off straight after, so it does
        // not carry over to later damage.
        InfantryDamage(u, damageA, damageB, intensity, source);
        if (marked)
            gUnit[u].ListMark = 0;
    }
}

// An assault boat is spent by unloading: its passenger takes the boat back.
void SpendAssaultBoat(int carrier, std::int16_t unloaded)
{
    // The passenger ends with all its moves used, so it cannot move on in the same turn after the
    // crossing.
    UnitRecord& u = gUnit[unloaded];
    u.CarriesBoat = 1;
    u.MoveCount = 3;
    AddShotsFired(unloaded, -1, 4, false);
    u.MovesUsed = u.Speed;
    RemoveUnit(static_cast<std::int16_t>(carrier));
    RemoveMapObject(static_cast<std::int16_t>(carrier));
}

}  // namespace

// A unit that is not carried is its own top. A link to an invalid slot, or a chain that has not
// ended after 15 steps, gives -1, so callers must check the result.
std::int16_t TopCarrier(std::int16_t unit)
{
    if (!IsUnitSlot(unit))
        return -1;
    std::int16_t cur = unit;
    for (int steps = 0; steps < 15; ++steps) {
        const std::int16_t up = gUnit[cur].Carrier;
        if (up == -1)
            return cur;
        if (!IsUnitSlot(up))
            return -1;
        cur = up;
    }
    return gUnit[cur].Carrier == -1 ? cur : std::int16_t{-1};
}

// Unlike TopCarrier this does not report a broken chain: it stops at the last valid slot reached,
// and an invalid argument comes back unchanged.
std::int16_t FollowCarrierChain(std::int16_t unit)
{
    std::int16_t cur = unit;
    for (int steps = 0; steps < 10 && IsUnitSlot(cur) && IsUnitSlot(gUnit[cur].Carrier); ++steps)
        cur = gUnit[cur].Carrier;
    return cur;
}

std::int16_t UnitCarryCost(std::int16_t unit)
{
    if (!IsUnitSlot(unit))
        return 0;
    const UnitRecord& u = gUnit[unit];
    if (u.IsVehicle != 0)
        return SpecialAmmoCarrier(u) ? 6 : u.LoadCost;
    return static_cast<std::int16_t>(u.LoadCost + u.Strength);
}

std::int16_t CarriedLoadTotal(std::int16_t carrier)
{
    if (!IsUnitSlot(carrier))
        return 0;
    int total = 0, links = 0;
    for (std::int16_t p = gUnit[carrier].Passenger; IsUnitSlot(p); p = gUnit[p].Passenger) {
        // A chain this long is taken as damaged. Capacities stay below 100, so 9999 makes
        // CanLoadOnto refuse any further load.
        if (++links >= 20)
            return 9999;
        total += UnitCarryCost(p);
    }
    return static_cast<std::int16_t>(total);
}

std::int16_t UnitCarryCapacity(std::int16_t unit)
{
    if (!IsUnitSlot(unit))
        return 0;
    const UnitRecord& u = gUnit[unit];
    // LiftCapacity packs two values: 215 means lift class 2 in the hundreds and a capacity of 15
    // in the rest.
    const int capacity = u.LiftCapacity % 100;
    return static_cast<std::int16_t>(u.UnitClass == kFortificationClass && capacity == 0 ? 15 : capacity);
}

bool HexIsWater(std::int16_t x, std::int16_t y)
{
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows)
        return false;
    return (static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) & Water) != 0;
}

// Returns the carrier's slot on success and a kLoad code on refusal. The order of the checks
// decides which reason is reported when several apply.
std::int16_t CanLoadOnto(std::int16_t carrier, std::int16_t passenger)
{
    if (!InUse(carrier) || !InUse(passenger) || gUnit[carrier].Side != gUnit[passenger].Side) {
        UndoMove.Unit = -1;
        return kLoadBadUnits;
    }
    UnitRecord& c = gUnit[carrier];
    UnitRecord& p = gUnit[passenger];
    // The terrain check waits for turn 1, so aircraft can be loaded on any hex during set-up.
    if (c.IsAircraft != 0 && ScenarioState.Turn > 0 &&
        (FlagsUnder(carrier) & (StoneBridge | WoodBridge | Trees | Stream | Water | StoneBuilding | WoodBuilding)))
        return kLoadAirHex;
    // The carrier may already hold passengers but must not ride itself, and the passenger must be
    // free on both sides, because Link overwrites its links.
    if (p.Carrier != -1 || c.Carrier != -1 || p.Passenger != -1)
        return kLoadInChain;
    if (c.Status >= StatusRetreating || p.Status >= StatusRetreating)
        return kLoadFleeing;
    if (CarriedLoadTotal(carrier) + UnitCarryCost(passenger) > UnitCarryCapacity(carrier))
        return kLoadTooHeavy;
    // The chain's last passenger decides: an empty carrier takes its first vehicle.
    if (LiftClassNeeded(p) == 2 && c.UnitClass != kLandingBargeClass && c.UnitClass != kHovercraftClass) {
        const int last = LastPassenger(carrier);
        if (last >= 0 && gUnit[last].IsVehicle != 0)
            return kLoadSecondVehicle;
    }
    if (LiftClassNeeded(p) > c.LiftCapacity / 100)
        return kLoadTooHeavy;
    // The last refusal is behind us here; charging moves any earlier would make a failed load cost
    // something.
    SpendLoadingMoves(carrier, passenger);
    std::int16_t crew = -1;
    if ((c.UnitClass == kTransportAircraftClass || c.UnitClass == kParatroopTransportClass) && c.IsAircraft != 0 &&
        (p.IsVehicle != 0 || p.Equipment != 0))
        crew = BailOutCrew(passenger, true, 0);
    // The load is linked before its crew, so the crew ends up directly below the aircraft and the
    // load below the crew.
    Link(carrier, passenger);
    // The crew that left the load flies with it.
    if (InUse(crew) && crew != passenger && gUnit[crew].Carrier == -1 && gUnit[crew].Passenger == -1)
        Link(carrier, crew);
    UndoMove.Unit = -1;
    return carrier;
}

std::int16_t LoadUnloadUnit(std::int16_t carrier, bool withSpotting, std::int16_t damageA, std::int16_t damageB,
                            std::int16_t source)
{
    if (!InUse(carrier))
        return kUnloadNothing;
    UnitRecord& c = gUnit[carrier];
    const std::uint32_t flags = FlagsUnder(carrier);
    const bool bridge = (flags & (WoodBridge | StoneBridge)) != 0;
    const bool afterSetUp = ScenarioState.Turn > 0;
    if ((flags & Water) && LevelUnder(carrier) < -1 && afterSetUp && !bridge)
        return kUnloadDeepWater;
    // For the computer, when gBeach is set, any water hex is refused after set-up, even at a
    // shallow level or with a bridge.
    if (gBeach != 0 && ComputerActs() && (flags & Water) && afterSetUp)
        return kUnloadDeepWater;
    if (HelicopterClasses(c.UnitClass) && afterSetUp && (flags & (Trees | Water | StoneBuilding | WoodBuilding)) &&
        !bridge)
        return kUnloadNoLanding;
    const std::int16_t x = gLoc[carrier].X, y = gLoc[carrier].Y;
    if (c.IsAircraft != 0) {
        c.Altitude = 0;
        UnitFlightHeight(carrier, false);
        // Landing to unload uses up the aircraft's moves, which also keeps the quarter-Speed
        // charge at the end from applying to it.
        c.MovesUsed = std::max(c.MovesUsed, c.Speed);
        if (MinedUnder(carrier)) {
            // Mines act on the landed aircraft before anyone gets off; if they wipe it out, the
            // unloading stops here.
            ResolveMinefieldEntry(x, y, carrier);
            if (c.Strength == 0)
                return kUnloadMinedOut;
        }
    }
    std::int16_t result = kUnloadNothing;
    std::int16_t unloaded[kMaxUnloaded];
    int count = 0;
    int cur = carrier;
    // Each unit set down becomes the next carrier: with A carrying B and B carrying C, B leaves A
    // and then C leaves B. The walk ends early if the unit just unloaded is no longer in use.
    while (InUse(cur) && InUse(gUnit[cur].Passenger)) {
        const int p = gUnit[cur].Passenger;
        UnloadOne(cur, p, x, y);
        if (MinedUnder(p))
            ResolveMinefieldEntry(x, y, static_cast<std::int16_t>(p));
        // A unit destroyed off the map stays out of the list and so gets no spotting pass or
        // damage, though it can still be the returned result. Units beyond kMaxUnloaded are
        // unloaded too but are not listed either.
        if (IsOffMap(x, y))
            DestroyUnit(static_cast<std::int16_t>(p), true, source);
        else if (count < kMaxUnloaded)
            unloaded[count++] = static_cast<std::int16_t>(p);
        result = static_cast<std::int16_t>(p);
        cur = p;
    }
    // Spotting waits until the whole chain is on the ground, so reaction fire against the first
    // unit already finds the others in place.
    if (withSpotting)
        for (int i = 0; i < count; ++i)
            UpdateSpottingAndReactionFire(unloaded[i], 1, 1);
    if (damageA > 0)
        DamageUnloaded(carrier, unloaded, count, damageA, damageB, source);
    CurrentMapEffects().PlaceUnitMarkers();
    UndoMove.Unit = -1;
    // result is the last unit taken off, and that is the one that gets the boat back. The return
    // matters because the carrier has just been removed and must not be charged moves.
    if (result >= 0 && static_cast<std::uint16_t>(c.ObIndex) == kAssaultBoatEntry) {
        SpendAssaultBoat(carrier, result);
        return result;
    }
    // Other carriers pay a quarter of their Speed for unloading: Speed 40 adds 10 moves, once for
    // the whole chain.
    if (result >= 0 && HasMovesLeft(c))
        c.MovesUsed = AddCapped(c.MovesUsed, c.Speed / 4);
    return result;
}

/*
 * Moves one unit a single hex towards a goal hex and applies what the step sets off.
 * MoveUnitOneHex fills a OneStep and passes it through ChooseStep, StoppedLeaving, EnterHex and
 * AfterStep in that order; the first two can end the call early. ChooseStep settles direction and
 * cost, and may launch or beach a boat in place of a step. The helpers work straight on the shared
 * unit, map-object and terrain tables, so later stages see what earlier ones changed. Lasting side
 * effects such as mud, dust or a captured hex set UndoMove.Unit to -1, which ends the undo of the
 * move.
 */
#include "game/rules/combat/move_one_hex.h"

#include <algorithm>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/terrain_code_names.h"
#include "game/data/shell/waits.h"
#include "game/data/units/undo_move.h"
#include "game/data/units/unit_moves.h"

#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/minefields.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/victory_hexes.h"
#include "game/rules/units/unit_creation.h"

namespace {

using namespace Terrain;

constexpr int kLaunchedBoatEntry = 247;
constexpr int kAssaultBoatEntry = 246;
constexpr std::int16_t kImmobilisedPicture = 1483;
constexpr std::int16_t kCollapsePicture = 1500;
constexpr std::uint32_t kBridge = WoodBridge | StoneBridge;

// Units of these classes enter a building hex without bringing the building down; AfterStep tests
// the set before calling CollapseBuilding.
constexpr ClassGroup kNoCollapse{49, 109, 172, 179, 187, 188};

// A hex outside the map arrays reads as having no terrain flags, so flag tests simply fail there.
// The direct reads of gTerId, gWire and gRoad elsewhere have no such fallback and need a hex
// inside the arrays.
std::uint32_t FlagsAt(int x, int y)
{
    return IsInMapArrays(x, y) ? static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) : 0u;
}
// ControlMode 3 makes this true whichever side is moving. Besides silencing messages it lowers the
// bogging odds, so it changes results as well as display.
bool ComputerMoves() { return CurrentSide == ControlMode || ControlMode == 3; }
bool Stopped(const UnitRecord& u) { return u.Speed == 0 || u.Strength == 0; }

// The message of a step: centred on the hex, name line and reason in the
// message bar, then the waits.
void StepMessage(std::int16_t x, std::int16_t y, const char* name, const char* format, const char* reason,
                 std::uint8_t ink, bool longWait)
{
    CurrentMapEffects().CentreMapOnHex(x, y, 1, -1);
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(ink);
    CurrentMessages().Print(12, 4, format, name);
    if (reason != nullptr)
        CurrentMessages().Print(12, 14, "%s", reason);
    CurrentMessages().Refresh();
    // The ink is put back because it outlasts the call, and later messages may print without
    // setting their own.
    CurrentMessages().SetInk(kPlainInk);
    if (longWait)
        WaitMs(2000);
    CombatMessageDelay();
}

// Whether ClearOrders leaves the unit as it is.
bool OrdersClear(const UnitRecord& u)
{
    // Must stay the exact counterpart of ClearOrders: StepRefusedEverywhere relies on it to know
    // that a refused step would have changed nothing.
    if (AttackAircraftClasses(u.UnitClass))
        return true;
    if (u.Target == kTargetBombardHex || u.Target == kTargetFireSmoke || u.Target == kTargetClusterHex)
        return false;
    return u.Stabiliser != 0 || u.Target == -1;
}

// Orders aimed at a hex are dropped whatever the stabiliser, together with their hex, spotter and
// shot count. A target of another kind is kept when Stabiliser is non-zero and set to -1
// otherwise. Attack aircraft keep their orders in both cases.
void ClearOrders(UnitRecord& u)
{
    if (AttackAircraftClasses(u.UnitClass))
        return;
    if (u.Target == kTargetBombardHex || u.Target == kTargetFireSmoke || u.Target == kTargetClusterHex) {
        u.TargetX = 0;
        u.TargetY = 0;
        u.Spotter = -1;
        u.ShotsAtTarget = 0;
        u.Target = -1;
    } else if (u.Stabiliser == 0) {
        u.Target = -1;
    }
}

// The allowance depends on the hex the unit stands in, not the one it is about to enter. The
// terrain code is read without a bounds check, so both callers rule out an off-map position first.
int MovesThisTurn(const UnitRecord& u, int kind, std::int16_t x, std::int16_t y)
{
    int moves = u.Speed;
    if (kind == kAircraftMoveType)
        return moves;
    const std::uint32_t f = FlagsAt(x, y);
    const bool river = gTerId[HexIndex(x, y)] == TerrainCodes::Water;
    // A Water terrain code is enough by itself, while the Water and Swamp flags count only for a
    // unit whose Speed is 0. Example: a truck with Speed 12 and SwimSpeed 4 on a Water code
    // without a bridge gets 12 at level -1 but 4 at level -2.
    if (((f & Water) && u.Speed == 0) || ((f & Swamp) && u.Speed == 0) || river) {
        if (kind == kBoatMoveType || kind == kAssaultBoatMoveType)
            moves = u.SwimSpeed;
        else if (f & kBridge)
            moves = u.Speed;
        else if (gBlock[HexIndex(x, y)].Level >= -1)
            moves = u.Speed;
        else
            moves = u.SwimSpeed;
    }
    // Comes last so that it overrides a swim speed chosen above: a hovercraft keeps its full Speed
    // over water and swamp.
    if (u.UnitClass == kHovercraftClass && ((f & (Water | Swamp)) || river))
        moves = u.Speed;
    return moves;
}

// A new boat for the unit in the water hex, from its side's order of battle.
std::int16_t LaunchBoat(std::int16_t unit, std::int16_t slot, std::int16_t entry, std::int16_t x, std::int16_t y)
{
    // The slot must already have been allocated by the caller; nothing here checks it. The boat
    // takes over side, facing and formation from the unit that launches it.
    const UnitRecord& u = gUnit[unit];
    CreateUnitFromType(slot, entry, u.Side, 1);
    UnitRecord& b = gUnit[slot];
    b.InUse = 1;
    b.Side = u.Side;
    MapObjectRecord& o = gLoc[slot];
    o.HullFacing = gLoc[unit].HullFacing;
    b.HullFacing = DirectionAngle(o.HullFacing);
    b.Formation = u.Formation;
    // The boat joins its launcher's formation 50 places higher, so a launcher in slot 3 gives a
    // boat in slot 53.
    b.FormationSlot = static_cast<std::uint8_t>(u.FormationSlot + 50);
    b.CoreUnit = 0;
    b.Status = StatusReady;
    // The boat starts with three moves spent. As ChooseStep refuses a unit whose allowance does
    // not exceed MovesUsed, a boat with an allowance of 3 or less cannot step until this is reset.
    b.MovesUsed = 3;
    b.Passenger = -1;
    b.Carrier = -1;
    // A slot at or past the end has to raise UnitCount, because MoveUnitOneHex refuses numbers
    // from UnitCount upwards and the new boat could not be moved.
    if (slot >= UnitCount)
        UnitCount = static_cast<std::int16_t>(slot + 1);
    AlignTurret(unit, slot);
    CurrentMapEffects().SetUnitDisplayIcon(b.Side, slot);
    SetUnitSpriteByStrength(slot);
    PlaceMapObject(slot, x, y);
    return slot;
}

// Boats launched and beached: each ends the call without a step.
bool WaterTransition(std::int16_t unit, int kind, std::int16_t x0, std::int16_t y0, std::int16_t nx, std::int16_t ny)
{
    // True tells ChooseStep to stop, so the caller reports no step and no moves are charged in
    // this file, even though a boat may have been created or a load put ashore.
    UnitRecord& u = gUnit[unit];
    const std::uint32_t nf = FlagsAt(nx, ny);
    // A bridged water hex does not count as open: the carrier crosses it as an ordinary step and
    // keeps its boat.
    const bool openWater = (nf & Water) && !(nf & kBridge);
    if (u.UnitClass == kBargeCarrierClass && u.CarriesBoat != 0 && u.Status < StatusRetreating && u.Strength > 2 &&
        openWater) {
        // The launch ends the move's undo even when it is refused. The slot comes first: without one
        // the carrier keeps its boat and its load.
        UndoMove.Unit = -1;
        const std::int16_t slot = AllocateUnitSlot(u.Side);
        if (slot < 0)
            return true;
        LoadUnloadUnit(unit, false, 0, 0, -1);
        u.CarriesBoat = 0;
        u.Passenger = -1;
        const std::int16_t boat = LaunchBoat(unit, slot, kLaunchedBoatEntry, nx, ny);
        gLoc[boat].Side = gLoc[unit].Side;
        return true;
    }
    if (u.CarriesBoat == 1 && u.Status < StatusRetreating && (nf & Water) && !(nf & RoadOrBridge)) {
        // Nothing has been changed at this point, so without a free slot the unit keeps its boat
        // and the move can still be undone.
        const std::int16_t slot = AllocateUnitSlot(u.Side);
        if (slot < 0)
            return true;
        UndoMove.Unit = -1;
        u.CarriesBoat = 0;
        const std::int16_t boat = LaunchBoat(unit, slot, kAssaultBoatEntry, nx, ny);
        UnitRecord& b = gUnit[boat];
        gLoc[boat].Side = u.Side;
        gLoc[boat].Hidden = gLoc[unit].Hidden;
        b.Strength = 3;
        // The boat is armed with the first class 1 weapon among the unit's four slots and 40
        // rounds of HE. Without such a weapon it keeps the armament it was created with.
        for (int i = 0; i < 4; ++i) {
            const int w = u.WeaponSlot[i];
            // The slot value is used as an index into WeaponCache, so negative or too large values
            // have to be skipped before the lookup.
            if (w >= 0 && w < kWeaponSlots && WeaponCache[w].WeaponClass == 1) {
                b.WeaponSlot[0] = u.WeaponSlot[i];
                b.Ammo[0][AmmoHE] = 40;
                break;
            }
        }
        CanLoadOnto(boat, unit);
        return true;
    }
    // An assault boat is placed in the land hex before unloading and is not put back afterwards,
    // unlike the kBoatMoveType case below.
    if (kind == kAssaultBoatMoveType && !(nf & Water)) {
        UndoMove.Unit = -1;
        PlaceMapObject(unit, nx, ny);
        LoadUnloadUnit(unit, false, 0, 0, -1);
        return true;
    }
    if (kind == kBoatMoveType && !(nf & Water)) {
        UndoMove.Unit = -1;
        // The passengers step ashore; the boat stays afloat in its own hex.
        PlaceMapObject(unit, nx, ny);
        LoadUnloadUnit(unit, false, 0, 0, -1);
        PlaceMapObject(unit, x0, y0);
        return true;
    }
    return false;
}

// Decides whether a direction is turned down, growing more tolerant as retries rise. A hex of cost
// 2 or 3 is accepted from retry 3, cost 4 to 9 from retry 6, and a dearer one only as the
// destination. Mind the parameter order: ny comes before nx, and swapping them would still
// compile.
bool Refused(const UnitRecord& u, int kind, int dir, int cost, int retries, bool destination, std::int16_t ny,
             std::int16_t nx)
{
    if (ny < 1 || ny > LastInnerRow())
        return true;
    // This holds for the destination too. Aircraft and units of move type 0 pass, and EnterHex may
    // charge them one move more for it.
    if (kind > 0 && u.IsAircraft == 0 && IsInMapArrays(nx, ny) && gDragon[HexIndex(nx, ny)] == 1)
        return true;
    // Directions run from 0 to 5, so a difference of 3 is straight back: after a step in direction
    // 1, direction 4 is refused. This stops a blocked unit from going back and forth, unless the
    // hex behind is its destination.
    const int last = u.LastMoveDirection;
    if ((dir == last + 3 || dir == last - 3) && !destination)
        return true;
    if (destination)
        return false;
    return (cost > 1 && retries < 3) || (cost > 3 && retries < 6) || cost > 9;
}

// Runs once the unit stands in the hex. The cost is the one EnterHex charged, so reversing into a
// building, which triples the hex cost, also raises the chance of being immobilised.
void CollapseBuilding(std::int16_t unit, std::int16_t nx, std::int16_t ny, int cost)
{
    UnitRecord& u = gUnit[unit];
    const int hex = HexIndex(nx, ny);
    DamageTerrainAtHex(nx, ny, 99);
    gRoad[hex] = gPaved[hex];
    // Read again after DamageTerrainAtHex, so that the new flags are built on whatever the damage
    // left.
    const std::uint32_t f = FlagsAt(nx, ny);
    // Clearing both building flags is what keeps the next vehicle from collapsing the same
    // building again, since AfterStep tests for them.
    gBlock[hex].TerrainFlags =
        static_cast<std::int32_t>((f & ~static_cast<std::uint32_t>(StoneBuilding | WoodBuilding)) | Rough);
    CasualtiesInHex(nx, ny, static_cast<std::int16_t>((f & Field) ? 2 : 4));
    UndoMove.Unit = -1;
    // The number that Random(20) must stay below. A cost of 9 gives 9, or 3 for classes 36 and 37;
    // a cost of 3 gives those classes 1, which is raised to 2.
    int chance = cost;
    if (u.UnitClass == 36 || u.UnitClass == 37)
        chance /= 3;
    chance = std::max(chance, 2);
    if (gPref[PREF_BREAK] != 0 && Random(20) < chance) {
        // With Speed at 0 the unit cannot step again, and MaybeBog, which runs later in the same
        // step, skips it instead of immobilising it twice.
        u.Speed = 0;
        u.SwimSpeed = 0;
        u.MovesUsed = 0;
        u.Damage = static_cast<std::uint16_t>(u.Damage + 1);
        gLoc[unit].Hidden = 0;
        // Each unit has its own wreck object at a fixed distance from its number; here it carries
        // the immobilised marker and is placed on the unit's hex.
        const int w = kWreckObject + unit;
        gLoc[w].HullPicture = kImmobilisedPicture;
        gLoc[w].TurretPicture = kImmobilisedPicture;
        gLoc[w].HullFacing = 5;
        gLoc[w].TurretFacing = 5;
        gLoc[w].Hidden = 0;
        PlaceMapObject(static_cast<std::int16_t>(w), gLoc[unit].X, gLoc[unit].Y);
        gLoc[w].Side = 2;
        if (ComputerMoves())
            return;
        CurrentMapEffects().CentreMapOnHex(nx, ny, 1, -1);
        CurrentMessages().ClearMessageBar();
        CurrentMessages().SetInk(kMessageInk);
        CurrentMessages().Print(12, 4, "%.15s IMMOBILISED ", u.Name);
        CurrentMessages().Print(12, 14, "%s", ">>>> Structure Collapses <<<<<");
        CurrentMessages().Refresh();
        CurrentMessages().SetInk(kPlainInk);
    } else {
        CurrentMapEffects().CentreMapOnHex(nx, ny, 1, -1);
        CurrentMessages().ClearMessageBar();
        CurrentMessages().Print(18, 4, "%s", "**** Structure Collapses ****");
        CurrentMessages().Refresh();
    }
    CurrentMapEffects().AnimateShot(nx, ny, nx, ny, 1, kCollapsePicture, -1);
    AddSmokeToHex(nx, ny, 10);
    CombatMessageDelay();
}

void FlattenWire(std::int16_t unit, int kind, std::int16_t nx, std::int16_t ny)
{
    UnitRecord& u = gUnit[unit];
    // Set before the roll, so even a failed attempt on the wire ends the undo.
    UndoMove.Unit = -1;
    const int divisor = kind == kWheeledArmourMoveType ? 2 : kind == kSoftWheeledMoveType ? 5 : 1;
    // Heavier loads flatten more easily, and wheels do worse than other movers. A LoadCost of 40
    // gives 60, divided down to 30 for wheeled armour and 12 for soft wheels; the clamp keeps the
    // result between 10 and 90.
    const int chance = std::clamp(static_cast<int>(u.LoadCost * 1.5 / divisor), 10, 90);
    if (Random(99) >= chance)
        return;
    // A wire plane without its object has nothing to flatten.
    const std::int16_t wire = FindWireObject(nx, ny);
    if (wire < 0)
        return;
    // One strand goes down for certain, and two separate rolls against LoadCost can each add
    // another, so n runs from 1 to 3.
    int n = 1;
    if (Random(99) < u.LoadCost) ++n;
    if (Random(99) < u.LoadCost) ++n;
    MapObjectRecord& o = gLoc[wire];
    // A wire object keeps its remaining strands in TurretFacing. Once the value is no longer a
    // valid wire strength, the wire is gone.
    o.TurretFacing = static_cast<std::int16_t>(o.TurretFacing - n);
    ReactToActivityAtHex(nx, ny, static_cast<std::int16_t>(4 * n + 5), u.Side);
    const bool gone = !IsWireStrength(o.TurretFacing);
    if (gone) {
        // The wire plane and the object must go together: movement tests the plane, while
        // flattening looks for the object.
        gWire[HexIndex(nx, ny)] = 0;
        o.TurretFacing = -1;
        RemoveMapObject(wire);
    }
    if (ComputerMoves())
        return;
    CurrentMapEffects().CentreMapOnHex(nx, ny, 1, -1);
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(11);
    if (gone)
        CurrentMessages().Print(12, 4, "%.15s FLATTENS THE WIRE", u.Name);
    else if (n == 1)
        CurrentMessages().Print(12, 4, "%.15s FLATTENS 1 STRAND OF WIRE", u.Name);
    else
        CurrentMessages().Print(12, 4, "%.15s FLATTENS %d STRAND OF WIRE", u.Name, n);
    CurrentMessages().Refresh();
    CurrentMessages().SetInk(kPlainInk);
    WaitMs(2000);
    CombatMessageDelay();
}

// Says whether the ground can hold a vehicle at all; MaybeBog has already ruled out roads and
// bridges. On a rough slope the current step counts towards the three, because EnterHex raises
// MoveCount first.
bool Boggy(const UnitRecord& u, std::uint32_t f, int tile, bool wired)
{
    return (f & (Swamp | Stream | Mud | Trench | Snowdrifts | SoftSand | Hedgerow | VolcanicSand)) || IsRicePaddyCode(tile) ||
           ((f & Rough) && (f & Slope) && u.MoveCount >= 3) || wired || ((f & Water) && u.SwimSpeed == 0);
}

double ByKind(int kind, double armoured, double soft, double others)
{
    return kind == kWheeledArmourMoveType ? armoured : kind == kSoftWheeledMoveType ? soft : others;
}

// Works in scaled integers that are divided only at the end. With Size 3 and MoveCount 4 the base
// is 4000 for soft wheels, 2300 for wheeled armour and 1400 for the rest. Going further in one
// move therefore raises the risk, most steeply for soft wheels.
int BoggingChance(const UnitRecord& u, int kind, std::uint32_t f, std::int16_t level, bool wired, bool reversing)
{
    int c;
    if (kind == kSoftWheeledMoveType)
        c = 100 * (u.Size + 3 * u.MoveCount + 25);
    else if (kind == kWheeledArmourMoveType)
        c = 100 * (u.Size + 2 * u.MoveCount + 12);
    else
        c = 100 * (u.Size + u.MoveCount + 7);
    auto times = [&c](double factor) { c = static_cast<int>(c * factor); };
    // Experience is capped at 90 for the first roll, so even the best crews can fail it. Those
    // that pass get a second roll for half the risk: experience 80 tests against 8, while 30 tests
    // against 5 because 3 is raised to the minimum.
    if (Random(100) > std::min<int>(u.Experience, 90))
        times(1.5);
    else if (Random(100) < std::max(u.Experience / 10, 5))
        c /= 2;
    if (u.Status == StatusPinned)
        times(1.2);
    else if (u.Status == StatusRouted)
        times(1.75);
    // The first matching ground in this chain decides; a hex with both snowdrifts and mud takes
    // the snowdrift factors alone.
    if (f & (Snowdrifts | SoftSand)) {
        times(ByKind(kind, 0.35, 0.55, 0.2));
        // The final clamp still lifts this zero, so a snow vehicle keeps a chance of at least 2 in
        // snowdrifts.
        if (u.UnitClass == kSnowVehicleClass && (f & Snowdrifts))
            c = 0;
    } else if (f & (Mud | Trench)) {
        times(u.UnitClass == kSnowVehicleClass ? 1.0 : ByKind(kind, 1.4, 1.55, 1.3));
        if (f & Mud)
            times(1.33);
        if ((f & Trench) && (f & Hole))
            times(0.75);
        if (u.MoveCount < 2)
            times(0.5);
    } else if (f & VolcanicSand) {
        times(ByKind(kind, 1.1, 1.4, 0.8));
    } else if (f & Hedgerow) {
        times(ByKind(kind, 1.45, 1.75, 1.25));
        if (f & Hole)
            times(0.5);
    } else if ((f & Rough) && (f & Slope)) {
        times(ByKind(kind, 1.0, 1.25, 0.75));
        if (u.MoveCount < 3)
            times(0.5);
    }
    if ((f & Stream) && level == -1)
        times(0.03);
    if ((f & Water) && level == -1)
        times(0.18);
    if (ComputerMoves() && u.Status == StatusReady)
        times(0.15);
    if (wired)
        c += static_cast<int>(ByKind(kind, 5, 10, 3)) + (u.UnitClass == kHalftrackClass ? 3 : 0);
    if (reversing)
        times(1.5);
    // The limits mean that neither outcome is certain at this stage; MaybeBog can still change the
    // number or the roll afterwards.
    return std::clamp(c / kBoggingDivisor, 2, 90);
}

// The first match names the cause when several apply. The order differs from BoggingChance: mud
// with snowdrifts is reported as mud here. A null result makes StepMessage leave out its second
// line.
const char* BogReason(std::uint32_t f, int tile, bool wired)
{
    if (f & Swamp) return ">>> Stuck in swamp <<<";
    if (f & Stream) return ">>> Stuck in river <<<";
    if (f & Mud) return ">>> Stuck in the mud <<<";
    if (f & Trench) return ">>> Stuck in ditch <<<";
    if (f & Snowdrifts) return ">>> Stuck in snowdrift <<<";
    if (f & SoftSand) return ">>> Stuck in soft sand <<<";
    if (f & Hedgerow) return ">>> Stuck in hedgerow <<<";
    if (f & Water) return ">>> Bogged down in shallow water <<<";
    if (f & VolcanicSand) return ">>> Stuck in volcanic sand <<<";
    if (IsRicePaddyCode(tile)) return ">>> Stuck in Paddy Field <<<";
    if (wired) return ">>> Tangled in Barbed Wire <<<";
    if (f & Rough) return ">>> Disabled on rough slope <<<";
    return nullptr;
}

void MaybeBog(std::int16_t unit, int kind, std::int16_t x0, std::int16_t y0, std::int16_t nx, std::int16_t ny,
              bool reversing)
{
    UnitRecord& u = gUnit[unit];
    const int hex = HexIndex(nx, ny);
    const std::uint32_t f = FlagsAt(nx, ny);
    const int tile = gTerId[hex];
    const bool wired = gWire[hex] == 1;
    // Bogging is for vehicles of move types 1 to 6 that can still move, off any road or bridge,
    // and only when the breakdown preference is on. A Speed of 0 means the unit is stopped
    // already.
    if (kind < 1 || kind > 6 || MotorcycleClasses(u.UnitClass) || u.Speed == 0 || u.IsVehicle == 0 || gRoad[hex] != -1 ||
        (f & (SecondaryRoad | PavedRoad | kBridge)) || gPref[PREF_BREAK] == 0 || !Boggy(u, f, tile, wired))
        return;
    int p = BoggingChance(u, kind, f, gBlock[hex].Level, wired, reversing);
    int r = RandomRange1(100);
    // A computer-moved unit that would bog gets a second chance. In 80 of the 100 rolls the result
    // becomes 99 and it escapes; otherwise the original roll is compared with 2, so a roll of 10
    // against 30 still gets through while a roll of 1 does not.
    if (r < p && ComputerMoves()) {
        if (Random(100) < 80)
            r = 99;
        p = 2;
    }
    if (IsRicePaddyCode(tile) && u.SwimSpeed > 0)
        p = std::min(p, 10);
    const ScenarioRecord& s = ScenarioState;
    if (s.Season == 2 && s.Theme != 3 && s.Month < 3) {
        // A roll of 200 lies above any chance BoggingChance can return, so in these winter months
        // a stream hex, or a start from thick ice, cannot bog the unit.
        if ((f & Stream) || gTerId[HexIndex(x0, y0)] == TerrainCodes::ThickIce)
            r = 200;
        else if ((f & Swamp) && r < 199)
            r = static_cast<int>(r * 0.3);
    }
    // Placed after the other adjustments so that none of them can undo it: the roll ends up above
    // the chance and a hovercraft does not bog.
    if (u.UnitClass == kHovercraftClass)
        r = p + 3;
    if (r >= p)
        return;
    UndoMove.Unit = -1;
    // Both speeds must be cleared. MovesThisTurn may choose either one, and a remaining swim speed
    // could let the unit move on.
    u.Speed = 0;
    u.SwimSpeed = 0;
    u.MovesUsed = 0;
    if (!ComputerMoves())
        StepMessage(nx, ny, u.Name, "%.15s IMMOBILISED ", BogReason(f, tile, wired), kMessageInk, true);
}

// Passing units take hexes as well as those that stop there, but retreating units and aircraft
// take none. The loop does not stop at a match, so several table entries for one hex all change
// owner.
void TakeVictoryHexes(std::int16_t unit, int kind, std::int16_t x0, std::int16_t y0, std::int16_t nx, std::int16_t ny)
{
    const UnitRecord& u = gUnit[unit];
    if (u.Status >= StatusRetreating || kind == kAircraftMoveType)
        return;
    VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    const std::int16_t side = gLoc[unit].Side;
    for (std::int16_t i = 0; i < kVictoryHexes; ++i) {
        // Entries the side already owns are skipped, which leaves the undo alone when a unit
        // crosses its own victory hexes.
        if (v.X[i] != nx || v.Y[i] != ny || v.Owner[i] == side)
            continue;
        v.Owner[i] = static_cast<std::uint8_t>(side);
        UndoMove.Unit = -1;
        PlaceVictoryFlag(i);
        ReactToActivityAtHex(x0, y0, 66, side);
    }
}

// Gives the smoke value for the dust, 0 for none. Theme 0 with a secondary road and visibility 60
// gives 20 + 10 + 4 = 34; theme 2 in July with visibility 75 off the road gives 16 + 4 = 20. The
// June to August case must be tested before the wider April to October one, which includes those
// months.
int DustAmount(std::uint32_t left)
{
    const ScenarioRecord& s = ScenarioState;
    const bool road = (left & SecondaryRoad) != 0;
    const int vis = s.Visibility;
    if (s.Theme == 0)
        return 20 + (road ? 10 : 0) + (vis > 54 ? 4 : 0);
    if (s.Theme == 2 && s.Month >= 6 && s.Month <= 8)
        return vis > 70 ? 16 + (road ? 9 : 0) + (vis > 64 ? 4 : 0) : 0;
    if (s.Theme == 2 && s.Month >= 4 && s.Month <= 10)
        return vis > 80 && road ? 16 : 0;
    if (s.Theme == 3)
        return vis > 80 && road ? 16 : 0;
    return 0;
}

// Dust rises in the hex just left. MoveCount already includes this step, so most ground units
// raise it from their fourth step and a hovercraft from its first.
void RaiseDust(std::int16_t unit, int kind, std::int16_t x0, std::int16_t y0)
{
    const UnitRecord& u = gUnit[unit];
    const bool hover = u.UnitClass == kHovercraftClass;
    if (kind < 1 || u.IsAircraft != 0 || !(u.MoveCount > 3 || (hover && u.MoveCount >= 1)))
        return;
    if (!(ScenarioState.Visibility > 60 || (hover && ScenarioState.Theme == 0)))
        return;
    const std::uint32_t left = FlagsAt(x0, y0);
    if (left & (Stream | Water | Swamp))
        return;
    const int amount = DustAmount(left);
    if (amount <= 0)
        return;
    AddSmokeToHex(x0, y0, static_cast<std::int16_t>(amount));
    ReactToActivityAtHex(x0, y0, static_cast<std::int16_t>(u.MoveCount + 5), u.Side);
    UndoMove.Unit = -1;
}

// Cover is worked out afresh for the given hex: the old state is cleared first, so a unit that
// leaves a trench does not keep it.
void DigInAt(std::int16_t unit, int kind, std::int16_t x, std::int16_t y)
{
    UnitRecord& u = gUnit[unit];
    u.DugIn = 0;
    if ((FlagsAt(x, y) & Trench) && kind != kAircraftMoveType && (u.Landing < 1 || u.Landing > 3))
        u.DugIn = 1;
}

// MoveUnitOneHex returns through here on every path, so the pool check also runs after a refused
// step.
std::int16_t Done(std::int16_t result)
{
    CheckPool();
    return result;
}

}  // namespace

// Turns the turret of `unit` to its own target if it has a stabiliser, otherwise to the hull
// facing of `source`. The two numbers differ when a boat is launched and takes its carrier's
// facing. Both records must be set together: the map object holds a hex direction, the unit record
// an angle.
void AlignTurret(std::int16_t source, std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits || source < 0 || source >= kMaxUnits)
        return;
    UnitRecord& u = gUnit[unit];
    MapObjectRecord& o = gLoc[unit];
    if (!(u.Side == ControlMode || ControlMode == 3) || o.TurretPicture == -1)
        return;
    // A unit target is a unit number, 0 to 999.
    if (u.Target >= 0 && u.Target < kMaxUnits && u.Stabiliser != 0) {
        const MapObjectRecord& t = gLoc[u.Target];
        o.TurretFacing = HexDirections(nullptr, o.X, o.Y, t.X, t.Y);
        u.TurretFacing = BearingBetweenHexes(o.X, o.Y, t.X, t.Y);
    } else {
        o.TurretFacing = gLoc[source].HullFacing;
        u.TurretFacing = DirectionAngle(o.TurretFacing);
    }
}

namespace {

// A step may start the turn even when it costs more than the unit's moves,
// unless it costs this much.
constexpr int kFirstStepCostLimit = 80;
// Reversing costs three times the hex.
constexpr int kReversingCostFactor = 3;
constexpr std::int16_t kWireCasualtyChance = 12;
// Tries per asked try: the first direction, then its two neighbours in a random order.
constexpr int kDirectionsPerTry = 3;
// A boat that has tried this often heads for the hex it reached instead.
constexpr int kBoatRetriesBeforeSettling = 5;

// One step of a unit: where from, where to, by which direction, at what cost.
struct OneStep {
    std::int16_t unit;
    UnitRecord& u;
    int kind;
    // Fixed from the starting hex before the step; what remains is this less MovesUsed.
    int moves;
    std::int16_t x0, y0;
    // The hex headed for. ChooseStep may overwrite it for boats and amphibious movers, so it need
    // not stay the caller's hex.
    std::int16_t ax, ay;
    std::int16_t nx, ny;
    std::int16_t dir;
    // Includes the reversing factor, and after EnterHex possibly one more move.
    int cost;
    bool reversing;
};

// The next direction to try after a refusal: the first direction's neighbours
// (which one first drawn at random), then the first again. False when the
// tries are spent.
bool NextDirection(int retries, std::int16_t firstDir, std::int16_t& dir, std::int16_t& alternative)
{
    // With a first direction of 0 the order is 0, then 1 and 5 in random order, then 0 again,
    // ending at the ninth retry. The caller must keep `alternative` between calls, because it is
    // drawn at retries 1, 4 and 7 and used on the following one.
    if (retries == 1 || retries == 4 || retries == 7) {
        const std::int16_t plus = WrapDirection(static_cast<std::int16_t>(firstDir + 1));
        const std::int16_t minus = WrapDirection(static_cast<std::int16_t>(firstDir - 1));
        const bool plusFirst = Random(2) == 0;
        dir = plusFirst ? plus : minus;
        alternative = plusFirst ? minus : plus;
        return true;
    }
    if (retries == 2 || retries == 5 || retries == 8) {
        dir = alternative;
        return true;
    }
    if (retries == 3 || retries == 6) {
        dir = firstDir;
        return true;
    }
    return false;
}

// Looks for the hex the unit steps into, trying other directions when one is
// refused. False when the unit does not move.
bool ChooseStep(OneStep& s, std::int16_t tries)
{
    UnitRecord& u = s.u;
    const std::int16_t firstDir = HexDirection(s.x0, s.y0, s.ax, s.ay);
    s.dir = firstDir;
    std::int16_t alternative = firstDir;
    // `tries` is a head start on the retry counter, not a number of attempts. With 1 the counter
    // starts at 3, so hexes of cost 2 or 3 are accepted at once; with 3 it starts at 9, where the
    // first refusal ends the search. Suppressed foot units start from 0 whatever was asked.
    int retries = s.kind == kFootMoveType && u.Suppression > 0 ? 0 : kDirectionsPerTry * tries;
    if (s.kind == kFootMoveType && u.Status == StatusPinned)
        return false;
    for (;;) {
        if (s.dir < 0 || s.dir > 5 || s.moves == 0 || u.Status > StatusRouted)
            return false;
        StepHex(s.dir, 1, s.x0, s.y0, s.nx, s.ny);
        s.cost = HexMoveCost(s.nx, s.ny, s.unit, 1) * (s.reversing ? kReversingCostFactor : 1);
        // Looking at the hex is enough to mark its first unit as seen, even if the direction is
        // then refused.
        if (IsInMapArrays(s.nx, s.ny) && HexUnitCount[HexIndex(s.nx, s.ny)] > 0) {
            const std::int16_t seen = FirstUnitAtHex(s.nx, s.ny);
            if (seen >= 0)
                gLosList[s.unit][seen] = 1;
        }
        // Must come before the test for spent moves, so that a unit with no moves left can still
        // launch or beach its boat.
        if (IsInMapArrays(s.nx, s.ny) && WaterTransition(s.unit, s.kind, s.x0, s.y0, s.nx, s.ny))
            return false;
        if (s.moves <= u.MovesUsed)
            return false;
        const bool destination = s.nx == s.ax && s.ny == s.ay;
        // Once a direction is accepted the search ends, even if the step is unaffordable. With 10
        // moves, 4 used and a cost of 7 the unit stays; with none used, a cost of 30 is let
        // through because it lies below the first-step limit.
        if (!Refused(u, s.kind, s.dir, s.cost, retries, destination, s.ny, s.nx))
            return !(s.cost + u.MovesUsed > s.moves && !(u.MovesUsed == 0 && s.cost < kFirstStepCostLimit));
        ++retries;
        if (!NextDirection(retries, firstDir, s.dir, alternative))
            return false;
        if ((s.kind == kBoatMoveType || s.kind == kAssaultBoatMoveType || s.kind == kAmphibiousMoveType) &&
            retries > kBoatRetriesBeforeSettling) {
            s.ax = s.nx;
            s.ay = s.ny;
        }
    }
}

// Leaving the hex: its minefield and the wire on either side. True when the
// unit is stopped there (it digs in where it stands).
bool StoppedLeaving(const OneStep& s)
{
    // Mines in the hex being left act before the step, so the unit can be stopped without having
    // moved. MoveUnitOneHex still returns 1 then.
    if (IsInMapArrays(s.x0, s.y0) && gMine[HexIndex(s.x0, s.y0)] == 1 && s.kind != kAircraftMoveType) {
        ResolveMinefieldEntry(s.x0, s.y0, s.unit);
        if (Stopped(s.u)) {
            DigInAt(s.unit, s.kind, s.x0, s.y0);
            return true;
        }
    }
    if (s.kind == kFootMoveType && (gWire[HexIndex(s.x0, s.y0)] == 1 || gWire[HexIndex(s.nx, s.ny)] == 1)) {
        WireCasualties(kWireCasualtyChance, s.unit);
        if (Stopped(s.u)) {
            DigInAt(s.unit, s.kind, s.x0, s.y0);
            return true;
        }
    }
    return false;
}

// Entering the hex: facing, the move shown or made, charges and mines on
// it, and the moves it costs.
void EnterHex(OneStep& s)
{
    UnitRecord& u = s.u;
    // A reversing unit keeps its facing and its last direction, so the straight-back test goes on
    // using its last forward step.
    if (!s.reversing) {
        gLoc[s.unit].HullFacing = s.dir;
        u.HullFacing = DirectionAngle(s.dir);
        AlignTurret(s.unit, s.unit);
    }
    // Without a step shown (no animation, or a map that cannot show one) the object is placed plainly.
    const bool animate = gPref[PREF_ANIMATION] == 1 && (!ComputerMoves() || gLoc[s.unit].Hidden == 0);
    if (!animate || !CurrentMapEffects().ShowStep(s.unit, s.nx, s.ny)) PlaceMapObject(s.unit, s.nx, s.ny);
    const int hex = HexIndex(s.nx, s.ny);
    // The unit is already in the new hex when charges and mines go off, so its wreck object is
    // placed there and not in the hex it left.
    if (s.kind != kAircraftMoveType && TriggerDemolition(s.nx, s.ny, s.unit) == 1 && Stopped(u))
        PlaceMapObject(static_cast<std::int16_t>(kWreckObject + s.unit), s.nx, s.ny);
    if (gMine[hex] == 1 && s.kind != kAircraftMoveType) {
        ResolveMinefieldEntry(s.nx, s.ny, s.unit);
        if (Stopped(u))
            PlaceMapObject(static_cast<std::int16_t>(kWreckObject + s.unit), s.nx, s.ny);
    } else if (gDragon[hex] == 1) {
        // Added after ChooseStep has checked the budget, so it can raise the price of the step but
        // not prevent it.
        s.cost += 1;
    }
    SpendMoves(u, s.cost);
    // Held at 255 because a byte would wrap to 0, and the bogging and dust tests would then take
    // the unit for one that has barely moved.
    u.MoveCount = static_cast<std::uint8_t>(std::min(u.MoveCount + 1, 255));
    if (!s.reversing)
        u.LastMoveDirection = static_cast<std::uint8_t>(s.dir);
}

// After the step: buildings, wire, bogging, victory hexes, dust, reaction fire, digging in.
void AfterStep(const OneStep& s, std::uint8_t reactionFire)
{
    // The order matters: a collapse turns the hex rough before MaybeBog reads its flags, and wire
    // that was just flattened can no longer tangle the vehicle.
    const UnitRecord& u = s.u;
    const int hex = HexIndex(s.nx, s.ny);
    const std::uint32_t nf = FlagsAt(s.nx, s.ny);
    if (s.kind > 0 && s.kind != kAircraftMoveType && !kNoCollapse(u.UnitClass) && (nf & (StoneBuilding | WoodBuilding)) &&
        gRoad[hex] == -1)
        CollapseBuilding(s.unit, s.nx, s.ny, s.cost);
    if (u.IsVehicle != 0 && u.IsAircraft == 0 && gWire[hex] == 1)
        FlattenWire(s.unit, s.kind, s.nx, s.ny);
    MaybeBog(s.unit, s.kind, s.x0, s.y0, s.nx, s.ny, s.reversing);
    TakeVictoryHexes(s.unit, s.kind, s.x0, s.y0, s.nx, s.ny);
    RaiseDust(s.unit, s.kind, s.x0, s.y0);
    if (reactionFire == 1)
        UpdateSpottingAndReactionFire(s.unit, 1, 0);
    DigInAt(s.unit, s.kind, s.nx, s.ny);
}

}  // namespace

// Predicts, without changing anything, that MoveUnitOneHex would refuse the unit whichever hex it
// is sent to. False also covers the cases where even a refused call would leave a trace, such as
// cleared orders or a newly seen unit. Its tests follow the order of the real call and must be
// changed along with it.
bool StepRefusedEverywhere(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits || unit >= UnitCount)
        return false;
    const UnitRecord& u = gUnit[unit];
    const std::int16_t x0 = gLoc[unit].X, y0 = gLoc[unit].Y;
    if (IsOffMap(x0, y0))
        return false;
    if (u.AiMoved == 1 && u.Side == ControlMode)
        return true;  // held: refused before anything is looked at
    if (!OrdersClear(u))
        return false;
    const int kind = UnitClassMoveType[u.UnitClass];
    const int moves = MovesThisTurn(u, kind, x0, y0);
    if ((kind == kFootMoveType && u.Status == StatusPinned) || moves == 0 || u.Status > StatusRouted)
        return true;
    // Spent: the step is refused once the hex is looked at, but looking
    // spots the first unit on it, and a boat's launch or beaching comes first.
    if (moves > u.MovesUsed || u.CarriesBoat != 0 || kind == kBoatMoveType || kind == kAssaultBoatMoveType)
        return false;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx, ny;
        StepHex(d, 1, x0, y0, nx, ny);
        if (!IsInMapArrays(nx, ny))
            continue;
        const std::int16_t seen = FirstUnitAtHex(nx, ny);
        // A neighbour's first unit that is not yet marked would be by the real call, so that call
        // cannot be skipped.
        if (seen >= 0 && gLosList[unit][seen] != 1)
            return false;
    }
    return true;
}

// Returns 1 when the unit stepped or was stopped while leaving its hex, and 0 otherwise, including
// when a boat was launched or beached instead.
std::int16_t MoveUnitOneHex(std::int16_t ax, std::int16_t ay, std::int16_t unit, std::int16_t tries,
                            std::uint8_t reactionFire, std::uint8_t forced, std::uint8_t reversing)
{
    // The number is checked before the unit is read or changed.
    if (unit < 0 || unit >= kMaxUnits || unit >= UnitCount)
        return Done(0);
    UnitRecord& u = gUnit[unit];
    // The AiMoved hold applies to units of the ControlMode side alone; for the other side the step
    // counts as forced.
    if (u.Side != ControlMode)
        forced = 1;
    if (u.AiMoved == 1 && forced == 0)
        return Done(0);
    // Done before the step is known to be possible, so a refused move can still cost the unit its
    // orders.
    ClearOrders(u);
    const std::int16_t x0 = gLoc[unit].X, y0 = gLoc[unit].Y;
    if (IsOffMap(x0, y0))
        return Done(0);
    // ChooseStep reads HexUnitCount to find units in the next hex, so the counts have to be
    // rebuilt before it runs.
    RebuildHexStackCounts(gLoc[unit].Side);
    const int kind = UnitClassMoveType[u.UnitClass];
    OneStep s{unit, u, kind, MovesThisTurn(u, kind, x0, y0), x0, y0, ax, ay, x0, y0, 0, 0, reversing != 0};
    if (!ChooseStep(s, tries))
        return Done(0);
    if (StoppedLeaving(s))
        return Done(1);
    EnterHex(s);
    AfterStep(s, reactionFire);
    return Done(1);
}

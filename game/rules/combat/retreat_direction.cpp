// Where a shaken unit pulls back to, how fear spreads to the friends around
// a broken unit, and who stands in a hex.
#include <algorithm>
#include <cstdlib>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/unit_moves.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/units/unit_status.h"

namespace {

// Returned in place of a direction, which runs from 0 to 5, so a caller must test for it before
// stepping.
constexpr std::int16_t kCannotPullBack = 99;
constexpr std::int16_t kNoWayThrough = 19999;

bool InPlay(int u)
{
    const UnitRecord& r = gUnit[u];
    return r.InUse && !r.NotYetArrived && r.Carrier == -1 && gLoc[u].X >= 0 && gLoc[u].Y >= 0;
}

bool ReadyOrPinned(const UnitRecord& u)
{
    return u.Status <= StatusPinned;
}

int UnitCountInTable()
{
    return std::clamp<int>(UnitCount, 0, kMaxUnits);
}

// Looks along the unit's own row to column 0 or column 160, so the answer is the direction of the
// side's home edge and does not depend on the real map width.
std::int16_t HomeDirection(std::int16_t unit)
{
    const MapObjectRecord& o = gLoc[unit];
    const int edge = ScenarioState.HomeEdge[gUnit[unit].Side ? 1 : 0] == 0 ? 0 : 160;
    return HexDirections(nullptr, o.X, o.Y, S16(edge), o.Y);
}

bool NearAnEdge(int nx)
{
    return nx <= 5 || nx >= MapWidth - 5;
}

// An enemy in play, Ready or Pinned, on the ground and not a crew.
bool Blocker(int j, int side)
{
    const UnitRecord& e = gUnit[j];
    return InPlay(j) && e.Side != side && ReadyOrPinned(e) && !e.IsAircraft && e.UnitClass != kCrewClass;
}

int BlockersAt(int x, int y, int side)
{
    int n = 0;
    for (int j = 0; j < UnitCountInTable(); ++j)
        if (Blocker(j, side) && gLoc[j].X == x && gLoc[j].Y == y) ++n;
    return n;
}

} // namespace

std::int16_t CountUnitsInHexNotOf(std::int16_t x, std::int16_t y, std::int16_t side)
{
    int n = 0;
    for (int j = 0; j < UnitCountInTable(); ++j)
        if (InPlay(j) && gLoc[j].X == x && gLoc[j].Y == y && !gLoc[j].Hidden && gUnit[j].Side != side) ++n;
    return S16(n);
}

std::int16_t CountEnemyReadyUnitsInHex(std::int16_t x, std::int16_t y, std::int16_t side)
{
    int n = 0;
    for (int j = 0; j < UnitCountInTable(); ++j)
        if (InPlay(j) && gLoc[j].X == x && gLoc[j].Y == y && ReadyOrPinned(gUnit[j]) && gUnit[j].Side != side) ++n;
    return S16(n);
}

// Rates one step from the unit's hex: 21 towards home, 3 less per step of turn away from it, then
// less for neighbours. Refusals come back as -2, under the -1 that ChooseRetreatDirection wants
// beaten. The mine and wire draws mean that the same call can give different answers.
std::int16_t RetreatHexScore(std::int16_t unit, std::int16_t dir)
{
    if (!IsUnitSlot(unit)) return -2;
    const UnitRecord& u = gUnit[unit];
    const MapObjectRecord& o = gLoc[unit];
    const std::int16_t home = HomeDirection(unit);
    int score = 21 - 3 * std::abs(WrappedDifference(home, dir, 6));
    std::int16_t nx = o.X, ny = o.Y;
    StepHex(dir, 1, o.X, o.Y, nx, ny);
    if (!IsOnMap(nx, ny)) return -2;
    const bool ground = !u.IsAircraft;
    const int hex = HexIndex(nx, ny);
    if (ground) {
        if (gMineDetect[hex] == 1 && gMine[hex] > 0 && Random(99) > 66) return -2;
        if (gDragon[hex] && u.IsVehicle) return -2;
        if (gWire[hex] && Random(99) > 66) return -2;
    }
    int near = 0, far = 99;
    if (IsUnitSlot(FiringUnit) && gUnit[FiringUnit].Side != u.Side) {
        near = UnitDistance(FiringUnit, unit);
        far = HexDistance(o.X, o.Y, gLoc[FiringUnit].X, gLoc[FiringUnit].Y);
    }
    if (ground) {
        // Neighbours are taken around the hex being left, not the one entered. One adjacent enemy
        // turns a home score of 21 into -9 for a non-vehicle, which is refused, but into 16 for a
        // vehicle.
        for (int j = 0; j < UnitCountInTable(); ++j) {
            if (j == unit || !InPlay(j) || !ReadyOrPinned(gUnit[j])) continue;
            if (HexDistance(o.X, o.Y, gLoc[j].X, gLoc[j].Y) != 1) continue;
            if (gUnit[j].Side != u.Side) score -= u.IsVehicle ? 5 : 30;
            else if (!u.IsVehicle) score -= 2;
        }
    }
    if (far <= near && far < 5) score = -1;
    return S16(score < 0 ? -2 : score);
}

// Scores the six steps and keeps the highest, with home as the fallback when none scores above -1.
// Later tests can override that choice: a pick facing away from home becomes home, closeness to a
// side edge forces home, and enemies around the unit can replace the direction or hold the unit in
// place.
std::int16_t ChooseRetreatDirection(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return kCannotPullBack;
    const UnitRecord& u = gUnit[unit];
    const MapObjectRecord& o = gLoc[unit];
    const std::int16_t home = HomeDirection(unit);
    const std::int16_t away = home == 0 ? 3 : 0;
    std::int16_t best = home;
    int bestScore = -1;
    for (std::int16_t i = 0; i < 6; ++i) {
        std::int16_t nx = o.X, ny = o.Y;
        StepHex(i, 1, o.X, o.Y, nx, ny);
        int score = 0;
        const bool homeExit = i == home && NearAnEdge(nx);
        if (!IsOnMap(nx, ny)) {
            score = homeExit ? 999 : -3;
        } else {
            // RetreatHexScore gives at most 21, so a single enemy here brings it to -39 or lower
            // and rules the hex out. The home exit is set to 999 afterwards, which overrides the
            // penalty.
            const int penalty = 60 * CountEnemyReadyUnitsInHex(nx, ny, u.Side);
            if (HexMoveCost(nx, ny, unit, 1) == kNoWayThrough) score = u.MoveClass == 0 ? 99 : -2;
            else score = RetreatHexScore(unit, i);
            score -= penalty;
            if (homeExit) score = 999;
        }
        if (score > -1 && score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best == away) best = home;
    std::int16_t fx = o.X, fy = o.Y;
    StepHex(5, 1, o.X, o.Y, fx, fy);
    if (NearAnEdge(fx)) best = home;

    int blocked = 0;
    std::int16_t firstFree = -1;
    for (std::int16_t i = 0; i < 6; ++i) {
        std::int16_t nx = o.X, ny = o.Y;
        StepHex(i, 1, o.X, o.Y, nx, ny);
        if (BlockersAt(nx, ny, u.Side) > 0) ++blocked;
        else if (firstFree < 0) firstFree = i;
    }
    const int m = BlockersAt(o.X, o.Y, u.Side);
    // The draw sets how many blocked neighbours count as surrounded. Six always do, and then
    // firstFree is still -1, so the return below must come before firstFree is used.
    if (blocked >= Random(3) + 2 || blocked >= 6) {
        if (Random(120) > u.Morale || blocked >= 6) return kCannotPullBack;
        best = firstFree;
    }
    if (m > 0) {
        // Enemies in the unit's own hex cut the morale it tests against: morale 80 with 3 of them
        // gives 65. The cap of 90 leaves even the highest morale a chance to fail.
        if (Random(100) > std::min(u.Morale - 5 * m, 90)) return kCannotPullBack;
        if (Random(99) > 33 && u.Status >= StatusRetreating) return kCannotPullBack;
    }
    return best;
}

// Passes suppression to units of the same side within 6 hexes of a vehicle or 4 of another unit,
// stronger close by. Experience and morale are added up to resist it: a friend with 150 in total
// is spared about half the time.
void SpreadSuppression(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    const bool vehicle = gUnit[unit].IsVehicle != 0;
    const int side = gLoc[unit].Side;
    for (int j = 0; j < UnitCountInTable(); ++j) {
        const UnitRecord& f = gUnit[j];
        if (!f.InUse || f.NotYetArrived || gLoc[j].Side != side) continue;
        if (!(Random(300) > f.Experience + f.Morale)) continue;
        const int d = UnitDistance(unit, S16(j));
        int s = 0;
        if (vehicle) s = d < 2 ? Random(3) + 5 : d <= 3 ? Random(3) + 3 : d <= 6 ? Random(2) + 1 : 0;
        else s = d < 2 ? Random(2) + 2 : d <= 4 ? Random(2) + 1 : 0;
        if (s > 0) ApplySuppression(S16(j), S16(s));
    }
}

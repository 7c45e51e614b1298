#include "game/rules/combat/air_services.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/distances.h"
#include "game/rules/map/hex_queries.h"

namespace {

void SetZones(UnitRecord& u, int entry, int exit)
{
    u.FlightPath[0] = static_cast<std::uint8_t>(entry);
    u.FlightPath[1] = static_cast<std::uint8_t>(exit);
}

// The stack count of the hex for the approach score: minus for a hex whose
// first unit is of the aircraft's side, plus for one of the other side.
int HexScore(std::int16_t x, std::int16_t y, int side)
{
    const std::int16_t f = FirstUnitAtHex(x, y);
    if (f < 0) return 0;
    const int c = HexUnitCount[HexIndex(x, y)];
    return gLoc[f].Side == side ? -c : c;
}

// The hexes n steps from the target, 1 .. steps; the walk ends at the map's edge.
int LineScore(std::int16_t x, std::int16_t y, std::int16_t d, int steps, int side)
{
    int score = 0;
    for (int k = 1; k <= steps; ++k) {
        std::int16_t hx = 0, hy = 0;
        StepHex(d, static_cast<std::int16_t>(k), x, y, hx, hy);
        // A long rocket load would walk hundreds of hexes past the edge, off the tables.
        if (!IsOnMap(hx, hy)) break;
        score += HexScore(hx, hy, side);
    }
    return score;
}

void FallbackZones(UnitRecord& u)
{
    const int row = u.TargetY;
    const bool nearEdge = row < 15 || row > MapHeight - 15;
    const bool coin = Random(1000) < 500;
    if (ScenarioState.HomeEdge[u.Side & 1] != 0) {
        if (nearEdge)
            SetZones(u, 0, row < 11 ? 4 : 2);
        else
            coin ? SetZones(u, 5, 1) : SetZones(u, 1, 5);
    } else {
        if (nearEdge)
            SetZones(u, 3, row < 11 ? 5 : 1);
        else
            coin ? SetZones(u, 4, 2) : SetZones(u, 2, 4);
    }
}

int ExitFor(int c, int row)
{
    const bool top = row < 15, bottom = row > MapHeight - 15;
    if (c == 0) return top ? 4 : bottom ? 2 : 3;
    if (c == 3 && top) return 5;
    if (c == 3 && bottom) return 1;
    static constexpr int kExit[6] = {3, 5, 4, 0, 2, 1};
    return kExit[c];
}

} // namespace

void SetAircraftFlightDirections(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    UnitRecord& u = gUnit[unit];
    if (u.MoveClass != 7 && UnitClassMoveType[u.UnitClass] != 7) return;
    if (ComputerSide[u.Side & 1] == 0) return;
    const int c = ChooseAirApproachDirection(unit);
    if (c < 0)
        FallbackZones(u);
    else
        SetZones(u, c, ExitFor(c, u.TargetY));
}

namespace {

// The map object that stands for a unit in UnitDistance: its carrier's when carried.
const MapObjectRecord& Place(int unit) { return *UnitPlace(static_cast<std::int16_t>(unit)); }

bool Counted(const UnitRecord& u) { return u.InUse && u.UnitClass != kFortificationClass && UnitClassKind[u.UnitClass] > 2; }

// Does a unit of this map side and status count round a target, for a count
// of unit A's side: own 1 counts units of the side (Routed or better), 0 the
// other side's Ready or Pinned units.
bool CountsFor(int unitSide, int status, int side, std::int16_t own)
{
    return own == 1 ? unitSide == side && status <= StatusRouted : unitSide != side && status < StatusRetreating;
}

// What a counted unit at this distance adds: 3 below 2 hexes, 2 below 4, 1 below 7.
int WeightAt(int d) { return d < 2 ? 3 : d < 4 ? 2 : d < 7 ? 1 : 0; }

// What counted unit j adds to the count round unit i.
int NearbyWeight(int j, int side, std::int16_t unitI, std::int16_t own)
{
    if (!CountsFor(gLoc[j].Side, gUnit[j].Status, side, own)) return 0;
    return WeightAt(UnitDistance(static_cast<std::int16_t>(j), unitI));
}

} // namespace

std::int16_t CountNearbyUnits(std::int16_t unitA, std::int16_t unitI, std::int16_t own)
{
    if (!IsBattleUnit(unitA) || !IsBattleUnit(unitI)) return 0;
    const int side = gLoc[unitA].Side;
    int n = 0;
    for (std::int16_t j = 0; j < UnitCount && j < kMaxUnits; ++j)
        if (Counted(gUnit[j])) n += NearbyWeight(j, side, unitI, own);
    return static_cast<std::int16_t>(n);
}

std::int16_t GroundAttackLoad(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return 0;
    const UnitRecord& u = gUnit[unit];
    int load = 0;
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = u.WeaponSlot[s];
        if (w < 0 || w >= kWeaponSlots) continue;
        const WeaponRecord& r = WeaponCache[w];
        if (r.WeaponClass == 14 || r.WeaponClass == kOneUseWeaponClass) load += 2 * u.Ammo[s][AmmoHE];
        else if (r.Range < 2) load += u.Ammo[s][AmmoHE];
    }
    return static_cast<std::int16_t>(load);
}

std::int16_t ChooseAirApproachDirection(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return -1;
    const UnitRecord& u = gUnit[unit];
    const int side = gLoc[unit].Side;
    static constexpr std::int16_t kAllowed[2][3] = {{2, 3, 4}, {0, 1, 5}};
    const int edge = ScenarioState.HomeEdge[side & 1] == 0 ? 0 : 1;
    RebuildHexStackCounts(static_cast<std::int16_t>(side));
    const int n = GroundAttackLoad(unit);
    int score[6] = {};
    for (std::int16_t d : kAllowed[edge])
        score[d] = LineScore(u.TargetX, u.TargetY, d, 3, side) +
                   LineScore(u.TargetX, u.TargetY, WrapDirection(static_cast<std::int16_t>(d + 3)), n + 1, side);
    std::int16_t best = -1;
    int bestScore = 0;
    for (std::int16_t d = 0; d < 6; ++d)
        if (score[d] > bestScore) {
            bestScore = score[d];
            best = d;
        }
    return best;
}

bool NearbyUnitIndex::Plain(int x, int y) { return x >= -1 && x <= kMapColumns && y >= -1 && y <= kMapRows; }

int NearbyUnitIndex::BlockColumn(int x) { return std::clamp(x + 1, 0, kMapColumns + 1) / kBlock; }
int NearbyUnitIndex::BlockRow(int y) { return std::clamp(y + 1, 0, kMapRows + 1) / kBlock; }

void NearbyUnitIndex::Build()
{
    int per[kBlocks + 1] = {};
    std::int16_t blockOf[kMaxUnits];
    const int units = std::min<int>(UnitCount, kMaxUnits);
    for (int j = 0; j < units; ++j) {
        blockOf[j] = -1;
        if (!Counted(gUnit[j])) continue;
        const MapObjectRecord& p = Place(j);
        const int b = Plain(p.X, p.Y) ? BlockRow(p.Y) * kBlockColumns + BlockColumn(p.X) : kBlocks;
        blockOf[j] = static_cast<std::int16_t>(b);
        ++per[b];
    }
    first_[0] = 0;
    for (int b = 0; b <= kBlocks; ++b) first_[b + 1] = static_cast<std::int16_t>(first_[b] + per[b]);
    int next[kBlocks + 1];
    for (int b = 0; b <= kBlocks; ++b) next[b] = first_[b];
    for (int j = 0; j < units; ++j) {
        if (blockOf[j] < 0) continue;
        const MapObjectRecord& p = Place(j);
        entries_[next[blockOf[j]]++] = Entry{p.X, p.Y, gLoc[j].Side, gUnit[j].Status};
    }
}

int NearbyUnitIndex::Sum(int from, int to, int side, std::int16_t own, std::int16_t x, std::int16_t y) const
{
    int n = 0;
    for (int k = from; k < to; ++k) {
        const Entry& e = entries_[k];
        if (!CountsFor(e.side, e.status, side, own)) continue;
        // As UnitDistance: 100 when both stand off the map.
        n += WeightAt(e.x < 0 && x < 0 ? 100 : static_cast<std::uint16_t>(HexDistance(e.x, e.y, x, y)));
    }
    return n;
}

std::int16_t NearbyUnitIndex::Count(std::int16_t unitA, std::int16_t unitI, std::int16_t own) const
{
    if (!IsBattleUnit(unitA) || !IsBattleUnit(unitI)) return 0;
    const int side = gLoc[unitA].Side;
    const MapObjectRecord& t = Place(unitI);
    // Units on odd hexes far outside the map are filed apart, and looked at by every count.
    int n = Sum(first_[kBlocks], first_[kBlocks + 1], side, own, t.X, t.Y);
    if (!Plain(t.X, t.Y)) return static_cast<std::int16_t>(Sum(0, first_[kBlocks], side, own, t.X, t.Y) + n);
    // Within 6 hexes a unit stands at most 6 columns and 6 rows off; a row of
    // blocks is one run of the table. The slot order of the plain scan does
    // not matter to a sum.
    const int c0 = BlockColumn(t.X - 7), c1 = BlockColumn(t.X + 7);
    for (int r = BlockRow(t.Y - 7); r <= BlockRow(t.Y + 7); ++r)
        n += Sum(first_[r * kBlockColumns + c0], first_[r * kBlockColumns + c1 + 1], side, own, t.X, t.Y);
    return static_cast<std::int16_t>(n);
}

bool HasLoadedClass16Weapon(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return false;
    const UnitRecord& u = gUnit[unit];
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = u.WeaponSlot[s];
        if (w >= 0 && w < kWeaponSlots && WeaponCache[w].WeaponClass == kAntiRadiationWeaponClass && u.Ammo[s][AmmoHE] > 0) return true;
    }
    return false;
}

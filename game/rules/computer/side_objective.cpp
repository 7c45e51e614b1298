/*
 * Makes several of the computer's map decisions. ChooseSideObjective takes a start point from
 * VictoryStart, or from DefaultStart if that gives none, scores the open hexes around it and
 * stores the best in SideObjective. The other entry points stand apart from it: one turns
 * suppressed units about to find enemies, one sets off demolition charges by chance, and one moves
 * a formation on to its next way-point. They work directly on the shared unit, map object and
 * way-point tables, and two of them pick units by CurrentSide.
 */
#include "game/rules/computer/side_objective.h"

#include <algorithm>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"

#include "game/rules/combat/distances.h"
#include "game/rules/combat/engineers.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/computer/enemy_searches.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

namespace {


// A victory hex never placed (222, 222) is no start point: clamped, it would
// send the side to the map's far corner.
bool Placed(const VictoryHexTableRecord& v, int i) { return v.X[i] > 0 && v.Y[i] > 0 && deploy::VictoryHexPlaced(i); }

// Step 2 and 3: a victory hex the side does not own as the start, or none.
bool VictoryStart(int side, int& x, int& y)
{
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    int found = 0;
    for (int i = 0; i < kVictoryHexes; ++i)
        if (v.Owner[i] != side && Placed(v, i)) found = 1;
    // Setting found to -1 drops the victory hexes even though one would do. With a hex available
    // the start is used two times in three, or four in nine when both sides have the same mission.
    if (ScenarioState.Mission[0] == ScenarioState.Mission[1] && RandomRange1(3) == 1) found = -1;
    if (RandomRange1(3) == 1) found = -1;
    if (found != 1) return false;
    // The draws are limited, so a lone fitting hex can be missed; the caller then falls back to
    // DefaultStart.
    for (int draw = 0; draw < 120; ++draw) {
        const int i = Random(21);
        if (v.Owner[i] != side && Placed(v, i)) {
            x = v.X[i];
            y = v.Y[i];
            return true;
        }
    }
    return false;
}

void DefaultStart(int side, int& x, int& y)
{
    x = ScenarioState.HomeEdge[side] == 0 ? static_cast<int>(MapWidth * 0.85) : static_cast<int>(MapWidth * 0.15);
    // On a beach, a side whose mission is not 0 takes the column of the first placed victory hex,
    // whoever owns it. The row still comes from the middle of the map.
    if (gBeach == 1 && ScenarioState.Mission[side] != 0) {
        const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
        for (int i = 0; i < kVictoryHexes; ++i)
            if (Placed(v, i)) {
                x = v.X[i];
                break;
            }
    }
    y = MapHeight / 2 + deploy::Spread(8);
}

int HexScore(int side, int x, int y)
{
    // The hex counts together with its six neighbours, so a road in open fields beats one through
    // woods. Neighbours off the map add 0.
    int score = HexObjectiveValue(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
        score += HexObjectiveValue(nx, ny);
    }
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int e = 0; e < count; ++e) {
        const UnitRecord& r = gUnit[e];
        if (!r.InUse || r.Side == side || r.NotYetArrived) continue;
        const int d = HexDistance(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), gLoc[e].X, gLoc[e].Y);
        if (d >= 20) continue;
        // Near and costly enemies push the objective away: one of cost 30 at distance 5 gives 5 -
        // 20 - 30 = -45, and an air defence unit there -145. Spotting is not asked about.
        score += d - 20 - r.Cost;
        if (AirDefenceClasses(r.UnitClass)) score -= 100;
    }
    return score;
}

} // namespace

// Adds up the terrain flags, roads and fields for, obstacles against. A paved road on a stone
// bridge over a stream gives 100 - 100 - 50 = -50.
std::int16_t HexObjectiveValue(std::int16_t x, std::int16_t y)
{
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return 0;
    const auto f = static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags);
    int v = 0;
    if (f & Terrain::Trees) v -= 100;
    if (f & Terrain::StoneBuilding) v -= 10;
    if (f & Terrain::WoodBuilding) v -= 10;
    // This compares the whole flag word, so water with another flag, such as a bridge, escapes the
    // 200.
    if (f == Terrain::Water) v -= 200;
    if (f & Terrain::SecondaryRoad) v += 100;
    if (f & Terrain::PavedRoad) v += 100;
    if (f & Terrain::WoodBridge) v -= 100;
    if (f & Terrain::StoneBridge) v -= 100;
    if (f & Terrain::Rough) v -= 50;
    if (f & Terrain::Field) v += 50;
    if (f & Terrain::Stream) v -= 50;
    if (f & Terrain::Swamp) v -= 50;
    return static_cast<std::int16_t>(v);
}

void ChooseSideObjective(std::int16_t side)
{
    if (side < 0 || side > 1) return;
    // The middle of the map stands as the answer if no hex in the window qualifies.
    int bestX = MapWidth / 2, bestY = MapHeight / 2, best = -29999;
    int x = 0, y = 0;
    if (!VictoryStart(side, x, y)) DefaultStart(side, x, y);
    x = std::clamp(x, 7, static_cast<int>(MapWidth) - 7);
    y = std::clamp(y, 7, static_cast<int>(MapHeight) - 7);
    // The window is 12 by 12 hexes, reaching 6 below the start and 5 above it in each direction.
    for (int cx = x - 6; cx <= x + 5; ++cx)
        for (int cy = y - 6; cy <= y + 5; ++cy) {
            if (cx <= 3 || cx >= MapWidth - 3 || cy <= 3 || cy >= MapHeight - 3) continue;
            // A plain field just passes with 50; a field that is also rough comes to 0 and is left
            // out before the costlier scoring.
            if (HexObjectiveValue(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy)) < 50) continue;
            const int s = HexScore(side, cx, cy);
            // Equal scores keep the earlier hex, the one with the lower column and then the lower
            // row.
            if (s > best) {
                best = s;
                bestX = cx;
                bestY = cy;
            }
        }
    SideObjective[side].X = static_cast<std::int16_t>(bestX);
    SideObjective[side].Y = static_cast<std::int16_t>(bestY);
}

void LookAroundForEnemies(std::int16_t side)
{
    // This checks the side passed in, while the loop picks units of CurrentSide, so the call
    // belongs to the side whose turn it is.
    if (!ComputerPlaysSide(side)) return;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int n = 0; n < count; ++n) {
        UnitRecord& u = gUnit[n];
        const auto unit = static_cast<std::int16_t>(n);
        // The more suppressed a unit is, the likelier it is to look round. Carried units, those
        // worse off than pinned and those with a target code of 1001 or more are passed over.
        if (!u.InUse || u.Side != CurrentSide || !IsFormationNumber(u.Formation) || !gFormCon[u.Formation] ||
            FixedWingButBomberClasses(u.UnitClass) || u.NotYetArrived || u.Status > StatusPinned || u.Carrier != -1 ||
            u.Target >= 1001 || !(Random(105) < u.Suppression))
            continue;
        MapObjectRecord& o = gLoc[n];
        // Both the direction numbers and the angles are saved, because the look round overwrites
        // them in two records.
        const std::int16_t hull = o.HullFacing, turret = o.TurretFacing, target = u.Target;
        const std::int16_t hullBearing = u.HullFacing, turretBearing = u.TurretFacing;
        // Experienced units with an enemy within 6 hexes spot once in each of the six directions.
        // Without a turret picture the turret values stay as they were.
        if (Random(125) < u.Experience && NearestEnemyDistance(unit) < 7) {
            for (std::int16_t d = 0; d < 6; ++d) {
                o.HullFacing = d;
                u.HullFacing = DirectionAngle(d);
                if (o.TurretPicture != -1) {
                    o.TurretFacing = d;
                    u.TurretFacing = u.HullFacing;
                }
                UpdateSpottingAndReactionFire(unit, kSpotOnly, 0);
            }
        }
        std::int16_t enemy = -1;
        if (NearestEnemyUnit(unit, enemy) < 50 && enemy >= 0) {
            UpdateSpottingAndReactionFire(unit, kSpotOnly, 0);
            if (u.Target == -1 && RangeToTarget(unit, enemy, UnitSightRange(unit)) < 999) u.Target = enemy;
        }
        // A unit that has gained a new target keeps its present facing; the others are turned back
        // to where they started.
        if (IsUnitSlot(u.Target) && u.Target != target) continue;
        o.HullFacing = hull;
        o.TurretFacing = turret;
        u.HullFacing = hullBearing;
        u.TurretFacing = turretBearing;
    }
}

// The chance grows with the enemies next to the charge. A first one of strength 10 gives 30 + 10 =
// 40, or 70 if it is a soft target; a second like it would make 110, cut to 90. An engineer brings
// 90 at once, which also ends the search.
std::int16_t DemolitionTriggerChance(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return 0;
    int c = 0;
    const int side = gUnit[unit].Side;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int e = 0; e < count && c < 90; ++e) {
        const UnitRecord& r = gUnit[e];
        const auto enemy = static_cast<std::int16_t>(e);
        if (!r.InUse || r.Side == side || gLoc[e].Hidden || r.OffMap || r.IsAircraft || r.Status > StatusRetreating ||
            UnitDistance(unit, enemy) >= 2)
            continue;
        c = std::max(c, 30) + r.Strength;
        if (IsEngineerClass(enemy)) c = 90;
        if (IsSoftTarget(enemy)) c += 3 * r.Strength;
    }
    return static_cast<std::int16_t>(std::min(c, 90));
}

void TriggerComputerDemolitions(std::int16_t side)
{
    if (ScenarioState.Turn < 1 || !ComputerPlaysSide(side)) return;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int n = 0; n < count; ++n) {
        const UnitRecord& u = gUnit[n];
        // Charges of either side are fired: the computer's turn sets off every charge that has its radio link.
        if (!u.InUse || u.UnitClass != kDemolitionClass || u.NotYetArrived || !u.Radio || u.ChqLink == 0) continue;
        const auto unit = static_cast<std::int16_t>(n);
        // With no enemy close by the chance is 0 and the charge stays; the cap of 90 leaves some
        // doubt even beside engineers.
        if (Random(100) < DemolitionTriggerChance(unit)) FireAtTarget(unit, -1);
    }
}

void AdvanceWayPoint(std::int16_t f)
{
    if (!IsFormationNumber(f)) return;
    const std::int16_t wx = gWay[f][0][0], wy = gWay[f][0][1];
    // A coordinate below 1 means that no way-point is set.
    if (wx < 1 || wy < 1) return;
    int farthest = 0, spread = 4, onField = 0, counted = 0;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int n = 0; n < count; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != CurrentSide || u.Formation != f || u.Speed <= 5) continue;
        const int limit = MobilityOf(n) == 0 ? 5 : 6;
        if (u.Status >= limit || (u.Carrier != -1 && gLoc[n].X < 0)) continue;
        const int d = HexDistance(wx, wy, gLoc[n].X, gLoc[n].Y);
        // Each unit within 4 hexes widens the permitted distance by 4. Units at 2, 4 and 11 hexes
        // give 4 + 4 + 4 = 12, so the point counts as reached; with the last at 14 it does not.
        if (d < 5) spread += 4;
        // A single counted unit on a field hex is enough to move on, however far the others are.
        if (HexHasFlag(gLoc[n].X, gLoc[n].Y, Terrain::Field)) ++onField;
        farthest = std::max(farthest, d);
        ++counted;
    }
    // A formation with no counted unit (the other side's, or one whose units
    // cannot move) has reached nothing: its way-point stays.
    if (counted == 0 || (farthest > spread && onField == 0)) return;
    // The list moves up one place and its end is filled with -1, which the test at the top reads
    // as unset.
    for (int k = 0; k + 1 < kWayPoints; ++k) {
        gWay[f][k][0] = gWay[f][k + 1][0];
        gWay[f][k][1] = gWay[f][k + 1][1];
    }
    gWay[f][kWayPoints - 1][0] = gWay[f][kWayPoints - 1][1] = -1;
}

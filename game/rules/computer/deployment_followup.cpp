/*
 * Corrects a side's automatic deployment once its units have map positions: it pairs transports
 * with infantry, puts water craft on water, hides an outpost, holds armoured platoons back and
 * moves units off crowded, wet, edge or too forward hexes. The routines are separate entry points
 * that work on gUnit, gForm and gLoc and move units through PlaceMapObject. Some rely on
 * HexUnitCount and must rebuild it or adjust it by hand after a move, while others count the units
 * in a hex afresh. Random draws are taken in a fixed order, so adding or moving one changes the
 * draws after it.
 */
#include "game/rules/computer/deployment_followup.h"

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"

#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/terrain_code_names.h"

#include "game/rules/battle/entrenchment.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/transport.h"
#include "game/rules/computer/auto_deployment.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/path_search.h"
#include "game/rules/map/terrain_flags.h"

using namespace deploy;

namespace {

constexpr ClassGroup kNeverPassengers{45, 55, 63, 147, 164, 229, 235, 242, 243, 249};
constexpr int kGarrisonOnlyPassenger = 143;

int Kind(int unitClass) { return UnitClassKind[unitClass & 0xFF]; }
bool InfantryOrTeam(int unitClass) { return Kind(unitClass) == KindInfantry || Kind(unitClass) == KindInfantryWeapon; }

// Class 143 may ride only when its PickListMark is set; the classes of the group may not ride at
// all.
bool NeverPassenger(const UnitRecord& j)
{
    return kNeverPassengers(j.UnitClass) || (j.UnitClass == kGarrisonOnlyPassenger && j.PickListMark == 0);
}

// A passenger must be unpaired (AiTarget -1) and uncarried, so one unit is not promised to two
// transports.
bool MayRide(const UnitRecord& j, const UnitRecord& t, int side)
{
    return j.InUse != 0 && j.Status <= StatusPinned && j.AiTarget == -1 && j.Carrier == -1 &&
           j.Strength <= t.LiftCapacity && j.Side == side && InfantryOrTeam(j.UnitClass);
}

void Place(std::int16_t unit, int x, int y)
{
    PlaceMapObject(unit, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

} // namespace

// Pairs the transport with one passenger through AiTarget on both records, then tries to load it.
// The side comes from the unit's own record, not from the second parameter.
void AssignPassengersToTransport(std::int16_t unit, std::int16_t)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& t = gUnit[unit];
    if (!TransportClasses(t.UnitClass)) return;
    // On a beach map a transport that neither swims nor flies gets no passenger; with a wide river
    // the water transport classes are let through as well.
    if (Beach() && t.SwimSpeed == 0 && !AirTransportClasses(t.UnitClass)) return;
    if (gWideRiver != 0 && t.SwimSpeed == 0 && !AirOrWaterTransportClasses(t.UnitClass)) return;
    const int side = t.Side;
    const bool setUp = ScenarioState.Turn == 0;
    // Starting at 999 keeps out the candidates marked 9999 below, so pick stays -1 when nobody
    // qualifies.
    int best = 999;
    std::int16_t pick = -1;
    // Sweeps 0 and 1 keep to the transport's formation; the later four take
    // any formation. Sweeps of one kind find the same pick, so one of each runs.
    for (int sweep = 0; sweep < 4; sweep += 2) {
        for (std::int16_t j = 0; j < UnitCount && j < kMaxUnits; ++j) {
            const UnitRecord& p = gUnit[j];
            if (!MayRide(p, t, side)) continue;
            // During set-up every candidate counts as distance 1, so the lowest slot that
            // qualifies wins and the second sweep cannot replace it. In play the second sweep
            // takes over only with a strictly nearer unit: an own-formation unit at 3 hexes loses
            // to another formation's at 2, but not to one at 3.
            int d = setUp ? 1 : UnitDistance(unit, j);
            if (NeverPassenger(p) || (sweep < 2 && p.Formation != t.Formation)) d = 9999;
            if (d >= best) continue;
            best = d;
            pick = j;
            if (setUp && sweep == 0 && Kind(p.UnitClass) == KindInfantry) goto found;
        }
    }
found:
    if (pick < 0) return;
    t.AiTarget = pick;
    gUnit[pick].AiTarget = unit;
    // After turn 0 a passenger farther off than one hex is only paired, and so is one with a
    // PickListMark, whatever the turn.
    if ((ScenarioState.Turn > 0 && best > 1) || gUnit[pick].PickListMark != 0) return;
    std::int16_t p = pick;
    // In play this runs once, for the pick. During set-up it goes on through the following slots,
    // say 12, 13, 14, as long as loading succeeds and the next slot is infantry or a team of the
    // same formation that the transport can lift.
    for (std::int16_t loaded = CanLoadOnto(unit, p); loaded >= 0 && setUp; loaded = CanLoadOnto(unit, p)) {
        const std::int16_t q = static_cast<std::int16_t>(p + 1);
        // The slot after the last one is no unit.
        if (q >= kMaxUnits) break;
        const UnitRecord& next = gUnit[q];
        if (next.InUse == 0 || !InfantryOrTeam(next.UnitClass) || next.Formation != gUnit[p].Formation ||
            next.Strength > t.LiftCapacity)
            break;
        p = q;
    }
}

// Scans column by column for an empty water hex within the side's deployment band; when none is
// found the craft stays where it is.
void PlaceWaterCraft(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    const int side = gUnit[unit].Side & 1;
    const int e = HomeEdge(side);
    const DeploymentBandRecord& band = DeploymentBand[side];
    for (int x = 1; x <= W() - 2; ++x) {
        // On a map 80 columns wide these are columns 9 to 19 for home edge 0 and 61 to 71 for the
        // other edge.
        const bool column = e == 0 ? (x > 8 && x < 0.25 * W()) : (x < W() - 8 && x > 0.75 * W());
        if (!column) continue;
        for (int y = band.Low; y < band.High; ++y) {
            if (!IsOnMap(x, y)) continue;
            const int i = HexIndex(x, y);
            if (gTerId[i] != TerrainCodes::Water || HexUnitCount[i] != 0) continue;
            Place(unit, x, y);
            // The craft now occupies its hex, so the counts are renewed before another craft is
            // placed by them.
            RebuildHexStackCounts(static_cast<std::int16_t>(side));
            return;
        }
    }
}

namespace {

// The first formation of the side after its force HQ whose HQ is infantry.
std::int16_t OutpostFormation(int side)
{
    const std::int16_t first = NextFormationOfSide(-1, static_cast<std::int16_t>(side));
    for (std::int16_t f = 0; f < kMaxFormations; ++f) {
        const FormationRecord& form = gForm[f];
        if (form.InUse == 0 || form.Side != side || f == first) continue;
        if (form.HqUnit >= 0 && form.HqUnit < kMaxUnits && Kind(gUnit[form.HqUnit].UnitClass) == KindInfantry)
            return f;
    }
    return -1;
}

} // namespace

// Searches a path between victory hex 0 and the far edge, picks an anchor hex on it, and sets the
// infantry of one formation around that hex, hidden. It works for CurrentSide and does nothing
// when the victory hex, the path or a suitable formation is lacking.
void PlaceForwardOutpost()
{
    const int side = CurrentSide & 1;
    const int e = HomeEdge(side);
    RebuildHexStackCounts(static_cast<std::int16_t>(side));
    const auto& vh = ScenarioState.VictoryHexTable;
    if (!VictoryHexPlaced(0)) return;
    const int goalX = e == 0 ? W() - 2 : 2;
    const std::int16_t n =
        FindHexPath(static_cast<std::int16_t>(100 * side + 1), 32000, {vh.X[0], vh.Y[0]}, {goalX, vh.Y[0]});
    if (n <= 0) return;
    int k = R(9) + 9;
    // A path shorter than k starts its walk at node 0.
    int node = std::max(0, n - k);
    Hex at{};
    // Walks to higher nodes until the hex lies within the side's own 40 percent of the width: on
    // 100 columns, x of 40 or less for home edge 0, 60 or more for the other. When k runs out
    // first, no outpost is placed.
    for (;;) {
        // The index is held at the last node because a path shorter than k would otherwise be read
        // past its end.
        at = PathHexes[std::min(node, static_cast<int>(n) - 1)];
        --k;
        if (k == 0) return;
        const bool forward = e == 0 ? at.x > 0.4 * W() : at.x < 0.6 * W();
        if (!forward) break;
        ++node;
    }
    const std::int16_t f = OutpostFormation(side);
    if (f < 0) return;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        UnitRecord& unit = gUnit[u];
        if (unit.InUse == 0 || unit.Formation != f || Kind(unit.UnitClass) != KindInfantry) continue;
        bool done = false;
        // The unit takes the first empty, unmined hex of the 3 by 3 block whose move cost is 2 to
        // 19. If there is none it stays where it was, and unhidden.
        for (int x = at.x - 1; x <= at.x + 1 && !done; ++x)
            for (int y = at.y - 1; y <= at.y + 1 && !done; ++y) {
                if (!IsOnMap(x, y)) continue;
                const int i = HexIndex(x, y);
                if (HexUnitCount[i] != 0 || gMine[i] != 0) continue;
                const int cost = HexMoveCost(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), u, 0);
                if (cost < 2 || cost > 19) continue;
                Place(u, x, y);
                // Counted by hand so that the formation's next unit does not take the same hex.
                ++HexUnitCount[i];
                // Home edge 0 gives direction 0 and the other edge the opposite direction, 3. The
                // map object holds the direction and the unit record its angle, so both must be
                // set together.
                gLoc[u].HullFacing = static_cast<std::int16_t>(3 * e);
                unit.HullFacing = DirectionAngle(static_cast<std::int16_t>(3 * e));
                gLoc[u].Hidden = 1;
                done = true;
            }
    }
}

// A ReinforcementTurn other than 0 is what marks a unit as held back for DelayFormationEntry and
// PullUnitFromMapEdge.
void SetReinforcementEntry(std::int16_t unit, std::uint8_t x, std::uint8_t y, std::uint8_t turn)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    u.ReinforcementTurn = turn;
    u.ArrivalChance = 100;
    u.EntryX = x;
    u.EntryY = y;
}

bool IsArmourOrCarrierClass(int unitClass)
{
    return Kind(unitClass) == KindCarrier || IsMainTankClass(unitClass);
}

// One armoured unit in use is enough to qualify the formation, whatever its other units are; the
// formation must be of level 0.
bool IsArmouredPlatoon(std::uint16_t formation, std::int16_t side)
{
    if (formation >= kMaxFormations) return false;
    const FormationRecord& form = gForm[formation];
    if (form.InUse == 0 || form.Side != side || form.Level != 0) return false;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.InUse != 0 && unit.Formation == formation &&
            (IsArmourOrCarrierClass(unit.UnitClass) || unit.UnitClass == 36 || unit.UnitClass == 37))
            return true;
    }
    return false;
}

std::int16_t CountArmouredPlatoons(std::int16_t side)
{
    std::int16_t n = 0;
    for (std::uint16_t f = 0; f < kMaxFormations; ++f)
        if (IsArmouredPlatoon(f, side)) ++n;
    return n;
}

bool DelayFormationEntry(std::int16_t formation, std::int16_t x, std::int16_t y, std::int16_t turn,
                         std::int16_t side)
{
    if (formation < 0 || !IsArmouredPlatoon(static_cast<std::uint16_t>(formation), side)) return false;
    // This check is finished before anything is written, so a formation is delayed as a whole or
    // not at all, and one already held back keeps its entry.
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u)
        if (gUnit[u].InUse != 0 && gUnit[u].Formation == formation && gUnit[u].ReinforcementTurn != 0) return false;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u)
        if (gUnit[u].InUse != 0 && gUnit[u].Formation == formation)
            SetReinforcementEntry(u, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                  static_cast<std::uint8_t>(turn));
    return true;
}

namespace {

// The cap on platoons held back, the percentage each one is drawn against in a sweep, and the
// number at which the sweeps stop.
struct HoldLimits {
    int most, chance, least;
};

// With 30 platoons the limits are 6, 25 and 3; when the sides' missions differ they become 3, 25
// and 1, the chance staying as it was.
HoldLimits LimitsFor(int n, bool missionsDiffer)
{
    HoldLimits l{1, 10, 0};
    if (n >= 50) l = {10, 40, 5};
    else if (n > 39) l = {8, 35, 4};
    else if (n > 24) l = {6, 25, 3};
    else if (n > 12) l = {4, 20, 2};
    else if (n > 6) l = {2, 15, 1};
    if (missionsDiffer) {
        l.most /= 2;
        l.least = std::max(1, l.least / 2);
    }
    return l;
}

// The floor is applied last and wins over the cap: in a game of 30 turns 24 becomes 20, while in
// one of 12 turns the cap of 2 is raised to 3.
int HeldBackTurn(int t)
{
    if (t > GameLength() - 10) t = GameLength() - 10;
    return std::max(t, 3);
}

int FirstEntryTurn()
{
    // Drawn in a statement of its own because C++ does not fix the order in which two calls in one
    // expression run. In a game of 30 turns, draws of 4 and 2 give turn 17.
    const int a = R(9);
    return static_cast<int>(a + 0.5 * GameLength() - R(6));
}

} // namespace

// Draws whether to hold anything back, then sweeps over the armoured platoons and delays some of
// them, giving each its own entry row and turn.
void HoldBackArmouredPlatoons(std::int16_t side)
{
    if (side < 0 || side > 1 || !ComputerPlaysSide(side)) return;
    LoadObFile(ScenarioState.Nation[side]);
    const bool differ = ScenarioState.Mission[0] != ScenarioState.Mission[1];
    if (R(99) > 79) return;
    if (differ && R(99) > 79) return;
    // Here e is the entry column beside the side's own edge, not the edge number.
    const int e = HomeEdge(side) == 0 ? 1 : W() - 2;
    int y = H() / 2 + Spread(12);
    int t = FirstEntryTurn();
    if (differ) {
        if (Attacking(side)) {
            // An attacker's first platoon comes around a quarter of the game: with 30 turns and
            // draws of 2 and 0, turn 9. Later platoons take their turn from FirstEntryTurn again.
            const int a = R(3);
            t = static_cast<int>(a + 0.25 * GameLength() - R(3));
        } else if (R(99) > 90) {
            const int a = R(5);
            t = static_cast<int>(a + 0.33 * GameLength() - R(3));
        }
    }
    t = HeldBackTurn(t);
    const int n = CountArmouredPlatoons(side);
    if (n == 0) return;
    const HoldLimits limits = LimitsFor(n, differ);
    bool armoured[kMaxFormations];
    // Worked out once, since each test scans the units and up to 98 sweeps follow; delaying a
    // formation does not change the answer.
    for (std::uint16_t f = 0; f < kMaxFormations; ++f) armoured[f] = IsArmouredPlatoon(f, side);
    int count = 0;
    for (int sweep = 0; sweep < 98; ++sweep) {
        for (std::int16_t f = 0; f < kMaxFormations && count < limits.most; ++f) {
            if (!armoured[f] || R(100) >= limits.chance) continue;
            // A platoon held back in an earlier sweep is refused here and so is not counted twice.
            if (!DelayFormationEntry(f, static_cast<std::int16_t>(e), static_cast<std::int16_t>(y),
                                     static_cast<std::int16_t>(t), side))
                continue;
            ++count;
            y = H() / 2 + Spread(12);
            t = HeldBackTurn(FirstEntryTurn());
        }
        if (count >= limits.least) break;
    }
}

void PullUnitFromMapEdge(std::int16_t unit, std::int8_t step)
{
    if (!IsUnitSlot(unit)) return;
    const UnitRecord& u = gUnit[unit];
    if (u.NotYetArrived != 0 || u.ReinforcementTurn != 0 || u.OffMap != 0 || u.Carrier >= 0) return;
    int x = gLoc[unit].X, y = gLoc[unit].Y;
    if (x < 0) return;
    int dir = 0;
    // On 60 rows, rows 0 to 4 move down and rows 56 to 59 move up; the rows between are left
    // alone.
    if (y >= 0 && y <= 4) dir = 1;
    else if (y > H() - 5) dir = -1;
    if (dir == 0) return;
    for (int tries = 0; tries < 33; ++tries) {
        // Each try goes on from the last refused hex, so the search drifts inward rather than
        // starting again at the edge.
        y += dir * (1 + R(3));
        if (R(3) == 1) x += step;
        // A hex that holds two units already counts as refused: the pull came
        // after the spread of the crowded hexes and would undo it.
        if (!IsHexSuitableForUnit(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), unit) || !HexHasRoom(x, y))
            continue;
        // The first fitting hex ends the search even when the draw leaves the unit in place, so
        // some units stay near the edge.
        if (R(99) <= 66) Place(unit, x, y);
        return;
    }
}

namespace {

// Step 1 of the line: the side's first unit goes near its own edge.
void SendFirstUnitRearward(std::int16_t first, int step)
{
    // On 100 columns band is 4: the unit starts at column 92 plus a draw for the right edge, or 8
    // less a draw for the left.
    const int band = Part(0.04, W());
    int x = step > 0 ? std::min(static_cast<int>(R(band) + 0.92 * W()), W() - 1)
                     : std::max(static_cast<int>(0.08 * W() - R(band)), 1);
    int y = H() / 2 + Spread(12);
    auto suitable = [&] { return IsHexSuitableForUnit(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), first); };
    // A hex that holds two units already is passed over while the nudges
    // last; the last suitable one is taken when none has room.
    int lastX = -1, lastY = -1;
    // Besides testing the hex, this remembers it when it is suitable but full, for the fallback at
    // the end.
    auto fits = [&] {
        if (!suitable()) return false;
        lastX = x, lastY = y;
        return HexHasRoom(x, y);
    };
    bool found = fits();
    for (int i = 0; i < 50 && !found; ++i) {
        y += Spread(3);
        if (R(3) == 1) {
            const int a = R(2);
            x += a + R(2);
        }
        // The nudges stay within the outer 15 percent of the columns and the middle third of the
        // rows: on a map of 100 by 60, columns from 85 or up to 15, and rows 20 to 40.
        x = Clamp(x, 2, W() - 2);
        if (step > 0) x = std::max(x, Part(0.85, W()));
        else x = std::min(x, Part(0.15, W()));
        y = std::max(y, H() / 3);
        y = std::min(y, Part(0.6667, H()));
        found = fits();
    }
    if (found || lastX >= 0) Place(first, found ? x : lastX, found ? y : lastY);
}

} // namespace

// Brings units on or beyond the line, or off the map, back behind it in their own rows. The first
// unit goes first, so that the counts rebuilt after it include its new place.
void EnforceDeploymentLine(std::int16_t side, std::int16_t step)
{
    if (ScenarioState.ScenarioLoaded != 0 || side < 0 || side > 1) return;
    const std::int16_t first = FirstUnitOfSide(side);
    if (!IsUnitSlot(first) || gUnit[first].Carrier >= 0) return;
    SendFirstUnitRearward(first, step);
    RebuildHexStackCounts(side);
    // On 100 columns a defender may stand up to column 50; an attacker's line lies 33 columns
    // nearer its own edge, at 83 or 17.
    int line = W() / 2;
    if (Attacking(side)) line += (step > 0 ? 1 : -1) * Part(0.6667, W() / 2);
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (u == first || unit.InUse == 0 || unit.Side != side || unit.OffMap != 0 || unit.Status > StatusRouted)
            continue;
        // Passengers and units still to come stay off the map.
        if (unit.Carrier >= 0 || unit.NotYetArrived != 0) continue;
        const int ux = gLoc[u].X;
        const bool off = IsOffMap(gLoc[u].X, gLoc[u].Y);
        const bool beyond = step > 0 ? ux <= line : ux >= line;
        if (!off && !beyond) continue;
        const int y = Clamp(gLoc[u].Y, 1, H() - 2);
        int x = Clamp(line + step, 1, W() - 1);
        // A hex that already holds two units counts as refused too: the rows
        // of a whole force would otherwise pile up in the one column.
        auto refused = [&](int cx, bool crowd) {
            return !IsHexSuitableForUnit(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(y), u) ||
                   (crowd && HexUnitCount[HexIndex(cx, y)] >= 2);
        };
        const int start = x;
        // The first search wants a suitable hex with fewer than two units. If that fails, the
        // second starts again at the line and accepts a crowded one.
        for (int moved = 0; moved < 50 && refused(x, true); ++moved) x = Clamp(x + step, 1, W() - 1);
        if (refused(x, true)) {
            x = start;
            for (int moved = 0; moved < 50 && refused(x, false); ++moved) x = Clamp(x + step, 1, W() - 1);
        }
        // A unit from off the map or from the uncounted border ring has nothing to take off, so
        // the count is lowered only where it is above 0.
        if (IsOnMap(ux, gLoc[u].Y) && HexUnitCount[HexIndex(ux, gLoc[u].Y)] > 0) --HexUnitCount[HexIndex(ux, gLoc[u].Y)];
        Place(u, x, y);
        ++HexUnitCount[HexIndex(x, y)];
    }
}

void SpreadOverstackedUnits(std::int16_t side)
{
    RebuildHexStackCounts(side);
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.InUse == 0 || unit.Side != side || unit.Carrier >= 0) continue;
        const int x = gLoc[u].X, y = gLoc[u].Y;
        if (!IsOnMap(x, y) || IsOffMap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) continue;
        // The count falls with each move, so a hex of four units loses the first two in slot order
        // and keeps the others.
        if (HexUnitCount[HexIndex(x, y)] <= 2) continue;
        // The first fit neighbour with room; only when every fit one is full
        // the first fit one, so that a crowd is not moved whole next door.
        int to = -1, full = -1;
        for (std::int16_t d = 0; d < 6 && to < 0; ++d) {
            std::int16_t nx = 0, ny = 0;
            StepHex(d, 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
            if (!IsOnMap(nx, ny)) continue;
            const bool swims = unit.SwimSpeed > 0;
            if (!swims && (IsOffMap(nx, ny) || (Flags(nx, ny) & Terrain::Water) != 0)) continue;
            // A unit that swims tries direction 0 alone, but may enter water or the border there.
            if (swims && d != 0) continue;
            const int i = HexIndex(nx, ny);
            if (HexUnitCount[i] < 2) to = i;
            else if (full < 0) full = i;
            if (swims && to < 0) to = full;
        }
        if (to < 0) to = full;
        if (to < 0) continue;
        // Undoes HexIndex, which numbers the hexes column by column.
        Place(u, to / kMapRows, to % kMapRows);
        --HexUnitCount[HexIndex(x, y)];
        ++HexUnitCount[to];
    }
}

// Walks each wader along its row toward the side's own edge until it reaches dry ground or a
// bridge. Room is counted afresh by unit, because the moves made here do not update HexUnitCount.
void MoveUnitsOutOfWater(std::int16_t side)
{
    if (side < 0 || side > 1) return;
    const int r = Rearward(side);
    constexpr std::uint32_t kBridges = Terrain::WoodBridge | Terrain::StoneBridge;
    auto wet = [](int x, int y) { return (Flags(x, y) & Terrain::Water) != 0 && (Flags(x, y) & kBridges) == 0; };
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.InUse == 0 || unit.Side != side || unit.NotYetArrived != 0 || unit.Carrier >= 0) continue;
        const int g = Kind(unit.UnitClass);
        if (g == KindNone || g == KindGun || g == KindOffMapOrBoat || IsAircraftClass(unit.UnitClass)) continue;
        // Swimming units of a side with mission 0 on a beach map are left on the water.
        if (unit.SwimSpeed > 0 && Mission(side) == 0 && Beach()) continue;
        int x = gLoc[u].X;
        const int y = gLoc[u].Y;
        if (!IsOnMap(x, y) || !wet(x, y)) continue;
        // The last water hex on the way with room: at first its own, unless crowded.
        int roomy = CountUnitsAtHex(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) <= 2 ? x : -1;
        while (wet(x, y) && x + r >= 1 && x + r <= W() - 1) {
            x += r;
            if (wet(x, y) && HexHasRoom(x, y)) roomy = x;
        }
        if (wet(x, y)) {
            // No dry hex behind: rather than pile a row's waders on the border
            // column, a unit stops at the last water hex with room.
            if (!HexHasRoom(x, y) && roomy >= 0) x = roomy;
        } else {
            // Past the dry hexes that hold two units already, when one further
            // back has room: a whole row wading ashore would pile up on the bank.
            int dry = x;
            while (!wet(dry, y) && !HexHasRoom(dry, y) && dry + r >= 1 && dry + r <= W() - 1) dry += r;
            // If the search behind the bank ended in water or at a full hex, the unit keeps the
            // first dry hex it reached.
            if (!wet(dry, y) && HexHasRoom(dry, y)) x = dry;
        }
        Place(u, x, y);
    }
    // Comes after the moves so that it works from the units' final hexes.
    EntrenchAllUnits(side);
}

/*
 * Works out for one unit which victory hex to make for and what lies on the way there. The run
 * check and the obstacle search both ask the victory-hex choice first and measure against the hex
 * it names. That choice is no pure query: it draws random numbers and can clear or move the flank
 * goal in the unit record, so two calls in the same turn may differ and the order of calls
 * matters. A bad unit number gets a neutral answer before any record is read.
 */
#include "game/rules/computer/enemy_searches.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"

#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/terrain_flags.h"

namespace {

constexpr ClassGroup kSearchScoutClasses{11, 12, 14, 15, 18, 32, 35, 45, 49, 58, 80, 81, 82, 88, 94, 101, 108, 131,
                                   143, 147, 150, 164, 168, 172, 175, 178, 179, 187, 188, 189, 190};
constexpr ClassGroup kJitterHelicopters{203, 221, 222, 204};

// Zero in any of the three fields means no flank goal to the caller's test, so they are cleared
// together.
void ClearFlank(UnitRecord& u) { u.AiGoalX = u.AiGoalY = u.AiGoalSet = 0; }

// Step 2 of the search: a flank destination lapses or is followed; true with
// the result in `code` when the search ends here.
bool FollowFlank(std::int16_t unit, std::int16_t best, std::int16_t bestDist, std::int16_t& code)
{
    // The result starts as the nearest victory hex, so a lapsed flank sends the unit straight
    // there. A false return keeps the goal and leaves the decision to the caller's later rules.
    UnitRecord& u = gUnit[unit];
    const int turn = ScenarioState.Turn;
    const std::int16_t r = static_cast<std::int16_t>(Random(12) + 6);
    const std::int16_t seen = NearestEnemyUnit(unit);
    code = best;
    // Integer division sets the turn limit: in a game of 42 turns the flank lapses from turn 11
    // on.
    if ((kSearchScoutClasses(u.UnitClass) && bestDist < r) || turn > ScenarioState.GameLength / 4 || bestDist < 7 ||
        seen < 11) {
        ClearFlank(u);
        return true;
    }
    const int ux = gLoc[unit].X;
    const int edge = ScenarioState.HomeEdge[MapSideOf(unit) & 1];
    // Far edges measured on this map's width, not on 100 columns.
    const bool past = edge == 0 ? (ux >= u.AiGoalX || ux > MapWidth - 5) : (ux <= u.AiGoalX || ux < 6);
    if (past) {
        ClearFlank(u);
        return true;
    }
    // With AiGoalSet 10, turn 9 and a victory hex 25 away the answer is 222; at 15 away the search
    // goes on. From turn 10 the goal lapses below.
    if (turn < u.AiGoalSet && bestDist > 20) {
        code = kNoVictoryHex;
        return true;
    }
    if (u.AiGoalSet <= turn) {
        ClearFlank(u);
        return true;
    }
    return false;
}

} // namespace

std::int16_t ScaledColumn(int column)
{
    return static_cast<std::int16_t>(column * MapWidth / 100);
}

std::int16_t NearestUnheldVictoryHex(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return kNoVictoryHex;
    UnitRecord& u = gUnit[unit];
    const int side = MapSideOf(unit);
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    // 222 serves as both the no-hex code and the starting distance. The strict comparison below
    // keeps the lower index when two hexes are equally near.
    std::int16_t best = kNoVictoryHex, bestDist = 222;
    for (int i = 0; i < kVictoryHexes; ++i) {
        // A victory hex that was never placed (222) is no destination.
        if (v.Owner[i] == side || v.Value[i] <= 19 || v.X[i] >= MapWidth || v.Y[i] >= MapHeight) continue;
        const std::int16_t d = HexDistance(gLoc[unit].X, gLoc[unit].Y, v.X[i], v.Y[i]);
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<std::int16_t>(i);
        }
    }
    if (u.AiGoalX != 0 && u.AiGoalY != 0 && u.AiGoalSet != 0 && ScenarioState.ScenarioLoaded == 0 &&
        CampaignBattle != 3) {
        std::int16_t code = best;
        if (FollowFlank(unit, best, bestDist, code)) return code;
    }
    if (kJitterHelicopters(u.UnitClass)) {
        const int c = u.AiGoalX + deploy::Spread(4);
        u.AiGoalX = static_cast<std::uint8_t>(std::clamp(c, 2, static_cast<int>(MapWidth) - 2));
        const int r = u.AiGoalY + deploy::Spread(4);
        // On a map under 13 rows the upper bound falls below 6, where std::clamp would be
        // undefined; this nesting yields 6 instead.
        u.AiGoalY = static_cast<std::uint8_t>(std::max(6, std::min(r, static_cast<int>(MapHeight) - 7)));
        return kHeadForFlank;
    }
    if (ScenarioState.ScenarioLoaded == 0 && IsAttackerSide(side)) {
        if (u.IsAircraft && ScenarioState.Turn < Random(2) + 1) return kNoVictoryHex;
        // The threshold is drawn anew on each call, so an attacker may be held back by one call
        // and given a hex by the next.
        if (ScenarioState.Turn < Random(4) + 6) return kNoVictoryHex;
    }
    return best;
}

std::uint8_t StraightRunIsClear(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return 0;
    const int mobility = MobilityOf(unit);
    if (mobility == 4 || mobility == 5) return 1;
    if (mobility == 3 && gWideRiver == 1) return 0;
    const std::int16_t v = NearestUnheldVictoryHex(unit);
    // Catches both special codes, 222 and 223, before the value is used as a table index.
    if (v >= 99) return 0;
    const int ux = gLoc[unit].X, uy = gLoc[unit].Y;
    const int vx = ScenarioState.VictoryHexTable.X[v];
    const int lo = std::min(ux, vx), hi = std::max(ux, vx);
    if (hi - lo < 5) return 0;
    // Nothing moves along the run: one pricer, with the demolition charges
    // looked up once, prices every hex of it as HexMoveCost would.
    const MoveCostPricer price(unit, true);
    int k = 0;
    for (int x = lo; x < hi; ++x) {
        const int c = price.Cost(static_cast<std::int16_t>(x), static_cast<std::int16_t>(uy), 1);
        // The cost limit rises with each column from the west end: 4, 5, 6, 7, then 8 for the
        // rest. The row is the unit's own throughout, and column hi is not priced.
        if (k < 5) ++k;
        if (c > k + 3) return 0;
    }
    return 1;
}

std::int16_t MinefieldAheadDistance(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return kNoEnemy;
    const std::int16_t v = NearestUnheldVictoryHex(unit);
    std::int16_t ox = 0, oy = 0;
    if (v < 99) {
        ox = ScenarioState.VictoryHexTable.X[v];
        oy = ScenarioState.VictoryHexTable.Y[v];
    }
    const std::int16_t ux = gLoc[unit].X, uy = gLoc[unit].Y;
    const std::int16_t dO = IntegerDistance(ux, uy, ox, oy);
    std::int16_t best = kNoEnemy;
    for (int s = kFreeObjectFirst; s <= kFreeObjectFirst + 999; ++s) {
        const MapObjectRecord& m = gLoc[s];
        if (m.X <= 0 || m.X >= kMapColumns || m.Y <= 0 || m.Y >= kMapRows) continue;
        std::int16_t dU = IntegerDistance(m.X, m.Y, ux, uy);
        // An obstacle that is not hidden counts at half its distance: one 8 away scores 4 and
        // beats a hidden one 5 away. The halved figure is also what the caller receives.
        if (m.Hidden == 0) dU = static_cast<std::int16_t>(dU / 2);
        // Ahead means strictly nearer to the goal point than the unit itself is.
        if (dU < best && IntegerDistance(m.X, m.Y, ox, oy) < dO) best = dU;
    }
    return best;
}

std::uint8_t IsArmedHelicopter(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return 0;
    const UnitRecord& u = gUnit[unit];
    if (u.UnitClass != 53 && u.UnitClass != 204) return 0;
    for (int k = 0; k < 4; ++k) {
        const std::int16_t w = u.WeaponSlot[k];
        if (w < 0 || w >= kWeaponSlots) continue;
        const WeaponRecord& r = WeaponCache[w];
        const bool guided = IsAtgmClass(r.WeaponClass);
        // A guided weapon is excused the HE kill test but still needs a Warhead above 1.
        // Ammunition and damage are not looked at.
        if ((r.Kill[AmmoHE] > 12 || guided) && r.Warhead > 1) return 1;
    }
    return 0;
}

/*
 * Spends the current side's build points on wire, mines and dragon's teeth, and places demolition
 * units on the map. LayDefenderObstacles runs the phases in order: wire first, since the later
 * phases pass over wired hexes, then belts with bridges and roads, then victory hexes, and last a
 * line that uses up the remaining points. The phases share BuildPoints, HexUnitCount and the hex
 * arrays for wire, mines and teeth, while the obstacles themselves are map objects in gLoc.
 * Demolition units are placed separately and cost no points.
 */
#include "game/rules/computer/deployment_obstacles.h"

#include "game/core/hex/hexgeom.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/class_sets.h"

#include "game/rules/battle/field_works.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/placement_services.h"
#include "game/rules/map/terrain_flags.h"

using namespace deploy;

namespace {

constexpr std::int16_t kDrawnObstacle = 5;
constexpr std::uint32_t kBuildings = Terrain::StoneBuilding | Terrain::WoodBuilding;
constexpr std::uint32_t kBridges = Terrain::WoodBridge | Terrain::StoneBridge;
constexpr std::uint32_t kRoads = Terrain::SecondaryRoad | Terrain::PavedRoad;
// A terrain bit the demolition placement keeps off.
constexpr std::uint32_t kDemolitionAvoided = 0x2000000;

// Charges and the ownership of obstacles follow CurrentSide rather than a side parameter, so it
// must be set to the side being deployed before anything is laid.
int Side() { return CurrentSide & 1; }
int Points() { return BuildPoints[Side()]; }
// No charge takes the build points below 0.
void Charge(int n) { BuildPoints[Side()] = static_cast<std::uint16_t>(std::max(0, Points() - n)); }

bool Wired(int x, int y) { return gWire[HexIndex(x, y)] != 0; }
// Mines do not count here, so a later phase may lay on a mined hex again and deepen its field.
bool Crowded(int x, int y) { return HexUnitCount[HexIndex(x, y)] != 0 || Wired(x, y); }
bool Wet(int x, int y) { return (Flags(x, y) & Terrain::Water) != 0; }

// Moves the object to the hex and resets its common fields. TurretFacing and HullPicture are left
// to the callers.
void SetObstacle(std::int16_t n, int x, int y, std::uint8_t hidden)
{
    PlaceMapObject(n, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    MapObjectRecord& o = gLoc[n];
    o.Side = static_cast<std::int16_t>(Side());
    o.Hidden = hidden;
    o.HullFacing = kDrawnObstacle;
    o.TurretPicture = -1;
}

}  // namespace

// Lays or deepens a field without charging for it; the callers account for the points.
void LayDefenderMinefield(std::int16_t x, std::int16_t y)
{
    if (!IsOnMap(x, y)) return;
    const std::int16_t n = WorksObjectAt(kMineWireObjects, kMineWireObjectCount, static_cast<std::int16_t>(x),
                                         static_cast<std::int16_t>(y), true);
    if (n < 0) return;
    MapObjectRecord& o = gLoc[n];
    // Here TurretFacing stores the strength of the field. It must be read before SetObstacle moves
    // the object, or an object taken from elsewhere would seem to have stood on this hex already.
    int level = (o.X == x && o.Y == y) ? std::min<int>(o.TurretFacing, 30) : 0;
    level += 10;
    gMine[HexIndex(x, y)] = 1;
    SetObstacle(n, x, y, 1);
    o.TurretFacing = static_cast<std::int16_t>(level);
    // Level 10 shows the first picture, 20 the second, and the greatest level, 40, the fourth.
    o.HullPicture = static_cast<std::int16_t>(kMinefieldPicture + std::min(3, std::max(0, level / 10 - 1)));
}

namespace {
// Tells the road phase that teeth were laid since LayDefenderObstacles began, which lets it keep
// trying with fresh starts.
bool gTeethLaid = false;
}  // namespace

void LayDefenderDragonsTeeth(std::int16_t x, std::int16_t y)
{
    if (!IsOnMap(x, y)) return;
    const std::int16_t n = WorksObjectAt(kTeethObjects, kTeethObjectCount, static_cast<std::int16_t>(x),
                                         static_cast<std::int16_t>(y), true);
    if (n < 0) return;
    MapObjectRecord& o = gLoc[n];
    const int level = ((o.X == x && o.Y == y) ? o.TurretFacing : 0) + 10;
    gDragon[HexIndex(x, y)] = 1;
    SetObstacle(n, x, y, 0);
    o.TurretFacing = static_cast<std::int16_t>(level);
    // The first layer, level 10, picks 1421 or the picture after it; deeper ones start from 1423.
    o.HullPicture = static_cast<std::int16_t>((level / 10 - 1 == 0 ? 1421 : 1423) + R(2));
    gTeethLaid = true;
}

namespace {

void LayMinefield(int x, int y) { LayDefenderMinefield(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }
void LayDragonsTeeth(int x, int y)
{
    LayDefenderDragonsTeeth(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

// The state of one belt run: e is the home edge, r the column step toward it, and q the direction
// in which a belt leaves water. The belts share m, and laid counts what they have used of it.
struct Belts {
    int side, e, r, q;
    int m;        // budget
    int laid = 0;
    bool wide = false;
    bool teeth = false;
};

int BeltLength(const Belts& b, bool top, bool secondLine)
{
    int n = 0;
    if (b.wide) {
        // A wide belt takes about half the budget: with m of 60 and a draw of 1, the one from the
        // top is 31 hexes long.
        n = b.m / 2 - R(4) + (top ? 2 : 1);
    } else {
        n = (top ? 12 : 11) - R(3);
        if (secondLine && b.m >= 60) n += 10 - R(3);
    }
    // A belt longer than the rest of the budget is cut to one less than that rest: with 9 left it
    // gets 8. The result may be 0 or less, and then LayBelt lays nothing.
    if (b.m - b.laid < n) n = b.m - b.laid - 1;
    return n;
}

// Goes row by row from the top or bottom edge and, at the far edge, starts over one column nearer
// the home edge. Only laid hexes count toward the length, so the belt runs on past occupied and
// wired ones.
void LayBelt(Belts& b, int x, int y, bool top, bool secondLine)
{
    int n = BeltLength(b, top, secondLine);
    while (n > 0 && x > 1 && x < W() - 2) {
        bool skip = false;
        int hx = x;
        if (Wet(x, y)) {
            while (hx > 1 && hx < W() - 2 && Wet(hx, y)) {
                std::int16_t nx = 0, ny = 0;
                StepHex(static_cast<std::int16_t>(b.q), 1, static_cast<std::int16_t>(hx), static_cast<std::int16_t>(y),
                        nx, ny);
                // Just the column of the step is taken; the row stays the belt's own.
                hx = nx;
            }
            const bool outside = top ? (hx < 2 || hx > W() - 2) : (hx < 1 || hx > W() - 1);
            if (outside) skip = true;
            else x = hx;
        }
        if (!skip && !Crowded(x, y)) {
            if (b.teeth) LayDragonsTeeth(x, y);
            else LayMinefield(x, y);
            --n;
            ++b.laid;
        }
        y += top ? 1 : -1;
        if (top && y > H() - 1) {
            y = 1;
            x += b.r;
        } else if (!top && y < 1) {
            y = H() - 2;
            x = Clamp(x + b.r, 2, W() - 2);
        }
    }
}

// On 100 columns with a draw of 3, a narrow belt stands at column 44 for home edge 0 and 56 for
// the other, a wide one at 42 and 58.
int BeltColumn(const Belts& b)
{
    const int spread = R(Part(0.08, W()));
    int x = b.e == 0 ? static_cast<int>((b.wide ? 0.46 : 0.48) * W() - spread - 1)
                     : static_cast<int>(spread + (b.wide ? 0.54 : 0.52) * W() + 1);
    return x;
}

int SecondLineColumn(const Belts& b)
{
    const int spread = R(Part(0.05, W()));
    return b.e == 0 ? std::max(2, static_cast<int>(0.4 * W() - spread))
                    : std::min(W() - 2, static_cast<int>(spread + 0.6 * W()));
}

// The four calls draw on one budget, so the belts from the bottom get what those from the top have
// left.
void LayMineBelts(Belts& b)
{
    b.q = b.e == 0 ? 3 : 0;
    const bool secondLines = b.m >= 40 && !b.wide;
    LayBelt(b, Clamp(BeltColumn(b), 3, W() - 3), 1, true, false);
    if (secondLines) LayBelt(b, SecondLineColumn(b), 1, true, true);
    LayBelt(b, Clamp(BeltColumn(b), 2, W() - 2), H() - 2, false, false);
    if (secondLines) LayBelt(b, SecondLineColumn(b), H() - 2, false, true);
}

// The bridge and road walks move toward the home edge and end once they leave this middle stretch.
bool InMiddle(int x) { return x > 0.2 * W() && x < 0.8 * W(); }

// Step 4: bridges get teeth and mines; returns whether anything was laid.
bool MineBridges(const Belts& b, int& n)
{
    if (n <= 0) return false;
    const int spread = R(Part(0.03, W()));
    int x = b.e == 0 ? std::max(2, static_cast<int>(0.51 * W() - spread))
                     : std::min(W() - 2, static_cast<int>(spread + 0.49 * W()));
    int y = 1;
    bool any = false;
    while (n > 0 && InMiddle(x)) {
        if (!Crowded(x, y) && (Flags(x, y) & kBridges) != 0) {
            // Teeth need two points in hand because the mine below takes one as well.
            if (R(2) == 1 && n >= 2) {
                LayDragonsTeeth(x, y);
                --n;
            }
            LayMinefield(x, y);
            --n;
            any = true;
        }
        if (++y > H() - 2) {
            y = 1;
            x = Clamp(x + b.r, 1, W() - 2);
        }
    }
    return any;
}

// Open paved area counts about half the time, drawn anew at each call, so a later run may mine a
// hex that an earlier one passed over.
bool RoadHex(int x, int y)
{
    const std::uint32_t fl = Flags(x, y);
    if (fl & kRoads) return true;
    if ((fl & Terrain::PavedArea) && R(2) == 1 && (fl & kBuildings) == 0) return true;
    return (fl & kBridges) != 0;
}

// Step 5: one run of road mines from a fresh start; true when one was laid.
bool MineRoads(const Belts& b, int& n)
{
    const int spread = R(Part(0.03, W()));
    int x = b.e == 0 ? static_cast<int>(0.49 * W() - spread - 1) : static_cast<int>(spread + 0.51 * W() + 1);
    x = Clamp(x, 2, W() - 2);
    int y = 1;
    if (R(2) == 1 || x % 2 == 0) {
        const int a = R(12);
        // On 60 rows, draws of 5 and 2 start the run at row 33. Odd columns start at row 1 about
        // half the time.
        y = a + H() / 2 - R(10);
    }
    bool any = false;
    while (n > 0 && InMiddle(x)) {
        if (IsOnMap(x, y) && !Crowded(x, y) && RoadHex(x, y)) {
            LayMinefield(x, y);
            --n;
            any = true;
        }
        y += 1;
        // The random skips of rows, and of columns below, make repeated runs cover different
        // hexes.
        if (R(4) == 1) y += 1;
        if (y > H() - 2) {
            y = 1;
            x += b.r;
            if (R(4) == 1) x += b.r;
            x = Clamp(x, 1, W() - 2);
        }
    }
    return any;
}

// Steps 3 to 5: belts, bridges and roads.
void LayMinefieldBelts(int side)
{
    Belts b;
    b.side = side;
    b.e = HomeEdge(side);
    b.r = Rearward(side);
    // The caller ensures at least 20 points, so the budget does not exceed what the side has.
    b.m = Points() >= 60 ? 60 : Points() >= 40 ? 40 : 20;
    b.wide = R(100) > 50 && b.m > 20;
    const int extra = Points() - b.m;
    // With 75 points the budget is 60 and the reserve 10; with 23 the budget is 20 and the reserve
    // of 5 is cut to 3.
    int reserve = extra <= 0 ? 0 : extra <= 10 ? 5 : extra >= 30 ? 15 : 10;
    // The reserve is never more than the points left over the budget.
    reserve = std::min(reserve, std::max(0, extra));
    // Paid in advance; what is not laid is given back at the end.
    Charge(b.m + reserve);
    if (UrbanMap == 1) {
        // On an urban map a third moves from the belts to bridges and roads: 60 becomes 40, and
        // the reserve grows by 20.
        const int k = b.m / 3;
        b.m -= k;
        reserve += k;
    }
    b.teeth = Beach();
    LayMineBelts(b);
    int n = b.m - b.laid + reserve;
    bool laidHere = MineBridges(b, n);
    for (int restart = 0; restart <= 30; ++restart) {
        // MineRoads stands first in the expression because, after laidHere, the short circuit
        // would skip the run.
        laidHere = MineRoads(b, n) || laidHere;
        // Fresh starts go on only while there is something left and something has been laid; a map
        // without usable roads or bridges ends after one run.
        if (n <= 0 || !(gTeethLaid || laidHere)) break;
    }
    if (n > 0) BuildPoints[side] = static_cast<std::uint16_t>(Points() + n);
}

// Step 6: minefields on and around the victory hexes.
void VictoryHexPass(int pass)
{
    // One draw sets the manner of the whole pass: below 33, or on a map of fewer than 50 rows, the
    // hexes are taken in turn; 34 to 65 picks at random; otherwise about half the picks are
    // random.
    const int u = R(99);
    for (int i = 0; i < kVictoryHexes; ++i) {
        int v = i;
        if (u < 33 || H() < 50) v = i;
        else if (u >= 34 && u < 66) v = R(kVictoryHexes);
        else if (R(99) > 50) v = R(kVictoryHexes);
        const auto& vh = ScenarioState.VictoryHexTable;
        int x = vh.X[v], y = vh.Y[v];
        // Later passes scatter more often and farther: the draw must beat 45 in pass 1 and 40 in
        // pass 2, and the greatest distance grows by one.
        if (R(99) > 50 - 5 * pass) {
            const auto d = static_cast<std::int16_t>(R(6));
            const std::int16_t far = static_cast<std::int16_t>(R(pass + 3) + 1);
            std::int16_t nx = 0, ny = 0;
            StepHex(d, far, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
            // A shift to an occupied, wet or outside hex is dropped, and the mine goes to the
            // victory hex itself.
            if (IsOnMap(nx, ny) && !IsOffMap(nx, ny) && HexUnitCount[HexIndex(nx, ny)] == 0 && !Wet(nx, ny)) {
                x = nx;
                y = ny;
            }
        }
        // A victory hex that was never placed is no site.
        if (!VictoryHexPlaced(v)) continue;
        x = Clamp(x, 1, W() - 2);
        // A wire hex keeps its wire, as in the belt, bridge and road phases.
        if (Wired(x, y)) continue;
        LayMinefield(x, y);
        Charge(2);
    }
}

void MineVictoryHexes()
{
    int passes = 0;
    auto passOk = [] { return Points() > 30 && R(99) > 25; };
    if (!passOk()) return;
    do VictoryHexPass(++passes);
    while (Points() >= 50 && passes < 3 && R(99) > 75 && passOk());
}

// Step 7: a random line of mines until the points are gone.
void FinalLine(int side)
{
    const int r = Rearward(side);
    const auto& vh = ScenarioState.VictoryHexTable;
    const int v = R(kVictoryHexes);
    // A victory hex never placed is no start: the walk starts mid-map instead
    // of burning every point off the map.
    const bool placed = VictoryHexPlaced(v);
    int sx = placed ? vh.X[v] : W() / 2;
    const int sy = placed ? vh.Y[v] : H() / 2;
    // Three halvings leave an eighth of the distance to the centre: on 100 columns, 10 becomes 30,
    // 40 and then 45.
    for (int i = 0; i < 3; ++i) sx = (sx + W() / 2) / 2;
    if (Beach()) sx = W() / 2 + 2 * r;
    sx = Clamp(sx, 2, W() - 2);
    int b = sy < H() / 2 ? 0 : 3;
    int x = sx, y = sy, since = 0;
    while (Points() > 0) {
        // With b of 0 the step goes in direction 1 or 2, with b of 3 in the opposite pair, 4 or 5,
        // so the line keeps its general course.
        const std::int16_t d = static_cast<std::int16_t>(b + 1 + R(2));
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
        if (nx < 3 || nx > W() - 3 || ny < 1 || ny > H() - 2 || nx == W() / 2) {
            x = sx;
            y = sy;
            b = 3 - b;
            // A step out of bounds or onto the centre column sends the walk back to its start the
            // other way. It costs a point, so the loop ends even when no hex takes a mine.
            Charge(1);
            continue;
        }
        x = nx;
        y = ny;
        if (HexUnitCount[HexIndex(x, y)] != 0 || Wet(x, y) || Wired(x, y)) continue;
        LayMinefield(x, y);
        Charge(1);
        if (++since > 3 + R(3)) {
            // After a few mines the line jumps two columns toward the home edge; the next step
            // checks the bounds again.
            x += 2 * r;
            since = 0;
        }
    }
}

} // namespace

void LayDefenderObstacles()
{
    const int s = Side();
    if (InScenarioEditor == 1 || Points() <= 0) return;
    gTeethLaid = false;
    RebuildHexStackCounts(static_cast<std::int16_t>(s));
    // Wire needs 60 points and a lucky draw. The smaller belts stay around 30 hexes at most, which
    // leaves enough for the mine belts.
    if (Points() >= 60 && R(99) > 50) {
        int count = 0;
        if (Points() >= 100 && R(99) > 50) count = R(99) > 50 ? 50 + Spread(8) : 40 + Spread(8);
        else count = R(99) > 50 ? 25 + Spread(6) : 12 + Spread(4);
        LayWireBelts(static_cast<std::int16_t>(s), static_cast<std::int16_t>(count),
                     static_cast<std::int16_t>(HomeEdge(s)));
    }
    if (Points() >= 20) LayMinefieldBelts(s);
    MineVictoryHexes();
    FinalLine(s);
}

void LayWireBelts(std::int16_t side, std::int16_t count, std::int16_t homeEdge)
{
    const int r = homeEdge == 0 ? -1 : 1;
    // A count of 25 gives 12 rows from the top and 12 from the bottom; 40 gives 13 and 13, with 14
    // in a third belt around the middle.
    const int a = count < 27 ? count / 2 : count / 3;
    const int c = count < 27 ? 0 : count - 2 * (count / 3);
    const int j = W() / 10 + 1;
    auto column = [&] {
        const int k = R1(3);
        return W() / 2 + r * (k + R(j));
    };
    auto row = [r](int x, int y) {
        // A hex that refuses the wire passes it one column toward the home edge; if that refuses
        // too, the row gets none.
        if (!TryWireAtHex(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)))
            TryWireAtHex(static_cast<std::int16_t>(x + r), static_cast<std::int16_t>(y));
    };
    (void)side;
    int x = column();
    for (int i = 0; i < a; ++i) row(x, 1 + i);
    x = column();
    for (int i = 0; i < a; ++i) row(x, H() - 2 - i);
    if (c > 0) {
        const int k = R1(3);
        x = W() / 2 + r * (k + R(2));
        const int y0 = H() / 3 + 1 + R(H() / 4);
        for (int i = 0; i < c; ++i) row(x, y0 + i);
    }
}

bool TryWireAtHex(std::int16_t x, std::int16_t y) { return IsHexFreeForPlacement(x, y) && PlaceWireAtHex(x, y); }

bool PlaceWireAtHex(std::int16_t x, std::int16_t y)
{
    if (!IsOnMap(x, y)) return false;
    std::int16_t free = -1;
    for (int n = kMineWireObjects; n < kMineWireObjects + kMineWireObjectCount; ++n) {
        const MapObjectRecord& o = gLoc[n];
        if (o.X == x && o.Y == y && (o.HullPicture == kWirePicture || (o.HullPicture >= 1426 && o.HullPicture <= 1429)))
            return false;
        // An object with both coordinates below 1 is free; the last one found is used.
        if (o.X < 1 && o.Y < 1) free = static_cast<std::int16_t>(n);
    }
    if (free < 0) return false;
    MapObjectRecord& o = gLoc[free];
    o.TurretFacing = R(99) > 80 ? 1005 : 1004;
    // Wire replaces the hex's mine mark. The charge comes after the search for a free object, so a
    // refusal costs nothing.
    gMine[HexIndex(x, y)] = 0;
    gWire[HexIndex(x, y)] = 1;
    Charge(1);
    SetObstacle(free, x, y, 0);
    o.HullPicture = kWirePicture;
    return true;
}

// Units in every third slot search outward from the centre for a road, railway, bridge or ford;
// the others, and those that find none, are placed at random.
void PlaceDemolitionUnits(std::int16_t side)
{
    if (side < 0 || side > 1) return;
    const int half = W() / 2;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.InUse == 0 || unit.Side != side || unit.UnitClass != kDemolitionClass) continue;
        bool placed = false;
        if (u % 3 == 0) {
            const int first = half, step = HomeEdge(side) == 0 ? -1 : 1;
            // On 100 columns the search covers columns 50 down to 26 for home edge 0, or 50 up to
            // 74 for the other.
            auto inBand = [&](int x) { return step < 0 ? x > half * 0.5 : x <= half + half / 2 - 1; };
            for (int x = first; inBand(x) && !placed; x += step)
                for (int y = 1; y <= H() - 3 && !placed; ++y)
                    placed = TryDemolitionAtHex(u, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        }
        if (!placed) PlaceDemolitionRandomly(u);
    }
}

bool TryDemolitionAtHex(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    if (!IsOnMap(x, y)) return false;
    // Most even columns are passed over, which thins out the charges.
    if (x % 2 == 0 && R(99) > 5) return false;
    const std::uint32_t fl = Flags(x, y);
    const bool ford = (fl & Terrain::Stream) != 0 && gBlock[HexIndex(x, y)].Level == -1;
    if ((fl & (kBridges | kRoads | Terrain::Railway | Terrain::Tramlines)) == 0 && !ford) return false;
    // The last draw turns down more than half of the fitting hexes, so the units do not simply
    // fill the first ones in scan order.
    if (IsOtherDemolitionAtHex(unit, x, y) || R(99) <= 60) return false;
    PlaceMapObject(unit, x, y);
    return true;
}

namespace {

// Water, streams, swamp, mud and the last group of terrain are refused outright. Trees, buildings
// and another charge on the hex are refused by chance, with a separate draw for each that applies.
bool RefusedForDemolition(std::int16_t unit, int x, int y)
{
    const std::uint32_t fl = Flags(x, y);
    if (IsOtherDemolitionAtHex(unit, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) && R(99) > 30)
        return true;
    if (fl & (Terrain::Stream | Terrain::Water | Terrain::Swamp)) return true;
    if ((fl & Terrain::Trees) && R(99) > 10) return true;
    if (fl & Terrain::Mud) return true;
    if ((fl & Terrain::StoneBuilding) && R(99) > 40) return true;
    if ((fl & Terrain::WoodBuilding) && R(99) > 40) return true;
    return (fl & (Terrain::Impassable | Terrain::Snowdrifts | kDemolitionAvoided | Terrain::Rough)) != 0;
}

} // namespace

void PlaceDemolitionRandomly(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    const int side = gUnit[unit].Side & 1;
    // About one in ten units of a delaying or defending side goes straight onto a victory hex. If
    // the one drawn was never placed, the random search follows as usual.
    if (Mission(side) > 1 && R(100) > 90) {
        const int v = R(kVictoryHexes);
        if (VictoryHexPlaced(v)) {
            const auto& vh = ScenarioState.VictoryHexTable;
            PlaceMapObject(unit, vh.X[v], vh.Y[v]);
            return;
        }
    }
    // A band without a fit hex: after 1000 draws the charge stays where it is.
    for (int draw = 0; draw < 1000; ++draw) {
        const int spread = R(Part(0.15, W()));
        // On 100 columns a draw of 10 gives column 40 for home edge 0 and 60 for the other, so the
        // unit stays on its own side of the centre.
        const int x = HomeEdge(side) == 0 ? W() / 2 - spread : W() / 2 + spread;
        const int y = R(H() - 6) + 3;
        if (!IsOnMap(x, y) || RefusedForDemolition(unit, x, y)) continue;
        PlaceMapObject(unit, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        return;
    }
}

// Compares map positions of the demolition class whichever side they belong to; the unit itself is
// left out so that its present hex does not count against it.
bool IsOtherDemolitionAtHex(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i)
        if (i != unit && gUnit[i].UnitClass == kDemolitionClass && gLoc[i].X == x && gLoc[i].Y == y) return true;
    return false;
}

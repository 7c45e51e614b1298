/*
 * Chooses where a scenario's victory hexes lie, who owns them and what they are worth, and keeps
 * their flags on the map in step. GenerateVictoryHexes clears positions and owners, then picks a
 * layout: a meeting layout when both sides advance, otherwise scattered hexes or three clusters in
 * the defender's part. The layouts draw at random, test the terrain and write into
 * ScenarioState.VictoryHexTable. Later, UpdateVictoryHexOwner changes an owner in that table and
 * has PlaceVictoryFlag redraw the flag from it, so the table must be written first.
 */
#include "game/rules/map/victory_hexes.h"

#include "game/rules/combat/combat_display.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/victory_hex_marks.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/nation_flags.h"
#include "game/data/map/map_bounds.h"
#include "game/data/shell/settings.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/rules/map/terrain_flags.h"

namespace {

constexpr std::uint8_t kNotPlaced = kVictoryHexNotPlaced;
// An owner value beyond sides 0 and 1; DressVictoryFlag shows it as the neutral flag.
constexpr std::uint8_t kNeither = 2;
constexpr std::uint8_t kAdvance = 1, kDefend = 3;
// A centre and its six neighbours. Three clusters fill entries 0 to 20 of the table.
constexpr int kCluster = 7;

ScenarioRecord& S() { return ScenarioState; }
VictoryHexTableRecord& Table() { return ScenarioState.VictoryHexTable; }

int W() { return MapWidth; }
int H() { return MapHeight; }

int Trunc(double v) { return static_cast<int>(v); }
// Random(trunc(f W)) and its sister for the height.
int RW(double f) { return Random(static_cast<std::int16_t>(Trunc(f * W()))); }
// The layouts often subtract one such draw from another of the same size, which spreads hexes to
// both sides of a base point.
int RH(double f) { return Random(static_cast<std::int16_t>(Trunc(f * H()))); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The value bonus of the map height (20, 30, ... 200 rows); 0 for other heights.
int HeightBonus()
{
    const int h = H();
    // 20 rows give 0, 30 give 3, 100 give 20 and 200 give 45. The top of 45 matters: the highest
    // value built on it, 45 + 210 = 255, just fits the byte it is stored in.
    return h >= 20 && h <= 200 && h % 10 == 0 ? (h - 18) / 4 : 0;
}

std::int32_t FlagsAt(int x, int y)
{
    // Outside the arrays there are no flags, so such a hex reads as dry and passable and ends the
    // searches below.
    return IsInMapArrays(x, y) ? gBlock[HexIndex(x, y)].TerrainFlags : 0;
}
bool IsWater(int x, int y) { return (FlagsAt(x, y) & Terrain::Water) != 0; }
bool IsWetOrImpassable(int x, int y)
{
    return (static_cast<std::uint32_t>(FlagsAt(x, y)) & (Terrain::Water | Terrain::Impassable)) != 0;
}

void Put(int i, int x, int y)
{
    // Coordinates are stored as bytes, so they have to be brought into range before they get here.
    Table().X[i] = static_cast<std::uint8_t>(x);
    Table().Y[i] = static_cast<std::uint8_t>(y);
}

void ClearPriorityTargets()
{
    for (auto& side : gPri)
        for (PriorityTargetRecord& p : side) {
            p.Set = 0;
            p.X = kNotPlaced;
            p.Y = kNotPlaced;
        }
}

// The attacking side: side 1 when it assaults or advances, else side 0.
int Attacker() { return S().Mission[1] < 2 ? 1 : 0; }
int Defender() { return 1 - Attacker(); }
// HomeEdge 1 is the right edge; the layouts then put the defender's hexes left of the middle.
bool AttackerFromRight() { return S().HomeEdge[Attacker()] == 1; }

// Every hex belongs to the defender and is worth at least its mission's share.
void DefenderValues(int a)
{
    const int d = Defender();
    for (int i = 0; i < kVictoryHexes; ++i) {
        Table().Owner[i] = static_cast<std::uint8_t>(d);
        std::uint8_t& value = Table().Value[i];
        // Values already at the floor are kept, as GenerateVictoryHexes does not reset them. With
        // a bonus of 20, a defending side's low values become 170 or, on a roll of 1, 220; for
        // other missions they become 120 or 170.
        if (S().Mission[d] == kDefend && value < 150) {
            value = static_cast<std::uint8_t>(a + 150);
            if (RandomRange1(4) == 1) value = static_cast<std::uint8_t>(a + 200);
        } else if (value < 100) {
            value = static_cast<std::uint8_t>(a + 100);
            if (RandomRange1(5) == 1) value = static_cast<std::uint8_t>(a + 150);
        }
    }
}

// --- the clustered layout

// A neighbour on water or rock moves along its row away from the attacker,
// to the first dry hex; it stays at the last column tried.
void ShiftNeighbour(int& x, int y)
{
    // Two columns short of the right edge whatever the width; a fixed column
    // left wide maps' neighbours in the water.
    const int last = W() - 2;
    if (AttackerFromRight())
        while (IsWetOrImpassable(x, y) && x > 1) --x;
    else
        while (IsWetOrImpassable(x, y) && x < last) ++x;
}

// Entry first holds the centre, first + 1 to first + 6 the neighbours by direction. Only a
// neighbour's column is shifted, and the centre stays where it is. The shift receives first so
// that it can treat clusters differently.
void PlaceCluster(int first, int cx, int cy, void (*shift)(int first, int& x, int y))
{
    Put(first, cx, cy);
    for (int d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(static_cast<std::int16_t>(d), 1, static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), nx, ny);
        int x = nx;
        shift(first, x, ny);
        Put(first + 1 + d, x, ny);
    }
}

void ClusteredLayout()
{
    const int w = W(), h = H();
    int base = 0;
    if (AttackerFromRight()) {
        base = Trunc(0.33 * w);
        // When ControlMode is not the attacker, the clusters move a further tenth of the width or
        // more away from him: on 100 columns the base goes from 33 to 23, less a small draw.
        if (ControlMode != Attacker()) base = Trunc(base - (RW(0.05) + 0.1 * w));
    } else {
        base = Trunc(0.66 * w);
        if (ControlMode != Attacker()) base = Trunc(RW(0.05) + 0.1 * w + base);
    }
    DefenderValues(HeightBonus());
    const auto shift = [](int, int& x, int y) { ShiftNeighbour(x, y); };
    int x = 0, y = 0;
    // The draws are limited, so a map full of water still ends the loop; the last draw then
    // stands. Only water is refused for a centre here, while its neighbours also avoid impassable
    // ground.
    for (int draw = 0; draw < 999; ++draw) {
        x = Clamp(base + RW(0.14) - RW(0.14), 4, w - 4);
        y = Clamp(h / 2 + Random(20) - Random(20), 4, h - 4);
        if (!IsWater(x, y)) break;
    }
    PlaceCluster(0, x, y, shift);
    for (int draw = 0; draw < 999; ++draw) {
        x = Clamp(base + RW(0.12) - RW(0.12), 4, w - 4);
        y = RH(0.25) + RH(0.25) + 2;
        // Holds the second cluster at a third of the height or lower on the map: with 90 rows, a
        // drawn row 10 becomes 29.
        if (y < 0.333 * h) y = Trunc(0.333 * h);
        y = Clamp(y, 4, h - 4);
        if (!IsWater(x, y)) break;
    }
    PlaceCluster(kCluster, x, y, shift);
    for (int draw = 0; draw < 999; ++draw) {
        x = Clamp(base + RW(0.12) - RW(0.12), 4, w - 4);
        y = h - (RH(0.2) + RH(0.2) + 2);
        // The mirror case keeps the third cluster above two thirds: with 90 rows, a drawn row 80
        // becomes 59.
        if (y > 0.666 * h) y = Trunc(0.666 * h);
        y = Clamp(y, 4, h - 4);
        if (!IsWater(x, y)) break;
    }
    PlaceCluster(2 * kCluster, x, y, shift);
}

// --- the meeting layouts

void ClampMeetingHexes()
{
    // A cluster centre may stand in column 1, which puts a neighbour in column 0; this pulls it
    // back off the border.
    for (int i = 0; i < kVictoryHexes; ++i) {
        Table().X[i] = static_cast<std::uint8_t>(Clamp(Table().X[i], 1, W() - 2));
        Table().Y[i] = static_cast<std::uint8_t>(Clamp(Table().Y[i], 1, H() - 2));
    }
}

// One hex of the scattered meeting layout, drawn by its row of the table.
void DrawScatteredMeetingHex(int i, int a, int& x, int& y)
{
    const int w = W(), h = H();
    // HomeEdge gives the edge of a side, but is read here as the side of an edge. With edges 0 and
    // 1 the two are the same: if side 0 sits on edge 1, then side 1 sits on edge 0, and left
    // becomes 1.
    const int left = S().HomeEdge[0], right = S().HomeEdge[1];
    const int ymin = Trunc(0.15 * h), ymax = Trunc(0.85 * h);
    int value = a + 75;
    int owner = kNeither;
    if (i == 0) {
        x = Trunc(0.5 * w + Random(2) - Random(2));
        y = Trunc(0.5 * h + Random(6) - Random(6));
        value = a + 200;
    } else if (i <= 2) {
        x = Trunc(0.2 * w + RW(0.11) - RW(0.11));
        value = a + 175;
        owner = left;
    } else if (i == 3) {
        x = Trunc(0.06 * w + RW(0.05) - RW(0.05));
        value = a + 210;
        owner = left;
    } else if (i <= 5) {
        x = Trunc(0.8 * w + RW(0.11) - RW(0.11));
        value = a + 175;
        owner = right;
    } else if (i == 6) {
        x = Trunc(0.94 * w + RW(0.05) - RW(0.05));
        value = a + 210;
        owner = right;
    } else {
        // Entries 7 to 14 fall right of the middle, later ones left of it. They stay neutral
        // unless they land in the outer third, where the side of that edge owns them.
        x = i <= 14 ? Trunc(0.55 * w + RW(0.2)) : Trunc(0.45 * w - RW(0.2));
        if (RandomRange1(6) == 1) value = a + 100;
        if (i <= 14 && x > 0.6666 * w) owner = right;
        if (i > 14 && x < 0.3333 * w) owner = left;
    }
    if (i != 0) y = RH(0.7) + ymin + 1;
    y = Clamp(y, ymin, ymax);
    x = Clamp(x, 2, w - 2);
    y = Clamp(y, 2, h - 2);
    // Written on every draw, because owner and value can change with the redraw; the entry thus
    // matches the position that is finally kept.
    Table().Value[i] = static_cast<std::uint8_t>(value);
    Table().Owner[i] = static_cast<std::uint8_t>(owner);
}

void ScatteredMeetingLayout(int a)
{
    for (int i = 0; i < kVictoryHexes; ++i) {
        int x = 0, y = 0;
        // Redraws the whole hex until it is dry and passable. After 999 tries the last position is
        // used as it is.
        for (int draw = 0; draw < 999; ++draw) {
            DrawScatteredMeetingHex(i, a, x, y);
            if (!IsWetOrImpassable(x, y)) break;
        }
        Put(i, x, y);
    }
}

// Cluster 0 shifts as far as column 1; the others stop three columns short of
// the right edge (a fixed column left wide maps unshifted).
void ShiftMeetingNeighbour(int first, int& x, int y)
{
    if (first == 0) {
        while (IsWetOrImpassable(x, y) && x > 1) --x;
        return;
    }
    for (int steps = (W() - 3) - x; steps > 0 && IsWetOrImpassable(x, y) && x > 1; --steps) --x;
}

void MeetingCentre(int& x, int& y, int cx, int cy)
{
    y = Clamp(cy, 5, H() - 5);
    x = Clamp(cx, 1, W() - 2);
    // Matters only on very low maps, where row 5 is already too far down: with 6 rows the first
    // clamp can give 5, and this one makes it 4.
    y = Clamp(y, 1, H() - 2);
}

void ClusteredMeetingLayout()
{
    const int w = W(), h = H();
    // The three searches share this budget. Once it is used up, each later centre still gets one
    // draw, since the test comes after it.
    int budget = 999;
    int x0 = 0, y0 = 0, x7 = 0, y7 = 0, x14 = 0, y14 = 0;
    do {
        MeetingCentre(x0, y0, Trunc(0.5 * w) + RW(0.1) - RW(0.1), h / 2 + Random(6) - Random(6));
    } while (IsWetOrImpassable(x0, y0) && --budget > 0);
    do {
        MeetingCentre(x7, y7, Trunc(0.5 * w) + RW(0.15) - RW(0.15), Trunc(0.25 * h) + Random(10) - Random(10));
    } while (IsWetOrImpassable(x7, y7) && --budget > 0);
    do {
        int column = Random(2) == 1 ? Trunc(0.5 * w - Random(5)) : Trunc(Random(5) + 0.5 * w);
        // If the second centre lies more than five columns off the middle, the third is often
        // drawn from the middle column itself. This is why the second must be settled first.
        const bool far = x7 > 0.5 * w + 5 || x7 < 0.5 * w - 5;
        if (far && Random(99) > 50) column = Trunc(0.5 * w);
        MeetingCentre(x14, y14, column + RW(0.1) - RW(0.1), Trunc(0.75 * h) + Random(12) - Random(12));
    } while (IsWetOrImpassable(x14, y14) && --budget > 0);
    PlaceCluster(0, x0, y0, ShiftMeetingNeighbour);
    PlaceCluster(kCluster, x7, y7, ShiftMeetingNeighbour);
    PlaceCluster(2 * kCluster, x14, y14, ShiftMeetingNeighbour);
}

} // namespace

void GenerateMeetingVictoryHexes()
{
    ClearPriorityTargets();
    const int a = HeightBonus();
    // Starting value for all hexes; the clustered layout keeps it, the scattered one overwrites
    // it. The clustered layout sets no owners and leaves them as GenerateVictoryHexes made them,
    // neutral.
    for (int i = 0; i < kVictoryHexes; ++i) Table().Value[i] = static_cast<std::uint8_t>(a + 45);
    if (RandomRange1(100) <= gSettings.QDXShotgunpercent) ScatteredMeetingLayout(a);
    else ClusteredMeetingLayout();
    ClampMeetingHexes();
}

void ScatterVictoryHexes()
{
    ClearPriorityTargets();
    const int w = W(), h = H();
    const bool defends = S().Mission[Defender()] == kDefend;
    const bool fromRight = AttackerFromRight();
    // A side on the defend mission gets its hexes deeper in its own part: on 100 columns around 28
    // instead of 33, or 72 instead of 66.
    const int base = fromRight ? Trunc((defends ? 0.28 : 0.33) * w) : Trunc((defends ? 0.72 : 0.66) * w);
    const int mid = Trunc(0.5 * w);
    DefenderValues(HeightBonus());
    for (int i = 0; i < kVictoryHexes; ++i) {
        int x = 0, y = 0;
        for (int draw = 0; draw < 333; ++draw) {
            x = Clamp(base - RW(0.15) + RW(0.15), 2, w - 2);
            // Keeps hexes off the exact middle column by nudging them one or more columns away
            // from the attacker.
            if (x == mid) x = fromRight ? x - (Random(2) + 1) : x + Random(2) + 1;
            y = RH(0.75) + h / 8;
            // Rows too near the top or bottom are drawn again close to the limit, so they do not
            // all line up on one row.
            if (y < 5) y = 5 + Random(2);
            if (y > h - 5) y = h - 5 - Random(2);
            if (!IsWetOrImpassable(x, y)) break;
        }
        Put(i, x, y);
    }
}

void GenerateVictoryHexes()
{
    // Values are left alone here, since DefenderValues raises low ones and keeps the rest.
    for (int i = 0; i < kVictoryHexes; ++i) {
        Table().X[i] = kNotPlaced;
        Table().Y[i] = kNotPlaced;
        Table().Owner[i] = kNeither;
    }
    ClearPriorityTargets();
    // Must come before the other layouts: they need an attacker and a defender, and Attacker would
    // simply name side 1 here.
    if (S().Mission[0] == kAdvance && S().Mission[1] == kAdvance) {
        GenerateMeetingVictoryHexes();
        return;
    }
    if (RandomRange1(100) < gSettings.QDXShotgunpercent) {
        ScatterVictoryHexes();
        return;
    }
    ClusteredLayout();
}

namespace {

constexpr std::int16_t kFlagBase = 9500;
constexpr std::int16_t kNeutralFlag = 9524;
constexpr std::int16_t kMirrorNation = 100;  // the flag of side 1 when both sides share a nation

bool IsVictoryHex(std::int16_t i) { return i >= 0 && i < kVictoryHexes; }

} // namespace

void DressVictoryFlag(std::int16_t i)
{
    if (!IsVictoryHex(i)) return;
    const std::uint8_t owner = ScenarioState.VictoryHexTable.Owner[i];
    MapObjectRecord& o = gLoc[kVictoryFlagObjects + i];
    // Guards the Nation lookup below, which has entries for sides 0 and 1; other owners get the
    // neutral flag.
    if (owner <= 1) {
        // With the same nation on both sides the flags would look alike, so side 1 takes the
        // picture of kMirrorNation.
        const bool mirror = owner == 1 && ScenarioState.Nation[0] == ScenarioState.Nation[1];
        const std::int16_t nation = mirror ? kMirrorNation : ScenarioState.Nation[owner];
        o.HullPicture = static_cast<std::int16_t>(NationFlagShape(nation, 3) + kFlagBase);
        o.HullFacing = 5;
    } else {
        o.HullPicture = kNeutralFlag;
        o.HullFacing = 1;
    }
    o.TurretPicture = -1;
    o.TurretFacing = 0;
    o.Hidden = 0;
    o.Side = 2;
}

void PlaceVictoryFlag(std::int16_t i)
{
    if (!IsVictoryHex(i)) return;
    const VictoryHexTableRecord& table = ScenarioState.VictoryHexTable;
    // The look is set before the object is placed. The hex needs a real position by now, as X and
    // Y are passed on unchecked. The cursor moves there and the view follows it.
    DressVictoryFlag(i);
    CombatSetCursorHex(table.X[i], table.Y[i]);
    PlaceMapObject(static_cast<std::int16_t>(kVictoryFlagObjects + i), table.X[i], table.Y[i]);
    CombatScrollViewToCursor();
}

void UpdateVictoryHexOwner(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const std::uint8_t side = gUnit[unit].Side;
    const MapObjectRecord& o = gLoc[unit];
    VictoryHexTableRecord& table = ScenarioState.VictoryHexTable;
    for (std::int16_t i = 0; i < kVictoryHexes; ++i) {
        // Hexes the side already owns are skipped, so a unit standing still causes no new flag and
        // no scrolling. The loop does not stop at a match, so entries sharing one position change
        // hands together.
        if (table.X[i] != o.X || table.Y[i] != o.Y || table.Owner[i] == side) continue;
        // Set before the flag is placed, because DressVictoryFlag reads the owner from the table.
        table.Owner[i] = side;
        PlaceVictoryFlag(i);
    }
}

/*
 * Lays streams hex by hex across the battle map, widens them into a river, and dresses banks and
 * steep slopes with rough, marsh, mud and trees. A StreamSystem serves one build: it walks in from
 * a map edge, picks a piece and the next bend as it goes, and may leave one fork for a further
 * walk. The stages hand over through the map itself, above all the Stream and Water flags, the
 * river pieces and the hex levels. Widening finds its centre line by the Stream flag and then
 * strips it, so the streams must be laid first. Bank dressing looks for either flag and has to
 * follow both.
 */
#include "game/rules/editor/river_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_pictures.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/fields_woods.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

namespace tc = TerrainCodes;

namespace {

// A fork keeps this many hexes from every edge.
constexpr int kForkMargin = 9;
// Lies below the ground at 0 but above open water at -3, so OpenWater does not take a stream bed
// for river.
constexpr std::int16_t kStreamBedLevel = -2;

constexpr std::uint8_t kDesert = 0, kSummer = 1, kWinter = 2;

// No bounds check here or in the flag helpers: the caller must know that x and y are inside the
// arrays.
HexCell& Cell(int x, int y) { return gBlock[HexIndex(x, y)]; }
std::uint32_t Flags(int x, int y) { return static_cast<std::uint32_t>(Cell(x, y).TerrainFlags); }
void SetFlags(int x, int y, std::uint32_t f) { Cell(x, y).TerrainFlags = static_cast<std::int32_t>(f); }
int Distance(int x0, int y0, int x1, int y1)
{
    return HexDistance(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), static_cast<std::int16_t>(x1),
                       static_cast<std::int16_t>(y1));
}
void Paint(std::int16_t code, int x, int y) { PaintHexCode(code, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }
// -1 means no piece in the hex. Walk relies on that in gRiver to tell whether a stream is already
// there.
void ClearLines(int x, int y)
{
    const int i = HexIndex(x, y);
    gRiver[i] = gField[i] = gPaved[i] = gRoad[i] = -1;
}

// The rough of the riverbanks (desertRough: the desert's second choice).
std::int16_t RoughFamily(std::int16_t desertRough)
{
    // A caller draws once and uses the result for its whole pass, so one pass has one kind of
    // rough. Seasons other than summer and desert fall through to winter rough.
    switch (ScenarioState.Season) {
    case kSummer: return Random(99) < 50 ? tc::Rough : tc::GreyRough;
    case kDesert:
        if (IsRockyDesertLocation(ScenarioState.LocationId)) return tc::RedSandRough;
        return Random(99) < 50 ? desertRough : tc::GreyRough;
    default: return tc::WinterRough;
    }
}

// Lays the bank band within about w hexes of one stream hex. The bank type and the counter n
// belong to the caller and carry over from one stream hex to the next, which makes marsh and plain
// bank alternate in long stretches.
void WidenBanks(int x, int y, int w, std::int16_t& bank, int& n, const WaterCodes& codes)
{
    for (int i = x - w; i <= x + w; ++i)
        for (int j = y - w; j <= y + w; ++j) {
            // The chance of switching rises by 1 in 1000 with every hex looked at, including those
            // skipped below, and starts again from zero after a switch.
            if (Random(1000) < ++n) {
                bank = bank == codes.marsh ? codes.bank : codes.marsh;
                n = 0;
            }
            // The random 0 or 1 frays the outer edge: with w 3, a hex at distance 3 is taken only
            // on a draw of 0, while distance 2 is always within reach.
            if (!IsInsideMapBorder(S16(i), S16(j)) || Distance(x, y, i, j) + Random(2) > w) continue;
            const std::uint32_t f = Flags(i, j);
            // Water laid around an earlier stream hex must stay water; without this the band of
            // the next stream hex would turn it back into bank.
            if ((f & Terrain::Water) != 0 || gTerId[HexIndex(i, j)] == tc::ThickIce) continue;
            const bool stream = (f & Terrain::Stream) != 0;
            // The Stream flag has to survive in both cases, because the sweep in
            // WidenStreamsToRiver still has to find the stream hexes it has not reached.
            if (bank == codes.marsh)
                SetFlags(i, j, stream ? f | Terrain::Swamp : Terrain::Swamp);
            else if (!stream)
                SetFlags(i, j, Terrain::Slope);
            ClearLines(i, j);
            Cell(i, j).TopLevel = 2;
            Cell(i, j).Level = -1;
            Paint(bank, i, j);
        }
}

// Floods the middle of the band after WidenBanks has laid it. With w 1 the loops would run from x
// + 1 to x - 1, so nothing is flooded; with w 2 only the stream hex itself is; with w 4 the water
// reaches distance 2, five hexes across.
void WidenWater(int x, int y, int w)
{
    // Open water runs out to distance w - 2, so the river is 2w - 3 hexes
    // across: the map editor's key d (width code d + 1) gives a river about
    // twice d wide, as its prompt promises, and only 0 leaves swampland.
    for (int i = x - (w - 2); i <= x + (w - 2); ++i)
        for (int j = y - (w - 2); j <= y + (w - 2); ++j) {
            if (!IsInsideMapBorder(S16(i), S16(j)) || Distance(x, y, i, j) > w - 2) continue;
            const std::uint32_t f = Flags(i, j);
            if ((f & Terrain::Water) == 0) {
                // Other stream hexes keep their flag so that the sweep still widens around them.
                // The centre hex has had its turn and can lose it here; if an earlier neighbour
                // already flooded it, the flag stays until the final sweep removes it.
                const bool otherStream = (f & Terrain::Stream) != 0 && !(i == x && j == y);
                SetFlags(i, j, otherStream ? f | Terrain::Water : Terrain::Water);
                ClearLines(i, j);
                Cell(i, j).TopLevel = 0;
            }
            // A wet shore or stream mouth (FlagWater at level -1) in the band goes
            // under too: left at -1 the riverbank dressing paints it into an island.
            // By value: the hex records are packed, and std::min binds a reference.
            const std::int16_t level = Cell(i, j).Level;
            // Only ever lowers the hex: -1 becomes -3, while a bed already at -5 stays at -5.
            Cell(i, j).Level = std::min<std::int16_t>(level, -3);
            Paint(tc::Water, i, j);
        }
}

// The bounds test comes first and guards the array reads. A hex outside the arrays counts as dry,
// so a hole next to one is not treated as ringed.
bool OpenWater(int x, int y) { return IsInMapArrays(x, y) && gTerId[HexIndex(x, y)] == tc::Water && Cell(x, y).Level <= -3; }

// Where the band of a meandering stream closes around a hex, that hex would
// stand as a dry island in mid-river (the water pass makes it shore, the
// riverbank dressing rough): it goes under with the band.
void FloodHolesInTheBand()
{
    // Closes single-hex holes only: two dry hexes side by side each have a dry neighbour, so
    // neither is ringed and both stay.
    for (int x = 1; x <= LastInnerColumn(); ++x)
        for (int y = 1; y <= LastInnerRow(); ++y) {
            if (OpenWater(x, y)) continue;
            bool ringed = true;
            for (std::int16_t d = 0; d < 6 && ringed; ++d) {
                std::int16_t nx = 0, ny = 0;
                StepHex(d, 1, S16(x), S16(y), nx, ny);
                ringed = OpenWater(nx, ny);
            }
            if (!ringed) continue;
            SetFlags(x, y, Terrain::Water);
            ClearLines(x, y);
            Cell(x, y).TopLevel = 0;
            Cell(x, y).Level = -3;
            Paint(tc::Water, x, y);
        }
}

// Dresses one hex near water. GenerateTerrain can hand in the same hex many times, once for each
// water or stream hex in reach, so the percentages apply per visit and not per hex.
void DressBank(int x, int y, std::int16_t rough, int trees, int marsh, int mud, int roughChance)
{
    // Two steps from a hex in column 1 can leave the map, so this must come before the cell is
    // touched.
    if (!IsOnMap(x, y)) return;
    const auto hx = static_cast<std::int16_t>(x), hy = static_cast<std::int16_t>(y);
    HexCell& h = Cell(x, y);
    // High ground beside the water is first cut down to plain base terrain at level 0. Doing it
    // before the draws lets the dressing lie on the new ground instead of being wiped by it.
    if (h.Level > 5 && !IsOffMap(hx, hy)) {
        Paint(BaseTerrainCode, x, y);
        h.TerrainFlags = 0;
        h.SmokeFire = 0;
        gSmoke[HexIndex(x, y)] = -1;
        ClearLines(x, y);
        h.TopLevel = 0;
        h.Level = 0;
    }
    // Mud, marsh and rough exclude one another, and each later one gets only what the earlier ones
    // left: with mud near 20 and marsh near 50, marsh comes up in about 80% of 50%, or 40 visits
    // in 100. Trees have their own draw and may join any of them.
    if (RandomRange1(100) < mud)
        PaintHexTileF(hx, hy);
    else if (RandomRange1(100) < marsh)
        PaintRiverbankMarsh(hx, hy);
    else if (RandomRange1(100) < roughChance)
        PaintHexByTheme(hx, hy, rough);
    if (RandomRange1(100) < trees) PlantRiverbankTrees(hx, hy);
}

// The order of the tests is the priority: savannah or arid ground gives plain woods in any season,
// and the month counts only after that. In summer with theme 2, month 10 gives autumn woods and
// month 11 cold woods; with theme 3 both give plain woods.
std::int16_t RiverbankTreeCode()
{
    const std::uint8_t season = ScenarioState.Season;
    const int month = ScenarioState.Month;
    const bool arid = LocationArid != 0;
    if (LocationSavannah != 0 || arid) return tc::Woods;
    if (season == kDesert) return tc::JungleWoods;
    if (season == kWinter) return month >= 3 && month <= 11 ? tc::ColdWoods : tc::DeepWinterWoods;
    if (season == kSummer && ScenarioState.Theme != 3 && (month <= 3 || month >= 11)) return tc::ColdWoods;
    if (season == kSummer && ScenarioState.Theme < 3 && month == 10) return tc::AutumnWoods;
    return tc::Woods;
}

// The stream pieces by heading: straight and the two bends; the forks (-1 none).
constexpr std::int16_t kBendPieces[6][3] = {{133, 140, 138}, {134, 139, 136}, {160, 135, 140},
                                            {133, 137, 139}, {134, 138, 135}, {160, 136, 137}};
// Indexed by heading, then by the side the branch leaves on: first d - 1, then d + 1. Only
// headings 0 and 3 have a piece for both sides.
constexpr std::int16_t kForkPieces[6][2] = {{162, 161}, {-1, 165}, {166, -1}, {164, 163}, {-1, 168}, {167, -1}};

// State of one stream build. The branch fields have meaning only while branchPending_ is set:
// ForkPiece fills them during one walk, and Build uses them on its next pass for a pond or a
// second walk.
class StreamSystem {
public:
    explicit StreamSystem(std::int16_t level, bool always = false)
        : level_(level), always_(always), codes_(SeasonWaterCodes()), bank_(codes_.marsh)
    {
    }

    void Build()
    {
        const ScenarioRecord& s = ScenarioState;
        if (level_ < 1) return;
        // Odds of no stream at all: one in three for levels 1 and 2; in the desert two in the
        // level, so 2 in 3 at level 3 and 2 in 5 at level 5; otherwise one in the level, so 1 in 4
        // at level 4.
        if (s.Theme != 3 && !always_) {
            if (level_ < 3) {
                if (RandomRange1(3) == 1) return;
            } else if (s.Season == kDesert) {
                const int r = Random(level_);
                if (r == 0 || r == 1) return;
            } else if (Random(level_) == 1) {
                return;
            }
        }
        int remaining = 4 * level_;
        int edge = s.Mission[0] > 1 ? s.HomeEdge[1] : s.HomeEdge[0];
        const int vx = s.VictoryHexTable.X[0];
        bool first = true;
        while (remaining > 0) {
            if (Random(2) >= remaining && !branchPending_) break;
            // Normally one pass uses up the whole budget, and only a fork, which sets remaining to
            // 1, brings another. A random river with edge 0 or 1 keeps its budget for one more
            // pass, in which EntryEdge starts from the opposite side.
            if (!(RandomRiverCourse == 1 && (edge == 0 || edge == 1))) remaining = 0;
            int x = 0, y = 0;
            // PickStart chooses a point inside the map and EntryEdge then moves one coordinate
            // onto an edge, so the two must run in this order.
            PickStart(x, y);
            std::int16_t d = EntryEdge(x, y, edge, vx);
            // The first stream of a random river bends at every hex, up to one
            // direction either side of its first heading: entering by a side
            // edge at a slant, one bend sends it back onto that edge, where the
            // walk ends a hex or two in. Square across, it always crosses.
            const bool sideEdge = (x == 0 || x == MapWidth - 1) && y != 0 && y != MapHeight - 1;
            if (first && RandomRiverCourse == 1 && sideEdge) d = x == 0 ? 0 : 3;
            // A waiting fork replaces the start just picked. Half the time it becomes a pond on
            // the fork hex; otherwise a walk starts one hex along the branch. Remaining is already
            // 0 by now, so either way this is the last pass.
            if (branchPending_) {
                if (Random(99) < 50) {
                    Pond(branchX_, branchY_);
                    continue;
                }
                std::int16_t nx = 0, ny = 0;
                StepHex(branchDirection_, 1, static_cast<std::int16_t>(branchX_), static_cast<std::int16_t>(branchY_), nx, ny);
                x = nx;
                y = ny;
                d = branchDirection_;
                remaining = 0;
                branchPending_ = false;
            }
            Walk(x, y, d, first && RandomRiverCourse == 1, remaining);
            first = false;
        }
    }

private:
    // Tries up to kHexes points for one with no zone plan; if none turns up, the last point tried
    // is used. Rows divisible by 6 are avoided by moving down one, so 12 becomes 13.
    void PickStart(int& x, int& y) const
    {
        for (int pick = 0; pick < kHexes; ++pick) {
            x = Random(static_cast<std::int16_t>(MapWidth - 10)) + 5;
            y = Random(static_cast<std::int16_t>(MapHeight - 10)) + 5;
            if (y % 6 == 0) ++y;
            if (ZonePlanAt(x, y) == 0) return;
        }
    }

    // The edge the stream enters by and its first heading.
    std::int16_t EntryEdge(int& x, int& y, int& edge, int vx) const
    {
        const int w = MapWidth, h = MapHeight;
        int kind = Random(4);
        // Kinds 0 to 3 are the left, right, top and bottom edge. A side edge on the same side as
        // the first victory hex is swapped for the top or the bottom.
        if (kind == 0 && vx < 50) kind = 2;
        if (kind == 1 && vx > 50) kind = 3;
        if (RandomRiverCourse == 1) {
            if (edge == 0 || edge == 1) {
                kind = edge;
                // Adding 10 records that this side has been used: edge 1 becomes 11, the next call
                // gets 1 - 11 % 10 = 0, the left side, and the 2 set there leaves any later kind
                // to chance.
                edge += 10;
            } else if (edge > 9) {
                kind = 1 - edge % 10;
                edge = 2;
            }
        }
        std::int16_t d = 0;
        if (kind == 0) {
            x = 0;
            // Draws 5, 6 or 7, which wrap to headings 5, 0 and 1: up and right, straight right,
            // down and right. A slant towards the nearer of the top and bottom edges is
            // straightened, since it would soon leave the map.
            d = WrapDirection(static_cast<std::int16_t>(Random(3) + 5));
            if ((d == 5 && y < h / 2) || (d == 1 && y > h / 2)) d = 0;
            return d;
        }
        if (kind == 1) {
            x = w - 1;
            d = WrapDirection(static_cast<std::int16_t>(Random(3) + 2));
            if ((d == 4 && y < h / 2) || (d == 2 && y > h / 2)) d = 3;
            return d;
        }
        // Moves the entry point towards the half without the first victory hex: at width 100, x 60
        // with the victory hex at 70 becomes 30. Doubling happens only below half the width, so x
        // stays on the map.
        if (x > w / 2 && vx > w / 2)
            x /= 2;
        else if (x < w / 2 && vx < w / 2)
            x *= 2;
        if (kind == 2) {
            y = 0;
            d = static_cast<std::int16_t>(1 + Random(2));
            // Turns the slant towards the middle of the map, so a stream entering right of centre
            // runs down and left.
            if (d == 1 && x > w / 2) d = 2;
            else if (d == 2 && x < w / 2) d = 1;
        } else {
            y = h - 1;
            d = static_cast<std::int16_t>(4 + Random(2));
            if (d == 5 && x > w / 2) d = 4;
            else if (d == 4 && x < w / 2) d = 5;
        }
        return d;
    }

    // Follows one stream until it leaves the map or meets another. The bend used in a hex was
    // chosen in the hex before it, so the order of piece, turn, next bend and step matters. The
    // first hex is straight, and drift counts the net turns to the right of the course.
    void Walk(int x, int y, std::int16_t d, bool randomCourse, int& remaining)
    {
        const std::int16_t d0 = d;
        int drift = 0, bend = 0, steps = 0;
        // The walk starts on its edge hex: a stream that enters by the right or
        // the bottom edge starts on the last column or row, outside the bounds
        // the walk keeps to afterwards, and would otherwise lay nothing.
        for (int walked = 0; walked < kHexes && InsideWalk(x, y, walked == 0); ++walked) {
            MarkZoneUse(x, y, ZoneOccupied);
            if (gRiver[HexIndex(x, y)] != -1 && x != pondX_ && y != pondY_) {
                // The stream ends in a pond where it meets one already laid, instead of
                // overwriting that stream's piece.
                Pond(x, y);
                return;
            }
            std::int16_t piece = ForkPiece(x, y, d, randomCourse, drift, bend, remaining);
            if (piece == -1) piece = kBendPieces[d][bend];
            LayStreamPiece(x, y, piece);
            ChangeBank(steps);
            Paint(bank_, x, y);
            if (bank_ == codes_.marsh) SetFlags(x, y, Flags(x, y) | Terrain::Swamp);
            // The turn comes after the piece is laid because pieces are looked up by the heading
            // on entry: heading 0 with bend 1 lays piece 140 and leaves on heading 5.
            if (bend == 1) d = WrapDirection(static_cast<std::int16_t>(d - 1));
            if (bend == 2) d = WrapDirection(static_cast<std::int16_t>(d + 1));
            DressStreamBanks(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), bank_, codes_.marsh, codes_.rough);
            if (Random(250) < GenStreamLevel && ZonePlanAt(x, y) == 0) MarshBlob(x, y);
            bend = NextBend(x, y, d, d0, randomCourse, drift);
            std::int16_t nx = 0, ny = 0;
            StepHex(d, 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
            x = nx;
            y = ny;
        }
    }

    // Away from the edges the stream may fork once: the fork's piece, or -1.
    std::int16_t ForkPiece(int x, int y, std::int16_t d, bool randomCourse, int& drift, int& bend, int& remaining)
    {
        // The level is the chance in ten per hex, so level 4 passes 4 times in 10 and level 10
        // every time. Zero drift is also required, so forks start only while the stream is on its
        // course.
        if (!(Random(10) < level_ && drift == 0 && !branchPending_ && x > kForkMargin &&
              x < MapWidth - kForkMargin - 1 && y > kForkMargin && y < MapHeight - kForkMargin - 1))
            return -1;
        std::int16_t piece = -1;
        const std::int16_t left = kForkPieces[d][0], right = kForkPieces[d][1];
        // The course of a random river keeps its drift through a fork:
        // shifted by two, the always-bending course could turn right
        // round, run into itself and end in a pond halfway across.
        const int shift = randomCourse ? 0 : 2;
        // A side without a piece changes the odds: heading 1 always forks right, because a failed
        // left choice falls through, while heading 2 forks left on a draw of 0 and otherwise not
        // at all.
        if (Random(2) == 0 && left != -1) {
            piece = left;
            branchDirection_ = WrapDirection(static_cast<std::int16_t>(d - 1));
            // A drift of -2 after a left fork lets NextBend turn only right until the drift is
            // back at 0 or reset, which leads the main stream away from its branch. The right fork
            // mirrors this.
            drift -= shift;
        } else if (right != -1) {
            piece = right;
            branchDirection_ = WrapDirection(static_cast<std::int16_t>(d + 1));
            drift += shift;
        }
        if (piece != -1) {
            bend = 0;
            branchPending_ = true;
            branchX_ = x;
            branchY_ = y;
            // Level 0 can never pass the fork draw again, so a build has at most one fork. It also
            // makes later ponds and marshes smaller. Setting remaining to 1 keeps the loop in
            // Build alive for the branch.
            level_ = 0;
            remaining = 1;
        }
        return piece;
    }

    // The stream's piece in the hex, below the ground around it.
    static void LayStreamPiece(int x, int y, std::int16_t piece)
    {
        HexCell& h = gBlock[HexIndex(x, y)];
        gRiver[HexIndex(x, y)] = SeasonTileId(piece);
        h.Level = kStreamBedLevel;
        h.TerrainFlags = static_cast<std::int32_t>(static_cast<std::uint32_t>(h.TerrainFlags) | Terrain::Stream);
    }

    // Now and then the banks change: back to plain bank, or to rough or marsh.
    void ChangeBank(int& steps)
    {
        if (!(Random(1000) < ++steps)) return;
        if (bank_ == codes_.marsh || bank_ == codes_.rough)
            bank_ = codes_.bank;
        else if (Random(20) < steps)
            bank_ = codes_.rough;
        else if (Random(100) < steps)
            bank_ = codes_.marsh;
        steps = 0;
    }

    static bool InsideWalk(int x, int y, bool first)
    {
        if (first) return IsInMapArrays(x, y) && x < MapWidth && y < MapHeight;
        return x >= 0 && x < MapWidth - 1 && y >= 0 && y < MapHeight - 1;
    }

    static int NextBend(int x, int y, std::int16_t d, std::int16_t d0, bool randomCourse, int& drift)
    {
        const bool across = d == 0 || d == 3;
        int t = 3;
        // t sets the kind of draw: 2 always tries a turn, 3 tries one half the time, 0 goes
        // straight. A stream heading straight across through a planned zone or a row divisible by
        // 6 is made to try a turn. On its first heading it has an even chance of going straight
        // and having its drift cleared.
        if (randomCourse || (across && (ZonePlanAt(x, y) != 0 || y % 6 == 0))) {
            t = 2;
        } else if (d == d0 && Random(99) < 50) {
            t = 0;
            drift = 0;
        }
        int bend = 0;
        if ((Random(2) == 0 && t > 0) || t == 2) {
            const int k = Random(static_cast<std::int16_t>(t));
            // These tests hold the drift between -1 and 1 unless a fork has shifted it: at drift 1
            // another right turn is refused and only a left turn, back to 0, is possible. Without
            // them the stream could curl round into itself.
            if (k == 0 && drift < 1) {
                bend = 2;
                ++drift;
            } else if (k == 1 && drift >= 0) {
                bend = 1;
                --drift;
            } else if (k == 2 && drift > 0) {
                bend = 1;
                --drift;
            } else if (k == 2 && drift < 0) {
                bend = 2;
                ++drift;
            }
        }
        return bend;
    }

    // Surrounds a stream hex with marsh of ragged outline; at level 6 the radius is 3 to 6. The
    // swamp flag is added to the others, so stream hexes inside keep their Stream flag and their
    // piece.
    void MarshBlob(int x, int y) const
    {
        const int r = RandomRange1(4) + level_ / 3;
        for (int i = x - r; i <= x + r; ++i)
            for (int j = y - r; j <= y + r; ++j) {
                if (!IsOnMap(i, j) || Distance(x, y, i, j) + Random(3) > r) continue;
                Paint(codes_.marsh, i, j);
                Cell(i, j).Level = -2;
                SetFlags(i, j, Flags(i, j) | Terrain::Swamp);
            }
    }

    void Pond(int px, int py)
    {
        pondX_ = px;
        pondY_ = py;
        // At level 6 this gives 7 to 13. A pond at a fork comes after the level was set to 0, so
        // it gets 4 to 10. In a planned zone the size is fixed at 4, which leaves a small pool.
        int r = RandomRange1(7) + level_ / 2 + 3;
        if (ZonePlanAt(px, py) != 0) r = 4;
        const auto inside = [](int i, int j) { return i > 0 && i < MapWidth - 1 && j >= 0 && j < MapHeight - 1; };
        for (int i = px - r; i <= px + r; ++i)
            for (int j = py - r; j <= py + r; ++j) {
                if (!inside(i, j) || Distance(px, py, i, j) + Random(2) > r - 5) continue;
                Paint(codes_.bank, i, j);
                Cell(i, j).Level = -2;
                SetFlags(i, j, Flags(i, j) | Terrain::Slope);
            }
        const int q = r - 2;
        for (int i = px - q; i <= px + q; ++i)
            for (int j = py - q; j <= py + q; ++j) {
                if (!inside(i, j)) continue;
                const bool stream = (Flags(i, j) & Terrain::Stream) != 0;
                // Stream hexes in the square are flooded whatever their distance, so no stretch of
                // stream is left cut off in or beside the pond. Their Stream flag goes too, so
                // widening does not start from them.
                if (!stream && Distance(px, py, i, j) + Random(4) > r - 3) continue;
                Paint(tc::Water, i, j);
                gRiver[HexIndex(i, j)] = -1;
                Cell(i, j).Level = -3;
                SetFlags(i, j, Terrain::Water);
            }
    }

    std::int16_t level_;
    bool always_;  // no none-at-all draw
    // Must stay declared before bank_: members are initialised in order of declaration, and bank_
    // takes its first value from codes_.
    WaterCodes codes_;
    std::int16_t bank_;
    bool branchPending_ = false;
    int branchX_ = -1, branchY_ = -1;
    std::int16_t branchDirection_ = 0;
    int pondX_ = -1, pondY_ = -1;
};

} // namespace

void BuildStreams(std::int16_t level) { StreamSystem(level).Build(); }

// A river-crossing battle must have its river: the streams' none-at-all draw
// and a level below 1 would leave it without one.
void BuildRandomRiverCourse(std::int16_t level)
{
    StreamSystem(std::max<std::int16_t>(level, 1), true).Build();
}

// Banks and water are laid around one stream hex at a time, with the bank type and its counter
// shared over the whole sweep. Width code 1 leaves only the bank band and does not count as a wide
// river.
void WidenStreamsToRiver(std::int16_t widthCode)
{
    const WaterCodes codes = SeasonWaterCodes();
    std::int16_t bank = codes.marsh;
    int n = 0;
    for (int x = 1; x <= LastInnerColumn(); ++x)
        for (int y = 1; y <= LastInnerRow(); ++y) {
            if ((Flags(x, y) & Terrain::Stream) == 0) continue;
            WidenBanks(x, y, widthCode, bank, n, codes);
            WidenWater(x, y, widthCode);
        }
    // The flags may go only now, since the sweep above searches by them. This one covers the whole
    // map because streams also run through the outermost columns and rows, which the first sweep
    // leaves out.
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) {
            if ((Flags(x, y) & Terrain::Stream) == 0) continue;
            SetFlags(x, y, Flags(x, y) & ~(Terrain::Swamp | Terrain::Rough | Terrain::Stream));
            gRiver[HexIndex(x, y)] = -1;
        }
    if (widthCode >= 2) FloodHolesInTheBand();
    ApplyRegionTerrainSet();
    gWideRiver = widthCode != 1 ? 1 : 0;
}

// Hexes below ground level are left alone, which spares water, stream beds and banks. A hex
// marshed here drops to -2, so a second visit changes nothing.
void PaintRiverbankMarsh(std::int16_t x, std::int16_t y)
{
    HexCell& h = Cell(x, y);
    if (h.Level < 0) return;
    Paint(tc::StreamMarsh, x, y);
    gRiver[HexIndex(x, y)] = -1;
    h.Level = -2;
    h.TopLevel = 2;
    SetFlags(x, y, Flags(x, y) | Terrain::Swamp);
}

// The test is needed because the hexes around a river hex are often river themselves.
void PlantRiverbankTrees(std::int16_t x, std::int16_t y)
{
    if ((Flags(x, y) & (Terrain::Water | Terrain::Stream)) != 0) return;
    PlantTreeHex(x, y, RiverbankTreeCode());
}

void GenerateTerrain()
{
    const int trees = GenRiverTrees, marsh = GenRiverMarsh, mud = GenRiverMud;
    // Values above 100 are brought back into percentage range: 130 becomes 40.
    const int rough = GenRiverRough > 100 ? GenRiverRough - 90 : GenRiverRough;
    const std::int16_t family = RoughFamily(tc::Rough);
    for (int x = 1; x <= LastInnerColumn(); ++x)
        for (int y = 1; y <= LastInnerRow(); ++y) {
            if ((Flags(x, y) & (Terrain::Water | Terrain::Stream)) == 0) continue;
            // One and two steps in six directions reach the six neighbours and the six hexes in
            // straight line behind them, not the ones between. Overlap raises the real density: a
            // tree chance of 20 in 100 over three visits gives about 49.
            for (std::int16_t steps : {std::int16_t{1}, std::int16_t{2}})
                for (std::int16_t d = 0; d < 6; ++d) {
                    std::int16_t nx = 0, ny = 0;
                    StepHex(d, steps, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
                    DressBank(nx, ny, family, trees, marsh, mud, rough);
                }
        }
    // Has to come last, because dressing the banks can flatten hills and so change which slopes
    // are steep.
    RoughenSteepSlopes();
}

// Roughens hexes above level 0 that differ by more than 10 from a neighbour also above 0, then
// reworks the steepest ones in a second sweep. It draws its own kind of rough, which can differ
// from that of the banks.
void RoughenSteepSlopes()
{
    const std::int16_t family = RoughFamily(tc::DesertRough);
    // Being static, the array keeps the marks of the previous call, so it has to be cleared each
    // time.
    static std::uint8_t steep[kHexes];
    std::memset(steep, 0, sizeof steep);
    const auto roughen = [family](std::int16_t x, std::int16_t y) {
        PaintHexByTheme(x, y, family);
        HexCell& h = Cell(x, y);
        // Adds up over repeated calls: a hex with three steep neighbours is roughened three times
        // and rises by 3 to 6.
        h.TopLevel = static_cast<std::int16_t>(h.TopLevel + RandomRange1(2));
        h.FeatureValue = 20;
        SetFlags(x, y, Flags(x, y) | Terrain::Rough);
    };
    for (int x = 1; x <= LastInnerColumn(); ++x)
        for (int y = 1; y <= LastInnerRow(); ++y) {
            const int level = Cell(x, y).Level;
            if (level <= 0) continue;
            for (std::int16_t d = 0; d < 6; ++d) {
                std::int16_t nx = 0, ny = 0;
                StepHex(d, 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
                // Each side of a slope roughens the other when its own turn comes. For levels 4
                // and 20 the step is 16 and both hexes are marked steep; for 3 and 20 only the
                // lower one is, since the higher sees a neighbour that is not above 3.
                const int other = Cell(nx, ny).Level, step = std::abs(other - level);
                if (step <= 10 || other <= 0 || IsOffMap(nx, ny)) continue;
                roughen(nx, ny);
                if (step > 15 && other > 3) steep[HexIndex(x, y)] = 1;
            }
        }
    for (int x = 1; x <= LastInnerColumn(); ++x)
        for (int y = 1; y <= LastInnerRow(); ++y) {
            if (steep[HexIndex(x, y)] == 0) continue;
            const auto hx = static_cast<std::int16_t>(x), hy = static_cast<std::int16_t>(y);
            // About nine marked hexes in ten get the variant picture. Rows divisible by 5, the top
            // rows up to 2 and the last two rows are always roughened instead, so a long steep
            // slope is broken up at rows such as 5 and 10.
            if (y % 5 != 0 && y > 2 && y <= MapHeight - 3 && Random(100) < 91)
                PaintHexVariantB(hx, hy);
            else
                roughen(hx, hy);
        }
}

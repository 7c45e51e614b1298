/*
 * Lays roads, railways and tramlines hex by hex across the map, and finds the picture a hex needs
 * from the lines its neighbours hold. A RoadWalk goes from a start to a target, and a LineSpec
 * gives it the plane, pieces, flags and functions of the kind being laid. RoadStep instead gathers
 * the sides where neighbours join and looks them up in RoadPieceTable; the walk uses it at its two
 * ends. The planes gPaved, gRoad and gField are shared, so the result of a walk depends on the
 * lines laid before it. Two map-wide passes then adjust pieces, flags and levels.
 */
#include "game/rules/editor/road_lines.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_tiles.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/generator_settings.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/fields_woods.h"
#include "game/rules/editor/generator_hex.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

namespace tc = TerrainCodes;

namespace {

// The values index the tables in HeldSidesOf, so a new kind or a changed order must be matched
// there.
enum class Kind { Paved, Secondary, Railway, Tramline };

constexpr int kRailBank = 8250;  // the rail bank lies 33 banks after the road bank
// Run gives up once its step counter passes this, so a walk that circles its target ends with -1
// instead of looping on.
constexpr int kMaxRoadWalk = 500;
constexpr std::uint32_t kBuildings = Terrain::WoodBuilding | Terrain::StoneBuilding;
constexpr std::uint32_t kBridges = Terrain::WoodBridge | Terrain::StoneBridge;

// The walk sees a hex as a GeneratorHex: outside the arrays a cleared hex
// whose writes go nowhere.
GeneratorHex Neighbour(const GeneratorHex& h, std::int16_t d)
{
    std::int16_t nx = 0, ny = 0;
    StepHex(d, 1, static_cast<std::int16_t>(h.x), static_cast<std::int16_t>(h.y), nx, ny);
    return {nx, ny};
}

bool WaterLike(const GeneratorHex& h)
{
    // A sunken hex counts as water whatever its code, so a line over dry ground below level 0 is
    // bridged as well.
    const std::int16_t c = h.code();
    return h.level() < 0 || c == tc::StreamMarsh || c == tc::WinterStreamMarsh || c == tc::Swamp ||
           c == tc::StreamPictures || c == tc::FrozenStreamPictures || c == tc::ThickIce || c == tc::Water;
}

std::int16_t Picture(std::int16_t piece, int offset)
{
    return static_cast<std::int16_t>(static_cast<int>(LineFeatureTileId(piece)) + offset);
}

// The pictures a step recognises as a row, the first of them being the one it lays.
struct RowPictures {
    // also is -2 where the row has no second picture. HeldSides skips negative values, so that
    // mark joins nothing.
    std::int16_t lay, also;
};

RowPictures RowPicturesOf(Kind kind, int row)
{
    const std::int16_t piece = RoadPieceTable[std::size_t(row)].piece;
    // Rows 9 to 11, 14 and 15 are the ones RoadStep searches over water. Tramlines take these from
    // the secondary pieces and the other rows from the paved ones, both shifted into the rail
    // bank; the tables in kTramline have to agree with that.
    const bool bridgeRow = (row >= 9 && row <= 11) || row == 14 || row == 15;
    switch (kind) {
    case Kind::Paved: return {Picture(static_cast<std::int16_t>(piece + kPavedPieceOffset), 0), -2};
    case Kind::Secondary: return {Picture(piece, 0), -2};
    case Kind::Railway:
        // Saved maps may hold the paved bridge frames that railways were once laid with.
        return {Picture(piece, kRailBank),
                bridgeRow && row <= 11 ? Picture(static_cast<std::int16_t>(piece + kPavedPieceOffset), kRailBank)
                                       : std::int16_t{-2}};
    case Kind::Tramline:
        if (bridgeRow) return {Picture(piece, kRailBank), -2};
        // The column rows also know the railway's column frames.
        return {Picture(static_cast<std::int16_t>(piece + kPavedPieceOffset), kRailBank),
                row == 12 || row == 13 ? Picture(piece, kRailBank) : std::int16_t{-2}};
    }
    return {-1, -2};
}

// HeldSides and RoadStep both stop at this row, so a picture that a step can lay is also one that
// its neighbours recognise.
int LastRowOf(Kind kind) { return kind == Kind::Paved ? 40 : 39; }

// For one kind of line, the sides of every row up to its last whose pictures
// a plane value is: a neighbour joins by side s when one of its planes holds
// a picture of a row with side s. Built once, as the rows never change.
class HeldSides {
public:
    explicit HeldSides(Kind kind)
    {
        // The first pass finds the lowest and highest picture, the second fills a flat table over
        // that span: pictures 300 to 340 would take 41 bytes. Negative marks are kept out of both
        // passes, as they would stretch the span.
        int low = 0x7FFF, high = -1;
        for (int row = 0; row <= LastRowOf(kind); ++row)
            for (const std::int16_t v : {RowPicturesOf(kind, row).lay, RowPicturesOf(kind, row).also})
                if (v >= 0) low = std::min(low, int{v}), high = std::max(high, int{v});
        low_ = low;
        sides_.assign(std::size_t(high - low + 1), 0);
        for (int row = 0; row <= LastRowOf(kind); ++row) {
            const RowPictures p = RowPicturesOf(kind, row);
            const std::uint8_t sides = RoadPieceTable[std::size_t(row)].sides;
            // The sides are merged with OR because one picture may serve several rows and must
            // then join by the sides of all of them.
            for (const std::int16_t v : {p.lay, p.also})
                if (v >= 0) sides_[std::size_t(v - low_)] |= sides;
        }
    }
    // No picture (-1), a hex under a large building (-2) and the mark of a row
    // without a second picture join nothing.
    std::uint8_t Of(std::int16_t v) const
    {
        // low_ is never negative, so -1 and -2 give a negative k and fail the range test, as do
        // pictures outside the span of this kind.
        const int k = v - low_;
        return k >= 0 && k < static_cast<int>(sides_.size()) ? sides_[std::size_t(k)] : std::uint8_t{0};
    }

private:
    int low_ = 0;
    std::vector<std::uint8_t> sides_;
};

const HeldSides& HeldSidesOf(Kind kind)
{
    // The order must be that of Kind. The tables are built at the first call, from RoadPieceTable
    // and the tile ids as they stand then.
    static const std::array<HeldSides, 4> tables = {HeldSides(Kind::Paved), HeldSides(Kind::Secondary),
                                                    HeldSides(Kind::Railway), HeldSides(Kind::Tramline)};
    return tables[static_cast<std::size_t>(kind)];
}

// True when a plane of the neighbour holds a picture of a row, up to the
// kind's last, that joins side d.
bool JoinsSide(const GeneratorHex& n, const HeldSides& held, std::int16_t d)
{
    if (!n.inside()) return false;
    const int i = n.index();
    // All three planes are read because a crossing line may lie in gField, and Follow may have
    // pushed an older piece down a plane.
    const std::uint8_t sides = held.Of(gRoad[i]) | held.Of(gPaved[i]) | held.Of(gField[i]);
    return (sides & SideBit(d)) != 0;
}

bool SidesAre(int row, int a, int b)
{
    // The row must have these two sides and no others. A missing side, held as -1, or the same
    // side twice never matches, so callers can pass j[0] and j[1] unchecked.
    return a >= 0 && b >= 0 && a != b && RoadPieceTable[std::size_t(row)].sides == (SideBit(a) | SideBit(b));
}
bool AllMarked(int row, std::uint8_t marked)
{
    // The marked sides may go beyond those of the row, so several rows can pass for one hex. The
    // order of the searches in RoadStep decides which of them is laid.
    const std::uint8_t s = RoadPieceTable[std::size_t(row)].sides;
    return (s & marked) == s;
}
// The three lowest sides of a row (its first three as listed).
bool FirstThreeMarked(int row, std::uint8_t marked)
{
    std::uint8_t s = RoadPieceTable[std::size_t(row)].sides, three = 0;
    for (int k = 0; k < 3 && s != 0; ++k) {
        // s & -s isolates the lowest bit. With s = 110110 in binary the rounds take 000010, 000100
        // and 010000, so three becomes 010110 and the highest side need not be marked.
        const std::uint8_t low = static_cast<std::uint8_t>(s & -s);
        three = static_cast<std::uint8_t>(three | low);
        s = static_cast<std::uint8_t>(s & ~low);
    }
    return (three & marked) == three;
}

// Collects the sides by which neighbours join, then returns the picture of the first row that
// suits them: over water the bridges, then rows 30 and up, the match on three sides, the column
// rows, rows 0 to 8 and last the dead ends. Sides are numbered by the heading of a line entering
// the hex: when the neighbour in heading 1 holds side 1, this hex needs side 4. out leaves 99 for
// bridge rows and dead ends only.
std::int16_t RoadStep(std::int16_t x, std::int16_t y, std::int16_t& out, Kind kind)
{
    out = 99;
    const bool paved = kind == Kind::Paved;
    // Paved roads search rows 30 to 40 twice, first for all their sides and then for the lowest
    // three; the other kinds end the second search at row 29.
    const int lastRow = LastRowOf(kind), lastThreeWay = paved ? 40 : 29;
    const GeneratorHex h{x, y};
    const HeldSides& held = HeldSidesOf(kind);
    // At most four sides are kept, in the order of the headings, and a fifth or sixth joining
    // neighbour is ignored. Neighbours in headings 1 and 4 give j = {4, 1}.
    int j[4] = {-1, -1, -1, -1}, count = 0;
    for (std::int16_t d = 0; d < 6; ++d)
        if (JoinsSide(Neighbour(h, d), held, d) && count < 4) j[count++] = (d + 3) % 6;
    // On the first row and past the last inner row a fixed pair of sides replaces whatever was
    // found, so the piece there depends on no neighbour. As count is then 2, the dead-end search
    // never applies to such a hex.
    if (y == 0) {
        j[0] = 4, j[1] = 5, j[2] = j[3] = -1, count = 2;
    } else if (y > LastInnerRow()) {
        j[0] = 1, j[1] = 2, j[2] = j[3] = -1, count = 2;
    }
    std::uint8_t marked = 0;
    for (int k = 0; k < count; ++k) marked = static_cast<std::uint8_t>(marked | SideBit(j[k]));
    const auto found = [&](int row) { return RowPicturesOf(kind, row).lay; };
    // Rows 14 and 15 need exactly the first two joining sides. Failing that, j[0] alone picks one
    // of rows 9 to 11 and the other sides are left out. If no bridge row fits, the search goes on
    // with the land rows.
    if (WaterLike(h) && count > 0) {
        for (int row : {14, 15})
            if (SidesAre(row, j[0], j[1])) return out = static_cast<std::int16_t>(j[0]), found(row);
        for (int row = 9; row <= 11; ++row)
            if (HasSide(RoadPieceTable[std::size_t(row)], j[0])) return out = static_cast<std::int16_t>(j[0]), found(row);
    }
    for (int row = 30; row <= lastRow; ++row)
        if (AllMarked(row, marked)) return found(row);
    for (int row = 16; row <= lastThreeWay; ++row)
        if (FirstThreeMarked(row, marked)) return found(row);
    for (int row : {12, 13})
        if (SidesAre(row, j[0], j[1])) return found(row);
    // Paved roads accept the column rows even with further sides marked, and this must come before
    // rows 0 to 8, which pass the same kind of test.
    if (paved)
        for (int row : {12, 13})
            if (AllMarked(row, marked)) return found(row);
    for (int row = 0; row <= 8; ++row)
        if (AllMarked(row, marked)) return found(row);
    // A dead end takes the first of rows 0 to 2 that has its one side, and out tells the caller
    // which side that is.
    if (count == 1)
        for (int row = 0; row <= 2; ++row)
            if (HasSide(RoadPieceTable[std::size_t(row)], j[0])) return out = static_cast<std::int16_t>(j[0]), found(row);
    return -1;
}

// Clears a hex for a line whose flag is own. A hex with one of the flags in roads keeps its flags
// and pieces and gains own; otherwise a building or woods gives way, and setFlags drops every
// other flag. Open ground is left alone and does not get own, so the caller still has to add the
// flag. A second call does not empty gRoad again, since the trees and buildings are gone from the
// flags.
void Prepare(std::int16_t x, std::int16_t y, std::uint32_t own, std::uint32_t roads)
{
    const GeneratorHex h{x, y};
    if (!h.inside()) return;
    if ((h.flags() & roads) != 0) {
        h.addFlags(own);
        h.flatten();
    } else if ((h.flags() & (kBuildings | Terrain::Trees)) != 0) {
        h.set(gRoad, -1);
        h.set(gField, -1);
        h.setFlags(own);
        h.flatten();
    }
}

using StepFn = std::int16_t (*)(std::int16_t, std::int16_t, std::int16_t&);
using PrepareFn = void (*)(std::int16_t, std::int16_t);

// What a builder lays; the walk is shared.
struct LineSpec {
    Kind kind;
    std::uint32_t flag;
    // Added to a bridged hex in place of flag. The roads' sets lack the road flag, so
    // RefitLinePieces skips a road bridge that got that flag from nowhere else, while the
    // railway's set holds Railway itself.
    std::uint32_t bridgeFlags;
    int turnOffset;                       // added to the secondary turn pieces
    std::array<std::int16_t, 6> straight;  // by heading
    std::array<std::int16_t, 6> bridge;
    // Pieces for even and odd rows, laid in pairs by ColumnRun.
    std::int16_t columnEven, columnOdd;
    int pictureOffset;
    int treeDistance;  // roadside trees above this distance; -1 none
    StepFn step;
    PrepareFn prepare;
    bool paved() const { return kind == Kind::Paved; }
    // Secondary roads, railways and tramlines share gRoad; pictureOffset keeps the rail pictures
    // apart from the road ones there.
    std::int16_t* plane() const { return kind == Kind::Paved ? gPaved : gRoad; }
    std::int16_t picture(std::int16_t piece) const { return Picture(piece, pictureOffset); }
    std::int16_t turnPiece(std::int16_t d, int turn) const
    {
        // d indexes the table, so a negative heading has to be replaced before a piece is asked
        // for.
        return static_cast<std::int16_t>(RoadTurnTable[std::size_t(d)][std::size_t(turn)] + turnOffset);
    }
};

// Opposite headings share a piece, in this and the next three tables: headings 0 and 3 both give
// 936 here.
constexpr std::array<std::int16_t, 6> kSecondaryStraight = {936, 952, 937, 936, 952, 937};
constexpr std::array<std::int16_t, 6> kPavedStraight = {988, 1004, 989, 988, 1004, 989};
constexpr std::array<std::int16_t, 6> kSecondaryBridge = {974, 976, 975, 974, 976, 975};
constexpr std::array<std::int16_t, 6> kPavedBridge = {1026, 1028, 1027, 1026, 1028, 1027};

const LineSpec kPaved{Kind::Paved, Terrain::PavedRoad, Terrain::StoneBridge, kPavedPieceOffset, kPavedStraight,
                      kPavedBridge, 1006, 1007, 0, 2, PavedRoadHexStep, PrepareHexForPavedRoad};
const LineSpec kSecondary{Kind::Secondary, Terrain::SecondaryRoad, Terrain::WoodBridge, 0, kSecondaryStraight,
                          kSecondaryBridge, 954, 955, 0, 3, SecondaryRoadHexStep, PrepareHexForSecondaryRoad};
// The railway lays the bridge pieces its step knows (it once laid the paved ones).
const LineSpec kRailway{Kind::Railway, Terrain::Railway, Terrain::StoneBridge | Terrain::Railway, 0,
                        kSecondaryStraight, kSecondaryBridge, 954, 955, kRailBank, -1, RailwayHexStep,
                        PrepareHexForRailway};
// The tramline's column run lays its own column frames (it once laid the railway's).
const LineSpec kTramline{Kind::Tramline, Terrain::Tramlines, Terrain::WoodBridge | Terrain::Tramlines,
                         kPavedPieceOffset, kPavedStraight, kSecondaryBridge, 1006, 1007, kRailBank, -1,
                         TramlineHexStep, PrepareHexForTramline};

int TurnTowards(std::int16_t d, std::int16_t p)
{
    // Picks the shorter way round the six headings: from 5 to 0 the difference is -5, one step to
    // the right. Opposite headings turn left for 3 and right for -3. A difference of 0 gives left,
    // and this is what bends a walk that is already on course but far from its target.
    const int diff = p - d;
    return (diff == 1 || diff == 2 || diff == -3 || diff == -4 || diff == -5) ? kTurnRight : kTurnLeft;
}
// Within -5 to 5 these are exactly the differences for which TurnTowards answers left, so the two
// lists must change together.
bool LeftDiff(int diff) { return diff == -2 || diff == -1 || diff == 0 || diff == 3 || diff == 4 || diff == 5; }

std::int16_t Next(std::int16_t d, int turn)
{
    if (turn == kTurnLeft) return WrapDirection(static_cast<std::int16_t>(d - 1));
    if (turn == kTurnRight) return WrapDirection(static_cast<std::int16_t>(d + 1));
    return d;
}

// A step that finds no piece leaves the laid one: storing its -1 would keep
// the road's flag on a hex that shows no road.
void Refit(const LineSpec& s, const GeneratorHex& h, std::int16_t& out)
{
    // Set before the test, so an end hex outside the arrays reports 99 and is not touched.
    out = 99;
    if (!h.inside()) return;
    const std::int16_t picture = s.step(static_cast<std::int16_t>(h.x), static_cast<std::int16_t>(h.y), out);
    if (picture != -1) h.set(s.plane(), picture);
}

// The state of one walk: h_ is the hex to be laid next, d_ the heading by which it was entered, p_
// the last direction worked out towards the target and dist_ the distance left. stacked_ is never
// reset, so an object serves for a single Run. s_ is a reference, so the LineSpec must outlive the
// walk.
class RoadWalk {
public:
    RoadWalk(const LineSpec& s, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
        : s_(s), start_{x0, y0}, target_{x1, y1}
    {
    }

    // Lays the first piece, then for each hex measures the water ahead, follows a line already
    // there, lays a bridge, a column pair or a turn piece, and moves on. The early returns inside
    // the loop leave the pieces laid so far on the map and skip the fitting of both ends that End
    // does.
    std::int16_t Run(std::int16_t keep)
    {
        dist_ = HexDistance(static_cast<std::int16_t>(start_.x), static_cast<std::int16_t>(start_.y),
                            static_cast<std::int16_t>(target_.x), static_cast<std::int16_t>(target_.y));
        d_ = p_ = Direction(start_);
        if (TownBuilding(start_)) return keep;
        Start();
        Move(d_, true);
        // The target is tested before Outside, so a target one hex beyond the map still ends the
        // walk through End instead of giving -1.
        for (int steps = 0; !(h_.x == target_.x && h_.y == target_.y) && dist_ > 0; ++steps) {
            if (steps > kMaxRoadWalk || Outside()) return -1;
            if (Secondary() && TownBuilding(h_)) return keep;
            // A wiggle of 0 keeps a walk straight once it is on course. At distance 12, on course
            // and not quiet, the turn becomes left; under 9 the walk holds its line. Quiet is
            // asked once per hex because it may draw a random number.
            const int wiggle = Quiet() ? 0 : dist_;
            int turn = ((p_ == d_ && wiggle < 9) || d_ < 0) ? kTurnStraight : TurnTowards(d_, p_);
            // This also replaces a negative d_ with the preferred direction before d_ indexes the
            // piece tables.
            if (turn == kTurnStraight) d_ = p_;
            // A railway or tramline has no roadside trees and draws nothing for them.
            if (s_.treeDistance >= 0 && Random(10) < GenTreeLevel && wiggle > s_.treeDistance)
                PlantRoadsideTrees(static_cast<std::int16_t>(h_.x), static_cast<std::int16_t>(h_.y));
            bool wide = false;
            // Prepare can flatten the hex and replace its flags, so whether it runs before or
            // after the measurement can change the score. The order differs by kind and has to
            // stay as it is.
            if (s_.paved()) {
                Prepare(h_);
                wide = MeasureWaterCrossing(d_, static_cast<std::int16_t>(h_.x), static_cast<std::int16_t>(h_.y));
            } else {
                wide = MeasureWaterCrossing(d_, static_cast<std::int16_t>(h_.x), static_cast<std::int16_t>(h_.y));
                Prepare(h_);
            }
            if (Follow(turn, wide)) return End(true);
            // Follow may have moved h_ on to a hex that has not been prepared yet.
            Prepare(h_);
            if (WaterLike(h_)) {
                h_.set(s_.plane(), s_.picture(s_.bridge[std::size_t(d_)]));
                h_.addFlags(s_.bridgeFlags);
                // Over water the heading is kept and the chosen turn dropped. Only a paved road
                // takes a new preferred direction here; the other kinds carry the old p_ until
                // they next move on from land.
                Move(d_, s_.paved());
                continue;
            }
            if (ColumnRun()) {
                turn = kTurnStraight;
            } else if (h_.x == target_.x && h_.y < target_.y - 2) {
                Lay(s_.straight[std::size_t(d_)]);
                turn = kTurnStraight;
            } else {
                Lay(s_.turnPiece(d_, turn));
            }
            Move(Next(d_, turn), true);
        }
        return End(false);
    }

private:
    // True for railways and tramlines too, so the limits on secondary roads below also bind them.
    bool Secondary() const { return !s_.paved(); }
    std::int16_t Direction(const GeneratorHex& from) const
    {
        return HexDirection(static_cast<std::int16_t>(from.x), static_cast<std::int16_t>(from.y),
                            static_cast<std::int16_t>(target_.x), static_cast<std::int16_t>(target_.y));
    }
    static bool TownBuilding(const GeneratorHex& h) { return (h.flags() & kBuildings) != 0 && h.townBlock() == 1; }
    void Prepare(const GeneratorHex& h) const
    {
        s_.prepare(static_cast<std::int16_t>(h.x), static_cast<std::int16_t>(h.y));
    }
    void Lay(std::int16_t piece) const
    {
        // Overwrites what the plane holds. Follow has normally passed the hexes with an older
        // piece by now, up to its limit of ten.
        h_.set(s_.plane(), s_.picture(piece));
        h_.addFlags(s_.flag);
    }

    void Start()
    {
        // Must come before the piece is laid, as it can empty gRoad and replace the flags.
        Prepare(start_);
        if (WaterLike(start_)) {
            start_.set(s_.plane(), s_.picture(s_.bridge[std::size_t(d_)]));
            start_.addFlags(s_.bridgeFlags);
        } else {
            start_.set(s_.plane(), s_.picture(s_.straight[std::size_t(d_)]));
            start_.setFlags((start_.flags() | s_.flag) & ~Terrain::Impassable);
        }
        h_ = start_;
    }

    // One hex in the heading; the preferred direction and the distance follow.
    void Move(std::int16_t d, bool preferred)
    {
        d_ = d;
        h_ = Neighbour(h_, d_);
        dist_ = HexDistance(static_cast<std::int16_t>(h_.x), static_cast<std::int16_t>(h_.y),
                            static_cast<std::int16_t>(target_.x), static_cast<std::int16_t>(target_.y));
        if (preferred) p_ = Direction(h_);
    }

    bool Outside() const
    {
        if (!h_.inside()) return true;
        // A line from the left edge may not pass the column of its target, nor one from the top
        // its row: with the target at x 60, reaching x 61 ends the walk.
        if (start_.x == 0 && h_.x > target_.x) return true;
        if (start_.y == 0 && h_.y > target_.y) return true;
        return Secondary() && (h_.x > LastInnerColumn() || h_.y > LastInnerRow());
    }

    // No wiggle and no roadside trees near the map's edge, in a used zone, and mostly.
    bool Quiet() const
    {
        // On a map 60 wide this covers columns 0 to 4 and 55 to 59. These early returns draw
        // nothing, so reordering the tests would shift every later random draw.
        if (h_.x < 5 || h_.x > MapWidth - 6 || h_.y < 5 || h_.y > MapHeight - 6) return true;
        if (ZoneUseAt(h_.x, h_.y) != 0) return true;
        return Random(9) > 1;
    }

    // Along a line already there: a paved road pushes the older pieces down a
    // plane, the others lay theirs beside it in gField. True when the target was reached.
    bool Follow(int& turn, bool wide)
    {
        const std::int16_t* existing = s_.plane();
        // stacked_ counts over the whole walk, not for each line met. After ten shared hexes the
        // walk stops following, and Run lays its piece over the older one.
        while (h_.get(existing) != -1 && stacked_ < 10) {
            ++stacked_;
            const std::int16_t piece = s_.picture(s_.turnPiece(d_, turn));
            if (s_.paved()) {
                // The planes shift from the bottom up: gRoad is saved before gPaved replaces it,
                // and what gField held is lost.
                h_.set(gField, h_.get(gRoad));
                h_.set(gRoad, h_.get(gPaved));
                h_.set(gPaved, piece);
            } else {
                h_.set(gField, piece);
            }
            h_.flatten();
            h_.addFlags(s_.flag);
            // The junction table is read with road pictures only, without the rail bank, so the
            // rail kinds have nothing to merge.
            if (s_.kind == Kind::Paved || s_.kind == Kind::Secondary)
                MergeRoadJunction(static_cast<std::int16_t>(h_.x), static_cast<std::int16_t>(h_.y));
            if (h_.x == target_.x && h_.y == target_.y) return true;
            Move(Next(d_, turn), true);
            const int diff = p_ - d_;
            // dist_ counts here rather than the wiggle of Run, so a followed line bends on quiet
            // ground too until it is closer than 9. With a wide crossing ahead the turn is
            // otherwise to the right, whatever the difference.
            if ((p_ == d_ && dist_ < 9) || (d_ < 0 && !wide))
                turn = kTurnStraight;
            else
                turn = LeftDiff(diff) && !wide ? kTurnLeft : kTurnRight;
        }
        return false;
    }

    // Straight down the target's column: the column pieces of both rows.
    bool ColumnRun()
    {
        // With the target at row 40 the last row to start a pair is 37; its second hex is 38,
        // still short of the target.
        if (h_.x != target_.x || h_.y >= target_.y - 2) return false;
        const GeneratorHex up{h_.x, h_.y - 1}, down{h_.x, h_.y + 1};
        if (h_.level() < 0 || up.level() < 0 || down.level() < 0) return false;
        const bool even = h_.y % 2 == 0;
        // The heading has to suit the row, 2 on even rows and 3 on odd ones. Otherwise Run lays
        // the plain straight piece in this column.
        if (!((d_ == 2 && even) || (d_ == 3 && !even))) return false;
        if (Secondary() && h_.townBlock() != 0) return false;
        Lay(even ? s_.columnEven : s_.columnOdd);
        h_ = down;
        const std::int16_t piece = s_.picture(even ? s_.columnOdd : s_.columnEven);
        std::int16_t* first = s_.paved() ? gPaved : gRoad;
        std::int16_t* second = s_.paved() ? gRoad : gPaved;
        // The second hex may already hold a line, so the piece goes to whichever plane is free.
        // With both taken no picture is laid, yet the hex still gets the flag.
        std::int16_t* placed = h_.get(first) == -1 ? first : h_.get(second) == -1 ? second : nullptr;
        if (placed != nullptr) h_.set(placed, piece);
        Prepare(h_);
        // Preparing a hex under trees or a building empties gRoad: the piece just laid there goes back.
        if (placed != nullptr && !h_.hasPicture(placed)) h_.set(placed, piece);
        h_.addFlags(s_.flag);
        return true;
    }

    // Returns the heading when the walk reached its target along an older line, otherwise the
    // joining side of the target or 99. In that case the target has had no piece laid: it is
    // prepared, and then gets the one its neighbours call for, so the last piece of the walk must
    // already be down.
    std::int16_t End(bool followed)
    {
        std::int16_t out = 99;
        if (followed) {
            Refit(s_, start_, out);
            Refit(s_, target_, out);
            return d_;
        }
        Prepare(target_);
        Refit(s_, target_, out);
        // A variable of its own, so that the side found at the start does not replace the result
        // for the target.
        std::int16_t ignored = 99;
        Refit(s_, start_, ignored);
        return out;
    }

    const LineSpec& s_;
    GeneratorHex start_, target_;
    GeneratorHex h_{0, 0};
    std::int16_t d_ = 0, p_ = 0;
    int dist_ = 0;
    int stacked_ = 0;
};

} // namespace

// The four steps only read the map; storing the picture is left to Refit.
std::int16_t PavedRoadHexStep(std::int16_t x, std::int16_t y, std::int16_t& out) { return RoadStep(x, y, out, Kind::Paved); }
std::int16_t SecondaryRoadHexStep(std::int16_t x, std::int16_t y, std::int16_t& out)
{
    return RoadStep(x, y, out, Kind::Secondary);
}
std::int16_t RailwayHexStep(std::int16_t x, std::int16_t y, std::int16_t& out) { return RoadStep(x, y, out, Kind::Railway); }
std::int16_t TramlineHexStep(std::int16_t x, std::int16_t y, std::int16_t& out) { return RoadStep(x, y, out, Kind::Tramline); }

std::int16_t LoneRoadPiece(std::int16_t roadPlane)
{
    switch (roadPlane) {
    case kLonePaved: return RowPicturesOf(Kind::Paved, 0).lay;
    case kLoneRailway: return RowPicturesOf(Kind::Railway, 0).lay;
    case kLoneTramline: return RowPicturesOf(Kind::Tramline, 0).lay;
    default: return RowPicturesOf(Kind::Secondary, 0).lay;
    }
}

// The line's own flag is not among the roads passed, so a wooded hex that has only that flag is
// cleared like any other woods.
void PrepareHexForPavedRoad(std::int16_t x, std::int16_t y) { Prepare(x, y, Terrain::PavedRoad, Terrain::SecondaryRoad); }
void PrepareHexForSecondaryRoad(std::int16_t x, std::int16_t y) { Prepare(x, y, Terrain::SecondaryRoad, Terrain::PavedRoad); }
void PrepareHexForRailway(std::int16_t x, std::int16_t y)
{
    Prepare(x, y, Terrain::Railway, Terrain::PavedRoad | Terrain::SecondaryRoad);
}
void PrepareHexForTramline(std::int16_t x, std::int16_t y)
{
    Prepare(x, y, Terrain::Tramlines, Terrain::PavedRoad | Terrain::SecondaryRoad);
}

// Adds up the open water along the heading: 2 for a water hex of a wide river, 6 for a stream, 1
// for other water or ice, and 99 for each bridge stepped onto. Twelve wide-river hexes score 24
// and count as wide; eleven score 22 and do not. The call can also change the map where the water
// ends.
bool MeasureWaterCrossing(std::int16_t heading, std::int16_t x, std::int16_t y)
{
    int score = 0;
    GeneratorHex h{x, y};
    const auto open = [](const GeneratorHex& w) {
        const std::int16_t c = w.code();
        return (w.level() < 0 && c == tc::StreamPictures) || c == tc::FrozenStreamPictures || c == tc::ThickIce ||
               c == tc::Water;
    };
    for (int steps = 0; open(h) && !IsOffMap(static_cast<std::int16_t>(h.x), static_cast<std::int16_t>(h.y)) &&
                        steps < kMapColumns + kMapRows;
         ++steps) {
        if (h.code() == tc::Water && gWideRiver != 0)
            score += 2;
        else
            score += (h.flags() & Terrain::Stream) != 0 ? 6 : 1;
        h = Neighbour(h, heading);
        // Tested on the hex just stepped onto, so a bridge counts even when that hex ends the
        // loop.
        if ((h.flags() & kBridges) != 0) score += 99;
    }
    const std::uint32_t f = h.flags();
    // h is now the hex where the loop stopped, which is the starting hex if no open water lay
    // there. Raised from below 0 to level 4, a landing no longer counts as water by its level.
    if (h.inside() && h.level() < 0 && (f & Terrain::Swamp) != 0 && (f & kBuildings) == 0 && (f & Terrain::Stream) == 0) {
        h.setFlags(f & ~Terrain::Swamp);
        PaintHexCode(static_cast<std::int16_t>(BaseTerrainCode + 1), static_cast<std::int16_t>(h.x),
                     static_cast<std::int16_t>(h.y));
        gBlock[h.index()].Level = 4;
        gBlock[h.index()].TopLevel = 0;
        BuildTerrainEdges();
    }
    return score > 22;
}

void MergeRoadJunction(std::int16_t x, std::int16_t y)
{
    const GeneratorHex h{x, y};
    if (!h.inside()) return;
    const auto pair = [](std::int16_t u, std::int16_t v, std::int16_t a, std::int16_t b) {
        return (u == a && v == b) || (u == b && v == a);
    };
    // The pieces match in either order, and the first matching entry ends the search. A paved pair
    // needs a hex without the secondary flag, the other pair one without the paved flag, so a hex
    // with both flags keeps its two pieces.
    for (const RoadJunction& j : RoadJunctionTable) {
        const std::int16_t a = Picture(j.a, 0), b = Picture(j.b, 0), junction = Picture(j.junction, 0);
        if (pair(h.get(gPaved), h.get(gRoad), a, b) && (h.flags() & Terrain::SecondaryRoad) == 0) {
            h.set(gPaved, junction);
            h.set(gRoad, -1);
            return;
        }
        if (pair(h.get(gField), h.get(gRoad), a, b) && (h.flags() & Terrain::PavedRoad) == 0) {
            h.set(gRoad, junction);
            h.set(gField, -1);
            return;
        }
    }
}

// Each builder makes a fresh RoadWalk, so the count of followed hexes starts at zero for each
// line.
std::int16_t BuildPavedRoad(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep)
{
    return RoadWalk(kPaved, x0, y0, x1, y1).Run(keep);
}
std::int16_t BuildSecondaryRoad(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep)
{
    return RoadWalk(kSecondary, x0, y0, x1, y1).Run(keep);
}
std::int16_t BuildRailway(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep)
{
    return RoadWalk(kRailway, x0, y0, x1, y1).Run(keep);
}
std::int16_t BuildTramline(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep)
{
    return RoadWalk(kTramline, x0, y0, x1, y1).Run(keep);
}

void RefitLinePieces()
{
    const auto refit = [](std::int16_t x, std::int16_t y, std::uint32_t needs, std::uint32_t without, const LineSpec& s) {
        const GeneratorHex h{x, y};
        if ((h.flags() & needs) == 0 || (h.flags() & without) != 0) return;
        std::int16_t out = 0;
        Refit(s, h, out);
    };
    // The neighbours are fitted again as well, since a new piece here changes what joins them.
    // This also reaches the outermost hexes, which the scan itself leaves out, and fits many hexes
    // more than once.
    const auto around = [&](std::int16_t x, std::int16_t y, std::uint32_t needs, std::uint32_t without, const LineSpec& s) {
        refit(x, y, needs, without, s);
        for (std::int16_t d = 0; d < 6; ++d) {
            const GeneratorHex n = Neighbour({x, y}, d);
            refit(static_cast<std::int16_t>(n.x), static_cast<std::int16_t>(n.y), needs, without, s);
        }
    };
    for (std::int16_t x = 1; x < MapWidth - 1; ++x)
        for (std::int16_t y = 1; y < MapHeight - 1; ++y) {
            const std::uint32_t f = GeneratorHex{x, y}.flags();
            if (f & Terrain::PavedRoad) around(x, y, Terrain::PavedRoad, 0, kPaved);
            if (f & Terrain::SecondaryRoad) around(x, y, Terrain::SecondaryRoad, 0, kSecondary);
            // Railways and secondary roads share gRoad, so on a hex with both the road's piece
            // would be overwritten.
            if ((f & Terrain::Railway) && !(f & Terrain::SecondaryRoad))
                around(x, y, Terrain::Railway, Terrain::SecondaryRoad, kRailway);
        }
}

void FinishLineFeatures()
{
    for (std::int16_t x = 0; x < MapWidth; ++x)
        for (std::int16_t y = 0; y < MapHeight; ++y) {
            HexCell& h = gBlock[HexIndex(x, y)];
            const auto f = static_cast<std::uint32_t>(h.TerrainFlags);
            // Raises no stream: one at level 0 or above sinks to -1, and deeper ones wait for the
            // second pass.
            if ((f & Terrain::Stream) && h.Level >= 0) {
                h.Level = -1;
                h.TopLevel = 0;
            }
            if ((f & (Terrain::Stream | Terrain::Water)) || gTerId[HexIndex(x, y)] == tc::ThickIce)
                h.TerrainFlags = static_cast<std::int32_t>(static_cast<std::uint32_t>(h.TerrainFlags) & ~Terrain::Slope);
            // A hex with both building flags gets the wooden height of 15.
            if (f & Terrain::WoodBuilding)
                h.TopLevel = 15;
            else if (f & Terrain::StoneBuilding)
                h.TopLevel = 20;
            if ((f & kBuildings) && h.FeatureValue < 100) h.FeatureValue = 100;
        }
    for (std::int16_t x = 1; x < MapWidth; ++x)
        for (std::int16_t y = 1; y < MapHeight; ++y) {
            HexCell& h = gBlock[HexIndex(x, y)];
            const auto f = static_cast<std::uint32_t>(h.TerrainFlags);
            // By now streams lie at -1 or lower, so this only lifts some of the deeper ones to -1.
            // Hexes under a stone bridge are passed over without a draw.
            if ((f & Terrain::Stream) && !(f & Terrain::StoneBridge) && Random(100) < 10) h.Level = -1;
        }
}

void GenerateRailway(std::int16_t level)
{
    if (RailwayChance() < 1 || gBeach == 1) return;
    // With a chance of 20 and a level of 5, a draw above 25 means no railway.
    if (Random(99) > RailwayChance() + level) return;
    int kind = RandomRange1(3);
    // Beside a wide river the first kind becomes the second, so the line runs from one side of the
    // map to the other.
    if (gWideRiver != 0 && kind < 2) ++kind;
    const int w = MapWidth, h = MapHeight;
    // The draws of the first kind are made whatever the kind.
    int startX = w / 2 + Random(static_cast<std::int16_t>(w / 3));
    startX -= Random(static_cast<std::int16_t>(h / 3));
    int endX = 0;
    if (Random(99) > 50)
        endX = w / 2 - Random(static_cast<std::int16_t>(h / 3)) - 3;
    else
        endX = w / 2 + Random(static_cast<std::int16_t>(h / 3)) + 3;
    // Kind 2 runs from west to east and kind 3 back. On a map 100 wide the two ends are set around
    // columns 25 and 75, each shifted by two small draws.
    if (kind > 1) {
        int west = w / 4 + Random(static_cast<std::int16_t>(w / 8));
        west -= Random(static_cast<std::int16_t>(h / 8));
        int east = static_cast<int>(static_cast<long double>(w) * 0.75L) + Random(static_cast<std::int16_t>(w / 8));
        east -= Random(static_cast<std::int16_t>(h / 8));
        startX = kind == 2 ? west : east;
        endX = kind == 2 ? east : west;
    }
    BuildRailway(static_cast<std::int16_t>(startX), 0, static_cast<std::int16_t>(endX), static_cast<std::int16_t>(h - 1), -1);
}

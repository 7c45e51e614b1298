/*
 * Lays lines across the hex map by walking from a start hex to a target and painting joined
 * pictures on the way. WalkLine does the walking and hands the hexes to a LineKind, whose stream,
 * hedgerow and trench versions decide what goes into the hex record and the gRiver, gRoad and
 * gField planes. LineStep fits a single hex by reading its neighbours' pictures back from gRiver,
 * so it depends on those being laid already. A stream draws its grounds once, and DressStreamBanks
 * paints them along its course. The builders at the end wrap a walk and return its last heading or
 * -1.
 */
#include "game/rules/editor/stream_lines.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_pictures.h"
#include "game/data/editor/line_tiles.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"

namespace tc = TerrainCodes;

namespace {

using PictureOf = std::int16_t (*)(std::int16_t piece);

// A walk that never reaches its target gives up rather than running on.
constexpr int kMaxWalk = 4 * (kMapColumns + kMapRows);

// The hex's record, or none outside the arrays.
HexCell* CellAt(int x, int y) { return IsInMapArrays(x, y) ? &gBlock[HexIndex(x, y)] : nullptr; }
std::uint32_t FlagsAt(int x, int y)
{
    const HexCell* h = CellAt(x, y);
    return h ? static_cast<std::uint32_t>(h->TerrainFlags) : 0u;
}
void SetFlagsAt(int x, int y, std::uint32_t flags)
{
    if (HexCell* h = CellAt(x, y)) h->TerrainFlags = static_cast<std::int32_t>(flags);
}
std::int16_t LevelAt(int x, int y)
{
    const HexCell* h = CellAt(x, y);
    return h ? h->Level : std::int16_t{0};
}
void SetPlane(std::int16_t* plane, int x, int y, std::int16_t value)
{
    if (IsInMapArrays(x, y)) plane[HexIndex(x, y)] = value;
}

// The heading after a turn, wrapped to stay in 0..5: heading 0 turned left becomes 5, heading 5
// turned right becomes 0.
std::int16_t Next(std::int16_t d, int turn)
{
    if (turn == kTurnLeft) return WrapDirection(static_cast<std::int16_t>(d - 1));
    if (turn == kTurnRight) return WrapDirection(static_cast<std::int16_t>(d + 1));
    return d;
}

// The shared turning rule: towards the preferred direction p, one direction a hex.
int TurnTowards(std::int16_t d, std::int16_t p)
{
    // p and d differ here, as WalkLine goes straight otherwise. The turn is right when counting up
    // from d is the shorter way round: d = 5 and p = 1 give -4, and 5, 0, 1 is two right turns.
    // The opposite heading is a tie settled by the sign: 3 turns left, -3 turns right.
    const int diff = p - d;
    return (diff == 1 || diff == 2 || diff == -3 || diff == -4 || diff == -5) ? kTurnRight : kTurnLeft;
}

// The picture of the piece that joins the neighbours' pieces; with no join,
// the one-hex piece (the straight piece of row 0) and no `joined`.
std::int16_t LineStep(std::int16_t x, std::int16_t y, std::int16_t& out, PictureOf picture, bool* joined = nullptr)
{
    // Set ahead of all the returns, so a caller can tell a single join (a side 0..5) from none or
    // several (99) whichever way the function leaves.
    out = kNoSingleJoin;
    if (joined) *joined = false;
    int joins[3] = {-1, -1, -1};
    int count = 0;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny)) continue;
        const std::int16_t last = gRiver[HexIndex(nx, ny)];
        for (const LinePiece& p : StreamPieceTable) {
            // A neighbour counts only if this line's picture function yields its picture, which
            // keeps other kinds of line from joining. The neighbour in direction d must have side
            // d, and the hex itself then gets the opposite number: d = 1 marks side 4, d = 4 marks
            // side 1.
            if (picture(p.piece) != last || !HasSide(p, d)) continue;
            // Three joins are kept at most, and a further one overwrites the third slot:
            // neighbours 0, 1, 2 and 3 leave sides 3, 4 and 0, with 5 lost.
            joins[count < 3 ? count : 2] = (d + 3) % 6;
            if (count < 3) ++count;
            break;
        }
    }
    // A line hex that nothing joins still shows a piece: the neighbour's
    // picture it once took could be any line's, or none, leaving the flag bare.
    if (count == 0) return picture(StreamPieceTable[0].piece);
    if (joined) *joined = true;
    // A single join is reported through out, and the hex takes the first of rows 0 to 2 that has
    // that side.
    if (count == 1) {
        for (int row = 0; row < 3; ++row)
            if (HasSide(StreamPieceTable[std::size_t(row)], joins[0])) {
                out = static_cast<std::int16_t>(joins[0]);
                return picture(StreamPieceTable[std::size_t(row)].piece);
            }
    }
    std::uint8_t marked = 0;
    for (int k = 0; k < count; ++k) marked = static_cast<std::uint8_t>(marked | SideBit(joins[k]));
    // A row fits when all its sides are marked, even if further sides are marked too. Rows 15 to
    // 22 therefore go first: a fit among rows 0 to 14 would end the search before they were tried.
    for (int row = 15; row <= 22; ++row)
        if ((StreamPieceTable[std::size_t(row)].sides & marked) == StreamPieceTable[std::size_t(row)].sides)
            return picture(StreamPieceTable[std::size_t(row)].piece);
    for (int row = 0; row <= 14; ++row)
        if ((StreamPieceTable[std::size_t(row)].sides & marked) == StreamPieceTable[std::size_t(row)].sides)
            return picture(StreamPieceTable[std::size_t(row)].piece);
    // Reached when no row has all its sides among the marked ones.
    return picture(StreamPieceTable[0].piece);
}

// The zone block one block column to the left of the hex takes the line.
void MarkLineZone(int x, int y) { MarkZoneUse(x - kZoneSize, y, ZoneOccupied); }

// What each line paints; the walk is the same for all three.
class LineKind {
public:
    virtual ~LineKind() = default;
    // False ends the build with -1.
    virtual bool Start(std::int16_t x, std::int16_t y, std::int16_t d) = 0;
    // Called for the hexes between start and target. d is the heading the walk came in by and turn
    // the change it makes on leaving, so the two together pick the piece.
    virtual bool Hex(std::int16_t x, std::int16_t y, std::int16_t d, int turn) = 0;
    // -1 ends the build with -1, 1 with the heading (a single join), 0 goes on to the finish.
    virtual int Arrive(std::int16_t x, std::int16_t y) = 0;
    virtual bool Finish(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) = 0;
};

// Start lays the first hex, Hex those between and Arrive the target. A piece depends on both the
// way in and the way out, so the turn is worked out before Hex is called and d is advanced only
// after it. A target one step from the start never enters the loop: Arrive is not called and
// Finish alone deals with it.
std::int16_t WalkLine(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, LineKind& line)
{
    MarkLineZone(x0, y0);
    std::int16_t d = HexDirection(x0, y0, x1, y1);
    if (!line.Start(x0, y0, d)) return -1;
    std::int16_t x = 0, y = 0;
    StepHex(d, 1, x0, y0, x, y);
    // A first step off the map goes straight to Finish, and the result is then the starting
    // heading.
    if (!IsOffMap(x, y)) {
        for (int steps = 0; !(x == x1 && y == y1); ++steps) {
            // The step limit is needed because one direction of turn a hex is too little to leave
            // a ring: a walk passing beside its target can circle it through the same six hexes
            // for good. With arrays of 160 x 200 the limit is 4 * (160 + 200) = 1440.
            if (!IsInMapArrays(x, y) || steps > kMaxWalk) return -1;
            const std::int16_t p = HexDirection(x, y, x1, y1);
            const int turn = p == d ? kTurnStraight : TurnTowards(d, p);
            if (!line.Hex(x, y, d, turn)) return -1;
            d = Next(d, turn);
            std::int16_t nx = 0, ny = 0;
            StepHex(d, 1, x, y, nx, ny);
            x = nx;
            y = ny;
            if (IsOffMap(x, y)) continue;  // walked like any hex, but marks no zone and ends nothing
            MarkLineZone(x, y);
            if (x == x1 && y == y1) {
                const int arrived = line.Arrive(x, y);
                if (arrived < 0) return -1;
                // A single join at the target ends the walk without Finish, so the ends are not
                // refitted.
                if (arrived > 0) return d;
            }
        }
    }
    if (!line.Finish(x0, y0, x1, y1)) return -1;
    return d;
}

// The bank codes of a stream and its own ground.
struct StreamGrounds {
    // own is a copy of one of the other three and is the ground painted under and beside the
    // stream.
    std::int16_t marsh, rough, bank, own;
};

// Starts from the season's codes, then lets theme and climate replace marsh or bank. Each desert
// test draws a fresh number, and the && skips the draw outside the desert, so how many random
// numbers a call uses depends on the scenario.
StreamGrounds ChooseStreamGrounds()
{
    const ScenarioRecord& s = ScenarioState;
    const WaterCodes w = SeasonWaterCodes();
    StreamGrounds g{w.marsh, w.rough, w.bank, 0};
    if ((s.Theme == 3 || JungleMap == 1) && Random(99) > 50) g.marsh = tc::Swamp;
    const bool desert = s.Season == 0;
    if (s.Theme == 2) {
        if (Random(99) > 66) g.marsh = tc::Swamp;
    } else if (desert && Random(99) < 25) {
        g.marsh = tc::Swamp;
    } else if (desert && Random(99) < 25) {
        g.bank = tc::GreySand;
    } else if (desert && Random(99) < 60) {
        g.bank = tc::SummerClear;
    } else if (desert && Random(99) < 50) {
        g.bank = tc::TallGrass;
    } else {
        g.marsh = tc::StreamMarsh;
    }
    // Chosen last, once marsh and bank are settled: DressStreamBanks tells the kind of ground by
    // comparing codes, so own must equal the final value.
    if (Random(99) < 33)
        g.own = g.marsh;
    else
        g.own = Random(99) < 50 ? g.rough : g.bank;
    return g;
}

using StepFn = std::int16_t (*)(std::int16_t, std::int16_t, std::int16_t&);

// Both ends of a line take the pieces that fit their neighbours.
void RefitEnds(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, StepFn step)
{
    // The target is fitted first, so a start hex next to it already sees its new picture. The
    // joining side has no use here and is dropped.
    std::int16_t out = 0;
    if (IsInMapArrays(x1, y1)) SetPlane(gRiver, x1, y1, step(x1, y1, out));
    if (IsInMapArrays(x0, y0)) SetPlane(gRiver, x0, y0, step(x0, y0, out));
}

// A hex with woods loses them as a line passes: flags = the line's bit alone.
void ClearWoods(std::int16_t x, std::int16_t y, std::uint32_t lineFlag)
{
    // Outside the arrays or without trees nothing changes, so callers need not test first. The
    // picture of the woods sits in gField, which is why that plane is wiped too.
    HexCell* h = CellAt(x, y);
    if (h == nullptr || (static_cast<std::uint32_t>(h->TerrainFlags) & Terrain::Trees) == 0) return;
    h->TerrainFlags = static_cast<std::int32_t>(lineFlag);
    SetPlane(gRoad, x, y, -1);
    SetPlane(gField, x, y, -1);
    h->TopLevel = 0;
    h->FeatureValue = 0;
}

// Carries the grounds drawn once for the whole stream, so that bed and banks match along its
// length.
class StreamLine : public LineKind {
public:
    explicit StreamLine(const StreamGrounds& g) : g_(g) {}
    bool Start(std::int16_t x, std::int16_t y, std::int16_t d) override
    {
        // The start has no way in yet, so it takes the straight piece of the first heading.
        SetPlane(gRiver, x, y, SeasonTileId(StreamTurnTable[std::size_t(d)][kTurnStraight]));
        SetFlagsAt(x, y, FlagsAt(x, y) | Terrain::Stream);
        ClearWoods(x, y, Terrain::Stream);
        Dress(x, y);
        return true;
    }
    bool Hex(std::int16_t x, std::int16_t y, std::int16_t d, int turn) override
    {
        ClearWoods(x, y, Terrain::Stream);
        // The whole flag word is compared: a hex that is water and nothing else keeps its ground,
        // level and picture, though its neighbours are still dressed below.
        if (HexCell* h = CellAt(x, y); h != nullptr && FlagsAt(x, y) != Terrain::Water) {
            gRiver[HexIndex(x, y)] = SeasonTileId(StreamTurnTable[std::size_t(d)][std::size_t(turn)]);
            h->Level = -2;
            // Assigned rather than added, so road, field or other flags do not outlive the stream
            // here. Start and Arrive add Stream to the flags instead.
            h->TerrainFlags = static_cast<std::int32_t>(Terrain::Stream);
            PaintHexCode(g_.own, x, y);
        }
        Dress(x, y);
        return true;
    }
    int Arrive(std::int16_t x, std::int16_t y) override
    {
        // On plain water out keeps 99, so the walk goes on to Finish.
        std::int16_t out = kNoSingleJoin;
        if (FlagsAt(x, y) != Terrain::Water) {
            gRiver[HexIndex(x, y)] = StreamHexStep(x, y, out);
            gBlock[HexIndex(x, y)].Level = -2;
            SetFlagsAt(x, y, FlagsAt(x, y) | Terrain::Stream);
        }
        ClearWoods(x, y, Terrain::Stream);
        Dress(x, y);
        return out != kNoSingleJoin ? 1 : 0;
    }
    bool Finish(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) override
    {
        RefitEnds(x0, y0, x1, y1, StreamHexStep);
        return true;
    }

private:
    void Dress(std::int16_t x, std::int16_t y) { DressStreamBanks(x, y, g_.own, g_.marsh, g_.rough); }
    StreamGrounds g_;
};

// The raise of a hedge: RandomRange1(2) + 3.
std::int16_t HedgeRaise() { return static_cast<std::int16_t>(RandomRange1(2) + 3); }

// Lays a hedge that also lifts the ground it stands on by a random raise. The hedge itself is
// planted by Hedge, which Hex and Arrive call only at level 0 or above.
class HedgerowLine : public LineKind {
public:
    bool Start(std::int16_t x, std::int16_t y, std::int16_t d) override
    {
        SetPlane(gRiver, x, y, HedgerowTileId(StreamTurnTable[std::size_t(d)][kTurnStraight]));
        SetFlagsAt(x, y, Terrain::Hedgerow);
        if (HexCell* h = CellAt(x, y)) h->Level = static_cast<std::int16_t>(h->Level + HedgeRaise());
        return true;
    }
    bool Hex(std::int16_t x, std::int16_t y, std::int16_t d, int turn) override
    {
        HexCell* h = CellAt(x, y);
        if (h == nullptr) return true;
        if ((FlagsAt(x, y) & Terrain::Trees) != 0) {
            h->TerrainFlags = static_cast<std::int32_t>(Terrain::Hedgerow);
            SetPlane(gRoad, x, y, -1);
            SetPlane(gField, x, y, -1);
            h->FeatureValue = 20;
            h->Level = static_cast<std::int16_t>(h->Level + HedgeRaise());
            h->TopLevel = HedgeRaise();
        }
        // The level is read after the woods branch, which may have raised it: with a raise of 4 a
        // wooded hex at -2 stands at 2 by now and gets its hedge.
        if (h->Level >= 0) Hedge(x, y, HedgerowTileId(StreamTurnTable[std::size_t(d)][std::size_t(turn)]));
        return true;
    }
    int Arrive(std::int16_t x, std::int16_t y) override
    {
        // Sends a target below ground on to Finish, where HedgerowHexStep gives it a picture only
        // if a neighbour joins.
        if (LevelAt(x, y) < 0) return 0;
        std::int16_t out = kNoSingleJoin;
        Hedge(x, y, HedgerowHexStep(x, y, out));
        return out != kNoSingleJoin ? 1 : 0;
    }
    bool Finish(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) override
    {
        RefitEnds(x0, y0, x1, y1, HedgerowHexStep);
        return true;
    }

private:
    // Indexes the arrays unchecked: Hex has tested the record before, and WalkLine calls Arrive
    // only for a hex on the map.
    static void Hedge(std::int16_t x, std::int16_t y, std::int16_t picture)
    {
        HexCell& h = gBlock[HexIndex(x, y)];
        gRiver[HexIndex(x, y)] = picture;
        h.Level = static_cast<std::int16_t>(h.Level + HedgeRaise());
        h.TopLevel = HedgeRaise();
        h.FeatureValue = 20;
        h.TerrainFlags = static_cast<std::int32_t>(Terrain::Hedgerow);
    }
};

// Trench hexes are paid for one by one, so a walk may stop part way. On fresh level ground with 3
// points, the start and the next two hexes cost one each, and the hex after them ends the walk
// with -1.
class TrenchLine : public LineKind {
public:
    bool Start(std::int16_t x, std::int16_t y, std::int16_t d) override
    {
        // Has to come before the flag is set, since Charge takes nothing for a hex that already
        // has Trench.
        Charge(x, y);
        SetPlane(gRiver, x, y, TrenchTileId(StreamTurnTable[std::size_t(d)][kTurnStraight]));
        SetFlagsAt(x, y, Terrain::Trench);
        if (HexCell* h = CellAt(x, y)) h->TopLevel = Random(2);
        return true;
    }
    bool Hex(std::int16_t x, std::int16_t y, std::int16_t d, int turn) override
    {
        // Asked before anything else, so with no points left the walk stops even on a hex that is
        // already a trench or lies below ground.
        if (OutOfPoints()) return false;
        HexCell* h = CellAt(x, y);
        if (h == nullptr) return true;
        // Woods are cleared only where the trench is dug, and the hex is paid
        // for first: cleared to a trench it would pass as one already dug.
        if (h->Level < 0) return true;
        Charge(x, y);
        if ((FlagsAt(x, y) & Terrain::Trees) != 0) {
            h->TerrainFlags = static_cast<std::int32_t>(Terrain::Trench);
            SetPlane(gRoad, x, y, -1);
            SetPlane(gField, x, y, -1);
            h->TopLevel = Random(2);
            h->FeatureValue = 0;
        }
        gRoad[HexIndex(x, y)] = gField[HexIndex(x, y)] = -1;
        gRiver[HexIndex(x, y)] = TrenchTileId(StreamTurnTable[std::size_t(d)][std::size_t(turn)]);
        h->TopLevel = Random(2);
        h->FeatureValue = 20;
        h->TerrainFlags = static_cast<std::int32_t>(Terrain::Trench);
        return true;
    }
    int Arrive(std::int16_t x, std::int16_t y) override
    {
        if (OutOfPoints()) return -1;
        std::int16_t out = kNoSingleJoin;
        DigTarget(x, y, out);
        return out != kNoSingleJoin ? 1 : 0;
    }
    bool Finish(std::int16_t, std::int16_t, std::int16_t x1, std::int16_t y1) override
    {
        if (OutOfPoints()) return false;
        std::int16_t out = kNoSingleJoin;
        // Costs nothing for a target that Arrive has dug already, since its Trench flag is set. A
        // target next to the start is dug here for the first time.
        DigTarget(x1, y1, out);
        return true;
    }

    // Public because BuildTrenchLine asks it before the first hex. In the editor, or when
    // CurrentSide is neither 0 nor 1, the answer is false and digging is free.
    static bool OutOfPoints() { return Charged() && gMineBuy2[CurrentSide] == 0; }

private:
    // Outside the editor trench hexes are paid from CurrentSide's points.
    static bool Charged() { return InScenarioEditor == 0 && CurrentSide >= 0 && CurrentSide <= 1; }
    static void Charge(std::int16_t x, std::int16_t y)
    {
        // The test for more than 0 keeps the unsigned count from wrapping round when it is already
        // spent.
        if (Charged() && gMineBuy2[CurrentSide] > 0 && (FlagsAt(x, y) & Terrain::Trench) == 0) --gMineBuy2[CurrentSide];
    }
    static void DigTarget(std::int16_t x, std::int16_t y, std::int16_t& out)
    {
        HexCell* h = CellAt(x, y);
        // A target below ground costs nothing and leaves out untouched, so Arrive then returns 0.
        if (h == nullptr || h->Level < 0) return;
        Charge(x, y);
        gRoad[HexIndex(x, y)] = gField[HexIndex(x, y)] = -1;
        gRiver[HexIndex(x, y)] = TrenchLineHexStep(x, y, out);
        h->TopLevel = Random(2);
        h->FeatureValue = 0;
        h->TerrainFlags = static_cast<std::int32_t>(Terrain::Trench);
    }
};

} // namespace

WaterCodes SeasonWaterCodes()
{
    const ScenarioRecord& s = ScenarioState;
    // The winter branches need both season and month: season 2 in month 3 falls through to the
    // plain codes.
    if (s.Season == 2 && (s.Month == 1 || s.Month == 2)) return {tc::WinterStreamMarsh, tc::WinterRough, tc::WinterClear};
    if (s.Season == 2 && (s.Month == 11 || s.Month == 12)) return {tc::StreamMarsh, tc::WinterRough, tc::WinterGrass};
    return {tc::Swamp, tc::Rough, tc::Grass};
}

std::int16_t StreamHexStep(std::int16_t x, std::int16_t y, std::int16_t& out) { return LineStep(x, y, out, SeasonTileId); }

std::int16_t HedgerowHexStep(std::int16_t x, std::int16_t y, std::int16_t& out)
{
    bool joined = false;
    const std::int16_t picture = LineStep(x, y, out, HedgerowTileId, &joined);
    // The one-hex piece is refused below ground, while a hex that something joins keeps its
    // picture at any level.
    return !joined && LevelAt(x, y) < 0 ? std::int16_t{-1} : picture;
}

std::int16_t TrenchLineHexStep(std::int16_t x, std::int16_t y, std::int16_t& out) { return LineStep(x, y, out, TrenchTileId); }

void DressStreamBanks(std::int16_t x, std::int16_t y, std::int16_t ground, std::int16_t marsh, std::int16_t rough)
{
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (nx <= 0 || nx >= MapWidth || ny < 0 || ny >= MapHeight || !IsInMapArrays(nx, ny)) continue;
        // Water is tested first and uses up no random number. The higher GenStreamLevel is, the
        // more neighbours get dressed.
        if ((FlagsAt(nx, ny) & Terrain::Water) != 0 || Random(20) >= GenStreamLevel) continue;
        PaintHexCode(ground, nx, ny);
        HexCell& h = gBlock[HexIndex(nx, ny)];
        // The kind of ground is told by its code alone, so marsh wins if marsh and rough share
        // one. A bank ground matches neither and gets paint only.
        if (ground == marsh) {
            h.Level = -2;
            SetFlagsAt(nx, ny, FlagsAt(nx, ny) | Terrain::Swamp);
        } else if (ground == rough) {
            SetFlagsAt(nx, ny, FlagsAt(nx, ny) | Terrain::Rough);
        }
        // The hex the walk has just left is among the neighbours, and its Stream flag saves its
        // picture. Other gRiver pictures, such as a hedge or a trench, are wiped.
        if ((FlagsAt(nx, ny) & Terrain::Stream) == 0) gRiver[HexIndex(nx, ny)] = -1;
    }
}

std::int16_t BuildStream(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t& out)
{
    StreamLine line(ChooseStreamGrounds());
    const std::int16_t d = WalkLine(x0, y0, x1, y1, line);
    out = d;
    return d;
}

// The two streams meet at a bend near the middle of the map. For w = 60 and h = 50, draws of 4, 6,
// 5 and 10 give a = 30, b = 30, mx = 30 and my = 24, so the river runs from (30, 0) to (30, 24)
// and on to (30, 49).
void BuildRiverCourse()
{
    const int w = MapWidth, h = MapHeight;
    int a = w / 2;
    if (w > 40) a += 4 - Random(8);
    const int b = w > 40 ? a - 6 + Random(12) : a - 2 + Random(2);
    int mx = (a + b) / 2 + 5 - Random(10);
    int my = (h - 1) / 2 + 10 - Random(20);
    // One nudge of 2, not a clamp: with w = 50 the limit is 48, so 49 becomes 47, and 0 becomes 2.
    const auto inwards = [](int& v, int last) {
        if (v > last) v -= 2;
        if (v < 1) v += 2;
    };
    inwards(mx, w - 2);
    inwards(my, h - 2);
    std::int16_t out = 0;
    const auto sx = static_cast<std::int16_t>(mx), sy = static_cast<std::int16_t>(my);
    // The second stream starts on the hex the first one aimed at, so it is skipped when the first
    // gave up; otherwise it would begin detached.
    if (BuildStream(static_cast<std::int16_t>(a), 0, sx, sy, out) != -1)
        BuildStream(sx, sy, static_cast<std::int16_t>(b), static_cast<std::int16_t>(h - 1), out);
}

std::int16_t BuildHedgerow(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t& out)
{
    HedgerowLine line;
    out = WalkLine(x0, y0, x1, y1, line);
    return out;
}

std::int16_t BuildTrenchLine(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t& out)
{
    // Set first, so that out and the result agree on the early return too.
    out = -1;
    if (TrenchLine::OutOfPoints()) return -1;
    TrenchLine line;
    out = WalkLine(x0, y0, x1, y1, line);
    return out;
}

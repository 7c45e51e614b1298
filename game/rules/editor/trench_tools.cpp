#include "game/rules/editor/trench_tools.h"

#include <array>
#include <initializer_list>

#include "game/data/editor/line_pictures.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"
#include "game/data/flow/turn_state.h"
#include "game/core/shell/hexgeom.h"
#include "game/data/shell/map_bounds.h"

namespace {

constexpr std::int16_t kNoJoin = 99;
constexpr int kMaxWalk = kMapColumns + kMapRows;

// The line pieces and the hex sides each joins, straight pieces first, then
// the bends, then the three-way junctions.
struct Piece {
    std::int16_t piece;
    std::uint8_t sides;  // bit d: joins hex side d
};
constexpr std::uint8_t Sides(std::initializer_list<int> d)
{
    std::uint8_t bits = 0;
    for (int s : d) bits = static_cast<std::uint8_t>(bits | (1 << s));
    return bits;
}
constexpr std::array<Piece, 23> kPieces{{
    {133, Sides({0, 3})}, {160, Sides({2, 5})}, {134, Sides({1, 4})}, {140, Sides({0, 2})}, {138, Sides({0, 4})},
    {139, Sides({1, 3})}, {136, Sides({1, 5})}, {135, Sides({2, 4})}, {137, Sides({3, 5})}, {141, Sides({1, 2})},
    {142, Sides({4, 5})}, {143, Sides({2, 3})}, {157, Sides({0, 1})}, {158, Sides({3, 4})}, {159, Sides({0, 5})},
    {161, Sides({0, 3, 4})}, {162, Sides({0, 2, 3})}, {163, Sides({0, 1, 3})}, {164, Sides({0, 3, 5})},
    {165, Sides({1, 4, 5})}, {166, Sides({2, 4, 5})}, {167, Sides({1, 2, 5})}, {168, Sides({1, 2, 4})},
}};

bool HasTrench(std::int16_t x, std::int16_t y)
{
    return (static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) & Terrain::Trench) != 0;
}

int Count(std::uint8_t bits)
{
    int n = 0;
    for (; bits != 0; bits = static_cast<std::uint8_t>(bits & (bits - 1))) ++n;
    return n;
}

std::int16_t PieceFor(std::uint8_t joins)
{
    const int n = Count(joins);
    if (n >= 2)
        for (const Piece& p : kPieces)
            if ((p.sides & joins) == joins || (n > 3 && Count(static_cast<std::uint8_t>(p.sides & joins)) == 3))
                return p.piece;
    for (int i = 0; i < 3; ++i)
        if (kPieces[std::size_t(i)].sides & joins) return kPieces[std::size_t(i)].piece;
    return kPieces[0].piece;
}

// Outside the editor a new trench hex costs CurrentSide one build point;
// false when the side has none left.
bool Charge(std::int16_t x, std::int16_t y)
{
    if (InScenarioEditor || CurrentSide < 0 || CurrentSide > 1) return true;
    std::uint16_t& points = gMineBuy2[CurrentSide];
    if (points == 0) return false;
    if (!HasTrench(x, y)) --points;
    return true;
}

void Dig(std::int16_t x, std::int16_t y)
{
    const int i = HexIndex(x, y);
    gRoad[i] = -1;
    gField[i] = -1;
    gBlock[i].TerrainFlags = static_cast<std::int32_t>(Terrain::Trench);
}

} // namespace

std::int16_t TrenchLineHexStep(std::int16_t x, std::int16_t y, std::int16_t& direction)
{
    direction = kNoJoin;
    if (IsOffMap(x, y)) return gRiver[HexIndex(x, y)];
    std::uint8_t joins = 0;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (!IsOffMap(nx, ny) && HasTrench(nx, ny)) joins = static_cast<std::uint8_t>(joins | (1 << d));
    }
    if (Count(joins) == 1)
        for (std::int16_t d = 0; d < 6; ++d)
            if (joins & (1 << d)) direction = d;
    return TrenchTileId(PieceFor(joins));
}

void ApplyEditorTerrainTool(std::int16_t x, std::int16_t y, std::int16_t tool)
{
    // not yet built: the map editor's other tools.
    if (tool != kTrenchTool || IsOffMap(x, y) || !Charge(x, y)) return;
    Dig(x, y);
    std::int16_t direction = 0;
    gRiver[HexIndex(x, y)] = TrenchLineHexStep(x, y, direction);
}

// not yet built: the stream walk of the line builders with its turn pieces;
// the trench follows the hex steps straight towards the end.
std::int16_t BuildTrenchLine(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                             std::int16_t& direction)
{
    direction = kNoJoin;
    if (IsOffMap(x0, y0) || IsOffMap(x1, y1)) return -1;
    std::int16_t x = x0, y = y0, heading = HexDirection(x0, y0, x1, y1);
    for (int step = 0; step < kMaxWalk; ++step) {
        if (gBlock[HexIndex(x, y)].Level >= 0) {
            if (!Charge(x, y)) return -1;
            Dig(x, y);
        }
        if (x == x1 && y == y1) break;
        heading = HexDirection(x, y, x1, y1);
        std::int16_t nx = 0, ny = 0;
        StepHex(heading, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny)) return -1;
        x = nx;
        y = ny;
    }
    // Every hex of the line takes the piece that joins its neighbours.
    x = x0;
    y = y0;
    for (int step = 0; step < kMaxWalk; ++step) {
        std::int16_t join = 0;
        if (HasTrench(x, y)) gRiver[HexIndex(x, y)] = TrenchLineHexStep(x, y, join);
        if (x == x1 && y == y1) break;
        std::int16_t nx = 0, ny = 0;
        StepHex(HexDirection(x, y, x1, y1), 1, x, y, nx, ny);
        x = nx;
        y = ny;
    }
    direction = heading;
    return heading;
}

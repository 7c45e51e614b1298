#include "game/rules/map/move_range.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/shell/busy_cursor.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/terrain_flags.h"

std::int16_t MovesLeftMap[kHexes];
std::int16_t MoveCounter;

namespace {

using namespace Terrain;

constexpr int kFillStack = 222;

struct FillEntry {
    std::int16_t X;
    std::int16_t Y;
    std::int16_t Moves;
};

constexpr ClassGroup kTurretedClasses{0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 30, 32, 33, 34,
                                      35, 36, 37, 38, 39, 41, 43, 46, 52, 57, 59, 102, 103, 104, 105, 106,
                                      107, 108, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131,
                                      132, 133, 134, 135, 136, 137, 159, 175, 181, 197, 198, 199, 215, 217,
                                      219, 220, 237, 238, 239, 245, 251};

void Light(std::int16_t x, std::int16_t y) { gBlock[HexIndex(x, y)].Shading = 0; }

// The unit's kind of movement: a swimmer in the water moves as a boat unless
// it stands on a bridge or road and can drive.
int MoveKind(const UnitRecord& u, const MapObjectRecord& o)
{
    int kind = UnitClassMoveType[u.UnitClass];
    if (!IsInMapArrays(o))
        return kind;
    const std::uint32_t flags = static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags);
    if ((flags & Water) && u.SwimSpeed > 0 && (u.Speed == 0 || !(flags & RoadOrBridge)))
        kind = kBoatMoveType;
    return kind;
}

void LightByDistance(std::int16_t x, std::int16_t y, int moves)
{
    for (std::int16_t cx = 0; cx < MapWidth && cx < kMapColumns; ++cx)
        for (std::int16_t cy = 0; cy < MapHeight && cy < kMapRows; ++cy)
            if (HexDistance(x, y, cx, cy) <= moves)
                Light(cx, cy);
}

// Depth first: from each hex take the first neighbour that gains, go on from
// it while it has moves left, and back up to look again when none gains.
void Fill(std::int16_t unit, FillEntry start, int firstMove)
{
    const MoveCostMemo price(unit, false);
    FillEntry stack[kFillStack];
    int depth = 0;
    FillEntry cur = start;
    MovesLeftMap[HexIndex(cur.X, cur.Y)] = cur.Moves;
    for (;;) {
        stack[depth++] = cur;
        bool taken = false;
        for (std::int16_t d = 0; d < 6 && !taken; ++d) {
            std::int16_t nx, ny;
            StepHex(d, 1, cur.X, cur.Y, nx, ny);
            if (!IsInsideMapBorder(nx, ny))
                continue;
            RangeFromHex = {1, cur.X, cur.Y};
            const int cost = price.Cost(nx, ny);
            std::int16_t& known = MovesLeftMap[HexIndex(nx, ny)];
            if (!(cur.Moves - cost > known || known == -1))
                continue;
            // A unit that has not moved this turn may always enter one neighbour.
            if (cur.Moves < cost && !(cur.Moves == firstMove && cost < kImpassable))
                continue;
            known = static_cast<std::int16_t>(std::max(cur.Moves - cost, 0));
            Light(nx, ny);
            ++MoveCounter;
            cur = {nx, ny, known};
            taken = true;
        }
        // A full stack backs off and the fill carries on with the hexes below
        // it, rather than ending there: ending would leave hexes right beside
        // the unit dark whenever one branch of the fill runs deep first.
        if (taken && cur.Moves >= 1 && depth < kFillStack)
            continue;
        if (!taken)
            --depth;  // the dead end itself
        if (depth == 0)
            break;
        cur = stack[--depth];
    }
}

}  // namespace

void MovementRange(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits)
        return;
    const UnitRecord& u = gUnit[unit];
    const MapObjectRecord& o = gLoc[unit];
    MoveCounter = 0;
    const int kind = MoveKind(u, o);
    if (gPref[PREF_MOVE_RADIUS] == 0) {
        ClearHexShading();
        return;
    }
    int moves = (kind == kBoatMoveType ? +u.SwimSpeed : +u.Speed) - u.MovesUsed;
    const int firstMove = u.MovesUsed == 0 ? moves : -1;
    RebuildHexStackCounts(o.Side);
    for (HexCell& cell : gBlock)
        cell.Shading = 1;
    std::fill(std::begin(MovesLeftMap), std::end(MovesLeftMap), std::int16_t{-1});
    if (moves < 1 || u.Status >= StatusRetreating || (kind == 0 && u.Status == StatusPinned))
        return;
    if (kind == kAircraftMoveType) {
        LightByDistance(o.X, o.Y, moves);
        return;
    }
    if (!IsInMapArrays(o))
        return;  // a fill needs a hex to start from
    ShowBusyCursor(true);
    Fill(unit, {o.X, o.Y, static_cast<std::int16_t>(moves)}, firstMove);
    RangeFromHex = {0, 0, 0};
    ShowBusyCursor(false);
}

bool IsInViewArc(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    if (unit < 0 || unit >= kMaxUnits)
        return false;
    const UnitRecord& u = gUnit[unit];
    const MapObjectRecord& o = gLoc[unit];
    const bool turret = kTurretedClasses(u.UnitClass) && o.TurretPicture != -1;
    const std::int16_t facing = turret ? +u.TurretFacing : +u.HullFacing;
    return AngleDifference(BearingBetweenHexes(o.X, o.Y, x, y), facing) <= 45;
}

namespace {
KRV_BATTLE_TABLE(MovesLeftMap);
} // namespace

namespace {
KRV_BATTLE_TABLE(MoveCounter);
} // namespace

/*
 * Answers who stands on a hex by scanning the unit tables, and how two hexes lie to each other in
 * direction and doubled coordinates. RebuildHexStackCounts fills the shared HexUnitCount plane in
 * one pass, and its counts go stale once a unit moves. The other unit queries scan gUnit and gLoc
 * afresh on each call and leave the plane alone.
 */
#include "game/rules/map/hex_queries.h"

#include <cstring>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/state_resets.h"

#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

std::uint8_t HexUnitCount[kHexes];

namespace {
const battle_reset::Registrar kReset([] { std::memset(HexUnitCount, 0, sizeof HexUnitCount); });
} // namespace

namespace {

bool StandsOn(int unit, std::int16_t x, std::int16_t y)
{
    return gLoc[unit].X == x && gLoc[unit].Y == y;
}

// The count is a byte; a stack of 255 already makes any hex impassable
// crowding-wise, so it saturates rather than wrapping back to an empty hex.
void AddCount(int index, int n)
{
    int c = HexUnitCount[index] + n;
    HexUnitCount[index] = static_cast<std::uint8_t>(c > 255 ? 255 : c);
}

}  // namespace

void RebuildHexStackCounts(std::int16_t side)
{
    std::memset(HexUnitCount, 0, sizeof HexUnitCount);
    // Read once: a byte stored into the counts could otherwise be any of
    // these, and each would be read again for every unit.
    const MapBorder border;
    const int units = UnitCount < kMaxUnits ? UnitCount : kMaxUnits;
    const bool wrecksWeigh = side == ControlMode;
    for (int i = 0; i < units; ++i) {
        const MapObjectRecord& o = gLoc[i];
        // Positions off the map or beyond the arrays must drop out before HexIndex turns them into
        // a write.
        const std::int16_t x = o.X, y = o.Y;
        if (border.IsOff(x, y) || x >= kMapColumns || y >= kMapRows)
            continue;
        // Two abandoned units of the side and one fit unit on a hex give 2 + 2 + 1 = 5.
        const bool ownWreck = wrecksWeigh && o.Side == side && gUnit[i].Status > StatusRouted;
        AddCount(HexIndex(x, y), ownWreck ? 2 : 1);
    }
}

std::int16_t CountUnitsAtHex(std::int16_t x, std::int16_t y)
{
    std::int16_t n = 0;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i)
        if (gUnit[i].InUse != 0 && StandsOn(i, x, y))
            ++n;
    return n;
}

std::int16_t CountUnhiddenUnitsAtHex(std::int16_t x, std::int16_t y)
{
    std::int16_t n = 0;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i)
        if (gUnit[i].InUse != 0 && StandsOn(i, x, y) && gLoc[i].Hidden == 0)
            ++n;
    return n;
}

std::int16_t FirstUnitAtHex(std::int16_t x, std::int16_t y)
{
    // The unsigned cast turns -1 into 65535, so one comparison rejects both negative and too large
    // coordinates.
    if (static_cast<std::uint16_t>(x) >= static_cast<std::uint32_t>(MapWidth) ||
        static_cast<std::uint16_t>(y) >= static_cast<std::uint32_t>(MapHeight))
        return -1;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i)
        if (gUnit[i].InUse != 0 && StandsOn(i, x, y))
            return static_cast<std::int16_t>(i);
    return -1;
}

std::int16_t HexDirection(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx, ny;
        StepHex(d, 1, x1, y1, nx, ny);
        if (nx == x2 && ny == y2)
            return d;
    }
    int dx = x1 > x2 ? x1 - x2 : x2 - x1;
    int dy = y1 > y2 ? y1 - y2 : y2 - y1;
    std::int16_t r = x2 > x1 ? 0 : 3;
    // Past this slope the line counts as diagonal: from (10,10) to (12,14), 2 * 0.67 = 1.34 is
    // below 4, giving 1; to (14,12), 2.68 is not below 2, so it stays 0. Within one column r
    // starts at 3, giving 4 or 2.
    if (dx * 0.67 < dy) {
        if (y2 < y1)
            r = r == 0 ? 5 : 4;
        else if (y2 > y1)
            r = r == 0 ? 1 : 2;
    }
    return r;
}

void HexToDoubled(std::int16_t x, std::int16_t y, std::int16_t& outX, std::int16_t& outY)
{
    outX = static_cast<std::int16_t>(2 * x + (y & 1));
    outY = static_cast<std::int16_t>(2 * y);
}

void DoubledToHex(std::int32_t& outColumn, std::int32_t& outRow, std::int16_t X, std::int16_t Y)
{
    // Each hex covers two by two cells: (7,10) and (8,11) both come back as column 3, row 5.
    outRow = static_cast<std::uint16_t>(Y) / 2;
    // Taking off the odd row's shift can leave -1 at the left edge; plain division would make that
    // column 0, not -1.
    int v = X - (outRow & 1);
    outColumn = v >= 0 ? v / 2 : -((1 - v) / 2);  // rounded down
}

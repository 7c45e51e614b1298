/*
 * Sets a helicopter's height from its altitude state and the ground of its hex, and performs the
 * take-off when asked.
 */
#include "game/data/units/unit_flight_height.h"

#include "game/core/hex/hexgeom.h"

#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/units/undo_move.h"
#include "game/data/units/unit_moves.h"

void UnitFlightHeight(std::int16_t unit, bool takeOff)
{
    if (unit < 0 || unit >= kMaxUnits)
        return;
    UnitRecord& u = gUnit[unit];
    MapObjectRecord& o = gLoc[unit];
    if (!HelicopterClasses(u.UnitClass))
        return;
    // The unsigned casts turn a negative coordinate into a large one (-1 becomes 65535), so one
    // comparison rejects both sides before the cell is looked up.
    if (static_cast<std::uint16_t>(o.X) >= static_cast<std::uint32_t>(MapWidth) ||
        static_cast<std::uint16_t>(o.Y) >= static_cast<std::uint32_t>(MapHeight) ||
        o.X >= kMapColumns || o.Y >= kMapRows)
        return;
    const HexCell& cell = gBlock[HexIndex(o.X, o.Y)];
    const int top = cell.Level > cell.TopLevel ? cell.Level : cell.TopLevel;
    switch (u.Altitude) {
    case 0:
        // Over ground of level 4 a landed helicopter gets height 7, and one taking off gets 13.
        o.Height = static_cast<std::int16_t>(top + 3);
        if (takeOff) {
            o.Height = static_cast<std::int16_t>(top + 9);
            u.Altitude = 1;
            SpendMoves(u, u.Speed / 2);
            // Taking off spends movement, and the earlier move can no longer be undone.
            UndoMove.Unit = -1;
        }
        break;
    case 1:
        o.Height = static_cast<std::int16_t>(top + 9);
        break;
    case 2:
        o.Height = 250;
        break;
    default:
        break;
    }
}

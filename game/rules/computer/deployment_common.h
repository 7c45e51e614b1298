// What the automatic deployment's routines share about the side being
// deployed: the map size, the side's edge and mission, the kind of map, and
// the clamps and fractions of the map they place by.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/units/player_control_rules.h"

namespace deploy {

inline int W() { return MapWidth; }
inline int H() { return MapHeight; }
inline int HomeEdge(int side) { return ScenarioState.HomeEdge[side & 1] != 0 ? 1 : 0; }
// The column step toward the side's own edge.
inline int Rearward(int side) { return HomeEdge(side) == 0 ? -1 : 1; }
inline int Mission(int side) { return ScenarioState.Mission[side & 1]; }
// Assault and Advance attack; Delay and Defend defend.
inline bool Attacking(int side) { return Mission(side) <= 1; }
inline bool Beach() { return gBeach != 0; }
inline bool NorthSouthRiver() { return gWideRiver == 1 && RandomRiverCourse == 0; }
inline int GameLength() { return ScenarioState.GameLength; }

// trunc(f x v), computed in floating point.
inline int Part(double f, int v) { return static_cast<int>(f * v); }
inline int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

inline int R(int n) { return Random(static_cast<std::int16_t>(n)); }
inline int R1(int n) { return RandomRange1(static_cast<std::int16_t>(n)); }
// Rn - Rn: two draws, the first added.
inline int Spread(int n)
{
    const int a = R(n);
    return a - R(n);
}

inline std::uint32_t Flags(int x, int y) { return static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags); }

// An eligible unit: in use, of the side, arrived, not carried, still in the fight.
inline bool Eligible(const UnitRecord& u, int side)
{
    return u.InUse != 0 && u.Side == side && u.NotYetArrived == 0 && u.Carrier < 0 && u.Status <= StatusRouted;
}

// A victory hex that was never placed (222) is no site.
inline bool VictoryHexPlaced(int v)
{
    const auto& t = ScenarioState.VictoryHexTable;
    return t.X[v] != 222 && t.Y[v] != 222 && IsOnMap(t.X[v], t.Y[v]);
}

// Room for one more unit at the start: the spread of the crowded hexes leaves
// at most two a hex, and the corrections after it keep to that where they can.
// Counted unit by unit: the stack counts leave out the border ring.
inline bool HexHasRoom(int x, int y)
{
    return IsOnMap(x, y) && CountUnitsAtHex(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) < 2;
}

} // namespace deploy

// The one small battle of the tests of every level: every table as start-up
// leaves it, an open map of plain ground, two humans playing, and helpers to
// put units and terrain on it; RulesTest is the fixture that starts from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/battle_test.h"

namespace small_battle {

// The whole battle state reset, then an open map of plain ground with the
// preferences the rule tests take as standard.
inline void Reset(int width, int height)
{
    ResetAllStartUpState();
    std::fill(std::begin(gTerrain), std::end(gTerrain), std::int16_t{1});
    ScenarioState.Season = 1;
    ScenarioState.Month = 6;
    ScenarioState.Visibility = 12;
    MapWidth = width;
    MapHeight = height;
    ControlMode = 2;
    gPref[PREF_MOVE_RADIUS] = 1;
    gPref[PREF_MORALE] = 1;
    gPref[PREF_SPOTTER] = 1;
    gPref[PREF_MOVE_SHOOT] = 1;
    RangeFromHex = {0, 0, 0};
}

// Puts a unit in use on the map; it becomes unit number `n`.
inline UnitRecord& PlaceUnit(int n, int x, int y, int side = 0, int unitClass = 1, int moveClass = 0)
{
    UnitRecord& u = gUnit[n];
    std::memset(&u, 0, sizeof u);
    u.InUse = 1;
    u.UnitClass = static_cast<std::uint8_t>(unitClass);
    u.MoveClass = static_cast<std::uint8_t>(moveClass);
    u.IsVehicle = moveClass != 0;
    u.Side = static_cast<std::uint8_t>(side);
    u.Carrier = -1;
    u.Passenger = -1;
    u.Target = -1;
    u.TypeSlot = -1;
    u.Morale = 70;
    u.Speed = 6;
    for (int i = 0; i < 4; ++i)
        u.WeaponSlot[i] = -1;  // packed: no references to the field
    MapObjectRecord& o = gLoc[n];
    o.X = static_cast<std::int16_t>(x);
    o.Y = static_cast<std::int16_t>(y);
    o.Side = static_cast<std::int16_t>(side);
    o.Hidden = 0;
    o.TurretPicture = -1;
    o.Height = 0;
    if (n + 1 > UnitCount)
        UnitCount = static_cast<std::int16_t>(n + 1);
    return u;
}

inline HexCell& Cell(int x, int y) { return gBlock[HexIndex(x, y)]; }

}  // namespace small_battle

class RulesTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ResetBattle(40, 40);
    }

    static void ResetBattle(int width, int height) { small_battle::Reset(width, height); }
    static UnitRecord& PlaceUnit(int n, int x, int y, int side = 0, int unitClass = 1, int moveClass = 0)
    {
        return small_battle::PlaceUnit(n, x, y, side, unitClass, moveClass);
    }

    // A unit of a rated, led-by-no-one kind for the end-of-turn rules: no
    // leader, crew or formation, strength 8, experience 70, its company HQ 2.
    static UnitRecord& PlaceStandingUnit(int n, int x, int y, int side = 0, int unitClass = 1, int moveClass = 0)
    {
        UnitRecord& u = PlaceUnit(n, x, y, side, unitClass, moveClass);
        u.LeaderLink = -1;
        u.CrewLink = -1;
        u.Formation = -1;
        u.Strength = 8;
        u.ChqLink = 2;
        u.Experience = 70;
        return u;
    }

    static HexCell& Cell(int x, int y) { return small_battle::Cell(x, y); }
    static void SetFlags(int x, int y, std::uint32_t flags)
    {
        Cell(x, y).TerrainFlags = static_cast<std::int32_t>(flags);
    }
};

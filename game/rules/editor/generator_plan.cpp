/*
 * Sets up the shared state that the later generator passes build around. The old plan and key
 * positions are wiped first, then a centre zone (zc, zr) is chosen, and both the zone plan and
 * victory hex 0 are derived from it. One zone stands for ten by ten hexes.
 */
#include "game/rules/editor/generator_plan.h"

#include <algorithm>
#include <cstring>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/records/records_tables.h"

namespace {

constexpr std::uint8_t kUnset = 222;

// The integer part of a count times a decimal factor, in the extended
// precision the generator's sums have always used (10 x 0.7 gives 6).
int Scaled(int count, double factor)
{
    // The widening has to come before the product: in plain double, 10 x 0.7 rounds up to 7.0 and
    // the cast would give 7.
    return static_cast<int>(static_cast<long double>(count) * static_cast<long double>(factor));
}

void UnsetKeyPositions()
{
    VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    for (int i = 0; i < kVictoryHexes; ++i) {
        v.X[i] = v.Y[i] = kUnset;
        v.Value[i] = 50;
        v.Owner[i] = 2;
    }
    for (auto& side : gPri)
        for (PriorityTargetRecord& p : side) p = {0, 0, kUnset, kUnset};
}

std::uint8_t ZoneOf(int i, int j, int zc, int zr)
{
    // The first match wins, so the front column stays front even where row zr crosses it. With zc
    // = 2, column 3 is front, columns 1 and 7 are corridors; with zc from 4 to 6 only row zr is
    // marked.
    if ((i == zc + 1 && zc < 4) || (i == zc - 1 && zc > 6)) return ZoneFront;
    if ((i == zc - 1 && zc < 4) || (i == zc + 1 && zc > 6)) return ZoneCorridor;
    if (j == zr) return ZoneCorridor;
    if ((i == 2 && zc > 6) || (i == 7 && zc < 4)) return ZoneCorridor;
    return ZoneFree;
}

} // namespace

void ResetGeneratorPlan()
{
    std::memset(ZonePlan, 0, sizeof ZonePlan);
    std::memset(ZoneUse, 0, sizeof ZoneUse);
    UnsetKeyPositions();
    const int wz = MapWidth / 10, hz = MapHeight / 10;
    const int zr = Random(static_cast<std::int16_t>(std::max(2, hz / 2))) + hz / 4;
    int zc = Random(2) + Scaled(wz, 0.4);
    for (int side = 0; side < 2; ++side) {
        // A side with a mission above 1 replaces the rolled column. If both sides have one, side 1
        // sets the column and the owner. The owner must be written after UnsetKeyPositions, which
        // puts 2 in each entry.
        if (ScenarioState.Mission[side] <= 1) continue;
        zc = ScenarioState.HomeEdge[side] == 0 ? Scaled(wz, 0.2) : Scaled(wz, 0.7);
        ScenarioState.VictoryHexTable.Owner[0] = static_cast<std::uint8_t>(side);
    }
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 6; ++j) ZonePlan[i][j] = ZoneOf(i, j, zc, zr);
    ScenarioState.VictoryHexTable.X[0] = static_cast<std::uint8_t>(Random(10) + 10 * zc);
    ScenarioState.VictoryHexTable.Y[0] = static_cast<std::uint8_t>(Random(10) + 10 * zr);
}

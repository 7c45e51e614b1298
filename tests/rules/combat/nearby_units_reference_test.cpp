// The nearby-unit counts of support fire read the counted units from blocks
// of hexes filed once per plan. Against the plain scan of CountNearbyUnits,
// which weighs every unit, they must give the same counts on random battles,
// and again after units move and change, once the blocks are filed anew.
#include <random>

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/air_services.h"

#include "tests/common/small_battle.h"

namespace {

// A hex anywhere on a 160 x 200 map, off it at (-1, -1) or just beyond its edges.
void PutSomewhere(std::mt19937& rng, int n)
{
    gLoc[n].X = static_cast<std::int16_t>(static_cast<int>(rng() % 164) - 2);
    gLoc[n].Y = static_cast<std::int16_t>(static_cast<int>(rng() % 204) - 2);
    if (rng() % 12 == 0) gLoc[n].X = gLoc[n].Y = -1;
    if (rng() % 40 == 0) gLoc[n].X = static_cast<std::int16_t>(rng() % 2 ? 30000 : -30000);  // a corrupt hex
}

void Scramble(std::mt19937& rng, int n, int units)
{
    UnitRecord& u = gUnit[n];
    PutSomewhere(rng, n);
    u.InUse = rng() % 10 != 0;
    u.Status = static_cast<std::uint8_t>(rng() % 6);
    gLoc[n].Side = static_cast<std::int16_t>(rng() % 2);
    const int classes[] = {1, 1, 1, 4, 25, kFortificationClass, 59};  // 59, a tank, and forts are not counted
    u.UnitClass = static_cast<std::uint8_t>(classes[rng() % std::size(classes)]);
    u.Carrier = rng() % 6 == 0 ? static_cast<std::int16_t>(rng() % units) : -1;
}

void ExpectCountsAsThePlainScan(int battle, int units, const NearbyUnitIndex& index)
{
    for (std::int16_t a = 0; a < units; a = static_cast<std::int16_t>(a + 13))
        for (std::int16_t i = 0; i < units; ++i)
            for (std::int16_t own = 0; own <= 1; ++own)
                ASSERT_EQ(index.Count(a, i, own), CountNearbyUnits(a, i, own))
                    << "battle " << battle << " unit " << a << " round " << i << " own " << own;
}

TEST(NearbyUnitsReference, SameCountsAsThePlainScan)
{
    std::mt19937 rng(41);
    static NearbyUnitIndex index;  // a large table: not on the stack
    for (int battle = 0; battle < 10; ++battle) {
        small_battle::Reset(kMapColumns, kMapRows);
        const int units = 150 + static_cast<int>(rng() % 300);
        for (int n = 0; n < units; ++n) {
            small_battle::PlaceUnit(n, 0, 0, static_cast<int>(rng() % 2));
            Scramble(rng, n, units);
        }
        // Crowd one corner, so that blocks hold many units and sums grow.
        for (int n = 0; n < units / 4; ++n) {
            gLoc[n].X = static_cast<std::int16_t>(rng() % 9);
            gLoc[n].Y = static_cast<std::int16_t>(rng() % 9);
        }
        index.Build();
        ExpectCountsAsThePlainScan(battle, units, index);
        // Units move, load, fall back and leave; the index filed anew follows them.
        for (int k = 0; k < units / 3; ++k) Scramble(rng, static_cast<int>(rng() % units), units);
        index.Build();
        ExpectCountsAsThePlainScan(battle, units, index);
    }
}

} // namespace

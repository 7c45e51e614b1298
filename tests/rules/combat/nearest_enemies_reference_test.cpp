// The nearest-enemy searches read most of a unit's record only for a unit
// nearer than the nearest so far. Against the plain scan, which tests every
// unit in full, they must give the same distance and the same enemy (the
// first at the least distance) on random battles, alone or both at once.
#include <random>

#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/distances.h"
#include "game/rules/combat/nearest_enemies.h"
#include "game/rules/combat/visible_enemies.h"

#include "tests/common/small_battle.h"

namespace {

// The scan as written before: every test on every unit, then the distance.
std::int16_t PlainNearestEnemy(std::int16_t unit, bool seenOnly, std::int16_t& enemy)
{
    enemy = -1;
    const int side = gLoc[unit].Side;
    std::int16_t best = kNoEnemy;
    for (int e = 0; e < UnitCount; ++e) {
        const UnitRecord& r = gUnit[e];
        // Carried, it stands where the walk up its carrier links ends, as for every distance.
        const bool onMap = r.NotYetArrived == 0 && IsOnMap(*UnitPlace(static_cast<std::int16_t>(e)));
        if (!r.InUse || gLoc[e].Side == side || r.OffMap || r.UnitClass == kDemolitionClass ||
            r.Status >= StatusRetreating || (seenOnly && gLoc[e].Hidden) || !onMap)
            continue;
        const auto d = static_cast<std::int16_t>(UnitDistance(unit, static_cast<std::int16_t>(e)));
        if (d < best) {
            best = d;
            enemy = static_cast<std::int16_t>(e);
        }
    }
    return best;
}

TEST(NearestEnemiesReference, SameDistanceAndEnemyAsThePlainScan)
{
    std::mt19937 rng(29);
    for (int battle = 0; battle < 20; ++battle) {
        small_battle::Reset(60, 50);
        const int units = 40 + static_cast<int>(rng() % 80);
        for (int n = 0; n < units; ++n) {
            UnitRecord& u = small_battle::PlaceUnit(n, static_cast<int>(rng() % 62) - 1, static_cast<int>(rng() % 52) - 1,
                                                    static_cast<int>(rng() % 2), rng() % 9 == 0 ? kDemolitionClass : 1);
            u.InUse = rng() % 8 != 0;
            u.OffMap = rng() % 9 == 0;
            u.Status = static_cast<std::uint8_t>(rng() % 6);
            u.NotYetArrived = rng() % 10 == 0;
            gLoc[n].Hidden = rng() % 3 == 0;
            if (rng() % 6 == 0) {  // carried, most at (-1, -1) as loaded units stand
                u.Carrier = static_cast<std::int16_t>(rng() % units);
                if (rng() % 3 != 0) gLoc[n].X = gLoc[n].Y = -1;
            }
            if (rng() % 12 == 0) gLoc[n].X = gLoc[n].Y = -1;  // waiting off the map
        }
        for (std::int16_t n = 0; n < units; ++n) {
            std::int16_t want = -1, got = -1;
            EXPECT_EQ(NearestEnemyDistance(n), PlainNearestEnemy(n, false, want)) << "battle " << battle << " unit " << n;
            EXPECT_EQ(NearestEnemyUnit(n, got), PlainNearestEnemy(n, true, want)) << "battle " << battle << " unit " << n;
            EXPECT_EQ(got, want) << "battle " << battle << " unit " << n;
            // Both searches in one look give what each gives alone.
            std::int16_t seen = -1;
            EXPECT_EQ(NearestEnemyDistances(n, seen), PlainNearestEnemy(n, false, want)) << "battle " << battle << " unit " << n;
            EXPECT_EQ(seen, PlainNearestEnemy(n, true, want)) << "battle " << battle << " unit " << n;
        }
    }
}

} // namespace

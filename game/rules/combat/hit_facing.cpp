/*
 * Turns the positions and facings of two units into the part and face a shot strikes, and into the
 * angle on that face. Both entry points check the slots first, because the helpers index the unit
 * tables directly. They share one bearing, target to firer, so the angle matches the face picked.
 */
#include "game/rules/combat/hit_facing.h"

#include <cstdlib>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/combat_bookkeeping.h"

namespace {


// Ground level of a unit's hex; 0 off the table, so a unit off the map reads no cell.
int LevelOfUnitHex(int unit)
{
    const MapObjectRecord& o = gLoc[unit];
    if (o.X < 0 || o.Y < 0 || o.X >= kMapColumns || o.Y >= kMapRows) return 0;
    return gBlock[HexIndex(o.X, o.Y)].Level;
}

std::int16_t BearingFromTargetToFirer(int target, int firer)
{
    return BearingBetweenHexes(gLoc[target].X, gLoc[target].Y, gLoc[firer].X, gLoc[firer].Y);
}

std::int16_t FaceAngle(const UnitRecord& t, int part, int k)
{
    const int facing = part == 0 ? +t.HullFacing : +t.TurretFacing;
    return WrapAngle(static_cast<std::int16_t>(facing + 90 * k));
}

} // namespace

std::int16_t PickHitFacing(std::int16_t target, std::int16_t firer, std::int16_t& part, std::uint8_t indirect)
{
    int budget = RandomRange1(90);
    int roll = Random(100);
    if (!IsUnitSlot(target) || !IsUnitSlot(firer)) {
        part = 0;
        return 4;
    }
    const UnitRecord& t = gUnit[target];
    const UnitRecord& f = gUnit[firer];
    // The firer must stand more than 9 levels higher. A roll of 75 is a turret hit, but with 30
    // for indirect fire it becomes 105, a top hit.
    if (LevelOfUnitHex(target) + 9 < LevelOfUnitHex(firer)) roll += 10;
    if (indirect && f.IndirectFire) roll += 30;
    int p = roll < 70 ? 0 : roll < 100 ? 1 : 2;
    if (p == 0 && IsHullDownTo(target, firer)) p = 1;
    part = static_cast<std::int16_t>(p);
    if (f.UnitClass == kFighterBomberClass && Random(100) < 67) return 4;
    if (p == 2) return 4;

    const std::int16_t bearing = BearingFromTargetToFirer(target, firer);
    for (int k = 0; k < 4; ++k) {
        const int diff = AngleDifference(FaceAngle(t, p, k), bearing);
        if (diff >= 90) continue;
        if (budget >= diff) return static_cast<std::int16_t>(k);
        // Fewer than 90 degrees off, two neighbouring faces can qualify. With diffs of 30 and 60,
        // a budget of 40 takes the first; a budget of 20 fails, grows to 119 and takes the second.
        budget += 99;
    }
    return 4;
}

std::int16_t FacingAngleToTarget(std::int16_t target, std::int16_t firer, std::int16_t k, std::int16_t part)
{
    if (!IsUnitSlot(target) || !IsUnitSlot(firer)) return 0;
    if (part > 1) return gUnit[firer].UnitClass == kFighterBomberClass ? 30 : 70;
    return AngleDifference(FaceAngle(gUnit[target], part, k), BearingFromTargetToFirer(target, firer));
}

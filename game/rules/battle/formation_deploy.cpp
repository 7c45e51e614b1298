/*
 * Spreads a formation's members around a centre hex and turns them the way their HQ faces.
 * DeployFormationAtHex starts a member from the offset table or from a random scatter, shifts it
 * while Unsuitable rejects the hex, then places its map object and sets its facings. Hexes are
 * clamped before they are tested, because the block and mine tables are read without a bounds
 * check.
 */
#include "game/rules/battle/formation_deploy.h"

#include <algorithm>

#include "game/core/hex/hex.h"
#include "game/core/numbers/random.h"

#include "game/data/map/mapobjects.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/terrain_flags.h"

const HexOffset FormationDeployOffsets[2][10] = {
    {{0, 0}, {0, -1}, {0, 1}, {0, -2}, {-1, 0}, {-1, -1}, {-1, 1}, {-1, -2}, {0, 2}, {-1, 2}},
    {{0, 0}, {0, -1}, {0, 1}, {0, -2}, {1, 0}, {1, -1}, {1, 1}, {1, -2}, {0, 2}, {1, 2}},
};

namespace {

constexpr int kRetries = 50;
constexpr std::uint8_t kFixedAuxiliary = 2;

// Members stay two hexes inside the map's edge.
Hex Clamped(Hex h)
{
    // The inner max keeps the upper bound from falling below 2, which std::clamp does not allow: a
    // width of 4 gives max(2, 1) = 2, so x becomes 2.
    return {std::clamp(int{h.x}, 2, std::max(2, static_cast<int>(MapWidth) - 3)),
            std::clamp(int{h.y}, 2, std::max(2, static_cast<int>(MapHeight) - 3))};
}

bool Eligible(const UnitRecord& u, std::int16_t formation)
{
    return u.InUse && u.Formation == formation && u.ReinforcementTurn == 0 && u.Strength > 0 &&
           u.AuxStatus != kFixedAuxiliary && u.Carrier < 0 && u.OffMap == 0 && u.NotYetArrived == 0;
}

bool Unsuitable(const UnitRecord& u, Hex h)
{
    const int i = HexIndex(h.x, h.y);
    const auto flags = static_cast<std::uint32_t>(gBlock[i].TerrainFlags);
    const std::uint8_t move = UnitClassMoveType[u.UnitClass];
    if ((flags & (Terrain::StoneBuilding | Terrain::WoodBuilding)) && move > 0) return true;
    const bool deepWater = (flags & Terrain::Water) && gBlock[i].Level < -1;
    // Water at level -1 or higher is judged as land further down. In deep water a move type up to
    // 3 needs a swim speed and a mission of 0 or 1, and that answer is final: mines are not looked
    // at.
    if (deepWater && move <= 3) {
        const std::uint8_t mission = ScenarioState.Mission[u.Side & 1];
        return !(u.SwimSpeed > 0 && mission <= 1);
    }
    if (!deepWater || move > 3) {
        if ((flags & (Terrain::Swamp | Terrain::Mud | Terrain::Impassable)) && move > 0) return true;
        if (u.Status > 3 || gMine[i] != 0) return true;
    }
    return false;
}

Hex Jittered(Hex h)
{
    // Draws in the order the rule makes them: rows first, each pair left to right.
    const int up = Random(2);
    const int down = Random(2);
    const int right = Random(3);
    const int left = Random(3);
    return {h.x + right - left, h.y + up - down};
}

} // namespace

void DeployFormationAtHex(std::int16_t formation, std::int16_t x, std::int16_t y)
{
    if (formation < 0 || formation >= kMaxFormations) return;
    const Hex centre = Clamped({x, y});
    const std::int16_t hq = gForm[formation].HqUnit;
    if (hq < 0 || hq >= kMaxUnits) return;
    const int edge = ScenarioState.HomeEdge[gUnit[hq].Side & 1] != 0 ? 1 : 0;
    const std::int16_t hullDirection = gLoc[hq].HullFacing;
    const std::int16_t hullBearing = gUnit[hq].HullFacing;
    for (std::int16_t n = 0; n < UnitCount && n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        if (!Eligible(u, formation)) continue;
        // Slot 12 takes entry 2, (0, 1), just as slot 2 does; no test here keeps members from
        // sharing a hex.
        const HexOffset off = FormationDeployOffsets[edge][u.FormationSlot % 10];
        Hex target{centre.x + off.dx, centre.y + off.dy};
        if (Random(3) == 1) {
            // Separate statements fix the order of the draws, since C++ leaves the order in which
            // operands of + and - are evaluated unspecified.
            const int right = Random(4);
            const int left = Random(4);
            const int down = Random(6);
            const int up = Random(6);
            target = {centre.x + right - left, centre.y + down - up};
        }
        target = Clamped(target);
        // A retry shifts the last hex tried, not the first, so the search wanders; after 50
        // retries the hex reached is taken even if still unsuitable.
        for (int tries = 0; Unsuitable(u, target) && tries < kRetries; ++tries) target = Clamped(Jittered(target));
        target = Clamped(target);
        PlaceMapObject(n, static_cast<std::int16_t>(target.x), static_cast<std::int16_t>(target.y));
        gLoc[n].HullFacing = hullDirection;
        if (UnitClassKind[u.UnitClass] != KindInfantry) gLoc[n].TurretFacing = hullDirection;
        u.HullFacing = hullBearing;
        u.TurretFacing = hullBearing;
    }
}

/*
 * Turns lost units into wrecks on the map. Abandoned hulks sharing a hex with a Ready enemy are
 * destroyed, wreck objects are matched to each unit's status, and units that cannot swim are lost
 * in deep water. The steps share the unit status, so hulks must be settled before the wreck
 * objects are updated, or a newly destroyed one would show its old state until the next update.
 */
#include "game/rules/turn/wrecks.h"

#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/map/terrain_flags.h"

namespace {

constexpr std::int16_t kBurningWreck = 1467;
constexpr std::int16_t kFortWreck = 1448;
constexpr std::int16_t kHulkPicture = 1483;

bool Destroyed(const UnitRecord& u) { return u.Status >= StatusDestroyed; }

void ShowWreck(std::int16_t u, std::int16_t hull, std::int16_t turret)
{
    // Each unit has its own wreck object at a fixed offset from its number, so a new wreck
    // replaces the old one instead of adding another.
    MapObjectRecord& w = gLoc[kWreckObject + u];
    w.HullPicture = hull;
    w.HullFacing = 5;
    w.TurretPicture = turret;
    w.TurretFacing = 5;
    w.Hidden = 0;
    PlaceMapObject(static_cast<std::int16_t>(kWreckObject + u), gLoc[u].X, gLoc[u].Y);
    w.Side = 2;
}

bool DeepWater(std::int16_t x, std::int16_t y)
{
    const HexCell& c = gBlock[HexIndex(x, y)];
    const auto flags = static_cast<std::uint32_t>(c.TerrainFlags);
    constexpr std::uint32_t kSafe = Terrain::WoodBridge | Terrain::StoneBridge | Terrain::Stream | Terrain::Swamp;
    // Level -2 is deep and -1 is not; a bridge, stream or swamp in the hex keeps units from
    // drowning. The caller must check the coordinates first, as they index gBlock.
    return (flags & Terrain::Water) && c.Level < -1 && !(flags & kSafe);
}

void SpendOneUseWeapons(UnitRecord& u)
{
    if (u.UnitClass == 210 || u.UnitClass == 211) return;
    for (int k = 0; k < 4; ++k) {
        const std::int16_t w = u.WeaponSlot[k];
        if (w >= 0 && w < kWeaponSlots && WeaponCache[w].WeaponClass == kOneUseWeaponClass) u.WeaponKnockedOut[k] = 1;
    }
}

}  // namespace

void DestroyAbandonedInOccupiedHexes()
{
    // Hulks are few: each is matched against the Ready units once.
    for (std::int16_t a = 0; a < UnitCount; ++a) {
        UnitRecord& hulk = gUnit[a];
        if (!hulk.InUse || hulk.Status != StatusAbandoned || !IsOnMap(gLoc[a])) continue;
        // The status in the loop condition ends the search after the first enemy found, so one
        // hulk gets one marker.
        for (std::int16_t r = 0; r < UnitCount && hulk.Status == StatusAbandoned; ++r) {
            const UnitRecord& ready = gUnit[r];
            if (!ready.InUse || ready.Status != StatusReady || ready.Side == hulk.Side) continue;
            if (gLoc[a].X != gLoc[r].X || gLoc[a].Y != gLoc[r].Y) continue;
            hulk.Status = StatusDestroyed;
            gLoc[a].Hidden = 0;
            PlaceWreckMarker(a, kBurningWreck, 3);
        }
    }
}

void UpdateWreckObjects()
{
    for (std::int16_t u = 0; u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (!unit.InUse) continue;
        const bool fort = unit.UnitClass == kFortificationClass;
        const bool gun = UnitClassKind[unit.UnitClass] == KindGun;
        // Forts and guns that are not lost have their wreck object removed. An abandoned gun, or
        // an abandoned unit whose crew is still linked, matches no branch and keeps what it had.
        const bool lost = unit.Status == StatusAbandoned || Destroyed(unit);
        if (fort && Destroyed(unit))
            ShowWreck(u, static_cast<std::int16_t>(kFortWreck + Random(2)), kHulkPicture);
        else if ((fort || gun) && !lost)
            RemoveMapObject(static_cast<std::int16_t>(kWreckObject + u));
        else if (unit.Status == StatusAbandoned && !gun && unit.CrewLink == -1)
            ShowWreck(u, kHulkPicture, kHulkPicture);
        else if (gun && Destroyed(unit))
            ShowWreck(u, kHulkPicture, kHulkPicture);
    }
}

void DrownUnitsInDeepWater()
{
    for (UnitRecord& u : gUnit)
        SpendOneUseWeapons(u);
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        // A wreck is not lost a second time.
        if (!u.InUse || u.Status >= StatusDestroyed || u.SwimSpeed != 0 || u.UnitClass == kHovercraftClass || u.Carrier != -1 || u.OffMap ||
            u.ReinforcementTurn != 0 || UnitClassMoveType[u.UnitClass] == 7)
            continue;
        const MapObjectRecord& o = gLoc[i];
        // The map limits are tested before DeepWater reads the hex; row and column 0 count as
        // outside.
        if (o.X <= 0 || o.Y <= 0 || o.X >= MapWidth || o.Y >= MapHeight || !DeepWater(o.X, o.Y)) continue;
        DestroyUnit(i, true, -1);
        RemoveMapObject(i);
    }
}

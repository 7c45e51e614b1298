/*
 * Resets the per-unit op-fire filters in gExtraBlock and moves the map object that marks a unit's
 * overwatch hex. Filter and marker are separate: clearing a filter does not take its marker off
 * the map. Both are indexed by unit number, so an invalid unit is refused before either table is
 * touched.
 */
#include "game/data/battle/op_fire_filters.h"

#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"

// The reserved bytes of each record are left as they are.
void ClearOpFireFilter(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    OpFireFilterRecord& f = gExtraBlock.OpFireFilter[unit];
    f.FilterFlag = 0;
    f.AFVArmourMin = f.AFVArmourMax = 0;
    f.AFVEngagementRange = f.InfEngagementRange = f.SoftVehicleEngagementRange = f.ATGEngagementRange = 0;
    f.CircleEngageAFV = f.CircleEngageInfantry = f.CircleEngageSoftVehicles = f.CircleEngageATG = 0;
    f.AAAHold = 0;
    f.OverwatchRadius = 0;
    // -1 rather than 0 in both; PlaceOverwatchMarker takes any coordinate below 1 as no hex.
    f.OverwatchX = f.OverwatchY = -1;
}

void ClearAllOpFireFilters()
{
    for (int u = 0; u < kMaxUnits; ++u) ClearOpFireFilter(static_cast<std::int16_t>(u));
}

void PlaceOverwatchMarker(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    // Unit 5 owns object 3226, so markers of two units never share a record.
    const auto m = static_cast<std::int16_t>(kOverwatchMarkerObject + unit);
    MapObjectRecord& marker = gLoc[m];
    marker.Side = gLoc[unit].Side;
    marker.Hidden = 1;
    marker.HullPicture = kOverwatchMarkerPicture;
    marker.TurretPicture = -1;
    marker.HullFacing = 5;
    marker.TurretFacing = -1;
    if (x < 1 || y < 1) {
        RemoveMapObject(m);
        return;
    }
    PlaceMapObject(m, x, y);
}

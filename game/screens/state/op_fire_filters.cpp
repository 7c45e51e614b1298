#include "game/screens/state/op_fire_filters.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records.h"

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
    f.OverwatchX = f.OverwatchY = -1;
}

void ClearAllOpFireFilters()
{
    for (int u = 0; u < kMaxUnits; ++u) ClearOpFireFilter(static_cast<std::int16_t>(u));
}

// not yet built: the overwatch marker.
void PlaceOverwatchMarker(std::int16_t, std::int16_t, std::int16_t) {}

#include "game/screens/state/op_fire_filters.h"

#include "game/data/records/chunk_blocks.h"

// The reserved bytes of each record are left as they are.
void ClearAllOpFireFilters()
{
    for (OpFireFilterRecord& f : gExtraBlock.OpFireFilter) {
        f.FilterFlag = 0;
        f.AFVArmourMin = f.AFVArmourMax = 0;
        f.AFVEngagementRange = f.InfEngagementRange = f.SoftVehicleEngagementRange = f.ATGEngagementRange = 0;
        f.CircleEngageAFV = f.CircleEngageInfantry = f.CircleEngageSoftVehicles = f.CircleEngageATG = 0;
        f.AAAHold = 0;
        f.OverwatchRadius = 0;
        f.OverwatchX = f.OverwatchY = -1;
    }
}

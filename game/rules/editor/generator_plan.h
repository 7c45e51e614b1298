// The start of a generator run: the zone plan and the key position.
#pragma once

// Clears the zone plan, marks every victory hex and priority target unset
// (x = y = 222) and chooses the key position, victory hex 0, around which the
// stream, hill, road and town builders lay out the map.
void ResetGeneratorPlan();

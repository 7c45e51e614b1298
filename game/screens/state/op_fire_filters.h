// The player's op-fire filters of the orders screen.
#pragma once

// Resets the op-fire filter of all 1000 unit slots.
void ClearAllOpFireFilters();

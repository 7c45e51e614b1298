// The e-mail campaign's update of one player's carried force after a battle,
// run on that player's own machine: morale, experience, leaders' ratings and
// merit, promotions and the new prices.
#pragma once

#include <cstdint>

// Side 0 or 1; the side's result level of the last battle drives it.
void UpdatePbemSideForce(std::int16_t side);

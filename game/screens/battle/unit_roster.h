// The roster of one side's units, 25 to a page.
#pragma once

#include <cstdint>

// Lists the side's units in formation order. In pick mode (1) a click on a
// unit still in play ends the screen with it; EXIT or Esc gives -1, as does a
// unit not yet arrived.
std::int16_t UnitRosterScreen(std::int16_t side, std::uint8_t pickMode);

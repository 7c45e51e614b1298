// The mission banner of the side panel: the side's mission, the turn and its flag.
#pragma once

#include <cstdint>

// The name of a mission (0 Assault .. 7 Pacific Front); null outside 0..7.
const char* MissionName(std::int32_t mission);

// Redraws the banner of a half-turn for the side in the side panel (pane 1).
void ShowMissionBanner(std::int16_t side, std::int16_t mission);

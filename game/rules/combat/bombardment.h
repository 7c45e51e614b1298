// Plotted fire missions: their countdown and the end-of-turn phase that fires them.
#pragma once

#include <cstdint>

// Countdown of a mission of artillery unit a called by spotter s (a itself
// when it spots for its own fire); adjust 1 when it fires again at its hex.
// 0 for invalid units.
std::int16_t FireMissionResponseTime(std::int16_t a, std::int16_t s, std::int16_t adjust);
// Fires the side's due air strikes and artillery missions.
void BombardmentPhase(std::int16_t side);

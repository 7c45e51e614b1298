// Announcing a new leader of a formation.
#pragma once

#include <cstdint>

// Shows a leader's ratings in a framed box; mode 2 shows nothing.
void ShowLeaderChange(std::int16_t leader, std::int16_t formation, std::int16_t unit, std::int16_t mode);

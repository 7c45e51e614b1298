// Light aircraft flying two circuits over an observation area.
#pragma once

#include <cstdint>

// Flies the side's due spotting runs.
void RunSpottingRuns(std::int16_t side);
void FlySpottingRun(std::int16_t unit);

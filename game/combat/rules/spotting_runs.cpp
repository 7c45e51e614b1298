#include "game/combat/rules/spotting_runs.h"

// not yet built: the spotting runs pass.
void RunSpottingRuns(std::int16_t) {}
// not yet built: the light aircraft's circuits.
void FlySpottingRun(std::int16_t) {}

#include "game/combat/rules/spotting.h"

LosMatrix gLosList = {};

// not yet built: spotting and reaction fire.
void UpdateSpottingAndReactionFire(std::int16_t, std::int16_t, std::int16_t) {}

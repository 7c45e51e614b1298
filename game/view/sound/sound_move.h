// The movement sound of a unit.
#pragma once

#include "game/data/records/records.h"

// The effect a unit's movement makes when it has no sound of its own (or its
// own does not play), by class, movement class, size and speed.
int MoveSoundEffect(const UnitRecord& soundUnit);
// Plays the movement sound of the unit, or of its carrier when it is carried.
void PlayMoveSound(int unit);

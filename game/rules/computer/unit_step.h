// One unit's step in a movement pass of the computer's half-turn: it fires,
// assaults, mounts or dismounts, stays put for the rest of the turn, takes a
// single move step or is activated for several hexes.
#pragma once

#include <cstdint>

struct UnitStepResult {
    bool acted = false;
    bool moved = false;
};

// The unit moves by repeated decisions until one fails, it has moved
// stepLimit hexes, it holds or fire is exchanged; true when the last
// decision moved it. countShots adds one fired shot per decision; footLimit
// ends the activation once more than 3 movement points are used.
bool ActivateUnit(std::int16_t unit, std::int16_t stepLimit, bool countShots, bool footLimit);
// The step of an eligible unit in pass m.
UnitStepResult ComputerUnitStep(std::int16_t unit, std::int16_t pass, std::int16_t stepLimit);
// Forgets every unit's fire score of its last pass (at the start of a half-turn).
void ForgetFireScores();

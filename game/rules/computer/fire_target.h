// The computer's choice of what a unit shoots at: every enemy it sees is
// scored on the hit-chance scale with the computer's preferences.
#pragma once

#include <cstdint>

// Scores every enemy the unit sees, makes the best its target (or -1) and
// returns that score, -1 when there is none. Several rules apply only in the
// early passes of the half-turn.
std::int16_t ChooseFireTarget(std::int16_t unit, std::int16_t pass);
// One of the unit's weapon slots holds a guided anti-tank missile (classes 13, 20, 21).
bool HasGuidedMissile(std::int16_t unit);
// The score ChooseFireTarget gives one candidate (-1 not a candidate or ignored).
std::int16_t FireTargetScore(std::int16_t unit, std::int16_t target, std::int16_t pass);

// Reaction fire: whether a unit that has just seen an enemy act opens fire on
// it now, in the other side's half-turn, and if so the fire order.
#pragma once

#include <cstdint>

// 0 when r holds fire; 1 when it fired at t (or closed in by assault).
std::int16_t ReactionFireAt(std::int16_t reactor, std::int16_t target);

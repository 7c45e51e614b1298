// One step of a ground or water unit towards a hex, with everything that
// entering and leaving a hex sets off: boats launched and beached, mines,
// wire and charges, buildings collapsing under vehicles, wire flattened,
// vehicles bogging down, victory hexes changing hands, dust, and the enemy's
// spotting and reaction fire. Every mover in the game goes through it.
#pragma once

#include <cstdint>

// The bogging divisor: set when the game state starts and never changed.
inline constexpr int kBoggingDivisor = 60;

// 1 when a step was completed (also when mines or wire on the hex being left
// stopped the unit); 0 when no step was made. tries 1 or 2 sets how hard the
// unit looks for a way round; forced moves a unit the computer holds;
// reversing triples the cost and keeps the facings.
std::int16_t MoveUnitOneHex(std::int16_t ax, std::int16_t ay, std::int16_t unit, std::int16_t tries,
                            std::uint8_t reactionFire, std::uint8_t forced, std::uint8_t reversing);

// True when MoveUnitOneHex(hex, unit, tries, reactionFire, 0, 0) makes no
// step whatever hex it is sent to (and whatever the tries), and changes
// nothing then but the crowd counts, which it rebuilds for the unit's side
// (a held unit's move not even those). A caller that would search a way only
// to send the unit along it can leave the way unsearched.
bool StepRefusedEverywhere(std::int16_t unit);

// Keeps a computer unit's turret in line after a step: on its target when
// stabilised, else along the source unit's hull.
void AlignTurret(std::int16_t source, std::int16_t unit);

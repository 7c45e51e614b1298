// The air strikes each side may buy in a battle, rolled before the purchase
// from the nations' air strength at the battle's era.
#pragma once

#include <cstdint>

// The most air strikes a nation may roll, by nation (0..99) and era.
extern const std::int16_t AirStrikeTable[100][13];

// Sets gAirControl of both sides for the battle about to be bought.
void RollAirStrikes();

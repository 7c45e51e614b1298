// What the battlefield's hidden obstacles do to a unit: a minefield entered,
// left or cleared, an enemy demolition charge in the hex entered, and barbed
// wire crossed by infantry.
#pragma once

#include <cstdint>

#include "game/data/records/obstacle_objects.h"

void ResolveMinefieldEntry(std::int16_t x, std::int16_t y, std::int16_t unit);
// 1 when an enemy charge on the mover's hex went off, else 0.
std::int16_t TriggerDemolition(std::int16_t x, std::int16_t y, std::int16_t unit);
void WireCasualties(std::int16_t chance, std::int16_t unit);
// The first obstacle object on the hex whose TurretFacing passes the test, or -1.
std::int16_t FindMinefieldObject(std::int16_t x, std::int16_t y);
std::int16_t FindWireObject(std::int16_t x, std::int16_t y);

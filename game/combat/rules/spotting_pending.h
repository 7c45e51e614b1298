// TEMPORARY (not to land): routines of other developers still on their way.
#pragma once
#include <cstdint>
#include "game/screens/battle/orders_screen.h"
void DestroyUnit(std::int16_t unit, bool alsoCarried, std::int16_t killer);
void LaySmokeScreen(std::int16_t unit, std::int16_t enemy);
extern const std::uint8_t UnitClassTurretTable[256];

// Handing one unit's loadout to the other units of its type on its side.
#pragma once

#include <cstdint>

// Copies the source unit's edited values to every other unit of its side built from the same type.
void CopyLoadoutToFormation(std::int16_t source);

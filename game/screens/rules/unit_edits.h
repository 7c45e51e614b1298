// The unit editor's rules over the records.
#pragma once

#include <cstdint>

// Reactive-armour block count: 0 below 0, 20 above.
std::int16_t ClampEraBlocks(std::int16_t value);

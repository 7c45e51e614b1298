// What the deployment and field-work rules ask of a hex before they place
// something on it: whether it can take a new unit or obstacle.
#pragma once

#include <cstdint>

// True inside the map border, with no wire, mine or unit on the hex, no
// stone or wooden building, and no water unless a bridge or road crosses it.
bool IsHexFreeForPlacement(std::int16_t x, std::int16_t y);

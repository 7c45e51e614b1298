// What the deployment and battle-start rules ask of the computer opponent's
// placement code: whether a hex can take a new unit or obstacle, and the
// offer of landing craft in an amphibious battle.
#pragma once

#include <cstdint>

// True inside the map border, with no wire, mine or unit on the hex, no
// stone or wooden building, and no water unless a bridge or road crosses it.
bool IsHexFreeForPlacement(std::int16_t x, std::int16_t y);
// In a beach landing an assaulting side gets landing craft for every unit
// that cannot swim ashore, and its units board them (in the scenario editor
// after the designer agrees).
void OfferLandingCraft(std::int16_t side);

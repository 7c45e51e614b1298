// The nation pick screen: a side buys from another nation's order of battle,
// as allies or as captured equipment.
#pragma once

#include <cstdint>

// Lets the player pick the side's nation in ScenarioState and switch
// CapturedMode; returns the side's nation afterwards (the one on entry
// after EXIT).
std::uint8_t NationPickScreen(std::int16_t side);
// The user campaign editor's picker: the nation of side `player` in
// ScenarioState from the flag grid (shown for battle dates of 1946 to 2020
// only); returns it, the one on entry after EXIT.
std::uint8_t NationalityPicker(std::int16_t player);

// The nation pick screen of the battle set-up.
#pragma once

#include <cstdint>

// Lets the player pick the nation of the side in ScenarioState; the side's
// nation afterwards.
std::uint8_t NationalityPicker(std::uint16_t side);

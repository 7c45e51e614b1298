// The help screen.
#pragma once

#include <cstdint>

void ShowHelpScreen(std::int16_t topic);

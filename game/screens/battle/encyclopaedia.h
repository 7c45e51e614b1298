// The unit-type encyclopaedia.
#pragma once

#include <cstdint>

// 1 while the encyclopaedia runs.
extern std::uint8_t EncyclopaediaOpen;

void EncyclopaediaScreen();

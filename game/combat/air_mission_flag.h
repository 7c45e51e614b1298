// Set while an air part of a landing, bombardment or spotting run is resolved.
#pragma once

#include <cstdint>

extern std::uint8_t AirMissionRunning;

// Flags of an air mission in progress, which the map view, the hover help and
// the slot rules read.
#pragma once

#include <cstdint>

// 1 while an air part of a landing, bombardment or spotting run is resolved.
extern std::uint8_t AirMissionRunning;
// 1 while an air step shows one side's actions; the minimap then shows the other side's view.
extern std::uint8_t ComputerPhaseView;

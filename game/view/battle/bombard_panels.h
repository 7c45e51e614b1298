// The unit lists of the bombard screen's three pages: a row of buttons a
// listed unit, the page buttons and (on request) the air entry and exit zone
// buttons round the minimap. Each rebuilds the mission lists
// (bombard_state.h) that the screen consults before it accepts a pick, and
// returns the number of rows drawn. Drawn into the open panel of the screen.
#pragma once

#include <cstdint>

// AIRBORNE page: gliders, paratroop and transport aircraft.
std::int16_t ShowLandingZoneMenu(std::int16_t unit, std::uint8_t showZones, std::int16_t shiftUnit,
                                 std::int16_t firstRow);
// SPOTTERS page: light aircraft not carried.
std::int16_t ShowObservationMenu(std::int16_t unit, std::uint8_t showZones, std::int16_t shiftUnit,
                                 std::int16_t firstRow);
// BOMBARD page: artillery, mortars, off-map batteries and strike aircraft.
std::int16_t BombardPanelList(std::int16_t unit, std::uint8_t showZones, std::int16_t shiftUnit,
                              std::int16_t firstRow);

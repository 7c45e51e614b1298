// The drawing of the unit information screen: the unit's ratings, weapons,
// passengers, armour, leader and kills, with its buttons.
#pragma once

#include <cstdint>

// True when the screen shows the unit in full: its map object's side is the
// side whose phase runs, or the editor runs.
bool UnitInfoShowsAll(std::int16_t unit);

// The altitude words of the screen: "Landed", "Low altitude", "High altitude".
const char* InfoAltitudeText(int altitude);

// Kill marks of a leader's kill count: hundreds, tens and units.
struct KillMarks {
    int hundreds = 0, tens = 0, units = 0;
};
KillMarks KillMarksOf(unsigned kills);

// The passenger lines of a carrier as the screen prints them ("" for none).
const char* PassengerText(std::int16_t unit);

// Draws the whole screen and its buttons into the whole-screen pane; ox, oy
// receive the centring offsets.
void DrawUnitInfoPage(std::int16_t unit, int& ox, int& oy, int armourView);

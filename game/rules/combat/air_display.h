// What a flight shows beyond the combat display: the flight's screen, the
// view following the aircraft for the side that watches it, and the map
// cursor switch; front ends of the installed Display.
#pragma once

#include <cstdint>

void AirShowLayout();
void AirShowFlightStart(bool clearPane);
void AirCentreView(int x, int y);
void AirScrollToHex(int x, int y);
void AirFillMessageBar(int colour);
void AirSetTextBackground(int colour);
void AirSetMapCursorHidden(bool hidden);
void AirPlaceUnitMarkers();

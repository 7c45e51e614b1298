// What a flight shows beyond the combat display: the flight's screen, the
// view following the aircraft for the side that watches it, and the map
// cursor switch. The presentation layer installs the real hooks; tests
// install recorders. A missing hook does nothing.
#pragma once

#include <cstdint>

struct AirDisplay {
    void (*ShowLayout)() = nullptr;                     // the phase's screen layout, pane 5 cleared
    void (*ShowFlightStart)(bool clearPane) = nullptr;  // action icon at 640 wide (or always the cleared pane)
    void (*CentreView)(int x, int y) = nullptr;         // view centred for ViewingSide, cursor there, minimap
    void (*ScrollToHex)(int x, int y) = nullptr;        // the view keeps the hex in sight for ViewingSide
    void (*FillMessageBar)(int colour) = nullptr;       // pane 3 filled (recorded), text on that colour
    void (*SetTextBackground)(int colour) = nullptr;    // -1 none
    void (*SetMapCursorHidden)(bool hidden) = nullptr;
    void (*PlaceUnitMarkers)() = nullptr;
};

void SetAirDisplay(const AirDisplay& display);
const AirDisplay& CurrentAirDisplay();

void AirShowLayout();
void AirShowFlightStart(bool clearPane);
void AirCentreView(int x, int y);
void AirScrollToHex(int x, int y);
void AirFillMessageBar(int colour);
void AirSetTextBackground(int colour);
void AirSetMapCursorHidden(bool hidden);
void AirPlaceUnitMarkers();

#include "game/rules/combat/air_display.h"

namespace {
AirDisplay gDisplay;
}

void SetAirDisplay(const AirDisplay& display) { gDisplay = display; }
const AirDisplay& CurrentAirDisplay() { return gDisplay; }

void AirShowLayout()
{
    if (gDisplay.ShowLayout) gDisplay.ShowLayout();
}
void AirShowFlightStart(bool clearPane)
{
    if (gDisplay.ShowFlightStart) gDisplay.ShowFlightStart(clearPane);
}
void AirCentreView(int x, int y)
{
    if (gDisplay.CentreView) gDisplay.CentreView(x, y);
}
void AirScrollToHex(int x, int y)
{
    if (gDisplay.ScrollToHex) gDisplay.ScrollToHex(x, y);
}
void AirFillMessageBar(int colour)
{
    if (gDisplay.FillMessageBar) gDisplay.FillMessageBar(colour);
}
void AirSetTextBackground(int colour)
{
    if (gDisplay.SetTextBackground) gDisplay.SetTextBackground(colour);
}
void AirSetMapCursorHidden(bool hidden)
{
    if (gDisplay.SetMapCursorHidden) gDisplay.SetMapCursorHidden(hidden);
}
void AirPlaceUnitMarkers()
{
    if (gDisplay.PlaceUnitMarkers) gDisplay.PlaceUnitMarkers();
}

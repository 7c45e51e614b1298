/*
 * Forwards each call unchanged to whatever display CurrentDisplay returns at that moment, so
 * flight code can draw, scroll and place markers through plain functions; no state is kept between
 * calls and no result comes back.
 */
#include "game/rules/combat/air_display.h"

#include "game/data/shell/display.h"

void AirShowLayout()
{
    CurrentDisplay().ShowPhaseLayout();
}
void AirShowFlightStart(bool clearPane)
{
    CurrentDisplay().ShowFlightStart(clearPane);
}
void AirCentreView(int x, int y)
{
    CurrentDisplay().CentreView(x, y);
}
void AirScrollToHex(int x, int y)
{
    CurrentDisplay().ScrollToHex(x, y);
}
void AirFillMessageBar(int colour)
{
    CurrentDisplay().FillMessageBar(colour);
}
void AirSetTextBackground(int colour)
{
    CurrentDisplay().SetTextBackground(colour);
}
void AirSetMapCursorHidden(bool hidden)
{
    CurrentDisplay().SetMapCursorHidden(hidden);
}
void AirPlaceUnitMarkers()
{
    CurrentDisplay().PlaceUnitMarkers();
}

#include "game/rules/combat/artillery_display.h"

namespace {
ArtilleryDisplay gDisplay;
}

void SetArtilleryDisplay(const ArtilleryDisplay& display) { gDisplay = display; }
const ArtilleryDisplay& CurrentArtilleryDisplay() { return gDisplay; }

void ArtilleryAnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound)
{
    if (gDisplay.AnimateImpact) gDisplay.AnimateImpact(x, y, picture, bursts, spread, withSound);
}
void ArtilleryPlaceMarker(int x, int y)
{
    if (gDisplay.PlaceMarker) gDisplay.PlaceMarker(x, y);
}
void ArtilleryShowPhase()
{
    if (gDisplay.ShowPhase) gDisplay.ShowPhase();
}
void ArtilleryShowMission(int x, int y)
{
    if (gDisplay.ShowMission) gDisplay.ShowMission(x, y);
}
void ArtilleryStopAnimations()
{
    if (gDisplay.StopAnimations) gDisplay.StopAnimations();
}
void ArtilleryRunAnimations()
{
    if (gDisplay.RunAnimations) gDisplay.RunAnimations();
}
void ArtilleryPlayExplosionSound()
{
    if (gDisplay.PlayExplosionSound) gDisplay.PlayExplosionSound();
}
void ArtillerySetScreenUpdates(bool on)
{
    if (gDisplay.SetScreenUpdates) gDisplay.SetScreenUpdates(on);
}

/*
 * Hands every artillery display request on unchanged to whatever CurrentDisplay() returns at the
 * moment of the call. Nothing is kept here between calls, so a newly installed display is used
 * from the next request onwards.
 */
#include "game/rules/combat/artillery_display.h"

#include "game/data/shell/display.h"

void ArtilleryAnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound)
{
    CurrentDisplay().AnimateImpact(x, y, picture, bursts, spread, withSound);
}
void ArtilleryPlaceMarker(int x, int y)
{
    CurrentDisplay().PlaceMarker(x, y);
}
void ArtilleryShowPhase()
{
    CurrentDisplay().ShowPhaseLayout();
}
void ArtilleryShowMission(int x, int y)
{
    CurrentDisplay().ShowMission(x, y);
}
void ArtilleryStopAnimations()
{
    CurrentDisplay().StopAnimations();
}
void ArtilleryRunAnimations()
{
    CurrentDisplay().RunAnimations();
}
void ArtilleryPlayExplosionSound()
{
    CurrentDisplay().PlayExplosionSound();
}
void ArtillerySetScreenUpdates(bool on)
{
    CurrentDisplay().SetScreenUpdates(on);
}

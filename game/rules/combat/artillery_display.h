// What the artillery rules show beyond the combat display: impact bursts,
// the bomb-aim marker and the bombardment phase's view; front ends of the
// installed Display.
#pragma once

#include <cstdint>

void ArtilleryAnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound);
void ArtilleryPlaceMarker(int x, int y);
void ArtilleryShowPhase();
void ArtilleryShowMission(int x, int y);
void ArtilleryStopAnimations();
void ArtilleryRunAnimations();
void ArtilleryPlayExplosionSound();
void ArtillerySetScreenUpdates(bool on);

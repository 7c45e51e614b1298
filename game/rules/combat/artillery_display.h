// What the artillery rules show beyond the combat display: impact bursts,
// the bomb-aim marker and the bombardment phase's view. The presentation
// layer installs the real hooks; tests install recorders. A missing hook
// does nothing.
#pragma once

#include <cstdint>

struct ArtilleryDisplay {
    void (*AnimateImpact)(int x, int y, int picture, int bursts, int spread, bool withSound) = nullptr;  // at the hex
    void (*PlaceMarker)(int x, int y) = nullptr;       // the aim marker, with its pause
    void (*ShowPhase)() = nullptr;                     // the phase's screen layout and a cleared pane
    void (*ShowMission)(int x, int y) = nullptr;       // action icon or cleared pane, map centred, minimap, pane 5
    void (*StopAnimations)() = nullptr;
    void (*RunAnimations)() = nullptr;                 // plays until none is active
    void (*PlayExplosionSound)() = nullptr;            // the sound of the last explosion shown
    void (*SetScreenUpdates)(bool on) = nullptr;
};

void SetArtilleryDisplay(const ArtilleryDisplay& display);
const ArtilleryDisplay& CurrentArtilleryDisplay();

void ArtilleryAnimateImpact(int x, int y, int picture, int bursts, int spread, bool withSound);
void ArtilleryPlaceMarker(int x, int y);
void ArtilleryShowPhase();
void ArtilleryShowMission(int x, int y);
void ArtilleryStopAnimations();
void ArtilleryRunAnimations();
void ArtilleryPlayExplosionSound();
void ArtillerySetScreenUpdates(bool on);

/*
 * Connects the artillery rules' display requests to the map view and the animation player.
 * InstallArtilleryDisplay fills an ArtilleryDisplay table with the functions here and passes it to
 * SetArtilleryDisplay.
 */
#include "game/combat/ui/artillery_display_hooks.h"

#include <cstdint>

#include "game/combat/rules/artillery_display.h"
#include "game/rules/state/turn_state.h"
#include "game/shell/mapview/animation_player.h"
#include "game/shell/mapview/map_view_geometry.h"
#include "game/shell/mapview/map_view_scroll.h"
#include "game/shell/mapview/minimap.h"
#include "game/shell/mapview/shot_animation.h"
#include "game/shell/ui/drawing_surfaces.h"
#include "game/shell/ui/pump.h"

namespace {

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

void ImpactAtHex(int x, int y, int picture, int bursts, int spread, bool withSound)
{
    std::int16_t px = 0, py = 0;
    // AnimateImpact works in screen coordinates, so the hex is converted first; px and py are
    // filled in by reference.
    HexCentreToScreen(S16(x), S16(y), px, py);
    AnimateImpact(px, py, S16(picture), S16(bursts), S16(spread), withSound ? 1 : 0);
}

void ShowMission(int x, int y)
{
    // Centres for CurrentSide, whereas the air display's CentreView does so for ViewingSide.
    CentreMapOnHex(x, y, 1, CurrentSide);
    DrawMinimap(CurrentSide, 1);
    PumpAndRefreshPane(5);
}

} // namespace

void InstallArtilleryDisplay()
{
    ArtilleryDisplay d;
    d.AnimateImpact = ImpactAtHex;
    d.ShowMission = ShowMission;
    d.StopAnimations = StopAllAnimations;
    d.RunAnimations = [] {
        ResetAnimationClock();
        PlayAnimations();
    };
    d.SetScreenUpdates = [](bool on) { ScreenUpdatesOn = on ? 1 : 0; };
    SetArtilleryDisplay(d);
}

/*
 * Connects the artillery rules to the screen by filling an ArtilleryDisplay and passing it to
 * SetArtilleryDisplay. Impacts are given in hexes and turned into screen points before they are
 * animated, while missions centre the map and redraw the minimap for the side whose phase runs.
 */
#include "game/view/combat/artillery_display_hooks.h"

#include <cstdint>

#include "game/rules/combat/artillery_display.h"
#include "game/rules/combat/combat_state.h"
#include "game/view/combat/air_display_hooks.h"
#include "game/data/records/records.h"
#include "game/data/flow/turn_state.h"
#include "game/view/mapview/animation_player.h"
#include "game/view/mapview/map_view_geometry.h"
#include "game/view/mapview/map_view_scroll.h"
#include "game/view/mapview/minimap.h"
#include "game/view/mapview/marker_pause.h"
#include "game/view/mapview/shot_animation.h"
#include "game/view/sound/sound_effects.h"
#include "game/data/shell/impact_sound.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/pump.h"
#include "game/view/shell/unit_info_panels.h"
#include "game/core/shell/screen_layout.h"
#include "game/core/shell/narrowing.h"

namespace {

void ImpactAtHex(int x, int y, int picture, int bursts, int spread, bool withSound)
{
    std::int16_t px = 0, py = 0;
    // The screen point is worked out at the time of the call, so the view should be centred before
    // an impact is shown.
    HexCentreToScreen(S16(x), S16(y), px, py);
    AnimateImpact(px, py, S16(picture), S16(bursts), S16(spread), withSound ? 1 : 0);
}

void ShowMission(int x, int y)
{
    if (gScreenLayout.width == kLayoutWidth)
        DrawActionIcon(kPaneWholeScreen, 5, 0);
    else
        FillPaneRecorded(kPaneWholeScreen, 0);
    CentreMapOnHex(x, y, 1, CurrentSide);
    DrawMinimap(CurrentSide, 1);
    PumpAndRefreshPane(5);
}

// A bomb's aim point: the dropping aircraft itself moves one hex ahead, as a
// direct bombing run shows it, and the cursor waits there a moment.
void PlaceAimMarker(int x, int y)
{
    // FiringUnit may name no unit. Then -1 is used, and only the cursor moves to the hex, without
    // marker or pause.
    const std::int16_t object = FiringUnit >= 0 && FiringUnit < kMaxUnits ? FiringUnit : std::int16_t{-1};
    if (object >= 0) {
        PlaceMarkerAndPause(0, object, S16(x), S16(y));
        return;
    }
    CursorX = S16(x);
    CursorY = S16(y);
}

// Queued impacts were drawn silently; the sound of the last one stands for all.
void PlayExplosionSound() { PlaySoundEffect(ImpactSound > 0 ? ImpactSound : 2); }

} // namespace

void InstallArtilleryDisplay()
{
    ArtilleryDisplay d;
    d.AnimateImpact = ImpactAtHex;
    d.PlaceMarker = PlaceAimMarker;
    // The phase layout is the one the air flights use.
    d.ShowPhase = ShowAirPhaseLayout;
    d.ShowMission = ShowMission;
    // An ImpactSound of 0 or less falls back to sound 2.
    d.PlayExplosionSound = PlayExplosionSound;
    d.StopAnimations = StopAllAnimations;
    // The clock is reset before each playback; the order of the two calls matters.
    d.RunAnimations = [] {
        ResetAnimationClock();
        PlayAnimations();
    };
    d.SetScreenUpdates = [](bool on) { ScreenUpdatesOn = on ? 1 : 0; };
    SetArtilleryDisplay(d);
}

// What the rules show on the map: the view and its cursor, units and
// markers, shot and impact animations. The default does nothing, which is
// the headless map; the game installs its own (screens/shell/game_display.h).
#pragma once

class MapEffects {
public:
    virtual ~MapEffects() = default;

    // The map view and its cursor.
    virtual void FollowHex(int /*x*/, int /*y*/) {}           // map cursor to the hex; minimap and view follow
    virtual void SetCursorHex(int /*x*/, int /*y*/) {}        // the map cursor only; the view stays
    virtual void ScrollViewToCursor() {}
    // Side -1: the viewing side. Without a redraw the next refresh shows the map.
    virtual void CentreMapOnHex(int /*x*/, int /*y*/, int /*redraw*/, int /*side*/) {}
    virtual void CentreMapOnCursor() {}                        // for the side whose turn it is, no redraw
    virtual void CentreView(int /*x*/, int /*y*/) {}          // centred for ViewingSide, cursor there, minimap
    virtual void ScrollToHex(int /*x*/, int /*y*/) {}         // the view keeps the hex in sight for ViewingSide
    virtual void RedrawMapAt(int /*column*/, int /*row*/) {}  // the view origin moved there, the map repainted
    virtual void DrawMinimap(int /*side*/, bool /*present*/) {}
    virtual void SetMapCursorHidden(bool /*hidden*/) {}
    virtual void ArrowCursor() {}
    virtual void ClearHexShading() {}
    virtual void MinimapDirty() {}                            // the map changed as a whole
    virtual void NextZoomLevel() {}
    virtual void ToggleSmokeLayer() {}
    virtual void ToggleVictoryMarkers() {}

    // Units, markers and animations on the map.
    // Moves the unit's object onto the hex, showing the step; true when shown.
    virtual bool ShowStep(int /*unit*/, int /*x*/, int /*y*/) { return false; }
    virtual void PlaceMarker(int /*x*/, int /*y*/) {}         // the aim marker, with its pause
    virtual void PlaceUnitMarkers() {}
    virtual void SetUnitDisplayIcon(int /*side*/, int /*unit*/) {}
    virtual void DrawUnitPanel(int /*unit*/) {}
    virtual void DrawHexCircle(int /*x*/, int /*y*/, int /*radius*/, int /*colour*/) {}
    virtual void AnimateShot(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/, int /*flag*/, int /*picture*/,
                             int /*weapon*/) {}
    virtual void AnimateImpact(int /*x*/, int /*y*/, int /*picture*/, int /*bursts*/, int /*spread*/, bool /*withSound*/) {}
    virtual void StopAnimations() {}
    virtual void RunAnimations() {}                           // plays until none is active
};

// The installed map effects; the headless default until the game installs its own.
MapEffects& CurrentMapEffects();

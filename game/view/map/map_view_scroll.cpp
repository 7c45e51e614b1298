/*
 * Moves the tactical view and the map cursor, and turns mouse clicks into a hex and a unit index.
 * Code that moves the view writes ViewOriginX and ViewOriginY unchecked, then calls
 * ClampViewOrigin before the origin is compared, drawn or copied to the minimap. ScrollViewBy
 * draws nothing and only reports movement, while centring and keeping a hex in view redraw at
 * once. Both clicks share PickHexAndUnit, which leaves its result in CursorX, CursorY, LastPick
 * and ClickedUnit.
 */
#include "game/view/map/map_view_scroll.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/hex/hexgeom.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/shift_option.h"
#include "game/data/shell/waits.h"

#include "game/rules/map/hex_queries.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/sound/sound_channels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"

namespace {

// The screens step the view two hexes when the cursor nears its edge,
// whatever the zoom level's scroll step.
constexpr std::int16_t kEdgeStep = 2;

// std::clamp needs its low bound not above its high one, so call this only when the map side is at
// least the window side: 120 columns and a window of 100 give 0 to 20.
std::int16_t ClampedMinimapOrigin(int value, int mapSide, int windowSide)
{
    return static_cast<std::int16_t>(std::clamp(value, 0, mapSide - windowSide));
}

// Keeps (x, y) in view by edge steps when inside, else centres on it.
// inner: the inside test leaves a one-hex margin.
void KeepHexInView(std::int16_t x, std::int16_t y, bool inner, std::int16_t redrawSide, std::int16_t centreSide)
{
    ViewStateRecord& v = ViewState;
    // With origin 10 and 20 columns, x passes from 10 to 29 without the margin and from 11 to 27
    // with it.
    const int lead = inner ? 1 : 0, trail = inner ? 2 : 0;
    const bool inside = v.ViewOriginX + lead <= x && x < v.ViewOriginX + v.ViewColumns - trail &&
                        v.ViewOriginY + lead <= y && y < v.ViewOriginY + v.ViewRows - trail;
    if (!inside) {
        CentreMapOnHex(x, y, 1, centreSide);
        return;
    }
    // Both distances are taken before any step, so the later tests still judge the old origin.
    // Without the margin, origin 10 and 20 columns step left for x 10 or 11 and right for x 29.
    const int dx = std::abs(v.ViewOriginX - x), dy = std::abs(v.ViewOriginY - y);
    if (dx < 2) v.ViewOriginX = static_cast<std::int16_t>(v.ViewOriginX - kEdgeStep);
    if (dy < 2) v.ViewOriginY = static_cast<std::int16_t>(v.ViewOriginY - kEdgeStep);
    if (dx > v.ViewColumns - 2) v.ViewOriginX = static_cast<std::int16_t>(v.ViewOriginX + kEdgeStep);
    if (dy > v.ViewRows - 2) v.ViewOriginY = static_cast<std::int16_t>(v.ViewOriginY + kEdgeStep);
    ClampViewOrigin();
    RedrawTacticalMap(1, redrawSide);
}

bool StandsOn(const MapObjectRecord& o, std::int16_t x, std::int16_t y) { return o.X == x && o.Y == y; }

// The first unit on the hex that the rule lets the clicking side see and,
// with a band of 0 or more, whose stack band holds it.
template <typename Visible>
std::int16_t FindUnitOnHex(std::int16_t x, std::int16_t y, int band, bool anyBand, Visible visible)
{
    // The lowest index wins when several units match, so the order of the unit table decides.
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const MapObjectRecord& o = gLoc[i];
        if (!StandsOn(o, x, y) || !gUnit[i].InUse || !visible(i)) continue;
        if (anyBand || StackBandHolds(o.StackIndex, o.StackCount, band)) return static_cast<std::int16_t>(i);
    }
    return -1;
}

// A side's own units count as visible even when hidden.
bool VisibleToCurrentSide(int i) { return gLoc[i].Hidden == 0 || gUnit[i].Side == CurrentSide; }

// The shared first step of both clicks. Returns true when a hex was picked;
// hex and band are its outputs.
template <typename Visible>
bool PickHexAndUnit(std::int16_t& x, std::int16_t& y, Visible visible, bool shiftHolds)
{
    std::int16_t band;
    // A miss returns before the cursor, the click sound or the last pick is touched.
    if (!PixelToHex(kPaneMapView, gInputState.mouseX, gInputState.mouseY, x, y, band)) return false;
    CursorX = x;
    CursorY = y;
    PlayInterfaceClick();
    const PickRecord pick{x, y, band};
    // Picking the same hex and band again keeps ClickedUnit as it is; another band of the same hex
    // counts as a new pick and searches the stack again.
    if (pick != LastPick) {
        LastPick = pick;
        ClickedUnit = -1;
        if (!(shiftHolds && IsShiftOptionActive())) ClickedUnit = FindUnitOnHex(x, y, band, false, visible);
    }
    return true;
}

} // namespace

void CentreMapOnHex(std::int32_t x, std::int32_t y, std::uint8_t present, std::int16_t side)
{
    ViewStateRecord& v = ViewState;
    // Halving truncates: x 50 with 21 columns gives origin 40, leaving ten columns on each side.
    v.ViewOriginX = static_cast<std::int16_t>(x - v.ViewColumns / 2);
    v.ViewOriginY = static_cast<std::int16_t>(y - v.ViewRows / 2);
    ClampViewOrigin();
    RedrawTacticalMap(present, side);
    v.MinimapOriginX = v.ViewOriginX;
    v.MinimapOriginY = v.ViewOriginY;
    DrawMinimap(side, 1);
}

bool ScrollViewBy(std::int16_t dx, std::int16_t dy)
{
    ViewStateRecord& v = ViewState;
    const std::int16_t x0 = v.ViewOriginX, y0 = v.ViewOriginY;
    v.ViewOriginX = static_cast<std::int16_t>(v.ViewOriginX + dx);
    v.ViewOriginY = static_cast<std::int16_t>(v.ViewOriginY + dy);
    ClampViewOrigin();
    const bool moved = v.ViewOriginX != x0 || v.ViewOriginY != y0;
    if (moved) {
        // The minimap window moves by the requested step, not by what the view clamp left of it,
        // and has its own limits. An axis on which the map fits the window is skipped.
        if (dy != 0 && MapHeight > kMinimapRows)
            v.MinimapOriginY = ClampedMinimapOrigin(v.MinimapOriginY + dy, MapHeight, kMinimapRows);
        if (dx != 0 && MapWidth > kMinimapColumns)
            v.MinimapOriginX = ClampedMinimapOrigin(v.MinimapOriginX + dx, MapWidth, kMinimapColumns);
    }
    // A negative setting becomes 0 here; cast directly to unsigned it would turn into a huge wait.
    WaitMs(static_cast<std::uint32_t>(std::max(0, gSettings.ScrollSpeed)));
    return moved;
}

bool ScrollMapByInput()
{
    InputState& in = gInputState;
    // Keys go before the mouse, and one call scrolls one direction, in the order up, down, left,
    // right. All four counters are then cleared, so other arrows pressed at the same time are
    // dropped.
    if (in.arrowUp > 0 || in.arrowDown > 0 || in.arrowLeft > 0 || in.arrowRight > 0) {
        SetZoomLevel(ViewState.ZoomLevel);
        const std::int16_t step = ViewState.ScrollStep;
        bool moved;
        if (in.arrowUp > 0) moved = ScrollViewBy(0, static_cast<std::int16_t>(-step));
        else if (in.arrowDown > 0) moved = ScrollViewBy(0, step);
        else if (in.arrowLeft > 0) moved = ScrollViewBy(static_cast<std::int16_t>(-step), 0);
        else moved = ScrollViewBy(step, 0);
        in.arrowUp = in.arrowDown = in.arrowLeft = in.arrowRight = 0;
        return moved;
    }
    const LayoutRect& mini = gScreenLayout.pane[kPaneMinimap];
    const int x = in.mouseX, y = in.mouseY;
    // A pointer over the minimap never scrolls, even where that pane touches the screen edge.
    if (mini.x0 <= x && x < mini.x1 && mini.y0 <= y && y < mini.y1) return false;
    SetZoomLevel(ViewState.ZoomLevel);
    const std::int16_t step = ViewState.ScrollStep;
    const int edge = gSettings.ScrollSensitivity;
    bool moved = false, any = false;
    // The vertical tests run only if no sideways scroll moved the view. In a corner the map thus
    // slides sideways until its border stops it, then up or down; such a blocked try still costs
    // one scroll delay.
    if (x <= edge) any = moved = ScrollViewBy(static_cast<std::int16_t>(-step), 0);
    if (x >= gScreenLayout.width - edge) any = (moved = ScrollViewBy(step, 0)) || any;
    if (y <= edge && !any) any = moved = ScrollViewBy(0, static_cast<std::int16_t>(-step));
    if (y >= gScreenLayout.height - edge && !any) moved = ScrollViewBy(0, step);
    return moved;
}

void MoveMapCursor(std::int16_t direction, std::uint8_t redraw, std::uint8_t centre, std::int16_t steps)
{
    std::int16_t x, y;
    StepHex(direction, steps, CursorX, CursorY, x, y);
    // The step may leave the map, so it is clamped before it becomes the cursor.
    ClampHexToMap(x, y);
    CursorX = x;
    CursorY = y;
    if (redraw) RedrawTacticalMap(1, CurrentSide);
    else if (centre) CentreMapOnHex(CursorX, CursorY, 1, ViewingSide);
}

void ScrollViewToCursor() { KeepHexInView(CursorX, CursorY, false, ViewingSide, ViewingSide); }

void ScrollViewToCursorInner() { KeepHexInView(CursorX, CursorY, true, ViewingSide, ViewingSide); }

void ScrollViewToHex(std::int16_t x, std::int16_t y) { KeepHexInView(x, y, true, ViewingSide, CurrentSide); }

bool TrackMouseHex()
{
    bool picked = false;
    std::int16_t x = -1, y = -1;
    if (gInputState.left) {
        picked = PickHexAndUnit(x, y, VisibleToCurrentSide, true);
        // Runs after the pick has read the mouse position, and also when the click hit no hex.
        ResetPointer();
    }
    // When no stack band held the click, the first visible unit on the hex is taken instead,
    // whatever its band.
    if (picked && ClickedUnit == -1 && !IsShiftOptionActive() && HexUnitCount[HexIndex(x, y)] > 0 && !IsOffMap(x, y))
        ClickedUnit = FindUnitOnHex(x, y, 0, true, VisibleToCurrentSide);
    return picked;
}

bool PickUnitUnderMouse(std::int16_t side)
{
    if (!gInputState.right) return false;
    std::int16_t x, y;
    const auto visible = [side](int i) { return side < 0 || gLoc[i].Hidden == 0 || gUnit[i].Side == side; };
    // Shift does not suppress the unit search here, and there is no fallback to other bands, so
    // true can come with ClickedUnit at -1.
    const bool picked = PickHexAndUnit(x, y, visible, false);
    ResetPointer();
    return picked;
}

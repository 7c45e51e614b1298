/*
 * Draws the way-point paths of a side's formations over the map and runs the screen that edits one
 * formation's path. The editor keeps its state in one record and loops over passes, each of which
 * takes the first input that applies: a button, a key, a scroll, a minimap click, then the placing
 * of a point. Points are written straight into gWay, so there is nothing to confirm or cancel on
 * leaving. Drawing also finds the end of the path, which decides the entry the next point goes to.
 */
#include "game/view/computer/way_points.h"

#include <cctype>

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/status_line.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {


// The HQ the screen centres on: the HQ's carrier when it is carried; -1 none.
std::int16_t HqShown(std::int16_t f)
{
    const std::int16_t h = gForm[f].HqUnit;
    if (h < 0 || h >= kMaxUnits || !gUnit[h].InUse) return -1;
    const std::int16_t c = gUnit[h].Carrier;
    // A Carrier outside the unit table means the HQ is not carried, so its own number is returned.
    return c >= 0 && c < kMaxUnits ? c : h;
}

// f's path drawn; the index of its last set entry plus 1.
int DrawPath(std::int16_t f, std::uint8_t colour)
{
    std::int16_t px = -1, py = -1;
    bool from = WayPointPathStart(f, px, py);
    int n = 0;
    for (int k = 0; k < kWayPoints; ++k) {
        const std::int16_t x = gWay[f][k][0], y = gWay[f][k][1];
        // An entry outside the border is skipped, not taken as the end: with entries 0 and 2 set,
        // one line joins them and the result is 3.
        if (!IsInsideMapBorder(x, y)) continue;
        if (from) DrawColouredLineBetweenHexes(px, py, x, y, colour);
        px = x;
        py = y;
        from = true;
        n = k + 1;
    }
    return n;
}

constexpr std::uint8_t kOwnPathColour = 14;

// The id comes back from PollButtons and selects the case in Button, so the two must agree.
struct WayButton {
    std::int16_t id, x, y, frame, key;
    const char* help;
};
constexpr WayButton kButtons[] = {
    {2, 4, 20, 300, '+', "Zoom the Map\n"},
    {3, 36, 20, 305, '-', "Unzoom the Map\n"},
    {9, 68, 20, 40, 'c', "Clear All Way-Points\n"},
    {7, 4, 50, 455, 'f', "Go to the Formation HQ Unit\n"},
    {10, 36, 50, 440, 'q', "Return to the HQ Menu\n"},
};

// State of one editing session; n is the entry the next point is written to, and redraw asks the
// next pass to rebuild the panel.
struct WayScreen {
    std::int16_t f = 0;
    std::int16_t hq = -1;
    std::int16_t n = 0;
    std::int16_t ax = 0, ay = 0;  // the anchor of the rubber band
    std::int16_t side = 0;
    bool redraw = true;
    bool done = false;
};

// Also recentres the map on the cursor and refreshes n.
void Redraw(WayScreen& s) { s.n = DrawFormationWayPoints(CursorX, CursorY, s.f); }

// Leaves the anchor where it is when the path is empty or the entry before n lies outside the
// border.
void AnchorAtEnd(WayScreen& s)
{
    if (s.n <= 0) return;
    const std::int16_t x = gWay[s.f][s.n - 1][0], y = gWay[s.f][s.n - 1][1];
    if (!IsInsideMapBorder(x, y)) return;
    s.ax = x;
    s.ay = y;
}

void BuildPanel(WayScreen& s)
{
    ApplyScreenLayout();
    SelectButtonSheet("newbut.shp");
    const LayoutRect& status = gScreenLayout.pane[kPaneStatusLine];
    SetStatusLinePane(static_cast<std::int16_t>(status.x0), static_cast<std::int16_t>(status.y0),
                      static_cast<std::int16_t>(status.x1), static_cast<std::int16_t>(status.y1));
    CurrentPane = kPaneSidePanel;
    SelectFont(kFont1);
    SetPlainInk(1);
    CreatePanel(&SharedPanel, 4, 1, -1, "   WAY-POINTS");
    for (const WayButton& b : kButtons) {
        if (b.id == 9)
            AddShapeButton(&SharedPanel, b.id, b.x, b.y, &gResources.sheets[kPzbutShapes], b.frame, b.key);
        else
            AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
    }
    DrawMinimap(CurrentSide, 1);
    PumpAndRefresh();
    FillPaneRecorded(kPaneMessageBar, 0);
    DrawStatusLine();
    CurrentPane = kPaneMessageBar;
    SetPlainInk(13);
    // Entries count from 0, the player's numbers from 1.
    PrintAt(14, 14, "MOVE CURSOR TO WAY-POINT %d", s.n + 1);
    SetPlainInk(10);
    CurrentPane = kPaneWholeScreen;
    PumpAndRefresh();
    DrawStatusLine();
    CurrentPane = kPaneSidePanel;
    s.redraw = false;
}

void Zoom(WayScreen& s, int step)
{
    const int level = ViewState.ZoomLevel + step;
    // Tested here because SetZoomLevel turns an unknown level into the default, so a step past
    // either end would make the zoom jump.
    if (level >= 0 && level <= 5) SetZoomLevel(static_cast<std::int16_t>(level));
    Redraw(s);
    CentreMapOnHex(CursorX, CursorY, 1, s.side);
}

void Button(WayScreen& s, std::int16_t b)
{
    switch (b) {
    case 2: Zoom(s, 1); break;
    case 3: Zoom(s, -1); break;
    case 7:
        if (s.hq >= 0) CentreMapOnUnit(s.hq);
        Redraw(s);
        AnchorAtEnd(s);
        break;
    case 9:
        // With every entry set to -1 the path is empty, so the next point goes to entry 0 and the
        // rubber band starts at the cursor.
        for (int k = 0; k < kWayPoints; ++k) gWay[s.f][k][0] = gWay[s.f][k][1] = -1;
        if (s.hq >= 0) CentreMapOnUnit(s.hq);
        s.ax = CursorX;
        s.ay = CursorY;
        s.n = 0;
        break;
    case 10: s.done = true; break;
    default: return;
    }
    s.redraw = true;
}

// The map is redrawn first, which wipes the line to the cursor's former hex.
void RubberBand(WayScreen& s)
{
    Redraw(s);
    DrawLineBetweenHexes(s.ax, s.ay, CursorX, CursorY);
    CurrentPane = kPaneMapView;
    PumpAndRefresh();
    s.redraw = true;
}

// Step 5 of a pass: the cursor keys; true when one acted. Enter asks for a click.
bool Keys(WayScreen& s, bool& enter)
{
    const int key = std::tolower(gInputState.lastKey & 0xFF);
    // The position of a digit in this list is the direction number given to MoveMapCursor, so '1'
    // is direction 2.
    static constexpr char kDigits[] = {'6', '3', '1', '4', '7', '9'};
    for (std::int16_t d = 0; d < 6; ++d)
        if (key == kDigits[d]) {
            gInputState.lastKey = 0;
            MoveMapCursor(d, 0, 0, 1);
            RubberBand(s);
            return true;
        }
    const int h = MapHeight, w = MapWidth;
    bool jump = true;
    switch (key) {
    case '8':
    case '2':
        if (key == '8' && CursorY > 0) --CursorY;
        if (key == '2' && CursorY < h - 1) ++CursorY;
        gInputState.lastKey = 0;
        RubberBand(s);
        return true;
    // Jumps of ten hexes stop at the map's edge: row 9 goes to 0, and in a map 100 high row 92
    // goes to 99.
    case 'i': CursorY = static_cast<std::int16_t>(CursorY <= 9 ? 0 : CursorY - 10); break;
    case 'm': CursorY = static_cast<std::int16_t>(CursorY < h - 10 ? CursorY + 10 : h - 1); break;
    case 'j': CursorX = static_cast<std::int16_t>(CursorX <= 9 ? 0 : CursorX - 10); break;
    case 'k': CursorX = static_cast<std::int16_t>(CursorX < w - 10 ? CursorX + 10 : w - 1); break;
    case 13:
        gInputState.lastKey = 0;
        // False with enter set tells Pass to place a point at the cursor although no key counted
        // as acted.
        enter = true;
        return false;
    default: jump = false; break;
    }
    if (!jump) return false;
    gInputState.lastKey = 0;
    Redraw(s);
    s.redraw = true;
    return true;
}

void SetWayPoint(WayScreen& s)
{
    ResetPointer();
    if (IsInsideMapBorder(CursorX, CursorY)) {
        // n stays below kWayPoints because the drawing function caps it, so on a full path a new
        // point replaces the last entry.
        gWay[s.f][s.n][0] = CursorX;
        gWay[s.f][s.n][1] = CursorY;
        s.n = DrawFormationWayPoints(CursorX, CursorY, s.f);
        s.ax = CursorX;
        s.ay = CursorY;
    }
    s.redraw = true;
}

bool Pass(WayScreen& s)
{
    GameWindowLayer().Pump();
    ActivatePanel(&SharedPanel);
    if (s.redraw) BuildPanel(s);
    for (const WayButton& b : kButtons) SetButtonHelp(b.id, "%s", b.help);
    const std::int16_t b = PollButtons(1);
    ShowHoverInfo(1, 1);
    if (b == kEscapeButtonId) return false;
    bool acted = false, enter = false;
    if (b >= 0) {
        Button(s, b);
        acted = true;
    } else {
        acted = Keys(s, enter);
    }
    if (!acted && !enter && ScrollMapByInput()) {
        // Redraw centres the map on the cursor, so the cursor must follow the scroll or the view
        // would spring back.
        CursorX = static_cast<std::int16_t>(ViewState.ViewOriginX + ViewState.ViewColumns / 2);
        CursorY = static_cast<std::int16_t>(ViewState.ViewOriginY + ViewState.ViewRows / 2);
        ClampViewOrigin();
        Redraw(s);
        CurrentPane = kPaneMapView;
        PumpAndRefresh();
        s.redraw = true;
        acted = true;
    }
    if (!acted && !enter && MinimapClickScroll(CurrentSide, 1)) {
        ResetPointer();
        s.redraw = true;
        DrawMinimap(CurrentSide, 1);
        Redraw(s);
        // Keeps the same click from also setting a way-point below.
        acted = true;
    }
    if (!acted && (enter || TrackMouseHex())) SetWayPoint(s);
    PresentScreen();
    return !s.done;
}

} // namespace

bool WayPointPathStart(std::int16_t f, std::int16_t& x, std::int16_t& y)
{
    // On a false result x and y may hold -1 or the position of an HQ off the map, so callers go by
    // the result.
    x = y = -1;
    if (f < 0 || f >= kMaxFormations) return false;
    const std::int16_t h = HqShown(f);
    if (h < 0) return false;
    x = gLoc[h].X;
    y = gLoc[h].Y;
    // An HQ off the map (not arrived yet, or gone) starts no line.
    return x >= 0 && y >= 0 && x < MapWidth && y < MapHeight;
}

std::int16_t DrawFormationWayPoints(std::int16_t x, std::int16_t y, std::int16_t f)
{
    if (f < 0 || f >= kMaxFormations) return 0;
    CentreMapOnHex(x, y, 1, ViewingSide);
    const std::uint8_t others = ScenarioState.Season == 1 ? 9 : 1;
    // This loop draws f's path too; the second drawing puts it on top in its own colour.
    for (std::int16_t i = 0; i < kMaxFormations; ++i)
        if (gForm[i].InUse && gForm[i].Side == gForm[f].Side) DrawPath(i, others);
    const int n = DrawPath(f, kOwnPathColour);
    CurrentPane = kPaneMapView;
    PumpAndRefresh();
    // Capped so that the result is a valid index into the path even when the last entry is set.
    return static_cast<std::int16_t>(n >= kWayPoints ? kWayPoints - 1 : n);
}

void EditFormationWayPoints(std::int16_t f)
{
    if (f < 0 || f >= kMaxFormations) return;
    WayScreen s;
    s.f = f;
    s.hq = HqShown(f);
    ApplyScreenLayout();
    ClearScreen(0);
    ClearHexShading();
    ClosePanel(&SharedPanel);
    ActivatePanel(&SharedPanel);
    if (gScreenLayout.width == kLayoutWidth) DrawActionIcon(kPaneWholeScreen, 0, 0);
    std::int16_t hx = 0, hy = 0;
    if (!WayPointPathStart(f, hx, hy)) {
        hx = static_cast<std::int16_t>(MapWidth / 2);
        hy = static_cast<std::int16_t>(MapHeight / 2);
    }
    // The first drawing yields n, without which the entry to centre on is not known; the second
    // one centres there.
    s.n = DrawFormationWayPoints(hx, hy, f);
    s.ax = hx;
    s.ay = hy;
    if (s.n > 0) {
        const std::int16_t ex = gWay[f][s.n - 1][0], ey = gWay[f][s.n - 1][1];
        if (IsInsideMapBorder(ex, ey)) {
            s.ax = ex;
            s.ay = ey;
            s.n = DrawFormationWayPoints(ex, ey, f);
        }
    }
    CursorX = s.ax;
    CursorY = s.ay;
    s.side = CurrentSide;
    ClearButtonHelp();
    s.redraw = true;
    while (Pass(s)) {
    }
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearHexShading();
}

/*
 * Runs the after-battle map viewer as one polling loop. ShowMapReview prepares the shared map
 * state, clears the Hidden flags, picks a starting unit and then, on each pass, repaints if asked,
 * polls the panel and falls back to minimap clicks and map scrolling. The local Review record
 * carries the focused unit, its side and the redraw and leave flags; handlers set those flags, and
 * Redraw repaints the whole screen on the next pass. The loop ends on the exit button or when
 * screen input is no longer available.
 */
#include "game/screens/battle/map_review.h"

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"

#include "game/view/battle/deployment_map.h"
#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/map/view_shading.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/pages/help_screen.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/setup/encyclopaedia.h"

std::uint8_t SmokeDisplay = 1;

// Works on three index ranges of gLoc, inclusive at both ends; slots between them, such as 1000 to
// 2220, are left as they are. Nothing here keeps the old flags, so the change outlasts the review.
void RevealAllMapObjects()
{
    auto reveal = [](int from, int to) {
        for (int n = from; n <= to; ++n) gLoc[n].Hidden = 0;
    };
    reveal(0, 999);
    reveal(2221, 3220);
    reveal(5221, 6220);
}

// With no unit on side 0 the search for a replacement starts from slot 0, since -1 cannot be used
// as an index. The replacement only has to be in use; its status is not tested again. The carrier
// step goes up a single level.
std::int16_t MapReviewFocus()
{
    std::int16_t u = FirstUnitOfSide(0);
    if (u < 0 || gUnit[u].Status >= StatusRouted) u = NextUnit(u < 0 ? 0 : u, true);
    if (u < 0 || !IsUnitInUse(u)) return -1;
    const std::int16_t carrier = gUnit[u].Carrier;
    if (carrier >= 0 && carrier < kMaxUnits && IsUnitInUse(carrier)) u = carrier;
    return u;
}

namespace {

constexpr std::int16_t kExitId = 21;

// The unit stays -1 until Focus accepts one. redraw starts true so that the first pass of the loop
// paints the screen.
struct Review {
    std::int16_t unit = -1;
    std::int16_t side = 0;
    bool redraw = true, leave = false;
};

// The ids are the ones Act switches on, so a changed id must be changed in both places.
struct ReviewButton {
    std::int16_t id;
    std::int16_t x, y, frame;
    char key;
    const char* help;
};
// Side-panel positions and "newbut.shp" shapes, as the other map screens place them.
constexpr ReviewButton kButtons[] = {
    {7, 4, 51, 200, 'n', "Go to the Next Unit\n"},
    {11, 36, 51, 210, 'p', "Go to the Previous Unit\n"},
    {6, 68, 51, 455, 'f', "Find the Current Unit on the Map\n"},
    {3, 4, 200, 290, 'v', "Show Area Visable to Current Unit\n"},
    {9, 36, 200, 300, '+', "Zoom In"},
    {10, 68, 200, 305, '-', "Zoom Out"},
    {4, 4, 230, 310, 'c', "Clear Dark and Smoke Hexes\n"},
    {401, 68, 230, 635, 0, "Go to the Weapons Encyclopaedia"},
    {199, 36, 260, 445, '?', "Goto the Help Screen"},
    {21, 68, 260, 440, 'q', "exit viewing the map"},
};

// A negative unit is ignored and the earlier focus stays. The side follows the unit, so the next
// repaint is made for that unit's side. Shading is dropped because it belonged to the previous
// unit. Centring the map is left to the caller.
void Focus(Review& r, std::int16_t unit)
{
    if (unit < 0) return;
    r.unit = unit;
    r.side = gUnit[unit].Side;
    CurrentFormation = gUnit[unit].Formation;
    ClearHexShading();
    r.redraw = true;
}

void Buttons()
{
    for (const ReviewButton& b : kButtons) {
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    // This button stands outside the table because its shape and help depend on the preference:
    // 550 when hex sides are on, 555 when off. It is rebuilt with the panel, so a press shows at
    // the next redraw.
    const bool sides = gPref[PREF_HEX_SIDE] != 0;
    AddShapeTextButtonKey(&SharedPanel, 215, 4, 260, CurrentButtonShapes(), sides ? 550 : 555, 0, "%s", "");
    SetButtonHelp(215, sides ? "Visible Hex Sides are ON - Press to Change" : "Visible Hex Sides are OFF - Press to Change");
    AddShapeTextButtonKey(&SharedPanel, 197, 4, 290, CurrentButtonShapes(), 20, 'x', "Preferences");
    SetButtonHelp(197, "Go to the preferences menu");
}

void Redraw(Review& r)
{
    ApplyScreenLayout();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    StartPaletteCycling();
    RedrawTacticalMap(0, r.side);
    DrawUnitPanel(r.unit, 0);
    CurrentPane = kPaneSidePanel;
    // A key typed while the map redrew (the centring refreshes the minimap) is kept for the next poll.
    const std::int16_t typed = gInputState.lastKey;
    CreatePanel(&SharedPanel, 4, 7, -1, "");
    // The saved key goes back only if no newer one has arrived; a newer key wins.
    if (gInputState.lastKey == 0) gInputState.lastKey = typed;
    const int previousFont = SelectedFont();
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(25, 3, "REVIEW");
    SelectFont(previousFont);
    Buttons();
    DrawMinimap(r.side, 0);
    PresentScreen();
    r.redraw = false;
}

// A step beyond either end of the zoom levels is dropped without a repaint.
void Zoom(Review& r, int step)
{
    const int level = ViewState.ZoomLevel + step;
    if (level < 0 || level >= kZoomLevelCount) return;
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnUnit(r.unit);
    r.redraw = true;
}

// The unit in use before n, of any side, wrapping at the start.
std::int16_t PreviousUnitInUse(std::int16_t n)
{
    for (int i = 1; i <= kMaxUnits; ++i) {
        // The second modulo keeps the slot from going negative: for n = 0 and i = 1, -1 %
        // kMaxUnits is -1, and adding kMaxUnits gives the last slot. At i = kMaxUnits the search
        // is back at n itself.
        const auto u = static_cast<std::int16_t>(((n - i) % kMaxUnits + kMaxUnits) % kMaxUnits);
        if (IsUnitInUse(u)) return u;
    }
    return n;
}

void Act(Review& r, std::int16_t id)
{
    switch (id) {
    case 3: ShadeUnitView(r.unit); r.redraw = true; break;
    case 4: SmokeDisplay = SmokeDisplay != 0 ? 0 : 1; ClearHexShading(); r.redraw = true; break;
    case 6: CentreMapOnUnit(r.unit); r.redraw = true; break;
    // No redraw flag is set here because Focus sets it. If Focus refuses the unit, the map is just
    // centred on the old one again.
    case 7: Focus(r, NextUnit(r.unit, true)); CentreMapOnUnit(r.unit); break;
    case 11: Focus(r, PreviousUnitInUse(r.unit)); CentreMapOnUnit(r.unit); break;
    case 9: Zoom(r, -1); break;
    case 10: Zoom(r, 1); break;
    case 197: PreferencesScreen(0, 0); r.redraw = true; break;
    case 199:
        StopPaletteCycling();
        ShowHelpScreen(3);
        StartPaletteCycling();
        r.redraw = true;
        break;
    case 215: gPref[PREF_HEX_SIDE] = gPref[PREF_HEX_SIDE] != 0 ? 0 : 1; r.redraw = true; break;
    case 401: EncyclopaediaScreen(); r.redraw = true; break;
    case kExitId: r.leave = true; break;
    default: break;
    }
}

} // namespace

void ShowMapReview()
{
    SeedRandomFromClock();
    RebuildHexStackCounts(0);
    PlaceUnitMarkers();
    SetGameCursor(nullptr, kCursorArrow);
    ClearActivePanels();
    ClearButtonHelp();
    UpdateVictoryHexMarkers(0, false);
    RevealAllMapObjects();
    Review r;
    Focus(r, MapReviewFocus());
    ApplyScreenLayout();
    // MapReviewFocus may have found nothing, in which case the review still opens but there is no
    // unit to centre on.
    if (r.unit >= 0) CentreMapOnUnit(r.unit);
    while (ScreenInputAvailable() && !r.leave) {
        GameWindowLayer().Pump();
        if (r.redraw) Redraw(r);
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 1);
        // Button ids above 1 are commands. The minimap and scrolling are tried only without one,
        // so a pass acts on one kind of input.
        if (id > 1) {
            Act(r, id);
            ResetPointer();
        } else if (MinimapClickScroll(r.side, 1)) {
            r.redraw = true;
        } else if (ScrollMapByInput()) {
            r.redraw = true;
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    ClearHexShading();
    ClosePanel(&SharedPanel);
    StopPaletteCycling();
    ClearActivePanels();
}

namespace {
KRV_BATTLE_TABLE(SmokeDisplay);
} // namespace

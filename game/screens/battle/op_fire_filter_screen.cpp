/*
 * Runs the op-fire filter editor as a polling loop around an OpFireFilterVisit, which holds the
 * visited unit, a working copy of its filter and the redraw flag. Each pass rebuilds the panel
 * when needed, hands a pressed button to Command or lets MapInput scroll, and then reads a map
 * click as the new overwatch hex. Edits go into the copy; separate commands write it to the unit,
 * its formation or a preset. Enter and Leave must stay paired, since they widen and restore the
 * shared screen layout.
 */
#include "game/screens/battle/op_fire_filter_screen.h"

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/op_fire_filters.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/opfire_presets.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/op_fire_filter_edits.h"
#include "game/rules/battle/unit_finders.h"
#include "game/rules/battle/unit_view.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/overwatch_circle.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

constexpr std::int16_t kPaneShift = 200;  // the side panel takes this much of the map pane

// The ids are unique across the four button tables, as they share one panel and one switch in
// Command. The escape id is the exception there: it has no case, and the main loop ends on it.
struct FilterButton {
    std::int16_t id, x, y, frame;
    char key;
    const char* help;
};
// Keys shared by two buttons reach the one created first, so the order counts.
constexpr FilterButton kShapeButtons[] = {
    {2, 14, 32, 300, '+', "Zoom Map IN [+]"},
    {3, 46, 32, 305, '-', "Zoom Map OUT [-]"},
    {4, 78, 32, 455, 'f', "Find Current Unit [F]"},
    {5, 110, 32, 200, 'n', "Next Unit [N]"},
    {6, 142, 32, 210, 'p', "Previous Unit [P]"},
    {25, 174, 32, 765, 'g', "Find the Next Formation HQ Unit\n"},
    {7, 206, 32, 290, 'o', "Find Op-Fire Overwatch Hex [O]"},
    {18, 14, 400, 875, '.', "CLEAR this unit's Op-Fire filtering [.]"},
    {19, 46, 400, 280, '/', "APPLY this op-fire filtering scheme to the unit [/]"},
    {8, 78, 400, 825, 'm', "Apply this unit's Op-Fire filtering to the entire Platoon [M]"},
    {kEscapeButtonId, 110, 400, 485, 0, "Exit To Main Menu [ESC]"},
    {22, 14, 350, 845, '1', "Load Standard Filter 1 [1]"},
    {23, 46, 350, 845, '2', "Load Standard Filter 2 [2]"},
    {24, 78, 350, 845, '3', "Load Standard Filter 3 [3]"},
    // The keys their help texts name.
    {26, 142, 350, 1081, '5', "SAVE current scheme as Standard Filter 1 [5]"},
    {27, 174, 350, 1081, '6', "SAVE current scheme as Standard Filter 2 [6]"},
    {28, 206, 350, 1081, '7', "SAVE current scheme as Standard Filter 3 [7]"},
};

// A button with its label printed on it, drawn from the standard menu sheet instead of
// "newbut.shp".
struct FilterTextButton {
    std::int16_t id;
    const char* label;
    std::int16_t x, y;
    char key;
    const char* help;
};
constexpr FilterTextButton kViewButtons[] = {
    {30, "Clear Dark", 20, 382, 'd', "Clear dark hexes [D]"},
    {31, "Unit View", 100, 382, '}', "Show all hexes visible to unit (in all directions) [}]"},
};
// The keys 'i' and 's' also occur in kValueButtons. Rebuild adds these switches first, so the two
// keys work the switches, and the infantry and soft vehicle range buttons are reached by clicking.
constexpr FilterTextButton kSwitchButtons[] = {
    {9, "Radius", 240, 100, 'r', "Change Overwatch Hex Radius [R]"},
    {10, "AFV?", 10, 120, 'a', "Engage AFV if in Overwatch Radius? [A]"},
    {11, "Soft Veh?", 75, 120, 's', "Engage Soft vehicles if in Overwatch Radius? [S]"},
    {12, "Infantry?", 140, 120, 'i', "Engage Infantry if in Overwatch Radius [I]"},
    {17, "ATG/M?", 205, 120, 'v', "Engage ATG/ATGM if in Overwatch Radius? [V]"},
};
// Rebuild prints the current setting beside each of these at x 200. A new row that holds a number
// also needs a case in ValueOf, or it will show 000.
constexpr FilterTextButton kValueButtons[] = {
    {14, "Steel Armour Front MAX", 9, 180, 'x', "Engage Armoured targets if STEEL FRONT is <= This Maximum value [X]"},
    {13, "Steel Armour Front MIN", 9, 195, 'z', "Engage Armoured targets if STEEL FRONT is >= This minimum value [Z]"},
    {15, "Armour Engagement Range", 9, 210, 'c', "Engage Armoured targets at this range or less [C]"},
    {16, "Infantry Engagement Range", 9, 225, 'i', "Engage Infantry targets at this range or less [I]"},
    {20, "Soft Vehicle Engagement Range", 9, 240, 's', "Engage soft vehicles at this range or less [S]"},
    {21, "ATG/ATGM Engagement Range", 9, 255, 'u', "Engage AT-Guns or ATGM targets at this range or less [U]"},
    {32, "AAA Weapons Hold", 9, 270, ';', "Engage Aircraft targets (or not) [;]"},
};

const fmt::ShapeSheet* StandardSheet() { return &gResources.sheets[kMenuBut1]; }

// The range is half open: last is one past the final button. Rebuild uses this to add a single
// button by passing &b and &b + 1.
void AddTextButtons(const FilterTextButton* first, const FilterTextButton* last, std::int16_t frame)
{
    for (const FilterTextButton* b = first; b != last; ++b) {
        AddShapeTextButtonKey(&SharedPanel, b->id, b->x, b->y, StandardSheet(), frame, b->key, "%s", b->label);
        SetButtonHelp(b->id, "%s", b->help);
    }
}

// Id 32 is a yes/no setting, which Rebuild prints itself; it would fall to the 0 here.
int ValueOf(const OpFireFilterRecord& c, std::int16_t id)
{
    switch (id) {
    case 14: return c.AFVArmourMax;
    case 13: return c.AFVArmourMin;
    case 15: return c.AFVEngagementRange;
    case 16: return c.InfEngagementRange;
    case 20: return c.SoftVehicleEngagementRange;
    case 21: return c.ATGEngagementRange;
    default: return 0;
    }
}

// Builds the whole side panel from v.copy, so it must run after each edit that should show.
// Several calls in it switch CurrentPane, which is why the side panel is selected again before
// text is printed.
void Rebuild(OpFireFilterVisit& v)
{
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    RestoreStatusLinePane();
    if (gScreenLayout.width == 640) DrawActionIcon(kPaneWholeScreen, 1, 0);
    HoveredId = -1;
    plat::FillPane(gPanes[kPaneMessageBar], 0);
    SetPlainInk(10);
    CurrentPane = kPaneSidePanel;
    plat::FillPane(gPanes[kPaneSidePanel], 0);
    // Both globals are set for the panel created next and stay changed while the screen is open;
    // OpFireFilterScreen puts the caller's values back.
    LeftMargin = 4;
    MinButtonWidth = 126;
    CreatePanel(&SharedPanel, 14, 395, -1, "");
    PrintAt(228, 2, "OP FIRE FILTER");
    for (const FilterButton& b : kShapeButtons) {
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    PlaceOverwatchMarker(v.unit, v.copy.OverwatchX, v.copy.OverwatchY);
    // The main loop draws the overwatch circle from these shown values, so circle and panel text
    // agree until the next rebuild.
    v.shownRadius = v.copy.OverwatchRadius;
    v.shownX = v.copy.OverwatchX;
    v.shownY = v.copy.OverwatchY;
    SetPlainInk(10);
    AddTextButtons(std::begin(kViewButtons), std::end(kViewButtons), 20);
    DrawMinimap(CurrentSide, 0);
    CurrentPane = kPaneSidePanel;
    SetPlainInk(11);
    // An overwatch hex counts as active only when both coordinates are above 0; the main loop
    // applies the same test before it draws the circle.
    PrintAt(2, 80, "%s", v.shownX > 0 && v.shownY > 0 ? "OVERWATCH HEX (ACTIVE)" : "OVERWATCH HEX");
    char line[120];
    FormatFilterUnitLine(v, line, sizeof line);
    // The unit line changes colour with the filter flag of the copy: ink 13 when it is set, 14
    // when not.
    SetPlainInk(v.copy.FilterFlag != 0 ? 13 : 14);
    PrintAt(2, 16, "%s", line);
    SetPlainInk(13);
    FormatOverwatchLine(v, line, sizeof line);
    PrintAt(20, 100, "%s", line);
    AddTextButtons(std::begin(kSwitchButtons), std::end(kSwitchButtons), 20);
    SetPlainInk(11);
    PrintAt(2, 160, "RANGES FROM CURRENT UNIT HEX");
    SetPlainInk(13);
    // The long value labels start at the button's left edge rather than centred past it.
    ButtonStyle = ButtonStyleRecord{1, 0, 0, 1, 3, 0, nullptr, 0};
    // The buttons are added one at a time so that each value can be printed on its own row
    // straight after. The side panel is selected again before each print. Numbers are padded to
    // three digits: 7 appears as 007.
    for (const FilterTextButton& b : kValueButtons) {
        AddTextButtons(&b, &b + 1, 40);
        CurrentPane = kPaneSidePanel;
        if (b.id == 32)
            PrintAt(200, b.y, "%s", v.copy.AAAHold != 0 ? "Yes" : "No");
        else
            PrintAt(200, b.y, "%3.3d", ValueOf(v.copy, b.id));
    }
    // Switched off again so that the special style stays limited to the value buttons.
    ButtonStyle.Enabled = 0;
    DrawMinimap(CurrentSide, 1);
    ClearMessageBar();
    DrawUnitPanel(v.unit, 1);
    PumpAndRefresh();
}

// Returns the typed number as it is; callers turn it into a stored value, for example through
// FilterAnswerValue.
std::int32_t Ask(const char* prompt)
{
    SetPlainInk(11);
    return InputNumber(kPaneMessageBar, prompt);
}

// A step past the last level leaves the zoom alone, but the map is still centred on the cursor's
// hex.
void Zoom(int step)
{
    const int level = ViewState.ZoomLevel + step;
    if (level >= 0 && level < kZoomLevelCount) SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnHex(CursorX, CursorY, 1, CurrentSide);
}

// The copy goes to the formation of the visited unit, and the count of changed units stays on the
// message bar for a second before the loop continues.
void PlatoonCommand(OpFireFilterVisit& v)
{
    const std::int16_t count = ApplyFilterToFormation(v);
    plat::FillPane(gPanes[kPaneMessageBar], 0);
    CurrentPane = kPaneMessageBar;
    PrintAt(2, 10, "%d Units Changed in formation %s", count, FormationLetters(CurrentFormation));
    PumpAndRefreshPane(kPaneMessageBar);
    WaitMs(1000);
}

void AaaHoldPrompt(OpFireFilterVisit& v)
{
    plat::FillPane(gPanes[kPaneMessageBar], 12);
    HoveredId = -1;
    SetPlainInk(11);
    CurrentPane = kPaneMessageBar;
    PrintAt(8, 2, "Hold AAA Fire [Y/N] : ");
    PumpAndRefresh();
    WaitForKeyOrClick();
    // Setting bit 0x20 turns a capital into its small letter: 'Y' is 0x59 and becomes 0x79, 'y'. A
    // click or another key matches neither test and leaves the setting as it was.
    const std::int16_t key = static_cast<std::int16_t>(gInputState.lastKey | 0x20);
    if (key == 'y') v.copy.AAAHold = 1;
    if (key == 'n') v.copy.AAAHold = 0;
    // The answer is used up here, since 'n' is also the key of the Next Unit button.
    gInputState.lastKey = 0;
}

// Goes up one carrier only. An index outside the unit table is handed back unchanged, for the
// caller to deal with.
std::int16_t CarrierOrSelf(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return unit;
    const std::int16_t carrier = gUnit[unit].Carrier;
    return carrier >= 0 && carrier < kMaxUnits ? carrier : unit;
}

// The reference c points into the visit, so the toggles and ranges change the working copy and not
// the unit's stored filter. No case asks for a repaint, because the main loop sets the redraw flag
// before it calls this.
void Command(OpFireFilterVisit& v, std::int16_t id)
{
    OpFireFilterRecord& c = v.copy;
    switch (id) {
    case 2: Zoom(1); break;
    case 3: Zoom(-1); break;
    case 4: FindFilterCurrentUnit(v); break;
    case 5: MoveFilterVisitTo(v, NextUnitInFormationOrder(v.unit, v.side, 0)); break;
    case 6: MoveFilterVisitTo(v, PreviousUnitInFormationOrder(v.unit)); break;
    case 25: MoveFilterVisitTo(v, CarrierOrSelf(NextFormationFirstUnit(v.unit))); break;
    case 7:
        // Without an overwatch hex the button does nothing.
        if (c.OverwatchX > 0) {
            CursorX = c.OverwatchX;
            CursorY = c.OverwatchY;
            ScrollViewToCursorInner();
        }
        break;
    case 8: PlatoonCommand(v); break;
    case 9: SetFilterRadius(v, Ask("Overwatch Radius in Hexes (0=this hex ONLY, -1 CLEAR) : ")); break;
    case 10: c.CircleEngageAFV = c.CircleEngageAFV ? 0 : 1; break;
    case 11: c.CircleEngageSoftVehicles = c.CircleEngageSoftVehicles ? 0 : 1; break;
    case 12: c.CircleEngageInfantry = c.CircleEngageInfantry ? 0 : 1; break;
    case 17: c.CircleEngageATG = c.CircleEngageATG ? 0 : 1; break;
    case 13: SetFilterArmourMinimum(c, Ask("Minimum Armour thickness to engage ? : ")); break;
    case 14: SetFilterArmourMaximum(c, Ask("Maximum Armour thickness to engage ? : ")); break;
    case 15: c.AFVEngagementRange = FilterAnswerValue(Ask("Max range to engage AFV? (hexes): ")); break;
    case 16: c.InfEngagementRange = FilterAnswerValue(Ask("Max range to engage Infantry? (hexes): ")); break;
    case 20:
        c.SoftVehicleEngagementRange = FilterAnswerValue(Ask("Max range to engage Soft Vehicles? (hexes): "));
        break;
    case 21: c.ATGEngagementRange = FilterAnswerValue(Ask("Max range to engage AT-Guns and ATGMs? (hexes): ")); break;
    case 18: WriteFilterCopy(v, 0); break;
    case 19: WriteFilterCopy(v, 1); break;
    // The ids 22 to 24 become preset numbers 1 to 3: 22 - 21 = 1.
    case 22:
    case 23:
    case 24: LoadStandardFilter(v, static_cast<std::int16_t>(id - 21)); break;
    // Saving uses the same preset numbers from its own ids: 26 - 25 = 1 and 28 - 25 = 3. What is
    // saved is the copy on screen, whether or not it was applied to the unit.
    case 26:
    case 27:
    case 28: WriteOpFirePreset(static_cast<std::int16_t>(id - 25), c); break;
    case 30: ClearHexShading(); break;
    case 31: ShadeHexesOutOfSight(v.unit); break;
    case 32: AaaHoldPrompt(v); break;
    default: break;
    }
}

// Called when no button was pressed. Setting redraw also makes the main loop skip MapClick in this
// pass, so a scroll or minimap click does not pick an overwatch hex as well.
void MapInput(OpFireFilterVisit& v)
{
    if (!v.redraw && ScrollMapByInput()) {
        v.redraw = true;
        RedrawTacticalMap(1, CurrentSide);
    }
    if (MinimapClickScroll(CurrentSide, 1)) {
        // The press is consumed, so that it does not count again as a click on the map.
        gInputState.left = 0;
        v.redraw = true;
        DrawMinimap(CurrentSide, 0);
    }
}

// A click that hits a hex asks for a rebuild even if SetFilterOverwatchHex then refuses the hex.
// ClickedUnit is cleared first so that no earlier pick remains in it.
void MapClick(OpFireFilterVisit& v)
{
    ClickedUnit = -1;
    const bool picked = TrackMouseHex();
    v.redraw = picked;
    ResetPointer();
    if (!picked || !SetFilterOverwatchHex(v, CursorX, CursorY)) return;
    CursorHidden = 0;
    RedrawTacticalMap(1, CurrentSide);
}

// Takes over the shared layout before the first rebuild. The side panel is widened first, and only
// then is the unchanged zoom level set again and the map centred, so both work with the narrower
// map pane.
void Enter(OpFireFilterVisit& v)
{
    FixedPitchText = 0;
    ClearActivePanels();
    SetGameCursor(nullptr, kCursorGunsight);
    ClearButtonHelp();
    WidenSidePanel(kPaneShift);
    SetZoomLevel(ViewState.ZoomLevel);
    RestoreStatusLinePane();
    PlaceOverwatchMarker(v.unit, -1, -1);
    CursorHidden = 0;
    CursorX = gLoc[v.unit].X;
    CursorY = gLoc[v.unit].Y;
    CentreMapOnHex(CursorX, CursorY, 0, CurrentSide);
    ClearHexShading();
}

// Undoes Enter. The layout has to be restored before the zoom level is set and the map centred,
// otherwise the map would be placed for the narrow pane. The cursor goes to the unit visited last,
// which need not be the one the screen was opened for.
void Leave(const OpFireFilterVisit& v)
{
    gInputState.lastKey = 0;
    ResetPointer();
    ClearHexShading();
    ClearScreen(0);
    SetGameCursor(nullptr, kCursorArrow);
    ClosePanel(&SharedPanel);
    ClearActivePanels();
    CursorHidden = 0;
    RestoreScreenLayout();
    PlaceOverwatchMarker(v.unit, -1, -1);
    CursorX = gLoc[v.unit].X;
    CursorY = gLoc[v.unit].Y;
    SetZoomLevel(ViewState.ZoomLevel);
    CentreMapOnHex(CursorX, CursorY, 0, CurrentSide);
}

} // namespace

// The result is true for an index outside the unit table as well, so it says nothing about whether
// a filter was edited.
bool OpFireFilterScreen(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return true;
    // The screen's wide buttons and margin are its own: the caller's come back after.
    const std::int16_t savedMinWidth = MinButtonWidth, savedMargin = LeftMargin;
    OpFireFilterVisit v = StartFilterVisit(unit);
    Enter(v);
    std::int16_t id = -1;
    while (ScreenInputAvailable() && id != kEscapeButtonId) {
        GameWindowLayer().Pump();
        if (v.redraw) {
            Rebuild(v);
            v.redraw = false;
        }
        SetPlainInk(11);
        id = PollButtons(1);
        ShowHoverInfo(15, 1);
        // Commands may have opened prompts, moved the cursor or switched units, so the map is
        // redrawn after each and the panel is rebuilt on the next pass.
        if (id > 1) {
            v.redraw = true;
            Command(v, id);
            SetZoomLevel(ViewState.ZoomLevel);
            RedrawTacticalMap(1, CurrentSide);
        } else if (id == -1) {
            MapInput(v);
        }
        // With a rebuild due, the panel no longer matches the visit, so map clicks wait for the
        // next pass.
        if (!v.redraw) MapClick(v);
        // The key is cleared before the circle's refresh, whose pump may bring
        // the next key: that one is kept for the next pass.
        gInputState.lastKey = 0;
        // Drawn again on each pass, on top of whatever the map redraws have painted.
        if (v.shownX > 0 && v.shownY > 0) {
            DrawOverwatchCircle(v.shownX, v.shownY, v.shownRadius);
            PumpAndRefreshPane(kPaneMapView);
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    Leave(v);
    MinButtonWidth = savedMinWidth;
    LeftMargin = savedMargin;
    return true;
}

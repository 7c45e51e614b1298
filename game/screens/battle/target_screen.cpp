/*
 * Runs a modal loop in which the player browses the visible target list of one unit. The list is
 * built once, on entry, and the visit holds an index into it, so drawing, selecting and firing
 * look the target up by that index. Buttons and map clicks change the index or the zoom and ask
 * for a redraw, which the next pass carries out before it polls again. Selecting, firing or
 * quitting ends the loop, and the cursor and the map then go back to the unit itself.
 */
#include "game/screens/battle/target_screen.h"

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/fire_control.h"
#include "game/rules/battle/visible_targets.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/spotting.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/range_line.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

// The id ties a button to its case in Act. Ids start at 2 because the screen's loop passes on only
// ids above 1.
struct TargetButton {
    std::int16_t id, x, y, frame;
    char key;
    const char* help;
};
constexpr TargetButton kTargetButtons[] = {
    {3, 4, 30, 200, 'n', "Go to the Next Target on List\n"},
    {2, 36, 30, 210, 'p', "Go to the Previous Target on List\n"},
    {4, 68, 30, 235, 't', "Select this Unit as a Target\n"},
    {6, 4, 60, 300, '+', "Zoom the Map\n"},
    {7, 36, 60, 305, '-', "Unzoom the Map\n"},
    {8, 68, 60, 240, 'f', "Select this Unit as a Target and Fire\n"},
    {9, 36, 90, 440, 'q', "Exit without Setting Target\n"},
};

// The index is a position in VisibleTargetList, not a unit number. Redraw starts true so that the
// first pass of the loop draws the screen.
struct TargetVisit {
    std::int16_t unit = 0;
    std::int16_t side = 0;
    std::int16_t index = 0;
    bool redraw = true;
    bool leave = false;
};

// Needs a list that is not empty; TargetScreen returns before its loop when nothing was listed.
std::int16_t Shown(const TargetVisit& v) { return VisibleTargetList[v.index]; }

void MessageBarLines(const TargetVisit& v)
{
    const std::int16_t target = Shown(v);
    char range[40];
    FormatTargetRange(range, sizeof range, UnitDistance(target, v.unit), gSettings.QDXRangeCode);
    plat::FillPane(gPanes[kPaneMessageBar], 0);
    CurrentPane = kPaneMessageBar;
    SetPlainInk(13);
    PrintAt(320, 4, "Range to Target ");
    PrintAt(320, 14, "%s", range);
    PrintAt(320, 24, "Accuracy %d%%", TargetAccuracy(v.unit, target));
    PumpAndRefresh();
}

void Redraw(TargetVisit& v)
{
    ApplyScreenLayout();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    const std::int16_t target = Shown(v);
    // The cursor is moved onto the target, which is why Zoom can recentre on the cursor and keep
    // the same target in view.
    CursorX = gLoc[target].X;
    CursorY = gLoc[target].Y;
    CentreMapOnHex(CursorX, CursorY, 1, v.side);
    ShowRangeBetweenUnits(v.unit, target);
    DrawUnitPanel(target, 1);
    MessageBarLines(v);
    // MessageBarLines leaves the message bar as the current pane, so the side panel must be chosen
    // again before its buttons are made.
    CurrentPane = kPaneSidePanel;
    CreatePanel(&SharedPanel, 4, 5, -1, "   TARGET   \n");
    for (const TargetButton& b : kTargetButtons)
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
    DrawMinimap(v.side, 0);
    PumpAndRefresh();
    v.redraw = false;
}

void SetHelpTexts()
{
    for (const TargetButton& b : kTargetButtons) SetButtonHelp(b.id, "%s", b.help);
}

void Zoom(TargetVisit& v, int step)
{
    // A step past either end is dropped without a redraw: at level 0, a step of -1 gives -1 and
    // nothing changes.
    const int level = ViewState.ZoomLevel + step;
    if (level < 0 || level >= kZoomLevelCount) return;
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnHex(CursorX, CursorY, 1, v.side);
    v.redraw = true;
}

void SelectAndFire(TargetVisit& v)
{
    // A refusal leaves the screen open with the target unselected, so the player can go on
    // browsing.
    if (!CanSelectAndFire(v.unit)) return;
    // The target is selected before the shot because the call to fire is given -1, not the
    // target's number.
    SelectUnitTarget(v.unit, Shown(v));
    FireAtTarget(v.unit, -1);
    if (ShotFiredFlag) UpdateSpottingAndReactionFire(v.unit, 2, 0);
    ScrollViewToCursor();
    v.leave = true;
}

void Act(TargetVisit& v, std::int16_t id)
{
    // Stepping through the list only asks for a redraw, while selecting or quitting ends the
    // visit. Ids without a case are ignored.
    switch (id) {
    case 3: v.index = NextTargetIndex(v.index); v.redraw = true; break;
    case 2: v.index = PreviousTargetIndex(v.index); v.redraw = true; break;
    case 4: SelectUnitTarget(v.unit, Shown(v)); v.leave = true; break;
    case 6: Zoom(v, 1); break;
    case 7: Zoom(v, -1); break;
    case 8: SelectAndFire(v); break;
    case 9:
    case kEscapeButtonId: v.leave = true; break;
    default: break;
    }
}

// A click on a listed unit shows it; any other click is ignored.
void MapClick(TargetVisit& v)
{
    // Cleared first so that a unit left over from an earlier click cannot be taken for this one
    // when the clicked hex holds none.
    ClickedUnit = -1;
    if (!TrackMouseHex() || ClickedUnit < 0) return;
    const std::int16_t k = VisibleTargetIndex(ClickedUnit);
    if (k < 0) return;
    v.index = k;
    v.redraw = true;
}

void NoTargets(const TargetVisit& v)
{
    ClearMessageBar();
    PrintAt(16, 12, "NO TARGETS ");
    CentreMapOnHex(gLoc[v.unit].X, gLoc[v.unit].Y, 1, v.side);
    PumpAndRefresh();
    WaitMs(1000);
    CombatMessageDelay();
}

} // namespace

void TargetScreen(std::int16_t unit, std::int16_t target)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    ApplyScreenLayout();
    TargetVisit v;
    v.unit = unit;
    v.side = gLoc[unit].Side;
    // The flag is up only while the list is built. It is lowered before the test for an empty
    // list, so the early return cannot leave it set.
    HitChancePreviewFlag = 1;
    BuildVisibleTargetList(unit);
    HitChancePreviewFlag = 0;
    if (VisibleTargetCount() == 0) {
        NoTargets(v);
        return;
    }
    v.index = StartTargetIndex(target);
    ClosePanel(&SharedPanel);
    ClearScreen(0);
    ClearButtonHelp();
    while (ScreenInputAvailable() && !v.leave) {
        GameWindowLayer().Pump();
        // Drawing comes before polling, so the buttons exist by the time the first poll looks for
        // them.
        if (v.redraw) Redraw(v);
        SetHelpTexts();
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 1);
        // Ids above 1 are buttons and -1 is treated as a possible map click; 0 and 1 do nothing.
        if (id > 1)
            Act(v, id);
        else if (id == -1)
            MapClick(v);
        PresentScreen();
        plat::SleepMs(5);
    }
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
    // Redraw left the cursor on the last target shown, so it is put back on the unit before the
    // map is centred.
    CursorX = gLoc[unit].X;
    CursorY = gLoc[unit].Y;
    CentreMapOnHex(CursorX, CursorY, 1, v.side);
}

// The GET NEW HQ screen of the deployment.
#include <cstdio>

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/deployment_rules.h"
#include "game/rules/combat/combat_pacing.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/deployment.h"
#include "game/screens/battle/deployment_screen.h"

namespace {

// Formations whose CoreFormation is 2 or more count as support; 0 and 1 pass.
constexpr std::uint8_t kSupportPurchase = 2;

// Leaves CurrentPane on the message bar and does not erase it, so callers clear the bar first.
void TwoLines(const char* first, const char* second)
{
    CurrentPane = kPaneMessageBar;
    SetPlainInk(14);
    PrintAt(240, 2, "%s", first);
    PrintAt(240, 12, "%s", second);
    PresentScreen();
}

// Gives the first half of a sentence that MayLeaveFormation finishes with "be assigned to other
// formations!". Levels other than 1 to 3 read as platoon.
const char* HqRefusal(std::uint8_t level)
{
    switch (level) {
    case 1: return "Company HQ units may not";
    case 2: return "A Batallion HQ unit may not";
    case 3: return "The Battle group HQ unit may not";
    default: return "Platoon HQ units may not";
    }
}

// False when the unit may not change formation (the refusal is shown).
bool MayLeaveFormation(std::int16_t unit)
{
    const std::int16_t f = gUnit[unit].Formation;
    // A unit without a valid formation is turned away silently, and the check also protects the
    // gForm lookups below.
    if (f < 0 || f >= kMaxFormations) return false;
    if (gForm[f].CoreFormation >= kSupportPurchase) {
        ClearMessageBar();
        DrawUnitPanel(unit, 0);
        TwoLines("Support units may not", "be assigned new HQs");
        CombatMessageDelay();
        return false;
    }
    // The support test comes first, so the HQ of a support formation gets the support message and
    // not this one.
    if (gForm[f].HqUnit == unit) {
        ClearMessageBar();
        TwoLines(HqRefusal(gForm[f].Level), "be assigned to other formations!");
        WaitMs(2000);
        return false;
    }
    return true;
}

// Repaints everything, from layout to minimap. The panel and its buttons are created anew each
// time, so this runs only when the loop's redraw flag is set.
void Draw(std::int16_t side)
{
    ApplyScreenLayout();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    RedrawTacticalMap(0, side);
    FillPaneRecorded(kPaneSidePanel, 0);
    CurrentPane = kPaneInfoArea;
    SetPlainInk(14);
    PrintAt(220, 2, "GET NEW HQ UNIT");
    CurrentPane = kPaneSidePanel;
    const std::int16_t typed = gInputState.lastKey;  // kept across the redraw
    CreatePanel(&SharedPanel, 4, 1, -1, "");
    // A key that arrived during the repaint takes precedence over the saved one.
    if (gInputState.lastKey == 0) gInputState.lastKey = typed;
    PrintAt(18, 4, "GET NEW HQ");
    struct B { std::int16_t id, x, y, frame; char key; const char* help; };
    static constexpr B kButtons[] = {
        {3, 4, 20, 300, '+', "Zoom the Map\n"},
        {4, 36, 20, 305, '-', "Unzoom the Map\n"},
        {2, 68, 20, 455, 'f', "Go to the Current Unit\n"},
        {5, 36, 50, 440, 'q', "Quit and Return to the Deploy Menu\n"},
    };
    for (const B& b : kButtons) {
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    DrawMinimap(side, 0);
    PresentScreen();
}

// True when the click ended the screen.
bool Picked(std::int16_t unit, std::int16_t side)
{
    // ClickedUnit is read here, so this must follow a successful TrackMouseHex. A unit that is no
    // HQ returns false without a message, and the player can click again. A core unit sent to a
    // support formation is refused, yet that also ends the screen.
    const NewHqResult r = AssignToFormationOf(unit, ClickedUnit, side);
    if (r == NewHqResult::NotAnHq) return false;
    ClearMessageBar();
    if (r == NewHqResult::CoreToSupport) {
        CentreMapOnUnit(unit);
        TwoLines("Core units may not", "be assigned to support formations!");
        WaitMs(2000);
        return true;
    }
    char letters[8];
    // Read after the assignment, so the letters name the new formation. At most seven characters
    // fit, which keeps the line below well inside its 40 bytes.
    std::snprintf(letters, sizeof letters, "%s", FormationLetters(gUnit[unit].Formation));
    char second[40];
    std::snprintf(second, sizeof second, "FORMATION %s ", letters);
    TwoLines("UNIT ASSIGNED TO ", second);
    CombatMessageDelay();
    return true;
}

} // namespace

void AssignNewHqScreen(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits || unit >= UnitCount) return;
    ClearActivePanels();
    ClearButtonHelp();
    // Asked before the loop creates a panel, so the early return has none to close.
    if (!MayLeaveFormation(unit)) return;
    const auto side = static_cast<std::int16_t>(ViewingSide);
    bool redraw = true, leave = false;
    while (!leave && ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        if (redraw) Draw(side);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 1);
        switch (id) {
        case 2: CentreMapOnUnit(unit); redraw = true; break;
        case 3: deployment::ZoomMap(side, 1); redraw = true; break;
        case 4: deployment::ZoomMap(side, -1); redraw = true; break;
        case 5: case 9999: leave = true; break;
        default: break;
        }
        // With no button pressed (id below 0) the three inputs are tried in turn, and the first
        // that answers ends the chain. The minimap goes first so that a click on it is not also
        // taken as the choice of a unit. Overwriting leave is harmless here, because the quit ids
        // are not negative.
        if (id < 0 && MinimapClickScroll(side, 1)) redraw = true;
        else if (id < 0 && ScrollMapByInput()) redraw = true;
        else if (id < 0 && TrackMouseHex()) leave = Picked(unit, side);
        PresentScreen();
        plat::SleepMs(5);
    }
    // Picking hexes and scrolling may have moved the cursor; it goes back to the unit's own hex
    // for the screen that follows.
    CursorX = gLoc[unit].X;
    CursorY = gLoc[unit].Y;
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}

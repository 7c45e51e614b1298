/*
 * Lets the player set the maximum fire range of one unit or of its formation, by button, key or
 * typed number. FireRangeScreen runs the input loop and passes each button id to Act, which
 * records the decision in a RangeVisit. The range is applied after the loop and only if one was
 * chosen, so quitting changes nothing. Button ids follow the order in which Redraw adds the
 * buttons, and the key map, the help texts and Act all depend on that order.
 */
#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/shell/main_window.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/fire_control.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/op_fire_filter_screen.h"
#include "game/screens/battle/target_screen.h"

namespace {

// These four follow the fourteen range buttons, which take ids 2 to 15. Adding or removing a
// button in Redraw shifts them.
constexpr std::int16_t kTypedRangeId = 16;
constexpr std::int16_t kFormationId = 17;
constexpr std::int16_t kFilterId = 18;
constexpr std::int16_t kQuitId = 19;

// The state of one visit. The range means something only once chosen is true.
struct RangeVisit {
    std::int16_t unit = 0;
    std::int16_t side = 0;
    bool toFormation = false;
    bool redraw = true;
    bool leave = false;
    bool chosen = false;
    std::uint8_t range = 0;
};

void Redraw(RangeVisit& v)
{
    plat::FillPane(gPanes[kPaneSidePanel], 0);
    RedrawTacticalMap(0, v.side);
    ClearButtonHelp();
    ActivatePanel(&SharedPanel);
    DrawUnitPanel(v.unit, 1);
    CurrentPane = kPaneSidePanel;
    CreatePanel(&SharedPanel, 20, 30, -1, "   RANGE\n");
    NextButtonId = 1;  // the numbered buttons start at 2
    // Digit n gets id n + 2, so "0" is button 2 and "9" is button 11.
    for (int n = 0; n <= 9; ++n) AddNumberedTextButton(&SharedPanel, "  %d\n", n);
    AddNumberedTextButton(&SharedPanel, "Q.1/4\n");
    AddNumberedTextButton(&SharedPanel, "H.1/2\n");
    AddNumberedTextButton(&SharedPanel, "T.3/4\n");
    AddNumberedTextButton(&SharedPanel, "M.Max\n");
    AddNumberedTextButton(&SharedPanel, "RANGE\n");
    AddNumberedTextButton(&SharedPanel, v.toFormation ? "FORM \n" : "UNIT \n");
    AddNumberedTextButton(&SharedPanel, "FILTR\n");
    AddNumberedTextButton(&SharedPanel, "QUIT \n");
    DrawMinimap(v.side, 0);
    PumpAndRefresh();
    v.redraw = false;
}

// Runs on each pass of the loop, because Redraw clears the help and the text of the unit/formation
// button changes with toFormation.
void SetHelpTexts(const RangeVisit& v)
{
    SetPlainInk(11);
    SetButtonHelp(2, "Set Max Fire Range to Zero\n");
    SetButtonHelp(3, "Set Max Fire Range to 1 hex\n");
    for (std::int16_t id = 4; id <= 11; ++id) SetButtonHelp(id, "Set Max Fire Range to %d hexes\n", id - 2);
    // The text is a format, so the doubled sign shows as a single "%".
    SetButtonHelp(12, "Set Max Fire Range to 25%% of Maximum Range\n");
    SetButtonHelp(13, "Set Max Fire Range to 50%% of Maximum Range\n");
    SetButtonHelp(14, "Set Max Fire Range to 75%% of Maximum Range\n");
    SetButtonHelp(15, "Set Max Fire Range to Maximum Range\n");
    SetButtonHelp(kTypedRangeId, "Choose a specific range (E)");
    SetButtonHelp(kFormationId, "%s",
                  v.toFormation ? "Range will apply to all units in this formation, press to change (A)"
                                : "Range will apply to this unit only, press to change (A)");
    SetButtonHelp(kFilterId, "Op-Fire Filtering [,]");
    SetButtonHelp(kQuitId, "Exit without changes (ESC or X)");
}

// The buttons have no hot keys: a waiting key stands for one.
std::int16_t KeyToButton(std::int16_t key)
{
    // The same offset as the button ids: key '7' gives 9.
    if (key >= '0' && key <= '9') return static_cast<std::int16_t>(key - '0' + 2);
    switch (key) {
    case 'q': return 12;
    case 'h': return 13;
    case 't': return 14;
    case 'm': return 15;
    case 'e': return kTypedRangeId;
    case 'a': return kFormationId;
    case ',': return kFilterId;
    case 'x': return kQuitId;
    default: return -1;
    }
}

void Choose(RangeVisit& v, std::int16_t range)
{
    // The range is kept in one byte, so 300 becomes 255 and a negative value becomes 0.
    v.range = static_cast<std::uint8_t>(range < 0 ? 0 : range > 255 ? 255 : range);
    v.chosen = true;
    v.leave = true;
}

void Act(RangeVisit& v, std::int16_t id, std::int16_t maximum)
{
    if (id >= 2 && id <= 15) {
        Choose(v, FireRangeForButton(id, maximum));
        return;
    }
    switch (id) {
    case kTypedRangeId: Choose(v, TypedFireRange(InputNumber(kPaneMessageBar, "Enter a max range (in hexes): "))); break;
    case kFormationId:
        v.toFormation = !v.toFormation;
        v.redraw = true;
        break;
    case kFilterId:
        OpFireFilterScreen(v.unit);
        // Leaves without setting chosen, so visiting the filter screen never applies a range as
        // well.
        v.toFormation = false;
        v.leave = true;
        break;
    case kQuitId:
    case kEscapeButtonId: v.leave = true; break;
    default: break;
    }
}

} // namespace

void FireRangeScreen(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    RangeVisit v;
    v.unit = unit;
    v.side = CurrentSide;
    // Starts from the current move mode; the button then flips only this visit's copy.
    v.toFormation = FormationMoveMode != 0;
    plat::FillPane(gPanes[kPaneSidePanel], 0);
    RedrawTacticalMap(1, v.side);
    ResetPointer();
    ClearHexShading();
    ClosePanel(&SharedPanel);
    ClearActivePanels();
    ClearButtonHelp();
    // A key pressed before the screen opened must not count as a choice here.
    gInputState.lastKey = 0;
    while (ScreenInputAvailable() && !v.leave) {
        GameWindowLayer().Pump();
        const std::int16_t maximum = FireRangeMaximum(unit);
        if (v.redraw) Redraw(v);
        SetHelpTexts(v);
        std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 1);
        // A key is looked at only when no button was reported, and it is used up at once so that
        // it acts a single time.
        if (id == -1 && gInputState.lastKey > 0) {
            // Setting bit 0x20 folds capitals to small letters: 'E' (0x45) becomes 'e' (0x65). The
            // digits and the comma already have that bit and pass unchanged.
            id = KeyToButton(static_cast<std::int16_t>(gInputState.lastKey | 0x20));
            gInputState.lastKey = 0;
        }
        if (id > 1) Act(v, id, maximum);
        PresentScreen();
        plat::SleepMs(5);
    }
    // Quit, escape, the filter screen and running out of input all arrive here with chosen false.
    if (v.chosen) ApplyFireRange(unit, v.range, v.toFormation);
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearHexShading();
}

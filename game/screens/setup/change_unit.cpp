/*
 * Runs the screen on which a unit is given another type. ChangeUnitScreen checks the unit, loads
 * its nation's data and then polls for buttons until the player leaves. DrawChange rebuilds the
 * type rows and the unit list, and ActChange reads the pressed id against the same ChangeVisit, so
 * the scroll position and type list must still be those last drawn. The open flag and the hover
 * modes are shared with other code and are cleared on the way out.
 */
#include "game/screens/setup/change_unit.h"

#include <string>
#include <vector>

#include "formats/ob_layout.h"

#include "platform/clock.h"

#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"
#include "game/core/shell/state_resets.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/setup/change_unit_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/setup/purchase.h"
#include "game/screens/setup/unit_list_pages.h"

std::uint8_t gChangeUnitScreenOpen = 0;

namespace {
KRV_BATTLE_TABLE(gChangeUnitScreenOpen);
} // namespace

namespace {

constexpr int kRowsShown = 20;
// Type rows use ids 2 to 21, counted from the top of the visible page and not from the start of
// the list.
constexpr std::int16_t kFirstRow = 2, kMoreUnits = 1000, kPreviousUnits = 1001;
constexpr std::int16_t kCategoryButton = 2000;  // + category 1..4
constexpr std::int16_t kExitChange = 2099;
constexpr std::int16_t kRowX = 38, kRowTop = 90, kRowStep = 12;

// Carries the state of one visit from frame to frame. The side is fixed on entry, while the unit
// may be switched to another of that side; scroll is the list index of the top row.
struct ChangeVisit {
    std::int16_t unit = -1;
    std::int16_t side = 0;
    int category = 0;
    int scroll = 0;
    bool unitChosen = true;  // the category follows the unit after a selection
    std::vector<std::int16_t> types;
    UnitListPages pages;
    bool redraw = true;
};

void Button(std::int16_t id, int x, int y, const char* label, const char* help)
{
    AddTextButtonAt(id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), &SharedPanel, "%s", label);
    SetButtonHelp(id, "%s", help);
}

// Clears the previous frame's panels before new buttons are added. The panes are centred first
// because the status line is placed from the origin that this yields.
void BeginFrame()
{
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    CurrentPane = kPaneWholeScreen;
    TextBackground = -1;
    SetStatusLinePane(static_cast<std::int16_t>(ox + 66), static_cast<std::int16_t>(oy + 4),
                      static_cast<std::int16_t>(ox + 572), static_cast<std::int16_t>(oy + 20));
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    ButtonStyle = ButtonStyleRecord{};
}

// Lists the types afresh, since the unit or category may have changed, and shows 20 from scroll
// on. With 45 types and scroll 20, entries 20 to 39 get ids 2 to 21 and both paging rows appear;
// at scroll 40 the last five get ids 2 to 6 and just "Previous" follows.
void TypeRows(ChangeVisit& v)
{
    v.types = ListChangeTypes(v.unit, v.category);
    const int count = static_cast<int>(v.types.size());
    int y = kRowTop;
    for (int r = v.scroll; r < count && r < v.scroll + kRowsShown; ++r, y += kRowStep) {
        const std::int16_t t = v.types[static_cast<std::size_t>(r)];
        const auto id = static_cast<std::int16_t>(r - v.scroll + kFirstRow);
        const std::string name = ObName(ob::kUnitName, t);
        AddTextButtonAt(id, kRowX, static_cast<std::int16_t>(y), &SharedPanel, "  %.15s%s\n", name.c_str(), ChangeRowMark(t));
        SetButtonHelp(id, "%.15s", name.c_str());
        // The hover tables are indexed by button id, not by type, so they are refilled along with
        // the rows.
        HoverPhotoTable[static_cast<std::size_t>(id)] = ObInt16(ob::kUnitPhoto, t);
        HoverTypeTable[static_cast<std::size_t>(id)] = t;
    }
    if (v.scroll + kRowsShown < count) {
        AddTextButtonAt(kMoreUnits, kRowX, static_cast<std::int16_t>(y), &SharedPanel, "%s", "  More units\n");
        SetButtonHelp(kMoreUnits, "%s", "Show more unit types");
        y += kRowStep;
    }
    if (v.scroll > 0) {
        AddTextButtonAt(kPreviousUnits, kRowX, static_cast<std::int16_t>(y), &SharedPanel, "%s", "  Previous\n");
        SetButtonHelp(kPreviousUnits, "%s", "Show previous unit types");
    }
}

void DrawChange(ChangeVisit& v)
{
    // The category is worked out once per selected unit; doing it on each redraw would undo a
    // category button press.
    if (v.unitChosen) {
        v.category = ChangeUnitCategory(gUnit[v.unit].UnitClass);
        HoverPhotoMode = 1;
        HoverDataPageMode = 1;
        v.unitChosen = false;
    }
    BeginFrame();
    // This must follow BeginFrame, which would otherwise clear the unit list again. The returned
    // value is kept for the paging in ActChange.
    v.pages.SetLast(UnitListScreen(1, v.pages.First(), 1, 1, v.unit));
    SelectFont(kFont1);
    SetPlainInk(243);
    PrintAt(67, 44, "%s", "CHANGE UNIT MENU");
    if (!InScenarioEditor) {
        SetPlainInk(14);
        PrintAt(45, 59, "Spend: %d\n", static_cast<int>(gMoney));
    }
    SetPlainInk(1);
    PrintAt(38, 76, "%s", "   SELECT UNIT TYPE");
    TypeRows(v);
    if (InScenarioEditor) {
        Button(kCategoryButton + 1, 237, 360, "Armour", "Select Armoured Units");
        Button(kCategoryButton + 3, 357, 360, "Infantry", "Select Infantry Type Units");
        Button(kCategoryButton + 2, 237, 400, "Artillery", "Select Gun and Artillery Units");
        Button(kCategoryButton + 4, 357, 400, "Misc", "Select Miscellaneous Units");
    }
    Button(kExitChange, 50, 400, "Exit", "Exit Change unit screen");
    PresentScreen();
    v.redraw = false;
}

// True when the screen is to close.
bool ActChange(ChangeVisit& v, std::int16_t id)
{
    // A redraw is assumed for handled buttons, and the last branch withdraws it when nothing
    // recognised the id.
    v.redraw = true;
    if (id == kExitChange || id == kEscapeButtonId) return true;
    // Turns a row id back into a list index: id 5 at scroll 20 is entry 23. The size test below
    // rejects ids past the end of a short last page.
    const int row = v.scroll + id - kFirstRow;
    if (id >= kFirstRow && id < kFirstRow + kRowsShown && row < static_cast<int>(v.types.size())) {
        ChangeUnitType(v.unit, v.types[static_cast<std::size_t>(row)]);
    } else if (InScenarioEditor && id > kCategoryButton && id <= kCategoryButton + 4) {
        v.category = id - kCategoryButton;
        v.scroll = 0;
    } else if (id == kMoreUnits) {
        // No upper limit is needed, because this button is added just when further types follow
        // the page.
        v.scroll += kRowsShown;
    } else if (id == kPreviousUnits) {
        v.scroll = v.scroll > kRowsShown ? v.scroll - kRowsShown : 0;
    } else if (id >= kUnitListRow && id < kUnitListRow + kMaxUnits && IsUnitInUse(id - kUnitListRow) &&
               gUnit[id - kUnitListRow].Side == v.side) {
        v.unit = static_cast<std::int16_t>(id - kUnitListRow);
        v.unitChosen = true;
        v.scroll = 0;
    } else if (!v.pages.Act(id, v.side)) {
        v.redraw = false;
    }
    return false;
}

} // namespace

void ChangeUnitScreen(std::int16_t unit)
{
    // The slot test comes first so that gUnit is not indexed out of range. These early returns
    // happen before shared state is touched, so there is nothing to undo.
    if (!IsUnitSlot(unit) || !gUnit[unit].InUse) return;
    ChangeVisit v;
    v.unit = unit;
    v.side = gUnit[unit].Side;
    // The side indexes the nation table below, which has an entry for 0 and 1.
    if (v.side != 0 && v.side != 1) return;
    StopPaletteCycling();
    ClearActivePanels();
    CurrentSide = v.side;
    v.pages.Reset(v.side);
    // The type lists and names are read from this nation's data, so it must be loaded before the
    // first draw.
    LoadObFile(ScenarioState.Nation[v.side]);
    gChangeUnitScreenOpen = 1;
    while (ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        if (v.redraw) DrawChange(v);
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 0);
        if (id > 0 && ActChange(v, id)) break;
        if (id > 0) ResetPointer();
        PresentScreen();
        plat::SleepMs(5);
    }
    // Both ways out of the loop, the exit button and the loss of input, arrive here, so the
    // clean-up is written once.
    gChangeUnitScreenOpen = 0;
    HoverPhotoMode = 0;
    HoverDataPageMode = 0;
    RestoreStatusLinePane();
    ClosePanel(&SharedPanel);
}

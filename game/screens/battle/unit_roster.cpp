/*
 * Builds a page of unit numbers from the formation-ordered list, draws it as a table with one
 * button per unit, and polls those buttons until a unit is picked or the screen is left. The page
 * that Draw returns drives the paging: its flag decides whether NEXT appears, and its last list
 * index decides where the next page begins. Screen offsets are shared by the drawing helpers, so
 * Draw must settle them before it places anything. Button ids carry the choice back to the loop,
 * with unit numbers shifted by one and two fixed ids for paging.
 */
#include "game/screens/battle/unit_roster.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/unit_order_list.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

// Scans on past a full page until one more unit of the side turns up, so "more" is set by a real
// 26th match and not by other list entries. With no match the page keeps count 0 and lastIndex 0.
RosterPage RosterPageFrom(std::int16_t side, int start)
{
    RosterPage page;
    page.start = start;
    for (int i = start; i < UnitOrderCount; ++i) {
        const std::int16_t u = UnitOrderList[i].Unit;
        // The range test has to come first because the entry is used as an index into gUnit
        // straight after it.
        if (u < 0 || u >= kMaxUnits || gUnit[u].InUse == 0 || gUnit[u].Side != side) continue;
        if (page.count < kRosterRows) {
            page.rows[page.count++] = u;
            page.lastIndex = i;
        } else {
            page.more = true;
            break;
        }
    }
    return page;
}

int RosterNextStart(const RosterPage& page)
{
    // With 40 list entries and lastIndex 24 the next start is min(24, 15) = 15; with 100 entries
    // it is 24, so the last row is shown again at the top. From the capped start at most 25
    // entries remain, so that page cannot have a further one. The outer max covers lists shorter
    // than a page.
    return std::max(0, std::min(page.lastIndex, UnitOrderCount - kRosterRows));
}

namespace {

// Draw hands these to CentreFixedPanes before anything is placed; X and Y add them to fixed layout
// coordinates.
int gOx = 0, gOy = 0;
std::int16_t X(int x) { return static_cast<std::int16_t>(gOx + x); }
std::int16_t Y(int y) { return static_cast<std::int16_t>(gOy + y); }

void At(int x, int y, int table, const char* format, int value)
{
    PrintAtColour(X(x), Y(y), gTextColourTables[static_cast<std::size_t>(table)], format, value);
}

// The order of the tests ranks the colours: late arrival or a status from retreating upwards beats
// pinned, and pinned beats being carried. A pinned passenger therefore gets table 2, not 4.
int StatusTable(const UnitRecord& u)
{
    if (u.NotYetArrived != 0 || u.Status >= StatusRetreating) return 3;
    if (u.Status == StatusPinned) return 2;
    return u.Carrier >= 0 ? 4 : 0;
}

void Row(std::int16_t unit, int r, std::uint8_t pickMode)
{
    const UnitRecord& u = gUnit[unit];
    // Rows are 14 pixels apart, so the last of 25 rows lies at 70 + 14 * 24 = 406, clear of the
    // bottom buttons at 430.
    const int y = 70 + 14 * r;
    char id[24];
    // The suffix is blank for a core unit, whatever its AuxStatus; otherwise "x" marks a non-zero
    // AuxStatus and "s" the rest.
    std::snprintf(id, sizeof id, "%-s%-d%s", FormationLetters(u.Formation), u.FormationSlot,
                  u.CoreUnit != 0 ? " " : u.AuxStatus != 0 ? "x" : "s");
    // Shifted by one so that unit 0 gets a positive id; the screen loop subtracts the one again.
    const auto button = static_cast<std::int16_t>(unit + 1);
    AddShapeTextButton(&SharedPanel, button, X(50), Y(68 + 14 * r), CurrentButtonShapes(), 20, "  %-6.6s", id);
    if (pickMode == 1) SetButtonHelp(button, "Goto %.15s", u.Name);
    CurrentPane = kPaneWholeScreen;
    PrintAtColour(X(118), Y(y), gTextColourTables[0], "%.15s", u.Name);
    PrintAtColour(X(233), Y(y), gTextColourTables[static_cast<std::size_t>(StatusTable(u))], "%s",
                  UnitStatusText(unit, false));
    // Clamped because MovesUsed may exceed Speed: speed 6 with 8 used shows 0, not -2.
    At(323, y, 0, "%d", std::max(0, u.Speed - u.MovesUsed));
    const int first = WeaponShotsPerTurn(unit, 0, false);
    At(358, y, first >= 4 ? 4 : first >= 1 ? 2 : 3, "%d", first);
    PrintAtColour(X(366), Y(y), gTextColourTables[0], ":");
    // The number after the colon is the best of slots 1 to 3, not their sum: 2, 5 and 0 shots show
    // as 5.
    int rest = 0;
    for (std::int16_t s = 1; s < 4; ++s) rest = std::max<int>(rest, WeaponShotsPerTurn(unit, s, false));
    At(374, y, 0, "%d", rest);
    At(403, y, 0, "%d", u.Suppression);
    At(433, y, 0, "%d", u.Ammo[0][AmmoHE]);
    PrintAtColour(X(457), Y(y), gTextColourTables[0], ":");
    At(465, y, 0, "%d", u.Ammo[0][AmmoAP]);
    At(490, y, u.Damage == 0 ? 0 : 3, "%d", u.Damage);
    At(510, y, 0, "%d", u.Experience);
    At(540, y, 0, "%d", u.Morale);
}

void Heads()
{
    const std::pair<int, const char*> heads[] = {{80, "ID"},    {118, "Name"}, {233, "Status"}, {323, "Move"},
                                                 {358, "Shots"}, {403, "Sup"},  {433, "HE"},     {457, ":"},
                                                 {465, "AP"},    {484, "Dam"},  {510, "Exp"},    {540, "Mor"}};
    for (const auto& [x, text] : heads) PrintAtColour(X(x), Y(55), gTextColourTables[4], "%s", text);
}

RosterPage Draw(std::int16_t side, int start, std::uint8_t pickMode)
{
    CentreFixedPanes(gOx, gOy);
    SetStatusLinePane(X(66), Y(4), X(572), Y(20));
    StopPaletteCycling();
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    ClearButtonHelp();
    CurrentPane = kPaneWholeScreen;
    DrawBackgroundShape("BIGLCD2.Shp");
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    SelectButtonSheet("menubut1.shp");
    SelectFont(kFont1);
    TextBackground = -1;
    Heads();
    const RosterPage page = RosterPageFrom(side, start);
    for (int r = 0; r < page.count; ++r) Row(page.rows[r], r, pickMode);
    const fmt::ShapeSheet* sheet = CurrentButtonShapes();
    AddShapeTextButtonKey(&SharedPanel, kEscapeButtonId, X(215), Y(430), sheet, 20, kEscapeButtonId, "EXIT");
    SetButtonHelp(kEscapeButtonId, "Exit this menu");
    // Paging goes forward or back to the top; there is no previous-page button.
    if (start > 0) {
        AddShapeTextButton(&SharedPanel, 1000, X(280), Y(430), sheet, 20, "FIRST");
        SetButtonHelp(1000, "First page of units");
    }
    if (page.more) {
        AddShapeTextButton(&SharedPanel, 1001, X(345), Y(430), sheet, 20, "NEXT");
        SetButtonHelp(1001, "Next page of units");
    }
    PresentScreen();
    return page;
}

} // namespace

std::int16_t UnitRosterScreen(std::int16_t side, std::uint8_t pickMode)
{
    BuildFormationLists(side);
    int start = 0;
    std::int16_t result = -1;
    bool redraw = true, leave = false;
    RosterPage page;
    while (ScreenInputAvailable() && !leave) {
        GameWindowLayer().Pump();
        // The page is rebuilt after a paging click, not on each pass, so between clicks the loop
        // just polls, shows hover help and presents.
        if (redraw) page = Draw(side, start, pickMode);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 0);
        if (id == kEscapeButtonId) {
            leave = true;
        } else if (id == 1000) {
            start = 0;
            redraw = true;
        } else if (id == 1001 && page.more) {
            start = RosterNextStart(page);
            redraw = true;
        } else if (id >= 1 && id <= kMaxUnits && pickMode == 1) {
            const auto u = static_cast<std::int16_t>(id - 1);
            // A click on a unit at StatusAbandoned or beyond is ignored and the roster stays open.
            if (gUnit[u].Status < StatusAbandoned) {
                result = u;
                leave = true;
            }
        }
        if (id > 0) ResetPointer();
        PresentScreen();
        plat::SleepMs(5);
    }
    ClosePanel(&SharedPanel);
    ClearActivePanels();
    // A unit still to arrive passes the click test and closes the screen, but is turned into -1
    // here, so the caller sees the same result as for EXIT.
    if (result >= UnitCount || (result >= 0 && gUnit[result].NotYetArrived != 0)) result = -1;
    return result;
}

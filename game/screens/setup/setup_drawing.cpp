/*
 * Draws the shared parts of the set-up screens and steps the battle date they show. Drawing takes
 * its frames from the current button sheet, and the arrow buttons and hot areas get their hover
 * help by button id. The date and visibility boxes read ScenarioState and add arrows to
 * SharedPanel, while the step functions write only the date back and draw nothing, so a caller
 * must redraw to show a change. Opening a panel comes before adding boxes to it, and
 * LeaveSetupScreen closes it.
 */
#include "game/screens/setup/setup_drawing.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/battledate.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/setup/nation_grid_buttons.h"

namespace {
constexpr std::uint8_t kHeadingInk = 240, kValueInk = 13;
// Frame numbers within the current button sheet, so they hold only while a sheet with this layout
// is selected.
constexpr std::int16_t kUpArrow = 275, kDownArrow = 280, kValueBox = 292, kVisibilityBox = 274;
constexpr std::int16_t kPrevMonth = 201, kNextMonth = 202, kPrevDecade = 237, kNextDecade = 238, kPrevYear = 239,
                       kNextYear = 240;
constexpr std::int16_t kVisibilityUp = 1900, kVisibilityDown = 1901;
} // namespace

// The order is mirrored: entry 4 is entry 0 with the side codes swapped (3,0 against 0,3), and
// entry 2 is even. SetMissionHelp relies on the same order for its five ids.
const SetupMission kSetupMissions[5] = {
    {3, 0, "PLAYER 2 ASSAULTS PLAYER 1"}, {2, 1, "PLAYER 2 ADVANCES"}, {1, 1, "MEETING ENGAGEMENT"},
    {1, 2, "PLAYER 1 ADVANCES"},          {0, 3, "PLAYER 1 ASSAULTS PLAYER 2"},
};

void DrawSheetFrame(std::int16_t frame, std::int16_t x, std::int16_t y)
{
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), frame, x, y);
}

// The ink stays at the heading colour afterwards, so the box functions set their own before
// printing.
void SetupHeading(std::int16_t x, std::int16_t y, const char* text)
{
    SelectFont(kQdFont1);
    SetPlainInk(kHeadingInk);
    // Going through "%s" keeps a percent sign in the text from being read as a format.
    PrintAt(x, y, "%s", text);
    SelectFont(kQdFont4);
}

// The first two texts name side 1 first because it is the one attacking there; the last two turn
// the names round.
void SetMissionHelp(std::int16_t first)
{
    const char* const one = SideNationShortName(0);
    const char* const two = SideNationShortName(1);
    SetButtonHelp(first, "%s Assaults %s", two, one);
    SetButtonHelp(static_cast<std::int16_t>(first + 1), "%s Advances vs %s", two, one);
    SetButtonHelp(static_cast<std::int16_t>(first + 2), "Meeting Engagement between %s and %s", one, two);
    SetButtonHelp(static_cast<std::int16_t>(first + 3), "%s Advances vs %s", one, two);
    SetButtonHelp(static_cast<std::int16_t>(first + 4), "%s Assaults %s", one, two);
}

void DrawBattleDateBox()
{
    const ScenarioRecord& s = ScenarioState;
    DrawSheetFrame(kValueBox, 443, 300);
    SetPlainInk(kValueInk);
    // An out-of-range month shows as the first name instead of indexing outside MonthNames; the
    // stored month is left as it is.
    const int month = s.Month >= 1 && s.Month <= 12 ? s.Month : 1;
    // Year counts from 1900: 85 prints as 1985, and 105 prints as 2005, with %.2d supplying the
    // zero.
    if (s.Year >= 100) PrintCentred(443, 305, 548, 323, "%s 20%.2d", MonthNames[month - 1], s.Year - 100);
    else PrintCentred(443, 305, 545, 323, "%s 19%d", MonthNames[month - 1], s.Year);
    struct Arrow {
        std::int16_t id, x, y, frame;
        const char* help;
    };
    const Arrow arrows[6] = {
        {kNextMonth, 432, 302, kUpArrow, "Next Month"},     {kPrevMonth, 432, 314, kDownArrow, "Previous Month"},
        {kNextDecade, 551, 302, kUpArrow, "Next Decade"},   {kPrevDecade, 551, 314, kDownArrow, "Previous Decade"},
        {kNextYear, 563, 302, kUpArrow, "Next Year"},       {kPrevYear, 563, 314, kDownArrow, "Previous Year"},
    };
    for (const Arrow& a : arrows) {
        AddShapeButton(&SharedPanel, a.id, a.x, a.y, CurrentButtonShapes(), a.frame, 0);
        SetButtonHelp(a.id, "%s", a.help);
    }
}

void DrawVisibilityBox()
{
    const int visibility = ScenarioState.Visibility;
    DrawSheetFrame(kVisibilityBox, 293, 310);
    SetPlainInk(kValueInk);
    PrintCentred(292, 319, 322, 328, "%d", visibility);
    AddShapeButton(&SharedPanel, kVisibilityUp, 324, 312, CurrentButtonShapes(), kUpArrow, 0);
    AddShapeButton(&SharedPanel, kVisibilityDown, 324, 324, CurrentButtonShapes(), kDownArrow, 0);
    // The help text carries the value of this moment, so it goes stale with the number in the box
    // until the next call.
    SetButtonHelp(kVisibilityUp, "visibility is %d, press to increase", visibility);
    SetButtonHelp(kVisibilityDown, "visibility is %d, press to decrease", visibility);
}

void StepBattleYear(int by, YearEnds ends)
{
    constexpr int kFirstYear = 46, kLastYear = 120;
    // Worked out as int, so the range tests see the true sum before it is narrowed to eight bits.
    int year = ScenarioState.Year + by;
    // Wrapping jumps to the opposite end and drops the excess: 115 plus 10 gives 46, not 50, where
    // Held gives 120.
    if (ends == YearEnds::Wrapped) {
        if (year > kLastYear) year = kFirstYear;
        if (year < kFirstYear) year = kLastYear;
    } else {
        year = year < kFirstYear ? kFirstYear : year > kLastYear ? kLastYear : year;
    }
    ScenarioState.Year = static_cast<std::uint8_t>(year);
    // The step's direction is passed on, 1 for forward, once the new year is stored.
    SnapBattleDate(by > 0 ? 1 : 0);
}

void StepBattleMonth(int by)
{
    int month = ScenarioState.Month + by;
    // December plus one becomes January with the year not touched here.
    if (month < 1) month = 12;
    if (month > 12) month = 1;
    ScenarioState.Month = static_cast<std::uint8_t>(month);
    ClampBattleMonth(by > 0 ? 1 : 0);
}

// Frame 0 comes from whichever sheet is current, so the caller must have selected the screen's own
// sheet first.
void OpenSetupPanel()
{
    ClearButtonHelp();
    SetStatusLineAtTop();
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, 110, 330, -1, "");
    DrawSheetFrame(0, 0, 0);
    AddNationGridButtons(&SharedPanel);
}

void OpenLcdMenuPanel()
{
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("battle.shp");
    DrawBackgroundShape("BIGLCD2.SHP");
    ClearButtonHelp();
    SetStatusLineAtTop();
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, 110, 330, -1, "");
}

void LeaveSetupScreen()
{
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
    CurrentPane = kPaneWholeScreen;
    gEmail.SavedControlMode = ControlMode;
    gEmail.SavedComputerSide[0] = ComputerSide[0];
    gEmail.SavedComputerSide[1] = ComputerSide[1];
    // Marks the saved control mode and both computer-side flags as filled in.
    gEmail.ControlSet = 1;
}

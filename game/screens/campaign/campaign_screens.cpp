/*
 * Runs the campaign set-up screen in an ordinary and an e-mail form, asks the special battle
 * question, and scores and shows a campaign. The set-up keeps its dates, battle count and
 * difficulty in a local SetupState, while nations and map choice go straight into globals.
 * RunSetupScreen fills the defaults, then lets a button loop alternate between redrawing and
 * handling a button id, until a handler sets the exit flag. CONTINUE copies the choices into the
 * scenario record. The question and the summary draw once, wait for one button and close the
 * shared panel again.
 */
#include "game/screens/campaign/campaign_screens.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/flow/battledate.h"
#include "game/data/map/nation_flags.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/setup/setup_state.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/campaign_rules.h"
#include "game/rules/setup/nation_windows.h"
#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/pages/button_screen_loop.h"
#include "game/screens/pages/list_photos.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/setup/nation_grid_buttons.h"
#include "game/screens/setup/setup_drawing.h"

namespace {

constexpr std::int16_t kTextButton = 8;
constexpr std::int16_t kUpArrow = 275, kDownArrow = 280, kBattlesBox = 285, kValueBox = 292;
constexpr std::uint8_t kValueInk = 13, kTitleInk = 11;
// Stands for the default map. It lies outside the five generic choices 0..4, so LocationChoiceName
// falls through to its default text.
constexpr std::int16_t kAnyLocation = 999;
constexpr std::int16_t kRussia = 11;
constexpr std::int16_t kFirstGenericLocation = 126;

// Indexed by difficulty + 3. The percent signs are doubled because the text itself is passed to
// PrintCentred as the format string, so "+20%%" appears as "+20%".
const char* const kDifficultyTexts[7] = {"Easiest (repair +20%%)", "Easier (repair +10%%)", "Easy (repair +5%%)",
                                         "Normal",                 "Hard (repair -5%%)",    "Harder (repair -10%%)",
                                         "Hardest (repair -20%%)"};

ScenarioRecord& S() { return ScenarioState; }

} // namespace

void EnterCampaignScreen()
{
    StopPaletteCycling();
    // The offsets are not used here; the call is made for its effect on the panes.
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    ClosePanel(&SharedPanel);
}

// Blocks until a button id above 0 arrives; 0 or less counts as no press. There is no other way
// out of the loop, so the callers here test ScreenInputAvailable first and draw their buttons
// before calling.
std::int16_t WaitForCampaignButton()
{
    for (;;) {
        PumpAndRefresh();
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id > 0) return id;
        PresentScreen();
    }
}

// One random draw picks a table row, and its three photos go at y 95, 195 and 295. Two calls draw
// separately, so both columns of a summary can show the same row.
void ShowCampaignPhotoTriple(std::int16_t x)
{
    const auto& triple = ListPhotoTable[static_cast<std::size_t>(Random(kListPhotoRows))];
    for (int i = 0; i < 3; ++i) ShowUnitPhotoInLayout(triple[static_cast<std::size_t>(i)], x, 95 + 100 * i);
}

namespace {

// Centres the text in a box of 104 by 16 around the point. Years count from 1900: 76 prints as
// 1976, and 105 prints as 2005, with the 5 padded to two digits.
void PrintDateCentred(std::int16_t cx, std::int16_t cy, int month, int year)
{
    SetPlainInk(kValueInk);
    const auto x0 = static_cast<std::int16_t>(cx - 52), x1 = static_cast<std::int16_t>(cx + 52);
    const auto y0 = static_cast<std::int16_t>(cy - 8), y1 = static_cast<std::int16_t>(cy + 8);
    if (year < 100) PrintCentred(x0, y0, x1, y1, "%s 19%d", MonthName(month), year);
    else PrintCentred(x0, y0, x1, y1, "%s 20%.2d", MonthName(month), year - 100);
}

// --- the campaign set-up screen

struct SetupState {
    // These defaults serve the ordinary set-up; EnterSetup replaces the dates and the battle count
    // for the e-mail one. Years count from 1900 here too.
    std::int16_t startMonth = 4, startYear = 76, endMonth = 9, endYear = 76;
    std::int16_t battles = 10;
    std::int8_t difficulty = 0;
    // Index into SetupPlayerNations of the player whose nation the next grid click replaces.
    int selected = 0;
    bool email = false;  // PBEM CAMPAIGN SET UP: two players, 3..21 battles, free dates
    bool redraw = true;
    bool exit = false;
    // Becomes true on CONTINUE alone. EXIT sets just the exit flag, which is how the caller tells
    // the two apart.
    bool result = false;
};

// ShownForCampaign is handed over as a plain callback that receives nothing but a nation, so it
// reaches the set-up state through this pointer. It is valid only while RunSetupScreen is running
// its button loop.
SetupState* gSetup = nullptr;

// Decides whether a nation gets a grid button, by testing the chosen campaign dates against the
// nation's window. gSetup must be set before this is called.
bool ShownForCampaign(std::int16_t nation)
{
    const SetupState& s = *gSetup;
    constexpr std::int16_t kCroatia = 60;
    NationWindow w = NationDateWindow(nation);
    // This nation's window from the table is replaced by June 1991 to December 2020.
    if (nation == kCroatia) w = {6, 91, 12, 120};
    return IsDateRangeInWindow(w.FirstMonth, w.FirstYear, w.LastMonth, w.LastYear, s.startMonth, s.startYear,
                               s.endMonth, s.endYear);
}

// Choices 0..4 read the consecutive names 126..130. Any other value, 999 included, gives the
// default text, so a stray number never indexes the table.
const char* LocationChoiceName()
{
    const std::int16_t c = S().CampaignLocation;
    return c >= 0 && c <= 4 ? BattleLocationNames[kFirstGenericLocation + c] : "DEFAULT MAP";
}

struct Arrow {
    std::int16_t id, x, y, frame;
    const char* help;
};

void AddArrows(const Arrow* arrows, int n)
{
    for (int i = 0; i < n; ++i) {
        AddShapeButton(&SharedPanel, arrows[i].id, arrows[i].x, arrows[i].y, CurrentButtonShapes(), arrows[i].frame, 0);
        SetButtonHelp(arrows[i].id, "%s", arrows[i].help);
    }
}

// Draws a flag button for each player, with ids from 1000 up; ActOnSetup subtracts 1000 again to
// get the selected player. The e-mail set-up shows two players, the ordinary one four.
void DrawPlayers(const SetupState& s)
{
    const int players = s.email ? 2 : 4;
    const std::int16_t xs[4] = {40, 90, 90, 90}, ys[4] = {320, 320, 360, 400};
    const char* helps[4] = {"Set player 1 nationality (%s)", "Set player 2 nationality (%s)",
                            "Set player 3 nationality (%s)", "Set player 4 nationality (%s)"};
    const char* headings[4] = {"PLAYER 1", "PLAYER 2", "PLAYER 3", "PLAYER 4"};
    for (int p = 0; p < players; ++p) {
        const auto id = static_cast<std::int16_t>(1000 + p);
        AddShapeButton(&SharedPanel, id, xs[p], ys[p], CurrentButtonShapes(), NationFlagShape(SetupPlayerNations[p], 1),
                       0);
        SetButtonHelp(id, helps[p], NationShortName(SetupPlayerNations[p]));
        SetupHeading(xs[p], static_cast<std::int16_t>(ys[p] - 10), headings[p]);
    }
    // The selected player's flag is shown pressed. This follows the loop because the button must
    // exist before its state can be changed.
    const auto chosen = static_cast<std::int16_t>(1000 + s.selected);
    SetButtonState(&SharedPanel, chosen, kButtonPressed);
    RedrawButton(&SharedPanel, chosen);
}

void DrawCommands()
{
    SetTextColourScheme4();
    AddShapeTextButton(&SharedPanel, 2000, 477, 310, CurrentButtonShapes(), kTextButton, "%s", LocationChoiceName());
    SetButtonHelp(2000, "Battle location is : %s",
                  S().CampaignLocation == kAnyLocation ? "Default Map" : LocationChoiceName());
    const std::int16_t ids[3] = {197, 198, 199};
    const char* labels[3] = {"PREFERENCES", "EXIT", "CONTINUE"};
    const char* helps[3] = {"Go to the Preference Menu", "Cancel this campaign", "Start this campaign"};
    for (int i = 0; i < 3; ++i) {
        AddShapeTextButton(&SharedPanel, ids[i], 477, static_cast<std::int16_t>(345 + 35 * i), CurrentButtonShapes(),
                           kTextButton, "%s", labels[i]);
        SetButtonHelp(ids[i], "%s", helps[i]);
    }
}

// A date box with its month, decade and year arrows: ids prev month = monthIds,
// next month + 1; prev decade = yearIds, next decade + 1, prev year + 2, next year + 3.
void DrawDateBox(std::int16_t y, std::int16_t monthIds, std::int16_t yearIds, int month, int year)
{
    // All six ids derive from the two bases: with bases 211 and 227 the month arrows are 211 and
    // 212 and the year arrows 227 to 230. Even year ids step forward and odd ones back, which
    // ActOnSetup relies on.
    DrawSheetFrame(kValueBox, 310, y);
    PrintDateCentred(362, static_cast<std::int16_t>(y + 13), month, year);
    const auto up = static_cast<std::int16_t>(y + 2), down = static_cast<std::int16_t>(y + 13);
    const Arrow arrows[6] = {{static_cast<std::int16_t>(monthIds + 1), 299, up, kUpArrow, "Next Month"},
                             {monthIds, 299, down, kDownArrow, "Previous Month"},
                             {static_cast<std::int16_t>(yearIds + 1), 418, up, kUpArrow, "Next Decade"},
                             {yearIds, 418, down, kDownArrow, "Previous Decade"},
                             {static_cast<std::int16_t>(yearIds + 3), 430, up, kUpArrow, "Next Year"},
                             {static_cast<std::int16_t>(yearIds + 2), 430, down, kDownArrow, "Previous Year"}};
    AddArrows(arrows, 6);
}

void DrawDates(const SetupState& s)
{
    // The bases 211, 227, 201 and 237 are repeated as literal ids in EmailDateButton, IsDateButton
    // and ActOnSetup, so a change here has to be made there as well.
    DrawDateBox(324, 211, 227, s.startMonth, s.startYear);
    SetupHeading(335, 310, "START DATE");
    DrawDateBox(384, 201, 237, s.endMonth, s.endYear);
    SetupHeading(337, 370, "END DATE");
}

// Takes the state by non-const reference because it also resets a difficulty that is out of range.
void DrawBattlesAndDifficulty(SetupState& s)
{
    SetupHeading(175, 370, "BATTLES");
    DrawSheetFrame(kBattlesBox, 170, 384);
    const Arrow battles[4] = {{300, 220, 386, kUpArrow, "Increase number of battles by 1."},
                              {301, 220, 397, kDownArrow, "Decrease number of battles by 1."},
                              {302, 232, 386, kUpArrow, "Increase number of battles by 10."},
                              {303, 232, 397, kDownArrow, "Decrease number of battles by 10."}};
    const Arrow emailBattles[2] = {{300, 220, 386, kUpArrow, "Increase number of battles."},
                                   {301, 220, 397, kDownArrow, "Decrease number of battles."}};
    // The e-mail set-up has a range of just 3..21 battles, so it gets no arrows for steps of ten.
    if (s.email) AddArrows(emailBattles, 2);
    else AddArrows(battles, 4);
    SetPlainInk(kValueInk);
    PrintCentred(173, 389, 213, 405, "%d", s.battles);
    SetupHeading(164, 310, "DIFFICULTY LEVEL");
    DrawSheetFrame(kValueBox, 150, 324);
    const Arrow level[2] = {{400, 257, 326, kUpArrow, "Increase campaign difficulty level"},
                            {401, 257, 337, kDownArrow, "Decrease campaign difficulty level"}};
    AddArrows(level, 2);
    // Must come before the table lookup below: only -3..3 gives a valid index 0..6. Anything else
    // falls back to 0, "Normal".
    if (s.difficulty < -3 || s.difficulty > 3) s.difficulty = 0;
    SetPlainInk(kValueInk);
    PrintCentred(150, 329, 254, 345, kDifficultyTexts[s.difficulty + 3]);
}

constexpr std::size_t kCampaignBlockBytes = 106;  // +253..+358
// Ties the byte count to the record's layout: the block starts at BattleCount and ends 80 bytes
// into LossCounters. If a field in between moves or changes size, the build stops instead of the
// memset in RedrawSetup clearing the wrong bytes.
static_assert(offsetof(ScenarioRecord, BattleCount) + kCampaignBlockBytes == offsetof(ScenarioRecord, LossCounters) + 80);

// Rebuilds the whole screen after a change. It also has effects beyond drawing: it copies the
// start date into the scenario record and, in the e-mail set-up, overwrites players 3 and 4 and
// clears a block of the record.
void RedrawSetup(SetupState& s)
{
    if (s.email) {
        // The four-nation date rules work on the two players.
        SetupPlayerNations[2] = SetupPlayerNations[3] = SetupPlayerNations[1];
        // Repeated on every e-mail redraw. The chosen battle count survives because it lives in
        // SetupState, and WriteCampaignChoices puts it into the record on CONTINUE.
        std::memset(reinterpret_cast<std::uint8_t*>(&S()) + offsetof(ScenarioRecord, BattleCount), 0, kCampaignBlockBytes);
    } else {
        ControlMode = 1;
    }
    S().Month = static_cast<std::uint8_t>(s.startMonth);
    S().Year = static_cast<std::uint8_t>(s.startYear);
    OpenLcdMenuPanel();
    // The nation grid is added only when the campaign's dates pass the test against January 1946
    // to December 2020. ShownForCampaign then picks the nations within it.
    if (IsDateRangeInWindow(1, 46, 12, 120, s.startMonth, s.startYear, s.endMonth, s.endYear))
        AddNationGridButtons(&SharedPanel, ShownForCampaign);
    // The campaign set-up screens title Russia's flag "Soviet Union".
    SetButtonHelp(GridButtonOfNation(kRussia), "Soviet Union");
    SelectFont(kQdFont1);
    SetPlainInk(kTitleInk);
    PrintAt(250, 280, s.email ? "PBEM CAMPAIGN SET UP" : "CAMPAIGN SET UP");
    SelectFont(kQdFont4);
    DrawPlayers(s);
    DrawCommands();
    DrawDates(s);
    DrawBattlesAndDifficulty(s);
    PumpAndRefreshPane(kPaneWholeScreen);
}

// Fills the four references with the first and last month and year that the four player slots have
// in common.
void CommonWindow(std::int16_t& fm, std::int16_t& fy, std::int16_t& lm, std::int16_t& ly)
{
    const std::int16_t* n = SetupPlayerNations;
    CommonNationWindow(n[0], n[1], n[2], n[3], fm, fy, lm, ly);
}

// A year button: by years, held to the common window; reaching its edge takes the edge's month.
void StepYear(std::int16_t& month, std::int16_t& year, int by, SetupState& s)
{
    // The month and year parameters refer to fields of s itself, so the clamp at the end already
    // sees the stepped values.
    std::int16_t fm = 0, fy = 0, lm = 0, ly = 0;
    CommonWindow(fm, fy, lm, ly);
    year = static_cast<std::int16_t>(year + by);
    // Only the edge in the direction of travel is tested. With a window opening in March 1955, ten
    // years back from 1960 gives 1950, which is held to 1955 with the month set to 3.
    if (by < 0) {
        if (year < fy) year = fy;
        if (year == fy) month = fm;
    } else {
        if (year > ly) year = ly;
        if (year == ly) month = lm;
    }
    // Runs last and takes both dates, since moving one of them can put it out of order with the
    // other.
    ClampCampaignDates(s.startMonth, s.startYear, s.endMonth, s.endYear);
}

// The month wraps without carrying into the year: one step on from December 1976 gives January
// 1976, before the clamp is applied.
void StepMonth(std::int16_t& month, int by, SetupState& s)
{
    month = static_cast<std::int16_t>(month + by);
    if (month < 1) month = 12;
    if (month > 12) month = 1;
    ClampCampaignDates(s.startMonth, s.startYear, s.endMonth, s.endYear);
}

// The e-mail set-up's month and year buttons: months wrap, years run round
// 46..120; within one year the end month stays at or after the start month.
void EmailDateButton(SetupState& s, std::int16_t id)
{
    auto wrapMonth = [](std::int16_t m) { return static_cast<std::int16_t>(m < 1 ? 12 : m > 12 ? 1 : m); };
    // A year that passes an end lands on the opposite end and the excess is dropped: 50 less 10
    // gives 40 and becomes 120, while 115 plus 10 gives 125 and becomes 46.
    auto wrapYear = [](int y) { return static_cast<std::int16_t>(y < 46 ? 120 : y > 120 ? 46 : y); };
    auto clamp = [&s] { ClampCampaignDates(s.startMonth, s.startYear, s.endMonth, s.endYear); };
    // Compares months within a single year; when the years differ it is false, whatever the
    // months.
    auto endBeforeStart = [&s] { return s.startYear == s.endYear && s.endMonth < s.startMonth; };
    switch (id) {
    // The cases differ in which month gives way. Stepping the start back can wrap it from 1 to 12,
    // past the end, so the end follows it.
    case 211: s.startMonth = wrapMonth(static_cast<std::int16_t>(s.startMonth - 1)); clamp(); if (endBeforeStart()) s.endMonth = s.startMonth; break;
    // Here the start gives way: it cannot be pushed past the end month and is set back to it.
    case 212: s.startMonth = wrapMonth(static_cast<std::int16_t>(s.startMonth + 1)); clamp(); if (endBeforeStart()) s.startMonth = s.endMonth; break;
    // The end month stops at the start: with May to June 1974, one step back gives May, and a
    // second gives April, which is put back to May.
    case 201: s.endMonth = wrapMonth(static_cast<std::int16_t>(s.endMonth - 1)); if (endBeforeStart()) s.endMonth = s.startMonth; break;
    // Stepping on from December wraps the end month to 1, which in the same year can fall before
    // the start; it is then raised to the start month.
    case 202: s.endMonth = wrapMonth(static_cast<std::int16_t>(s.endMonth + 1)); clamp(); if (endBeforeStart()) s.endMonth = s.startMonth; break;
    // Ids 227 and 228 move ten years, 229 and 230 one year; the end date's ids 237 to 240 follow
    // the same pattern.
    case 227: case 229: s.startYear = wrapYear(s.startYear - (id == 227 ? 10 : 1)); clamp(); break;
    case 228: case 230: s.startYear = wrapYear(s.startYear + (id == 228 ? 10 : 1)); clamp(); break;
    case 237: case 239: s.endYear = wrapYear(s.endYear - (id == 237 ? 10 : 1)); clamp(); break;
    case 238: case 240: s.endYear = wrapYear(s.endYear + (id == 238 ? 10 : 1)); clamp(); break;
    default: break;
    }
}

bool IsDateButton(std::int16_t id) { return id == 201 || id == 202 || id == 211 || id == 212 || (id >= 227 && id <= 230) || (id >= 237 && id <= 240); }

// The e-mail set-up's own buttons; false for the ones it shares.
bool ActOnEmailSetup(SetupState& s, std::int16_t id)
{
    // Consumes the ids of players 3 and 4, which have no button in this set-up; otherwise
    // ActOnSetup would select a player that DrawPlayers does not show.
    if (id >= 1002 && id <= 1003) return true;
    if (IsDateButton(id)) {
        // Asked as the e-mail set-up asks it (its second flag set): the two
        // players may fight at any date, so every change is allowed.
        if (AreNationsAvailable(SetupPlayerNations, s.startMonth, s.startYear, s.endMonth, s.endYear, 0, 1))
            EmailDateButton(s, id);
    } else if (id == 300) { if (s.battles < 21) ++s.battles; }
    else if (id == 301) { if (s.battles > 3) --s.battles; }
    else if (id == 302 || id == 303) return true;
    else return false;
    // Reached for date and battle buttons even when the value stayed at its limit. Returning true
    // keeps ActOnSetup from applying its own rules to the same button.
    s.redraw = true;
    return true;
}

// Copies the set-up into the scenario record on CONTINUE. The battle count must not be 0 because
// the date step divides by it; the set-up's lower limits of 5 and 3 see to that.
void WriteCampaignChoices(const SetupState& s)
{
    S().BattleCount = s.battles;
    S().Difficulty = s.difficulty;
    for (int p = 0; p < 4; ++p) S().PlayerNations[p] = SetupPlayerNations[p];
    S().StartMonth = s.startMonth;
    S().Month = static_cast<std::uint8_t>(s.startMonth);
    S().StartYear = s.startYear;
    S().Year = static_cast<std::uint8_t>(s.startYear);
    S().EndMonth = s.endMonth;
    S().EndYear = s.endYear;
    const int months = (s.endYear - s.startYear) * 12 + (s.endMonth - s.startMonth);
    // Hundredths of a month per battle, rounded down: April to September 1976 is 5 months, and 10
    // battles give 500 / 10 = 50. A span under one month gives 0. The longest span, 899 months
    // over 3 battles, gives 29966 and still fits 16 bits.
    S().DateStep = static_cast<std::int16_t>(months < 1 ? 0 : months * 100 / s.battles);
    S().DateAccumulator = 0;
}

// Handles one button. E-mail rules come first and leave nations, players 1 and 2, difficulty,
// location and the command buttons to the chain below. Ordinary campaigns have 5..200 battles; the
// steps of ten are refused above 190 and at 15 or less, so they cannot overshoot.
void ActOnSetup(SetupState& s, std::int16_t id)
{
    if (s.email && ActOnEmailSetup(s, id)) return;
    // A negative answer means the id is not a grid button, so the remaining tests follow.
    const std::int16_t nation = NationOfGridButton(id);
    if (nation >= 0) SetupPlayerNations[s.selected] = nation;
    else if (id >= 1000 && id <= 1003) s.selected = id - 1000;
    else if (id == 197) {
        PreferencesScreen(1, 1);
        DrawTiledBackground(0);
    } else if (id == 198) {
        gSetupMarks.Cancelled = 1;
        s.exit = true;
    } else if (id == 199) {
        // The record is written before the exit flag is raised, so a caller that sees true finds
        // the campaign fields filled.
        WriteCampaignChoices(s);
        s.result = true;
        s.exit = true;
    } else if (id == 211 || id == 212) StepMonth(s.startMonth, id == 212 ? 1 : -1, s);
    else if (id == 201 || id == 202) StepMonth(s.endMonth, id == 202 ? 1 : -1, s);
    else if (id >= 227 && id <= 230) StepYear(s.startMonth, s.startYear, (id % 2 ? -1 : 1) * (id <= 228 ? 10 : 1), s);
    else if (id >= 237 && id <= 240) StepYear(s.endMonth, s.endYear, (id % 2 ? -1 : 1) * (id <= 238 ? 10 : 1), s);
    else if (id == 300 && s.battles < 200) ++s.battles;
    else if (id == 301 && s.battles > 5) --s.battles;
    else if (id == 302 && s.battles < 191) s.battles = static_cast<std::int16_t>(s.battles + 10);
    else if (id == 303 && s.battles > 15) s.battles = static_cast<std::int16_t>(s.battles - 10);
    else if (id == 400 && s.difficulty < 3) ++s.difficulty;
    else if (id == 401 && s.difficulty > -3) --s.difficulty;
    else if (id == 2000) {
        // Read and written by value: the record is packed.
        const std::int16_t c = S().CampaignLocation;
        // Cycles 999, 0, 1, 2, 3, 4 and back to 999, so the default map comes round after the five
        // generic locations.
        S().CampaignLocation = c == kAnyLocation ? std::int16_t{0} : c >= 4 ? std::int16_t{kAnyLocation} : static_cast<std::int16_t>(c + 1);
    } else return;
    // An id nothing matched, or a step refused at its limit, has already returned above and causes
    // no redraw.
    s.redraw = true;
}

// Sets the starting state for both set-ups. The assignments follow ReadGameSettings, so they stand
// whatever that call loaded.
void EnterSetup(SetupState& s)
{
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    ClearActivePanels();
    ResetPointer();
    ClearButtonHelp();
    ReadGameSettings();
    SetupPlayerNations[0] = 11;
    SetupPlayerNations[1] = 7;
    SetupPlayerNations[2] = 12;
    SetupPlayerNations[3] = 30;
    ControlMode = 1;
    ComputerSide[0] = gCompBuy[0] = gCompDeploy[0] = 0;
    // Side 1 starts under computer control for buying and deploying as well; the e-mail branch
    // below clears all three flags because its second side is a human player.
    ComputerSide[1] = gCompBuy[1] = gCompDeploy[1] = 1;
    UseCustomMap = 0;
    UnlimitedAmmo = 0;
    CoreForcePurchase = 0;
    PurchaseMode = 1;
    S().CampaignLocation = kAnyLocation;
    // Overrides the ordinary defaults just written, so it has to come after them. Slots 3 and 4
    // repeat player 2's nation, matching what RedrawSetup enforces.
    if (s.email) {
        const std::int16_t nations[4] = {7, 11, 11, 11};  // GB against Russia
        for (int p = 0; p < 4; ++p) SetupPlayerNations[p] = nations[p];
        s.startMonth = 5;
        s.startYear = 74;
        s.endMonth = 6;
        s.endYear = 74;
        s.battles = 3;
        ControlMode = 2;
        ComputerSide[1] = gCompBuy[1] = gCompDeploy[1] = 0;
    }
    ResetPointer();
}

// Runs after both EXIT and CONTINUE. The user campaign data is cleared for the ordinary set-up and
// left alone for the e-mail one.
void LeaveSetup(const SetupState& s)
{
    if (!s.email) ClearUserCampaign();
    LeaveSetupScreen();
    DrawTiledBackground(0);
}

// --- the summary

void PrintSummaryRows()
{
    // Counts are for side 0. The casts make a stored 16-bit count print as unsigned, so one above
    // 32767 does not appear negative.
    const struct {
        const char* label;
        std::uint16_t value;
    } rows[6] = {
        {"Decisive Defeats", static_cast<std::uint16_t>(S().DecisiveDefeats[0])},
        {"Marginal Defeats", static_cast<std::uint16_t>(S().MarginalDefeats[0])},
        {"Drawn Battles", static_cast<std::uint16_t>(S().Draws[0])},
        {"Marginal Victories", static_cast<std::uint16_t>(S().MarginalVictories[0])},
        {"Decisive Victories", static_cast<std::uint16_t>(S().DecisiveVictories[0])},
        {"Battles Fought", static_cast<std::uint16_t>(S().BattlesFought)},
    };
    std::int16_t y = 144;
    for (const auto& r : rows) {
        PrintAt(230, y, "%s", r.label);
        PrintAt(400, y, "%d", r.value);
        y = static_cast<std::int16_t>(y + 10);
    }
}

// Draws the summary and its CONTINUE button without waiting; ShowCampaignSummary does the waiting.
// The final form replaces the date with a closing message.
void DrawSummary(bool final)
{
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("battle.shp");
    DrawBackgroundShape("biglcd2.shp");
    SetStatusLineAtTop();
    CurrentPane = kPaneWholeScreen;
    SelectFont(kQdFont4);
    SetPlainInk(kValueInk);
    if (final) {
        PrintAt(250, 95, "THE CAMPAIGN IS FINISHED !!");
        PrintAt(259, 105, "Here is your final score:");
    } else {
        PrintAt(268, 95, "CAMPAIGN SUMMARY\n");
        PrintSummaryDate();
    }
    PrintSummaryRows();
    PrintAt(230, 245, "Campaign Score");
    PrintAt(350, 245, "%d", CampaignScore());
    PrintAt(230, 255, "Last Result:");
    const int level = S().LastResult[0];
    // A level read from a file outside -2..2 names nothing.
    if (const char* text = ResultLevelText(level)) PrintAt(330, 255, "%s", text);
    // The verdict compares the score with levels held in the user campaign record, so it is shown
    // just for campaign number 3 and at its end.
    if (final && gCampNum == 3) {
        PrintAt(230, 265, "Campaign Result");
        // Negative scores are raised to 0 before the unsigned cast; -5 would otherwise become a
        // huge number and read as a decisive victory.
        PrintAt(340, 265, "%s", CampaignVerdict(static_cast<std::uint32_t>(std::max(CampaignScore(), 0))));
    }
    CreatePanel(&SharedPanel, 124, 378, -1, "");
    AddShapeTextButton(&SharedPanel, 1, 270, 400, CurrentButtonShapes(), kTextButton, "CONTINUE");
    SetButtonHelp(1, "Press this button to continue");
    ShowCampaignPhotoTriple(50);
    ShowCampaignPhotoTriple(430);
    PumpAndRefresh();
}

} // namespace

namespace {

bool RunSetupScreen(bool email)
{
    // The state lives on this stack frame, so gSetup has to be cleared again before returning.
    SetupState s;
    s.email = email;
    EnterSetup(s);
    gSetup = &s;
    // Run headless (no window and no script) the campaign starts as it stands.
    if (!ScreenInputAvailable()) ActOnSetup(s, 199);
    // The two lambdas work on s by reference: the first redraws from it, the second changes it. In
    // a headless run exit is already set when this call is made.
    RunButtonScreen(
        s.exit, s.redraw, [&] { RedrawSetup(s); }, [&](std::int16_t id) { ActOnSetup(s, id); },
        RandomSeed::FromClockEachFrame);
    gSetup = nullptr;
    LeaveSetup(s);
    return s.result;
}

} // namespace

bool CampaignSetupScreen() { return RunSetupScreen(false); }

bool SetUpPbemCampaign() { return RunSetupScreen(true); }

std::int16_t SpecialBattleDialog(std::int16_t number)
{
    // For a number without a special battle, both the reminder and the current special battle are
    // cleared, and the answer is 1, the same as the first button.
    if (!((number >= 1 && number <= 9) || number == kSpecialCampaignLost)) {
        SpecialBattleReminder = 0;
        gSpecialBattle = 0;
        return 1;
    }
    EnterCampaignScreen();
    // Run headless the question takes its first answer.
    if (!ScreenInputAvailable()) return 1;
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("battle.shp");
    DrawBackgroundShape("BIGLCD2.Shp");
    SetStatusLineAtTop();
    CurrentPane = kPaneWholeScreen;
    char path[64];
    // The number is padded to two digits, so 3 opens spec03.txt.
    std::snprintf(path, sizeof path, "scenarios\\spec%.2d.txt", number);
    SelectFont(kQdFont4);
    SetPlainInk(kValueInk);
    int ox = 0, oy = 0;
    // The text page gets the screen origin added by hand, while the PrintAt calls here pass plain
    // coordinates. The page area is 400 by 250.
    GetScreenOrigin(ox, oy);
    DrawTextFilePage(path, static_cast<std::int16_t>(120 + ox), static_cast<std::int16_t>(90 + oy),
                     static_cast<std::int16_t>(520 + ox), static_cast<std::int16_t>(340 + oy), 0, 0);
    CreatePanel(&SharedPanel, 124, 378, -1, "");
    SelectFont(kQdFont1);
    SetPlainInk(kTitleInk);
    PrintAt(260, 50, "SPECIAL BATTLE");
    SelectFont(kQdFont4);
    // Only this number offers a real choice: 1 attacks at once, 2 refits first. Every other battle
    // has the single button 1.
    if (number == kSpecialMayAttack) {
        AddShapeTextButton(&SharedPanel, 1, 270, 390, CurrentButtonShapes(), kTextButton, "Attack");
        SetButtonHelp(1, "Attack now without refit");
        AddShapeTextButton(&SharedPanel, 2, 270, 420, CurrentButtonShapes(), kTextButton, "Don't attack");
        SetButtonHelp(2, "Refit your forces");
    } else {
        AddShapeTextButton(&SharedPanel, 1, 270, 420, CurrentButtonShapes(), kTextButton, "Continue");
        SetButtonHelp(1, "Fight the next battle");
    }
    PumpAndRefresh();
    const std::int16_t id = WaitForCampaignButton();
    ClosePanel(&SharedPanel);
    return id;
}

// Adds a bonus from money to side 0's result score in campaign number 3; a divisor of 0 means no
// bonus. With money 12000 and divisor 500 the bonus is 24.
std::int32_t CampaignScore()
{
    std::int32_t score = CampaignResultScore(0);
    // The divisor is an unsigned word: one above 32767 is capped, not ignored.
    const auto divisor = static_cast<std::uint16_t>(gUserCampaign.VictoryDivisor);
    if (gCampNum == 3 && divisor > 0) {
        const std::uint16_t capped = std::min<std::uint16_t>(divisor, 9999);
        // The capped divisor is written back, so scoring changes the user campaign record.
        // Repeated calls still agree, because a capped value is not altered again.
        gUserCampaign.VictoryDivisor = static_cast<std::int16_t>(capped);
        score += gMoney / capped;
    }
    return score;
}

// Needs the four levels in rising order, as the first one above the score decides. A score equal
// to a level gets the better verdict: with levels 100, 200, 300 and 400, a score of 200 is a draw.
const char* CampaignVerdict(std::uint32_t score)
{
    const std::uint16_t* l = gUserCampaign.ScoreLevel;
    if (score < l[0]) return "- Decisively beaten";
    if (score < l[1]) return "- Marginally beaten";
    if (score < l[2]) return "- A draw";
    if (score < l[3]) return "- Marginal win";
    return "- Decisive victory";
}

void PrintSummaryDate()
{
    if (S().Year < 100) PrintAt(288, 105, "Date: %d/19%.2d\n", S().Month, S().Year);
    else PrintAt(288, 105, "Date: %d/20%.2d\n", S().Month, S().Year - 100);
}

void ShowCampaignSummary(std::int16_t final)
{
    // Done before the headless test, so an open shared panel is closed even when no summary is
    // drawn.
    EnterCampaignScreen();
    if (!ScreenInputAvailable()) return;
    DrawSummary(final != 0);
    // The id is ignored, so Esc and CONTINUE both leave the summary.
    WaitForCampaignButton();
    ClosePanel(&SharedPanel);
}

namespace {
// The constructor of this static object stores the dialog in the SpecialBattleQuestion hook during
// static initialisation. The language fixes no order for such objects across source files, so
// another static initialiser cannot rely on the hook being set.
struct InstallSpecialQuestion {
    InstallSpecialQuestion() { SpecialBattleQuestion = SpecialBattleDialog; }
} kInstallQuestion;
} // namespace

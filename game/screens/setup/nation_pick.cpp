/*
 * Runs a flag-button screen that changes the nation of one side directly in ScenarioState. Two
 * entry points share one loop and one state record and differ in a flag that chooses the layout
 * and the buttons that respond. A press is stored at once and the screen redrawn from it, so the
 * large flag and the help texts follow the choice; cancelling puts back the nation noted on entry.
 * The shared panel is closed and the pointer and pane reset before returning, since the caller
 * draws its own screen next.
 */
#include "game/screens/setup/nation_pick.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/battledate.h"
#include "game/data/map/nation_flags.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/pages/button_screen_loop.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/setup/nation_grid_buttons.h"
#include "game/screens/setup/setup_drawing.h"

namespace {

constexpr std::int16_t kFlag = 1000, kPreferences = 197, kExit = 198, kContinue = 199, kCapturedSwitch = 200;
constexpr std::int16_t kTextButton = 8;
constexpr std::uint8_t kModeInk = 14;

// exit ends the loop; cancelled also asks for the entry nation back, so a cancel sets both.
struct PickScreen {
    int side = 0;
    bool nationality = false;  // the campaign editor's picker: nation only
    std::uint8_t entryNation = 0;
    bool redraw = true;
    bool exit = false;
    bool cancelled = false;
};

std::uint8_t& NationOf(int side) { return ScenarioState.Nation[side]; }

// The flag grid only within the dates it knows, the current flag under its
// caption, EXIT and CONTINUE.
void RedrawNationality(const PickScreen& s, std::uint8_t nation)
{
    // Outside January 1946 to December 2020 the grid is left out, so the player can only keep the
    // nation or cancel.
    if (IsBattleDateInRange(1, 46, 12, 120)) AddNationGridButtons(&SharedPanel);
    AddShapeButton(&SharedPanel, kFlag, 299, 350, CurrentButtonShapes(), NationFlagShape(nation, 1), 0);
    SetButtonHelp(kFlag, "Player %d nationality is %s", s.side + 1, NationShortName(nation));
    SelectFont(kQdFont4);
    SetPlainInk(kModeInk);
    static constexpr const char* kCaption = "PLAYER NATIONALITY";
    // Centres the caption on x 320: a text 120 wide starts at 260.
    PrintAt(static_cast<std::int16_t>(320 - TextWidth(kCaption) / 2), 333, "%s", kCaption);
    const fmt::ShapeSheet* shapes = CurrentButtonShapes();
    AddShapeTextButton(&SharedPanel, kExit, 185, 400, shapes, kTextButton, "EXIT");
    AddShapeTextButton(&SharedPanel, kContinue, 395, 400, shapes, kTextButton, "CONTINUE");
    SetButtonHelp(kExit, "Cancel this selection");
    SetButtonHelp(kContinue, "Pick natonality %s", NationShortName(nation));
    PumpAndRefreshPane(kPaneWholeScreen);
}

void Redraw(const PickScreen& s)
{
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    OpenLcdMenuPanel();
    ShowHoverInfo(0, 0);
    const std::uint8_t nation = NationOf(s.side);
    if (s.nationality) {
        RedrawNationality(s, nation);
        return;
    }
    AddNationGridButtons(&SharedPanel);
    AddShapeButton(&SharedPanel, kFlag, 297, 325, CurrentButtonShapes(), NationFlagShape(nation, 1), 0);
    SetButtonHelp(kFlag, "Player %d nationality is %s", s.side + 1, NationShortName(nation));
    SelectFont(kQdFont4);
    SetPlainInk(kModeInk);
    if (CapturedMode == 0) PrintAt(296, 308, "ALLIED");
    else PrintAt(284, 308, "CAPTURED");
    const fmt::ShapeSheet* shapes = CurrentButtonShapes();
    if (CapturedMode == 0) {
        AddShapeTextButton(&SharedPanel, kCapturedSwitch, 50, 390, shapes, kTextButton, "SET CAPTURED");
        SetButtonHelp(kCapturedSwitch, "Use %s units as captured items", NationShortName(nation));
    } else {
        AddShapeTextButton(&SharedPanel, kCapturedSwitch, 50, 390, shapes, kTextButton, "SET ALLIED");
        SetButtonHelp(kCapturedSwitch, "Set %s units to allied status", NationShortName(nation));
    }
    AddShapeTextButton(&SharedPanel, kPreferences, 185, 390, shapes, kTextButton, "PREFERENCES");
    AddShapeTextButton(&SharedPanel, kExit, 320, 390, shapes, kTextButton, "EXIT");
    AddShapeTextButton(&SharedPanel, kContinue, 455, 390, shapes, kTextButton, "CONTINUE");
    SetButtonHelp(kPreferences, "Go to the Preference Menu");
    SetButtonHelp(kExit, "Cancel this selection");
    if (CapturedMode == 0) SetButtonHelp(kContinue, "Pick %s as an ally and return to purchase menu", NationShortName(nation));
    else SetButtonHelp(kContinue, "Pick %s as captured units and return to purchase menu", NationShortName(nation));
    PumpAndRefreshPane(kPaneWholeScreen);
}

void Act(PickScreen& s, std::int16_t id)
{
    // Grid ids are tried first and must stay apart from the fixed ids, or a button would be taken
    // for a nation. A flag press stores the nation at once, so CONTINUE only has to close the
    // screen.
    const std::int16_t nation = NationOfGridButton(id);
    if (nation >= 0) NationOf(s.side) = static_cast<std::uint8_t>(nation);
    else if (s.nationality && id != kExit && id != kContinue) return;  // Esc does nothing here
    else if (id == kPreferences) PreferencesScreen(0, 0);
    else if (id == kExit) s.exit = s.cancelled = true;
    else if (id == kContinue) s.exit = true;
    else if (id == kCapturedSwitch) CapturedMode = static_cast<std::uint8_t>(1 - CapturedMode);
    else return;
    s.redraw = true;
}

} // namespace

namespace {

std::uint8_t RunPick(PickScreen& s)
{
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    ClearActivePanels();
    HoverPhotoMode = 0;
    HoverDataPageMode = 0;
    // Must be read before the loop, since Act overwrites the same byte.
    s.entryNation = NationOf(s.side);
    ResetPointer();
    // With no input to read, the screen is marked finished before it starts and the nation stays
    // as it was.
    s.exit = !ScreenInputAvailable();
    RunButtonScreen(s.exit, s.redraw, [&] { Redraw(s); }, [&](std::int16_t id) { Act(s, id); });
    // Only EXIT sets cancelled; CONTINUE and a start without input keep what the byte holds.
    if (s.cancelled) NationOf(s.side) = s.entryNation;
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
    CurrentPane = kPaneWholeScreen;
    return NationOf(s.side);
}

} // namespace

std::uint8_t NationPickScreen(std::int16_t side)
{
    PickScreen s;
    // Any value but 1 means side 0, which keeps the index into Nation valid.
    s.side = side == 1 ? 1 : 0;
    return RunPick(s);
}

std::uint8_t NationalityPicker(std::int16_t player)
{
    PickScreen s;
    s.side = player == 1 ? 1 : 0;
    // Selects the layout without captured units or preferences; Act then ignores ids other than
    // the grid, EXIT and CONTINUE.
    s.nationality = true;
    return RunPick(s);
}

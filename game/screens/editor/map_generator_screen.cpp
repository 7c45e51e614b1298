/*
 * Runs a modal editor for the random map generator: it shows a column of numbers beside the battle
 * map, takes a new value for one at a time, and builds a map from them on demand. RunMapGenerator
 * owns one Screen, which Enter fills from the battle location and Pass then serves until leave is
 * set or input ends. A button id goes from Pass to Act, and from there to a command or to Edit,
 * which prompts for a number and clamps it. Changes show through the redraw flag: the next Pass
 * rebuilds the whole panel. Some rows live in the Screen and others in globals shared with the
 * generator, so RowValue hides where each is kept.
 */
#include "game/screens/editor/map_generator_screen.h"

#include <cstdio>
#include <limits>

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/editor/generator_state.h"
#include "game/data/editor/map_generator_record.h"
#include "game/data/editor/side_schemes.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/map_generator.h"
#include "game/rules/setup/battle_locations.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/status_line.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/editor/kept_input.h"
#include "game/screens/pages/help_screen.h"
#include "game/screens/save/slot_screens.h"

namespace {

// Pass tests this id before its id > 1 branch, so it ends the screen and never reaches Act.
constexpr std::int16_t kEscId = 9999;
constexpr int kHelpTopic = 5;

// The state of one visit. The arid and savannah flags are working copies, written to the
// location's globals just before a map is generated and again on leaving. Redraw starts true so
// that the first Pass builds the panel.
struct Screen {
    GeneratorDriverValues v;
    std::uint8_t arid = 0, savannah = 0;
    bool redraw = true, leave = false;
};

// The id ties the parts together: it is the button's id, the key RowValue looks up and the case
// ClampGeneratorEntry picks its range by.
struct Row {
    std::int16_t id;
    const char* label;
    const char* help;
    const char* prompt;
};
// The table's order is the order on the panel, not the order of the ids. Rows start at y 100 and
// stand 10 apart, so the 22 rows end at y 310, and another row needs room below that.
constexpr Row kRows[] = {
    {8, "Urbanisation", "Set Urbanisation Variable", "Enter new Urbanisation level : "},
    {10, "Hill Density", "Set Hill Number variable", "Enter new Hill Number : "},
    {12, "Max Hill Height", "Set Maximum Hill Height", "Enter new Max Hill Height : "},
    {13, "Hill Base Size", "Set Hill base Width", "Enter new Hill Base Size : "},
    {11, "Streams/Marsh", "Set Streams/Marsh Level", "Enter new River/Marsh Level : "},
    {14, "Tree Level", "Set Maximum Tree level", "Enter new Tree level : "},
    {15, "Orchard Level", "Set Maximum Orchard level", "Enter new Orchards level : "},
    {16, "Grass Level", "Set Grassland level", "Enter new Grassland level : "},
    {18, "Field Level", "Set Fields level", "Enter new Fields level : "},
    {17, "Rough Level", "Set Rough Terrain level", "Enter new Rough Terrain level : "},
    {19, "Mud Level", "Set Mud level. This will produce Earth terrain in desert maps", "Enter new MUD level : "},
    {20, "River Trees", "Set level of Trees built along rivers", "Enter new River Tree level : "},
    {21, "River Marsh", "Set level of Marshes built along rivers", "Enter new River Marsh level : "},
    {22, "River Mud", "Set level of Mud built along rivers", "Enter new River Mud level : "},
    {23, "River Rough", "Set level of Rough built along rivers", "Enter new River Rough level : "},
    {9, "Road Code", "Set Road Code variable", "Enter new Road Code : "},
    {24, "Ter Mod Code", "Set Terrain Modifier variable", "Enter Terrain Mod Code (0..7): "},
    {25, "Lakes", "Set Lake Modifier variable", "Enter new Lake number  : "},
    {26, "Marsh", "Set Marsh Modifier variable", "Enter new Marsh number level : "},
    {27, "Arid", "Set Arid Terrain Modifier variable", "Set Arid Off(0) or On (1) : "},
    {28, "Savannah", "Set Savannah Terrain Modifier variable", "Set Savannah Off(0) or On (1) : "},
    {29, "Season", "Set Season (Desert,Summer,Winter)", "Set Season Desert(0) or Summer(1) or Winter(2): "},
};

struct PictureButton {
    std::int16_t id, x, y, frame;
    char key;
    const char* help;
};
// Id 4 is absent because Rebuild adds the Help button by itself, from another sheet and with a
// label.
constexpr PictureButton kButtons[] = {
    {2, 4, 20, 300, '+', "Zoom the Map\n"},
    {3, 36, 20, 305, '-', "Unzoom the Map\n"},
    {5, 68, 20, 440, 'q', "Quit and return to Map Editor [q]\n"},
    {6, 4, 50, 445, 's', "Save Map to Disc [s]\n"},
    {7, 36, 50, 850, 'g', "Generate a Random Map using these variables [g]\n"},
};

bool Winter() { return ScenarioState.Season == 2; }

// The value a row shows; null for a row without one.
std::int16_t* RowValue(Screen& s, std::int16_t id)
{
    // Rows that point into s.v reach the generator when Generate passes that struct on and vanish
    // with the screen. Rows that point at a global change it as soon as a number is entered,
    // whether or not a map is then generated.
    switch (id) {
    case 8: return &s.v.urbanisation;
    case 10: return &s.v.hillDensity;
    case 12: return &s.v.maxHillHeight;
    case 13: return &s.v.hillBaseSize;
    case 11: return &s.v.streams;
    case 14: return &s.v.trees;
    case 15: return &GenOrchardLevel;
    case 16: return &s.v.grass;
    case 18: return &GenFieldLevel;
    case 17: return &s.v.rough;
    case 19: return &GenMudLevel;
    case 20: return &GenRiverTrees;
    case 21: return &GenRiverMarsh;
    case 22: return &GenRiverMud;
    case 23: return &GenRiverRough;
    case 9: return &GenRoadCode;
    case 24: return &GenTerrainModifier;
    case 25: return &GenLakes;
    case 26: return &GenMarsh;
    default: return nullptr;
    }
}

// Rows 27 to 29 must be answered before the last line, because RowValue gives null for them and
// the result is dereferenced without a test. A new row needs a case in one of the two places.
int Shown(Screen& s, std::int16_t id)
{
    if (id == 27) return s.arid;
    if (id == 28) return s.savannah;
    if (id == 29) return ScenarioState.Season;
    return *RowValue(s, id);
}

// Prepares the map view and loads the starting values. The panel itself is left to Rebuild on the
// first Pass.
void Enter(Screen& s)
{
    FillPaneRecorded(kPaneSidePanel, 0);
    FillPaneRecorded(kPaneMessageBar, 0);
    ClearActivePanels();
    ViewingSide = 2;
    CursorX = 50;
    CursorY = 40;
    RestoreStatusLinePane();
    ClearButtonHelp();
    RedrawTacticalMap(0, 2);
    MapHoverInfoOn = 1;
    s.v = GeneratorDriverValuesOf(ScenarioState.LocationId);
    s.arid = LastGeneratorOptions.arid;
    s.savannah = LastGeneratorOptions.savannah;
    // The screen's runs take no one-shot request of the location, its road code included.
    ClearGeneratorOneShots();
    LocationRoadCode = 0;
}

// Draws the panel again from nothing, so any screen that covered it needs only to set the redraw
// flag. Values are read through Shown at this moment, which is how an edited number reaches its
// button.
void Rebuild(Screen& s)
{
    ApplyScreenLayout();
    FillPaneRecorded(kPaneSidePanel, 0);
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    RestoreStatusLinePane();
    ClearButtonHelp();
    RedrawTacticalMap(0, CurrentSide);
    CurrentPane = kPaneSidePanel;
    CreatePanel(&SharedPanel, 4, 1, -1, "");
    // The title has its own font; the one selected before is put back so that the buttons and rows
    // are not drawn in it.
    const int font = SelectedFont();
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(4, 1, "%s", " MAP GENERATOR");
    SelectFont(font);
    for (const PictureButton& b : kButtons) {
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    AddShapeTextButtonKey(&SharedPanel, 4, 25, 85, &gResources.sheets[kMenuBut1], 20, '?', "%s", "Help");
    SetButtonHelp(4, "%s", "Goto the Help Screen [?]\n");
    // Winter hides both climate rows, so a flag left on could not be switched off there. Clearing
    // them first keeps a hidden flag out of the next generated map.
    if (Winter()) s.arid = s.savannah = 0;
    std::int16_t y = 100;
    for (const Row& r : kRows) {
        // The skip comes before y moves on, so the Season row closes up to y 290 in winter and no
        // gap is left.
        if (Winter() && (r.id == 27 || r.id == 28)) continue;
        SetPlainInk(14);
        PrintAt(2, y, "%s", r.label);
        AddTextButtonAt(r.id, 82, y, &SharedPanel, "%3.3d", Shown(s, r.id));
        SetButtonHelp(r.id, "%s", r.help);
        y = static_cast<std::int16_t>(y + 10);
    }
    DrawMinimap(CurrentSide, 0);
    DrawStatusLine();
    CurrentPane = kPaneMessageBar;
    s.redraw = false;
}

// The typed number, or 0 after Esc, read without wrapping.
std::int32_t AskNumber(const char* prompt)
{
    FillPaneRecorded(kPaneStatusLine, 12);
    char text[20] = {};
    // Emptying the buffer discards a half-typed number, so Esc after typing 12 gives 0 and not 12.
    if (!PromptLine(kPaneStatusLine, text, prompt, 1, 20, 8, 4)) text[0] = '\0';
    return ParseIntSaturated(text);
}

// Asks for one row's number and stores it. An id without a row returns before the prompt, which
// makes this a harmless default for Act.
void Edit(Screen& s, std::int16_t id)
{
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.id == id) row = &r;
    if (row == nullptr) return;
    const std::int32_t typed = AskNumber(row->prompt);
    // The two climates exclude each other: a 1 on one row clears the other flag. A number other
    // than 1 switches off just the row that was chosen.
    if (id == 27 || id == 28) {
        std::uint8_t& on = id == 27 ? s.arid : s.savannah;
        std::uint8_t& other = id == 27 ? s.savannah : s.arid;
        on = typed == 1 ? 1 : 0;
        if (on) other = 0;
    } else if (id == 29) {
        // A number outside 0 to 2 matches no branch, so the season stays as it was and the panel
        // is merely redrawn.
        if (typed == 0) {
            ScenarioState.Season = 0;
            ScenarioState.Theme = 0;
        } else if (typed == 1) {
            ScenarioState.Season = 1;
            // The second question comes for summer alone, and its answer picks theme 3 for jungle
            // or 2 without it.
            const bool jungle = AskNumber("Set Jungle (1) or not (0): ") == 1;
            JungleMap = jungle ? 1 : 0;
            ScenarioState.Theme = jungle ? 3 : 2;
            AssignSidesByNation();
        } else if (typed == 2) {
            ScenarioState.Season = 2;
            ScenarioState.Theme = 2;
            // The location table is a constant of the game: the run keeps the
            // winter climate 99 beside it, which later location choices read.
            SetRunClimate(ScenarioState.LocationId, 99);
            AssignSidesByNation();
        }
    } else {
        *RowValue(s, id) = ClampGeneratorEntry(id, typed);
    }
    s.redraw = true;
}

void Generate(Screen& s)
{
    FillPaneRecorded(kPaneMessageBar, 12);
    CurrentPane = kPaneMessageBar;
    SetPlainInk(14);
    PrintAt(3, 3, "%s", "Generating map\n");
    // The message has to be presented now, because nothing else reaches the screen until
    // GenerateRandomMap returns.
    PresentScreen();
    // The climate flags are not part of s.v, so they must be in the globals before the generator
    // runs.
    LocationArid = s.arid;
    LocationSavannah = s.savannah;
    GenerateRandomMap(s.v);
    CentreMapOnHex(CursorX, CursorY, 0, CurrentSide);
    ShowMapLabels = 1;
    s.redraw = true;
    FillPaneRecorded(kPaneMessageBar, 0);
    PresentScreen();
}

// A step that would leave levels 0 to 5 is dropped: at level 5, a step of 1 gives 6 and nothing is
// redrawn. Otherwise the map is centred again on the cursor hex, so the same place stays in view.
void Zoom(int step)
{
    const int level = ViewState.ZoomLevel + step;
    if (level < 0 || level > 5) return;
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnHex(CursorX, CursorY, 0, 2);
    CurrentPane = kPaneMessageBar;
    PresentScreen();
}

// Commands are listed by id; other ids fall through to Edit as value rows.
void Act(Screen& s, std::int16_t id)
{
    switch (id) {
    case 2: Zoom(1); break;
    case 3: Zoom(-1); break;
    case 5: s.leave = true; break;
    case 6:
        // Palette cycling is stopped while another screen is up and started again afterwards, here
        // and for Help. Both then ask for a rebuild, since the other screen has drawn over the
        // panel.
        StopPaletteCycling();
        SaveMapListScreen();
        StartPaletteCycling();
        FillPaneRecorded(kPaneStatusLine, 0);
        FillPaneRecorded(kPaneMessageBar, 0);
        s.redraw = true;
        break;
    case 7: Generate(s); break;
    case 4:
        StopPaletteCycling();
        ShowHelpScreen(kHelpTopic);
        FillPaneRecorded(kPaneWholeScreen, 0);
        StartPaletteCycling();
        s.redraw = true;
        break;
    default: Edit(s, id); break;
    }
}

// One turn of the screen's loop: rebuild if asked, take one input, then draw the minimap and
// present. Rebuilding comes first so that the buttons polled below are the current ones.
void Pass(Screen& s)
{
    GameWindowLayer().Pump();
    if (s.redraw) {
        RedrawKeepingInput([&s] { Rebuild(s); });
    }
    std::int16_t id = -1;
    // A click the minimap takes skips the button poll and clears the latch, so that one click is
    // not acted on twice.
    if (MinimapClickScroll(CurrentSide, 1)) {
        gInputState.clickLatched = 0;
        DrawMinimap(CurrentSide, 0);
        CentreMapOnHex(CursorX, CursorY, 0, CurrentSide);
    } else {
        id = PollButtons(1);
    }
    ShowHoverInfo(-1, 1);
    if (id == kEscId) {
        s.leave = true;
    } else if (id > 1) {
        Act(s, id);
        ResetPointer();
    } else if (ScrollMapByInput()) {
        RedrawTacticalMap(0, CurrentSide);
    }
    DrawMinimap(CurrentSide, 0);
    PresentScreen();
    // The short sleep keeps an idle screen from using a whole processor.
    plat::SleepMs(5);
}

} // namespace

// Turns a typed 32-bit number into what a 16-bit row can hold. Comparing before the cast matters:
// 70000 on an ordinary row becomes 999, where a bare cast would give 4464.
std::int16_t ClampGeneratorEntry(std::int16_t id, std::int32_t typed)
{
    const auto hold = [typed](std::int32_t low, std::int32_t high) {
        return static_cast<std::int16_t>(typed < low ? low : typed > high ? high : typed);
    };
    switch (id) {
    // The rows that scale the generator's work stop at the location table's
    // tops, where a 160 x 200 map is built in about a second.
    case 8: return hold(0, kMaxUrbanisation);
    case 10: return hold(0, kMaxHillDensity);
    case 14: return hold(0, kMaxTreeLevel);
    case 11: return hold(0, kMaxStreamLevel);
    case 12: return hold(0, 15);
    // The base size is the one row whose lowest value is 1, so typing 0 stores 1.
    case 13: return hold(1, 999);
    // Negative field and rough levels stay as typed, held at -999 so that a
    // long number cannot wrap positive.
    case 17:
    case 18: return hold(-999, 999);
    case 9: {
        // The number is taken as unsigned 16-bit, and 255 is kept apart as a code of its own: 4
        // stays 4, 100 becomes 5, 300 becomes 255, and -1 reads as 65535 and becomes 255.
        const auto code = static_cast<std::uint16_t>(typed);
        return static_cast<std::int16_t>(code >= 255 ? 255 : code > 5 ? 5 : code);
    }
    case 24: {
        const auto code = static_cast<std::uint16_t>(typed);
        return static_cast<std::int16_t>(code >= 7 ? 7 : code);
    }
    default: return hold(0, 999);
    }
}

// Runs until the player leaves or input is no longer available; both ways pass through the same
// clean-up.
void RunMapGenerator()
{
    Screen s;
    Enter(s);
    while (!s.leave && ScreenInputAvailable()) Pass(s);
    FillPaneRecorded(kPaneSidePanel, 0);
    ResetPointer();
    ClearHexShading();
    ClosePanel(&SharedPanel);
    ClearActivePanels();
    DrawTiledBackground(0);
    // Flags changed without generating a map are kept too, since they had so far been held in the
    // Screen alone.
    LocationArid = s.arid;
    LocationSavannah = s.savannah;
}

// The deployment screen opened from the purchase screen to view the map and,
// when the purchase screen allows it, to change it.
#include <cstdio>
#include <cstring>

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/editor/generator_state.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/deployment_rules.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/map/victory_hexes.h"
#include "game/rules/setup/battle_locations.h"

#include "game/view/battle/hover_help.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/deployment.h"
#include "game/screens/battle/deployment_screen.h"
#include "game/screens/pages/help_screen.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/victory_objectives.h"

namespace {
// Stays null until InstallViewMapGenerator is called. Command 207 calls through it, so the
// generator must be installed before the map is opened for editing.
ViewMapGenerator gGenerator = nullptr;
} // namespace

void InstallViewMapGenerator(ViewMapGenerator run) { gGenerator = run; }
ViewMapGenerator InstalledViewMapGenerator() { return gGenerator; }

namespace deployment {
namespace {

constexpr std::int16_t kLastLocation = 250;

struct Button {
    std::int16_t id;
    std::int16_t x, y, frame;
    char key;
    const char* help;
};

// The buttons shown while the map may be changed. Each id must have a case in RunViewMapCommand,
// and the null help text marks the entry whose text Add builds itself.
constexpr Button kEditButtons[] = {
    {207, 36, 350, 1026, ')', "Go to the Random Map Generator [)]"},
    {208, 68, 350, 1031, 'c', "Load a Custom Map [c]"},
    {206, 4, 20, 260, '/', "Redraw a new Default Map for the current opponents [/]"},
    {202, 36, 20, 725, '=', nullptr},
    {201, 68, 20, 720, ',', "Change Map ID [,]"},
    {204, 4, 55, 730, '_', "Redraw V-Hexes ONLY [_]"},
    {205, 36, 55, 700, '?', "Goto the HELP screen [?]"},
    {203, 68, 55, 545, '.', "Change Game Length ( 90 turns max ) [.]"},
    {209, 68, 125, 290, '^', "Change Visibility for this game [^]"},
    {33, 4, 350, 445, 'e', "Save the Map [e]"},
    {13, 4, 125, 460, 'z', "Edit Victory Objectives\n"},
    {14, 36, 125, 285, 'o', "Make V hexes visible/invisible\n"},
    {9, 4, 90, 300, '+', "Zoom In [+]"},
    {10, 36, 90, 305, '-', "Zoom Out [-]"},
    {kQuitId, 68, 90, 440, 'q', "exit viewing/changing the map"},
};

constexpr Button kViewButtons[] = {
    {9, 36, 235, 300, '+', "Zoom In [+]"},
    {10, 68, 235, 305, '-', "Zoom Out [-]"},
    {kQuitId, 68, 305, 440, 'q', "exit viewing the map"},
};

void Add(const Button& b)
{
    AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
    // Fixed help goes through "%s", so a percent sign in it would not be read as a format. The
    // other text shows the location number as it stands when the buttons are built.
    if (b.help != nullptr) SetButtonHelp(b.id, "%s", b.help);
    else SetButtonHelp(b.id, "Redraw Map for the current Battle Location ( %d ) [=]", ScenarioState.LocationId);
}

// The wait is 0, so the line stays on the bar and the caller decides how long it is seen and when
// it is cleared.
void Message(const char* text) { BarMessage(3, 3, 0, text); }

void NewMap()
{
    // The markers are updated after the generation, so that they follow the new map and not the
    // one it replaced.
    GenerateMapForLocation(1);
    UpdateVictoryHexMarkers(0, false);
}

void PutBackGeneratorOptions(const Screen& s)
{
    // The screen's copy has to be in the global before RestoreGeneratorOptions runs, as that call
    // is handed no options of its own.
    LastGeneratorOptions = s.generatorOptions;
    RestoreGeneratorOptions();
}

// A new location keeps only the tree options of the map it replaces.
void ResetGeneratorOverrides(const Screen& s)
{
    // The clear comes before the two assignments, so it cannot undo them.
    ClearGeneratorOptions();
    LocationTreeOptionA = s.generatorOptions.noRice;
    LocationTreeOptionB = s.generatorOptions.grassFields;
}

// Makes the same location's map again from the options of the last one. The options the generator
// leaves are copied back into the screen, so a second rebuild starts from them.
void RebuildLocationMap(Screen& s)
{
    char line[120];
    std::snprintf(line, sizeof line, "Rebuild location ID %d -> %.30s\n", ScenarioState.LocationId,
                  ScenarioState.LocationName);
    Message(line);
    PutBackGeneratorOptions(s);
    // Drops a width answered for an earlier rebuild; it stays -1 unless the question below is
    // asked.
    RiverWidthChoice = -1;
    if (gWideRiver == 1) {
        // Gives the player a second to read the message before the prompt takes over the same bar.
        WaitMs(1000);
        const std::int16_t width = InputNumber(kPaneMessageBar, " How wide should the river be? (0-9 (x2)) ");
        // The answer is held to 0..9: 12 becomes 9 and a negative one becomes 0, so once the
        // question was asked the choice is no longer -1.
        RiverWidthChoice = width < 0 ? std::int16_t{0} : width > 9 ? std::int16_t{9} : width;
    }
    NewMap();
    s.generatorOptions = LastGeneratorOptions;
    ClearMessageBar();
}

// A negative answer leaves the location and the map as they were. A number past the last location
// is cut to it, so 300 selects 250.
void ChangeMapId(Screen& s)
{
    char prompt[60];
    std::snprintf(prompt, sizeof prompt, "Enter map region (0..%d) : ", kLastLocation);
    const std::int16_t id = InputNumber(kPaneMessageBar, prompt);
    if (id < 0) {
        ClearMessageBar();
        return;
    }
    ScenarioState.LocationId = id > kLastLocation ? kLastLocation : id;
    char line[120];
    std::snprintf(line, sizeof line, "using Velmar map location ID %d -> %.30s \n", ScenarioState.LocationId,
                  ScenarioState.LocationName);
    Message(line);
    // This reads the tree options of the old map from the screen's copy, so it must run before
    // that copy is overwritten below.
    ResetGeneratorOverrides(s);
    NewMap();
    s.generatorOptions = LastGeneratorOptions;
    WaitMs(2000);
    ClearMessageBar();
}

void Visibility()
{
    // A negative result means the answer is not to be used, and the present visibility stays.
    const std::int16_t v = VisibilityFromInput(InputNumber(kPaneMessageBar, "Set Visibility [0..90] : "));
    if (v >= 0) ScenarioState.Visibility = static_cast<std::uint8_t>(v);
}

} // namespace

void AddViewMapButtons()
{
    if (ViewMapEditFlag == 1)
        for (const Button& b : kEditButtons) Add(b);
    else
        for (const Button& b : kViewButtons) Add(b);
}

// Zoom and quit work in both modes; the other ids count only while editing. Each command that is
// accepted asks for a redraw, even when its prompt was abandoned, while an unknown id returns
// false and leaves the redraw flag alone.
bool RunViewMapCommand(Screen& s, std::int16_t id)
{
    const bool edit = ViewMapEditFlag == 1;
    switch (id) {
    case 9: ZoomMap(0, 1); break;
    case 10: ZoomMap(0, -1); break;
    case kQuitId: s.leave = true; break;
    default:
        if (!edit) return false;
        switch (id) {
        case 207:
            // The generator screen starts from the options of the map in hand, and what it leaves
            // becomes the copy that a later rebuild uses.
            PutBackGeneratorOptions(s);
            gGenerator();
            s.generatorOptions = LastGeneratorOptions;
            break;
        case 208:
            // A refused map was told; the map in hand stays with its victory hexes.
            if (LoadMapListScreen()) {
                GenerateVictoryHexes();
                UpdateVictoryHexMarkers(0, false);
            }
            break;
        case 206:
            ChooseBattleLocation();
            NewMap();
            break;
        case 202: RebuildLocationMap(s); break;
        case 201: ChangeMapId(s); break;
        case 204:
            // NewMap is not called here: the terrain stays and just the victory hexes are chosen
            // again.
            GenerateVictoryHexes();
            UpdateVictoryHexMarkers(0, false);
            break;
        case 205:
            // Palette cycling is stopped while the help pages are up and must be started again
            // after them.
            StopPaletteCycling();
            ShowHelpScreen(3);
            StartPaletteCycling();
            break;
        case 203: {
            const std::int16_t length = GameLengthFromInput(InputNumber(kPaneMessageBar, "Enter Game Length "));
            // A negative length means the answer is not to be used.
            if (length >= 0) ScenarioState.GameLength = static_cast<std::uint8_t>(length);
            break;
        }
        case 209: Visibility(); break;
        case 33:
            SaveMapListScreen();
            // After the save screen the info area is blanked and the view is brought back to the
            // cursor.
            FillPaneRecorded(kPaneInfoArea, 0);
            ScrollViewToCursorInner();
            break;
        case 13: EditVictoryObjectives(); ApplyScreenLayout(); break;
        case 14: UpdateVictoryHexMarkers(0, true); break;
        default: return false;
        }
    }
    s.redraw = true;
    return true;
}

} // namespace deployment

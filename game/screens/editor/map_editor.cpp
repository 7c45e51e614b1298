/*
 * Runs the scenario map editor as a loop: set up once, then repeat a pass until the user leaves or
 * screen input is no longer available. A pass redraws the panel if a flag asks for it, then offers
 * the input to the buttons, the keys, the map scroll and finally the map hex under the cursor. The
 * chosen tool, button page, fill range and half-drawn lines live in one Screen object that the
 * handlers share, while the map, season, theme and cursor are globals. Handlers mostly change
 * state and set the redraw flag, leaving the panel to be rebuilt at the start of the next pass.
 * The button list is made again from the current state both for drawing and for finding what was
 * pressed, so the two agree.
 */
#include "game/screens/editor/map_editor.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/clock.h"
#include "platform/window_messages.h"

#include "game/core/files/data_files.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/editor/generator_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/editor/coast_features.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/editor/river_lines.h"
#include "game/rules/editor/road_lines.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/editor/terrain_tool.h"
#include "game/rules/editor/towns.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"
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
#include "game/screens/editor/map_generator_screen.h"
#include "game/screens/pages/help_screen.h"
#include "game/screens/save/slot_screens.h"

namespace {

// PollButtons returning this id ends the editor at once; the Quit button, id 26, asks first.
constexpr std::int16_t kEscId = 9999;
constexpr int kHelpTopic = 4;
// Higher region numbers are brought down to this one rather than refused, so 300 becomes 250.
constexpr std::int16_t kLastRegion = 250;
// Map object number of the first victory hex; victory hex i is object 2000 + i.
constexpr int kVictoryFlag0 = 2000;

// The seven line tools, each with its own start hex.
constexpr std::int16_t kLineTools[7] = {14, 15, 16, 55, 56, 59, 61};
// The result is both a test and an index: -1 means the tool works on single hexes, and any other
// value picks the tool's slot in Screen::lines. Tool 55 gives 3, for example.
int LineIndex(std::int16_t tool)
{
    for (int i = 0; i < 7; ++i)
        if (kLineTools[i] == tool) return i;
    return -1;
}

// A line takes two clicks, and this remembers the first one between passes. The direction outlives
// a finished line: it is handed to the next line drawn with the same tool and goes back to -1 when
// the tool is picked again.
struct LineState {
    bool started = false;
    std::int16_t x = 0, y = 0;
    std::int16_t direction = -1;
};

// State that lasts for one visit to the editor. topHill runs from 5 to 15 and selects tool topHill
// + 32. theme holds the scenario's theme from entry, so that switching the jungle off can put it
// back. enterClick carries an Enter press over to the part of Pass that handles map clicks.
struct Screen {
    std::int16_t tool = kEmptyTool;
    int page = 0;
    std::int16_t topHill = 5;
    std::int16_t fillRange = 5;
    LineState lines[7];
    std::uint8_t theme = 0;
    GeneratorOptions options;
    bool redraw = true, textRedraw = false, leave = false;
    bool enterClick = false;
};

bool Winter() { return ScenarioState.Season == 2; }
bool Summer() { return ScenarioState.Season == 1; }
bool MonthIn(std::initializer_list<int> months)
{
    for (int m : months)
        if (ScenarioState.Month == m) return true;
    return false;
}
// Narrower than WinterDark, which also takes month 12 and ignores JungleMap. In a winter December
// the fields button is the mid-winter one, while streams and water are still offered unfrozen.
bool DeepWinter() { return Winter() && JungleMap == 0 && MonthIn({1, 2}); }
bool WinterDark() { return Winter() && MonthIn({1, 2, 12}); }
bool EarlyOrLateSummer()
{
    return Summer() && JungleMap == 0 && ScenarioState.Theme < 3 && MonthIn({1, 2, 3, 11, 12});
}
// A tool of -1 marks an action button, which Act handles by its id; with any tool from 0 up,
// pressing the button selects that tool.
MapEditButton B(std::int16_t id, std::int16_t x, std::int16_t y, std::int16_t frame, char key, const char* help,
                std::int16_t tool = -1)
{
    MapEditButton b;
    b.id = id, b.x = x, b.y = y, b.frame = frame, b.key = key, b.help = help, b.tool = tool;
    return b;
}

// The ground family of the season, as the screen's entry sets it.
void ChooseGroundFamily()
{
    if (Summer()) {
        BaseTerrainCode = 1;
        ChooseTerrainTheme();
    } else if (Winter()) {
        BaseTerrainCode = 18;
    } else {
        // Every season other than 1 and 2 comes here, season 0 included.
        BaseTerrainCode = 36;
        AdjustThemeForLocation();
    }
}

// Presents the screen at once because callers go on to wait for a key or a delay, and the text
// must be visible by then. It does not clear the bar, so several calls with different y values
// build up a message of several lines. The message bar stays the current pane afterwards.
void Message(std::int16_t x, std::int16_t y, const char* text)
{
    CurrentPane = kPaneMessageBar;
    SetPlainInk(14);
    PrintAt(x, y, "%s", text);
    PresentScreen();
}

void ShowFor(std::uint32_t ms, const char* text)
{
    ClearMessageBar();
    Message(5, 5, text);
    WaitMs(ms);
    ClearMessageBar();
}

// The next key or click, lower-cased; 0 for a click.
int AnswerKey()
{
    // Cleared before the wait so that a key left from earlier cannot be taken as the answer. A
    // click leaves it at 0, which matches no letter or digit the callers test for.
    gInputState.lastKey = 0;
    WaitForKeyOrClick();
    const int key = gInputState.lastKey;
    gInputState.lastKey = 0;
    // The mask keeps the argument within the unsigned char range that tolower requires.
    return std::tolower(key & 0xFF);
}

// Only the y key counts as yes; any other key, and a click, means no.
bool AskYes(std::int16_t x, std::int16_t y, const char* question)
{
    ClearMessageBar();
    Message(x, y, question);
    const bool yes = AnswerKey() == 'y';
    ClearMessageBar();
    return yes;
}

void MarkMinimap() { SetMinimapDirty(); }
// The view follows the cursor and shows the edit.
void FollowCursor()
{
    ScrollViewToCursorInner();
    RedrawTacticalMap(0, CurrentSide);
}

// The edges are built last, after the pictures and the region's terrain set have been applied; the
// city grid and the area fill keep the same order. The passes cover the whole map, so a click that
// changes several hexes runs them once at the end.
void MapPasses()
{
    RemapTerrainPictures();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
}

// The editor's copy of the generator's one-shot options.
GeneratorOptions CurrentOptions()
{
    // KeepGeneratorOptions writes the live options into LastGeneratorOptions, which serves here
    // only as a place to pick them up. Its former content is saved first and put back, so reading
    // the options does not disturb it.
    const GeneratorOptions last = LastGeneratorOptions;
    KeepGeneratorOptions();
    const GeneratorOptions now = LastGeneratorOptions;
    LastGeneratorOptions = last;
    return now;
}
// The reverse of CurrentOptions: the wanted set is lent to LastGeneratorOptions while
// RestoreGeneratorOptions makes it live, and then the former content returns.
void SetOptions(const GeneratorOptions& o)
{
    const GeneratorOptions last = LastGeneratorOptions;
    LastGeneratorOptions = o;
    RestoreGeneratorOptions();
    LastGeneratorOptions = last;
}

// Enter registers this as the map text editor and RunMapEditor removes it on the way out. It edits
// the caller's buffer in place and leaves the message bar blank, which is why the text tool asks
// for a panel redraw afterwards.
void TypeMapText(char* buffer, int size)
{
    FillPaneRecorded(kPaneMessageBar, 12);
    CurrentPane = kPaneMessageBar;
    SetPlainInk(14);
    PrintAt(2, 2, "%s", "Text> ");
    PresentScreen();
    EditLineAtCursor(kPaneMessageBar, buffer, 1, static_cast<std::int16_t>(size));
    FillPaneRecorded(kPaneMessageBar, 0);
    PresentScreen();
}

// --- the line tools

// The piece of a line hex computed again from its neighbours; a road hex
// where no piece fits keeps its own.
void RefitPiece(std::int16_t tool, std::int16_t x, std::int16_t y)
{
    // Needed only to satisfy the step functions; its value is not used afterwards.
    std::int16_t out = 0;
    // Valid only for a hex on the map, so callers test IsOffMap first.
    const int i = HexIndex(x, y);
    // A result of -1 means no piece fits, and the cell is then left as it was.
    const auto road = [](std::int16_t& cell, std::int16_t piece) {
        if (piece != -1) cell = piece;
    };
    switch (tool) {
    case 14: road(gRoad[i], SecondaryRoadHexStep(x, y, out)); break;
    case 59: road(gRoad[i], RailwayHexStep(x, y, out)); break;
    case 61: road(gRoad[i], TramlineHexStep(x, y, out)); break;
    case 15: road(gPaved[i], PavedRoadHexStep(x, y, out)); break;
    // The stream piece is stored as it comes, without the -1 test the roads and hedges get.
    case 16: gRiver[i] = StreamHexStep(x, y, out); break;
    case 55: road(gRiver[i], HedgerowHexStep(x, y, out)); break;  // below ground a hedge keeps its piece
    default:
        // A hex the trench could not pay for keeps its ground.
        if (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Trench) gRiver[i] = TrenchLineHexStep(x, y, out);
        break;
    }
}

// Draws from the stored start hex to x, y and returns the direction to keep for the next line, or
// -1, which makes LineClick put the tool down.
std::int16_t BuildLine(std::int16_t tool, const LineState& l, std::int16_t x, std::int16_t y)
{
    // A local copy: whatever a builder does with it stays here, and only the returned value
    // reaches the line's state.
    std::int16_t out = l.direction;
    switch (tool) {
    case 14: return BuildSecondaryRoad(l.x, l.y, x, y, l.direction);
    case 15: return BuildPavedRoad(l.x, l.y, x, y, l.direction);
    case 59: return BuildRailway(l.x, l.y, x, y, l.direction);
    case 61: return BuildTramline(l.x, l.y, x, y, l.direction);
    case 16: return BuildStream(l.x, l.y, x, y, out);
    case 55: return BuildHedgerow(l.x, l.y, x, y, out);
    default: return BuildTrenchLine(l.x, l.y, x, y, out);
    }
}

// The first click stores and shades the start hex. A second click on the same hex places a single
// piece there, and one elsewhere draws the whole line. With a start at 10,10 and a second click at
// 14,10, the line is built between them, then the piece at 14,10 is refitted and after it the one
// at 10,10.
void LineClick(Screen& s, LineState& l)
{
    const std::int16_t x = CursorX, y = CursorY;
    if (!l.started) {
        l.started = true;
        l.x = x;
        l.y = y;
        // The cursor may be outside the arrays, so the bounds test has to come before the index is
        // used.
        if (IsInMapArrays(x, y)) gBlock[HexIndex(x, y)].Shading = 1;
    } else if (x == l.x && y == l.y) {
        ApplyEditorTerrainTool(x, y, s.tool);
        // Only the two roads, the railway and the tramline are merged into junctions; streams,
        // hedgerows and trenches skip this.
        if (s.tool == 14 || s.tool == 15 || s.tool == 59 || s.tool == 61) MergeRoadJunction(x, y);
        if (!IsOffMap(x, y)) RefitPiece(s.tool, x, y);
        if (IsInMapArrays(x, y)) gBlock[HexIndex(x, y)].Shading = 0;
        l.started = false;
        MarkMinimap();
    } else {
        // The old direction goes in and the new one replaces it, so a following line with this
        // tool carries on from it.
        l.direction = BuildLine(s.tool, l, x, y);
        if (!IsOffMap(x, y)) RefitPiece(s.tool, x, y);
        if (!IsOffMap(l.x, l.y)) RefitPiece(s.tool, l.x, l.y);
        ClearHexShading();
        l.started = false;
        MarkMinimap();
        if (l.direction == -1) s.tool = kEmptyTool;
    }
    // Runs after a first click too, so that the shaded start hex shows at once.
    FollowCursor();
    s.redraw = true;
}

// Works on the hex at CursorX, CursorY. Line tools take their own path and do not run the
// whole-map passes; the other tools change the hex first and then run the passes over the result.
void LeftClick(Screen& s)
{
    const int line = LineIndex(s.tool);
    if (line >= 0) {
        LineClick(s, s.lines[line]);
        return;
    }
    ApplyEditorTerrainTool(CursorX, CursorY, s.tool);
    if (s.tool == 54) s.textRedraw = true;
    MapPasses();
    FollowCursor();
    MarkMinimap();
}

// Applies the tool to the cursor hex and its six neighbours, seven hexes in all. Line tools are
// left out because they need a start and an end click.
void RightClick(Screen& s)
{
    if (LineIndex(s.tool) >= 0 || s.tool == 60) return;
    ApplyEditorTerrainTool(CursorX, CursorY, s.tool);
    MarkMinimap();
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, CursorX, CursorY, nx, ny);
        ApplyEditorTerrainTool(nx, ny, s.tool);
    }
    MapPasses();
    FollowCursor();
}

// --- the whole-map actions

void Erase()
{
    if (AskYes(2, 2, "Erase the Map  Y/N ")) {
        ClearMapToBaseTerrain();
        // An erased map is neither a river crossing nor a beach landing, so both assault flags go
        // back to 0.
        gWideRiver = 0;
        gBeach = 0;
        FollowCursor();
        ShowMapLabels = 1;
    }
}

void ConvertStreams()
{
    if (!AskYes(2, 2, "Are you sure you wish to convert all streams to rivers? Y/N")) return;
    Message(2, 12, "How wide do you want to make it? ( range is 0 - 9 ):   ");
    Message(2, 22,
            "NOTE: Rivers will be twice as wide as the number entered. Entering 0 will convert the stream to "
            "swampland.");
    const int key = AnswerKey();
    // The width passed on is the digit plus one: 0 gives 1 and 9 gives 10. Any other key, or a
    // click, gives 2, the same as typing 1. There is no way to cancel at this question; only the
    // one before it can stop the conversion.
    WidenStreamsToRiver(static_cast<std::int16_t>(key >= '0' && key <= '9' ? key - '0' + 1 : 2));
    BuildTerrainEdges();
    FollowCursor();
    MarkMinimap();
    ClearMessageBar();
}

void Coast()
{
    ClearMessageBar();
    Message(2, 2, "Make a beach on the Left or the Right? L/R");
    const int key = AnswerKey();
    if (key == 'l' || key == 'r') {
        BuildCoast(key == 'l' ? 0 : 1);
        FollowCursor();
        MarkMinimap();
    }
    ClearMessageBar();
}

void CityGrid(Screen& s)
{
    // The grid is built with town mode 0, and the user's own mode is put back at the end, also
    // when the size prompt is cancelled.
    const std::int16_t mode = GenTownMode;
    GenTownMode = 0;
    std::int32_t size = 0;
    // Esc at the size cancels the grid.
    if (InputNumberOrCancel(kPaneStatusLine, "Enter how large a city grid you want to place: ", size)) {
        // Sizes are held to 1 to 99, so 0 becomes 1 and 250 becomes 99.
        size = size < 1 ? 1 : size > 99 ? 99 : size;
        BuildTownBlock(CursorX, CursorY, static_cast<std::int16_t>(size));
        ApplyRegionTerrainSet();
        BuildTerrainEdges();
        FollowCursor();
        MarkMinimap();
        s.tool = 0;
    }
    GenTownMode = mode;
}

void Fill(const Screen& s)
{
    if (s.tool == 14 || s.tool == 15 || s.tool == 16) return;
    ApplyToolInRadius(CursorX, CursorY, s.tool, s.fillRange);
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
    CentreMapOnHex(CursorX, CursorY, 0, 2);
    MarkMinimap();
}

void FillRange(Screen& s)
{
    std::int32_t range = 0;
    // Esc keeps the range: its -9999 would make the next fill cover the map.
    if (InputNumberOrCancel(kPaneMessageBar, "New Fill Range: ", range)) s.fillRange = static_cast<std::int16_t>(range);
}

// The editor's own copy of the options is made live before the generator runs and read back after
// it, so choices made there are still set on the next visit.
void OpenGenerator(Screen& s)
{
    SetOptions(s.options);
    RunMapGenerator();
    s.options = CurrentOptions();
}

// The format must take the region number as %d and then its name as %s. Both are read from
// ScenarioState when called, so a new region has to be stored first. Longer text is cut to fit the
// 120-byte line.
void LocationMessage(const char* format)
{
    char line[120];
    std::snprintf(line, sizeof line, format, ScenarioState.LocationId, BattleLocationName(ScenarioState.LocationId));
    FillPaneRecorded(kPaneMessageBar, 12);
    Message(3, 3, line);
}

// A region number: false after Esc or a negative number.
bool AskRegion(const char* prompt)
{
    // The prompt is itself a format with one %d, filled with the highest region number.
    char text[80];
    std::snprintf(text, sizeof text, prompt, kLastRegion);
    std::int32_t region = 0;
    if (!InputNumberOrCancel(kPaneMessageBar, text, region) || region < 0) return false;
    ScenarioState.LocationId = static_cast<std::int16_t>(region > kLastRegion ? kLastRegion : region);
    // Drops the value left by the previous region before a map is generated for the new one.
    LocationUrbanisation = -1;
    return true;
}

void RegionMap(Screen& s)
{
    if (!AskRegion("Enter map region (0..%d) : ")) return;
    LocationMessage("using Velmar map location ID #%d -> %s \n");
    GenerateMapForLocation(1);
    ShowMapLabels = 1;
    s.redraw = true;
    WaitMs(2000);
    ClearMessageBar();
}

void RegionPrompt(Screen& s)
{
    char text[80];
    std::snprintf(text, sizeof text, "Enter map region (0..%d) or 500 for the Map Generator: ", kLastRegion);
    std::int32_t region = 0;
    if (!InputNumberOrCancel(kPaneMessageBar, text, region) || region < 0) return;
    // Tested before the number is limited to the highest region, otherwise 500 would turn into 250
    // and the generator could not be reached from here.
    if (region == 500) {
        OpenGenerator(s);
        return;
    }
    ScenarioState.LocationId = static_cast<std::int16_t>(region > kLastRegion ? kLastRegion : region);
    LocationUrbanisation = -1;
    LocationMessage("using Velmar map location ID #%d -> %s \n");
    WaitMs(1000);
    ClearMessageBar();
    Message(16, 2, "Do you want to generate a new random map?  Y/N ");
    // Only n declines; a click or any other key generates the map. The new region stays set either
    // way.
    if (AnswerKey() != 'n') {
        LocationMessage("using Velmar map location ID #%d -> %s \n");
        GenerateMapForLocation(1);
        ShowMapLabels = 1;
        WaitMs(1000);
    }
    ClearMessageBar();
}

// Makes a new map for the region already set, without asking, using the editor's kept options.
void Regenerate(Screen& s)
{
    LocationMessage("using Velmar map location ID #%d -> %s \n");
    SetOptions(s.options);
    GenerateMapForLocation(1);
    // Only these three options are taken back after the run; the others in the editor's copy stay
    // as they were.
    s.options.noRice = LastGeneratorOptions.noRice;
    s.options.arid = LastGeneratorOptions.arid;
    s.options.savannah = LastGeneratorOptions.savannah;
    // Every victory hex gets the same starting entry and its flag object is placed at 0,0, so no
    // position from the previous map carries over to the new one.
    for (int i = 0; i < kVictoryHexes; ++i) {
        ScenarioState.VictoryHexTable.X[i] = ScenarioState.VictoryHexTable.Y[i] = 222;
        ScenarioState.VictoryHexTable.Value[i] = 50;
        ScenarioState.VictoryHexTable.Owner[i] = 2;
        PlaceMapObject(static_cast<std::int16_t>(kVictoryFlag0 + i), 0, 0);
    }
    ShowMapLabels = 1;
    s.redraw = true;
    WaitMs(1000);
    ClearMessageBar();
}

// The beach-landing ("$") and river-crossing ("^") switches.
void AssaultMapSwitch(bool beach)
{
    // Both switches share this code: flag is the one being changed and other is its rival. Turning
    // one on clears the other, so a map changed here is not left as both kinds at once.
    std::uint8_t& flag = beach ? gBeach : gWideRiver;
    std::uint8_t& other = beach ? gWideRiver : gBeach;
    const char* kind = beach ? "BEACH LANDING" : "RIVER CROSSING ASSAULT";
    char question[120];
    if (flag == 1) std::snprintf(question, sizeof question, "This is a %s map - change to a normal map (Y/N)?", kind);
    else std::snprintf(question, sizeof question, "This is a normal map - change to a %s map (Y/N)?", kind);
    if (AskYes(5, 5, question)) {
        // Flips the flag between 0 and 1, and relies on it holding one of those two values.
        flag = static_cast<std::uint8_t>(1 - flag);
        if (flag == 1) other = 0;
    }
    // Reached whatever the answer was, so pressing the key on a map that already has the flag
    // still asks for an attacker if neither side has mission 0, the assault.
    if (flag != 1 || ScenarioState.Mission[0] == 0 || ScenarioState.Mission[1] == 0) return;
    // A nation number at or beyond the table's size gives an empty name instead of reading past
    // its end.
    const char* n0 = ScenarioState.Nation[0] < kNations ? NationShortNames[ScenarioState.Nation[0]] : "";
    const char* n1 = ScenarioState.Nation[1] < kNations ? NationShortNames[ScenarioState.Nation[1]] : "";
    char line[160];
    std::snprintf(line, sizeof line, "NEITHER side is assigned the assault, and this is a %s map!",
                  beach ? "BEACH" : "RIVER CROSSING ASSAULT");
    ClearMessageBar();
    Message(5, 5, line);
    std::snprintf(line, sizeof line, "Please choose a side to assault 0 for %s or 1 for %s [0 or 1]", n0, n1);
    Message(5, 15, line);
    const int key = AnswerKey();
    if (key == '0' || key == '1') {
        const int attacker = key - '0';
        // The chosen side gets the assault and the other gets mission 3: answering 1 sets
        // Mission[1] to 0 and Mission[0] to 3.
        ScenarioState.Mission[attacker] = 0;
        ScenarioState.Mission[1 - attacker] = 3;
        std::snprintf(line, sizeof line,
                      beach ? "%s will conduct an amphibious assault against %s"
                            : "%s will conduct a river crossing assault against %s",
                      attacker == 0 ? n0 : n1, attacker == 0 ? n1 : n0);
        ShowFor(1000, line);
    } else {
        // Without a choice both missions and the map flag stay as they are, and the user is only
        // warned.
        ClearMessageBar();
        Message(5, 5,
                beach ? "NOBODY will conduct an amphibious assault though this is a BEACH ASSAULT map"
                      : "NOBODY will conduct an assault though this is a RIVER CROSSING ASSAULT map");
        Message(5, 15, "This MAY cause problems with your scenario design!");
        WaitMs(2000);
        ClearMessageBar();
    }
}

void ClearAllMapTexts()
{
    if (!AskYes(2, 2, "Clear all map text strings? Y/N")) return;
    // The strings and the hexes' indexes are cleared together, so no hex goes on referring to an
    // entry that has been emptied.
    std::memset(gMapText, 0, sizeof gMapText);
    for (HexCell& h : gBlock) h.MapTextIndex = 0;
    ShowMapLabels = 1;
}

void Key(Screen& s, int key)
{
    switch (std::tolower(key)) {
    // Returns without asking for a redraw, because Pass ignores map clicks while a redraw is
    // pending. The flag stays set until a pass gets as far as using it.
    case '\r': s.enterClick = true; return;
    case '#': ClearAllMapTexts(); break;
    case '$': AssaultMapSwitch(true); break;
    case '^': AssaultMapSwitch(false); break;
    case '*': {
        std::int32_t level = 0;
        // Esc keeps the hex's level.
        if (InputNumberOrCancel(kPaneMessageBar, "Set hex height > ", level) && IsInMapArrays(CursorX, CursorY))
            gBlock[HexIndex(CursorX, CursorY)].Level = static_cast<std::int16_t>(level);
        break;
    }
    case ',': RegionPrompt(s); break;
    case '.':
        gPref[PREF_HEX_SIDE] = gPref[PREF_HEX_SIDE] == 0 ? 1 : 0;
        CentreMapOnHex(CursorX, CursorY, 0, 2);
        break;
    case ';':
        // Locks only when nothing is locked and a house layout has been recorded. In every other
        // case the key unlocks, even if nothing was locked.
        if (LockedHouseLayout == -1 && LastHouseLayout >= 0) {
            CopyEditorPendingValue();
            char line[60];
            std::snprintf(line, sizeof line, "Locked house to type %d", LockedHouseLayout);
            ShowFor(333, line);
        } else {
            LockedHouseLayout = -1;
            ShowFor(333, "Houses UNLOCKED ");
        }
        break;
    case '=': Regenerate(s); break;
    case '\\':
        gPref[PREF_OBJ_FLAGS] = gPref[PREF_OBJ_FLAGS] == 0 ? 1 : 0;
        ShowFor(1000, gPref[PREF_OBJ_FLAGS] ? "Victory hex display ENABLED" : "DISABLED Victory hex display");
        break;
    case 'm':
        ShowMapLabels = ShowMapLabels ? 0 : 1;
        ShowFor(1000, ShowMapLabels ? "Map text ENABLED" : "Map text OFF");
        break;
    case '|': {
        char line[120];
        std::snprintf(line, sizeof line, "Currently using Velmar map location ID #%d -> %s \n",
                      ScenarioState.LocationId, BattleLocationName(ScenarioState.LocationId));
        ShowFor(2000, line);
        break;
    }
    default: return;
    }
    s.redraw = true;
}

void Zoom(int step)
{
    const int level = ViewState.ZoomLevel + step;
    // Steps beyond levels 0 to 5 are ignored, so the view stays as it is at either end.
    if (level < 0 || level > 5) return;
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnHex(CursorX, CursorY, 0, 2);
}

// Each press of a house button flips between single hex, 1, and multiple hex, 2; mode 0 goes to 2.
// The editor starts in mode 1, so the first press gives multiple hex. Any locked layout is
// released.
void ChooseHouse()
{
    GenTownMode = GenTownMode == 2 ? 1 : 2;
    LockedHouseLayout = -1;
}

void Act(Screen& s, const MapEditButton& b)
{
    // Tools are dealt with before the switch on ids because the two number ranges overlap: button
    // 101 selects tool 21, while button 21 is the coast action.
    if (b.tool >= 0) {
        if (b.id == 17 || b.id == 18) ChooseHouse();
        if (b.id == 30) UrbanGroundSet = 47;
        s.tool = b.tool;
        // Choosing a line tool, even the current one, forgets its start hex and direction, so the
        // next click begins a new line.
        if (const int line = LineIndex(b.tool); line >= 0) s.lines[line] = LineState{};
        s.redraw = true;
        return;
    }
    switch (b.id) {
    case 2: Zoom(1); return;
    case 3: Zoom(-1); return;
    case 27: Erase(); break;
    case 26:
        if (AskYes(2, 2, "Really exit (have you saved your edits?) Y/N ")) s.leave = true;
        break;
    case 20: ConvertStreams(); break;
    case 21: Coast(); break;
    case 23: CityGrid(s); break;
    case 37: s.tool = static_cast<std::int16_t>(s.topHill + 32); break;
    case 38:
        // Steps the top hill from 5 to 15 and then back to 5. The matching tools are 37 to 47, so
        // a level 7 hill is tool 39.
        s.topHill = static_cast<std::int16_t>(s.topHill >= 15 ? 5 : s.topHill + 1);
        s.tool = static_cast<std::int16_t>(s.topHill + 32);
        break;
    case 31:
        // Goes round kinds 0 to 3, which are tools 31 to 34; pressing at kind 3 returns to tool
        // 31.
        SpecialBuildingKind = static_cast<std::int16_t>(SpecialBuildingKind >= 3 ? 0 : SpecialBuildingKind + 1);
        GenTownMode = 2;
        LockedHouseLayout = -1;
        s.tool = static_cast<std::int16_t>(31 + SpecialBuildingKind);
        break;
    case 111: Fill(s); break;
    case 112: FillRange(s); break;
    case 121:
        JungleMap = JungleMap ? 0 : 1;
        // Jungle is theme 3; switching it off restores the theme the scenario had on entry. The
        // ground family is chosen again afterwards because it depends on these settings.
        ScenarioState.Theme = JungleMap ? 3 : s.theme;
        ChooseGroundFamily();
        break;
    case 300: s.page = 1 - s.page; break;
    case 312:
        OpenGenerator(s);
        // The generator screen has drawn over the editor, so everything is wiped here and the
        // redraw asked for below paints it again.
        FillPaneRecorded(kPaneWholeScreen, 0);
        break;
    case 313: RegionMap(s); break;
    case 33:
        // Palette cycling is stopped while another screen is up and started again on return; the
        // help button does the same.
        StopPaletteCycling();
        SaveMapListScreen();
        FillPaneRecorded(kPaneWholeScreen, 0);
        MarkMinimap();
        FollowCursor();
        StartPaletteCycling();
        break;
    case 333:
        StopPaletteCycling();
        ShowHelpScreen(kHelpTopic);
        FillPaneRecorded(kPaneWholeScreen, 0);
        StartPaletteCycling();
        break;
    default: return;
    }
    ClearMessageBar();
    s.redraw = true;
}

const char* TownModeName()
{
    switch (GenTownMode) {
    case 0: return "random size";
    case 1: return "single hex";
    default: return "multiple hex";
    }
}

// Redraws the layout, map, side panel, minimap, message bar and status line from the current
// state. It is called through RedrawKeepingInput, so a click or key that came in meanwhile is
// still there for the rest of the pass.
void Rebuild(Screen& s)
{
    ApplyScreenLayout();
    RemapTerrainPictures();
    ActivatePanel(&SharedPanel);
    RestoreStatusLinePane();
    SelectButtonSheet("newbut.shp");
    CurrentPane = kPaneSidePanel;
    FillPaneRecorded(kPaneSidePanel, 0);
    RedrawTacticalMap(0, CurrentSide);
    // Set again so that the panel does not depend on which pane the map drawing left current.
    CurrentPane = kPaneSidePanel;
    CreatePanel(&SharedPanel, 4, 1, -1, "");
    const int font = SelectedFont();
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(4, 1, "%s", "    MAP EDIT\n");
    SelectFont(font);
    ClearButtonHelp();
    for (const MapEditButton& b : MapEditButtons(s.page, s.topHill)) {
        const fmt::ShapeSheet* sheet = b.menuSheet ? &gResources.sheets[kMenuBut1] : CurrentButtonShapes();
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, sheet, b.frame, b.key, "%s", b.label ? b.label : "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    DrawMinimap(CurrentSide, 0);
    FillPaneRecorded(kPaneMessageBar, 0);
    if (s.tool > kEmptyTool || s.textRedraw) {
        CurrentPane = kPaneMessageBar;
        SetPlainInk(14);
        PrintAt(16, 12, "%s", EditorToolName(s.tool));
        // Only the building tools, 17, 18 and 31 to 34, show the town mode next to the tool name.
        if (s.tool == 17 || s.tool == 18 || (s.tool >= 31 && s.tool <= 34)) PrintAt(320, 12, "%s", TownModeName());
    }
    DrawStatusLine();
    PresentScreen();
    s.redraw = s.textRedraw = false;
}

// The caller supplies the vector because the returned pointer points into it and is good only
// while it is unchanged. An id not on the current page gives null.
const MapEditButton* Pressed(const Screen& s, std::int16_t id, std::vector<MapEditButton>& buttons)
{
    buttons = MapEditButtons(s.page, s.topHill);
    for (const MapEditButton& b : buttons)
        if (b.id == id) return &b;
    return nullptr;
}

void Enter(Screen& s)
{
    s.options = LastGeneratorOptions;
    s.theme = ScenarioState.Theme;
    JungleMap = ScenarioState.Theme == 3 ? 1 : 0;
    GenTownMode = 1;
    ApplyScreenLayout();
    FillPaneRecorded(kPaneWholeScreen, 0);
    SetZoomLevel(0);
    SetZoomLevel(1);
    // The last of the three calls decides the starting zoom, level 2.
    SetZoomLevel(2);
    ClearActivePanels();
    ViewingSide = 2;
    GenTreeLevel = 0;
    CursorX = 50;
    CursorY = 40;
    RestoreStatusLinePane();
    ClearButtonHelp();
    RedrawTacticalMap(0, CurrentSide);
    MapHoverInfoOn = 1;
    ChooseGroundFamily();
    ShowMapLabels = 1;
    SetMapTextEditor(TypeMapText);
}

// One turn of the loop, where each kind of input is tried only if the earlier ones did not claim
// the pass. A button press stops keys, scrolling and map clicks, and a pending redraw holds off
// the last two until the panel has been rebuilt.
void Pass(Screen& s)
{
    GameWindowLayer().Pump();
    if (s.redraw || s.textRedraw) {
        RedrawKeepingInput([&s] { Rebuild(s); });
    }
    bool scrolled = false;
    const std::int16_t id = PollButtons(1);
    // The minimap is tried only when no button was hit. The latched click is then cleared so that
    // it is not used a second time.
    if (id < 0 && MinimapClickScroll(CurrentSide, 1)) {
        gInputState.clickLatched = 0;
        s.redraw = true;
        scrolled = true;
    }
    ShowHoverInfo(-1, 1);
    if (id == kEscId) {
        s.leave = true;
        return;
    }
    std::vector<MapEditButton> buttons;
    // Button ids start at 2, so 1 or less means that no button was pressed.
    if (id > 1) {
        if (const MapEditButton* b = Pressed(s, id, buttons)) Act(s, *b);
        ResetPointer();
    } else if (!scrolled && gInputState.lastKey != 0) {
        const int key = gInputState.lastKey;
        gInputState.lastKey = 0;
        Key(s, key);
    }
    if (!s.redraw && !s.leave && id <= 1 && ScrollMapByInput()) {
        RedrawTacticalMap(0, 2);
        scrolled = true;
    }
    if (!s.redraw && !s.leave && !scrolled && id <= 1) {
        const bool enter = s.enterClick;
        s.enterClick = false;
        // Enter edits the hex the cursor is already on: the test stops there, and TrackMouseHex is
        // not called. Otherwise a left click needs the right button up, and with it down the click
        // covers the neighbours too.
        if (enter || (gInputState.right == 0 && TrackMouseHex())) LeftClick(s);
        else if (gInputState.right != 0 && PickUnitUnderMouse(-1)) RightClick(s);
    }
    DrawMinimap(CurrentSide, 0);
    PresentScreen();
    // A short sleep in each pass keeps the loop from taking all the processor time.
    plat::SleepMs(5);
}

} // namespace

// Builds the list for one page, with pictures, help and some tools chosen by season, month, theme
// and jungle. Zoom, ground and hill buttons at the top and save, quit, page and help at the bottom
// are on both pages; the rest depends on the page.
std::vector<MapEditButton> MapEditButtons(int page, std::int16_t topHill)
{
    std::vector<MapEditButton> v;
    const bool p1 = page == 1;
    const bool jungle = JungleMap == 1;
    v.push_back(B(2, 4, 20, 300, '+', "Zoom the Map\n"));
    v.push_back(B(3, 36, 20, 305, '-', "Unzoom the Map\n"));
    v.push_back(B(27, 68, 20, 310, 'x', "Clear the Entire Map and Start Over [N]\n"));
    // Tested in order: winter gives 946, season 0 gives 420, summer in months 11 to 3 without
    // jungle and with a theme below 3 gives 996, and all else gives 315.
    const std::int16_t clearFrame = Winter() ? 946 : ScenarioState.Season == 0 ? 420 : EarlyOrLateSummer() ? 996 : 315;
    if (p1) v.push_back(B(77, 4, 50, clearFrame, 'c', "Add clear terrain to hex following the contours of the existing map", 77));
    else v.push_back(B(7, 4, 50, clearFrame, 'c', "Clear All Terrain From Hex - Add Level Terrain [C]\n", 7));
    // Dark winter is tested before jungle, so a jungle map in a winter January still gets the
    // winter swamp.
    if (WinterDark()) v.push_back(B(65, 36, 50, 961, 'u', "Add Winter Swamp Terrain to hex \n", 65));
    else if (jungle) v.push_back(B(66, 36, 50, 966, 'u', "Make Swamp Terrain in Hex [U]\n", 66));
    else v.push_back(B(8, 36, 50, 320, 'u', "Make Swamp Terrain in Hex [U]\n", 8));
    if (p1) v.push_back(B(69, 68, 50, 991, 'r', "Add Grey Rough to hex\n", 69));
    else if (Summer()) v.push_back(B(70, 68, 50, 325, 'r', "Add Rough to hex\n", 11));
    else if (Winter()) v.push_back(B(72, 68, 50, 986, 'r', "Add Winter Rough to hex\n", 11));
    else v.push_back(B(71, 68, 50, 981, 'r', "Add Desert Rough to hex\n", 11));
    v.push_back(B(9, 4, 80, 330, 'h', "Create a Level 1 Hill in the Hex [H]\n", 9));
    v.push_back(B(10, 36, 80, 335, 'y', "Create a Level 2 Hill in the Hex [B]\n", 10));
    v.push_back(B(29, 68, 80, 340, 't', "Create a Level 3 Hill in the Hex\n", 29));
    // Uses the same picture as the level 3 button, so the label is what tells them apart; the top
    // hill and cycle buttons do likewise.
    MapEditButton four = B(36, 4, 110, 340, 'i', "Create a Level 4 Hill in the Hex\n", 36);
    four.label = "4";
    v.push_back(four);
    // Static because the buttons keep pointers to these texts after the function returns. The next
    // call overwrites them, so an older list would then show the newer level.
    static char topLabel[8], topHelp[48];
    std::snprintf(topLabel, sizeof topLabel, "%d", topHill);
    std::snprintf(topHelp, sizeof topHelp, "Create a Level %d Hill in the Hex\n", topHill);
    MapEditButton top = B(37, 36, 110, 340, 'p', topHelp);
    top.label = topLabel;
    v.push_back(top);
    MapEditButton cycle = B(38, 68, 110, 340, 't', "Cycle Through Top Hill Levels\n");
    cycle.label = "+";
    v.push_back(cycle);
    if (p1) {
        v.push_back(B(308, 4, 140, 560, 's', "Add Hedgerows to hex\n", 55));
        v.push_back(B(309, 36, 140, 565, 'w', "Add Trench Line to hex\n", 56));
        v.push_back(B(82, 68, 140, 1056, 'w', "Add Short Grass to Hex \n", 82));
    } else {
        // The frozen stream changes only the button's id, picture and help, as both versions
        // select tool 16. Thick ice next to it is a tool of its own, 74 instead of 12.
        if (DeepWinter()) v.push_back(B(75, 4, 140, 1016, 's', "Add Frozen Stream to Hex \n", 16));
        else v.push_back(B(16, 4, 140, 345, 's', "Make a Stream - Set Start and End Points [P]\n", 16));
        if (DeepWinter()) v.push_back(B(74, 36, 140, 1011, 'w', "Add Thick Ice to Hex \n", 74));
        else v.push_back(B(12, 36, 140, 350, 'w', "Make a Water Hex [W]\n", 12));
        v.push_back(B(13, 68, 140, jungle ? 655 : 355, 'w', "Add Trees to Hex [T]\n", 13));
    }
    if (WinterDark()) v.push_back(B(63, 4, 170, 956, 'f', "Add Mid Winter Cultivated Fields to hex\n", 63));
    else if (Winter()) v.push_back(B(64, 4, 170, 185, 'f', "Add Light Snow Cultivated Fields to hex\n", 64));
    else if (Summer()) v.push_back(B(22, 4, 170, 360, 'f', "Add Wheat Crops to Hex [Y]\n", 22));
    else if (p1) v.push_back(B(68, 4, 170, 976, 'f', "Add Grey sand to hex\n", 68));
    else v.push_back(B(67, 4, 170, 971, 'f', "Add Red sand to hex\n", 67));
    if (Winter()) v.push_back(B(303, 36, 170, 195, 'v', "Add Winter Snowdrifts to hex\n", 50));
    else if (Summer()) v.push_back(B(28, 36, 170, 365, 'v', "Add Green Crops to Hex \n", 28));
    else v.push_back(B(57, 36, 170, 936, 'v', "Add Black Volcanic sand to hex\n", 57));
    if (p1) v.push_back(B(84, 68, 170, 1066, 'g', "Add Forest Ground Cover to Hex \n", 84));
    else if (Winter()) v.push_back(B(302, 68, 170, 190, 'g', "Add Winter Grass to hex\n", 49));
    else if (Summer())
        v.push_back(B(19, 68, 170, EarlyOrLateSummer() ? 1001 : 370, 'g', "Add High Grass to Hex [G]\n", 19));
    else v.push_back(B(58, 68, 170, 941, 'g', "Add soft sand to Hex [G]\n", 58));
    if (p1) {
        v.push_back(B(80, 4, 200, 1046, 'h', "Add Brick Cobblestones to Hex \n", 80));
        v.push_back(B(81, 36, 200, 1051, 'b', "Add Stone Cobblestones to Hex \n", 81));
        v.push_back(B(83, 68, 200, 1061, 'g', "Add Short Grass to Hex \n", 83));
        v.push_back(B(310, 4, 230, 575, 'd', "Make a Railway Line - Set Start and End Points [D]", 59));
        v.push_back(B(311, 36, 230, 570, 'p', "Make a Tramline - Set Start and End Points [D]", 61));
        v.push_back(B(21, 68, 230, 405, 'l', "Add a Strip of Beach - Make Half of the Map into Ocean\n"));
        v.push_back(B(30, 4, 260, 620, 'p', "Make a Pavement Hex \n", 30));
        v.push_back(B(20, 36, 260, 410, 'o', "Convert All Streams into Wide Rivers [O]\n"));
        v.push_back(B(101, 68, 260, 420, 'b', "Make a Beach Hex \n", 21));
        v.push_back(B(102, 4, 290, 425, 'b', "Add Light Damage to Hex \n", 23));
        v.push_back(B(103, 36, 290, 430, 'b', "Add Heavy Damage to Hex \n", 24));
        v.push_back(B(23, 68, 290, 390, 'c', "Add a Section of City-Grid \n"));
        v.push_back(B(85, 4, 320, 1071, 'j', "Add Red Earth to Hex \n", 85));
        v.push_back(B(312, 36, 320, 1026, 'f', "Goto the Map Generator"));
        v.push_back(B(313, 68, 320, 720, 'f', "Input new Map Region Code"));
    } else {
        v.push_back(B(17, 4, 200, 375, 'h', "Add a Wooden Building to Hex [H]\n", 17));
        v.push_back(B(18, 36, 200, 380, 'b', "Add a Concrete/Stone Building to Hex \n", 18));
        v.push_back(B(31, 68, 200, 385, 'g', "Add a Special Building to the Hex \n"));
        v.push_back(B(14, 4, 230, 395, 'd', "Make a Secondary Road - Set Start and End Points [D]\n", 14));
        v.push_back(B(15, 36, 230, 400, 'p', "Make a Paved Road - Set Start and End Points [P]\n", 15));
        // Jungle comes first here, so paddy fields are offered in every season on a jungle map.
        if (jungle) v.push_back(B(304, 68, 230, 880, 'c', "Add Paddy Fields to hex \n", 51));
        else if (Winter()) v.push_back(B(73, 68, 230, 1006, 'a', "Add Crop Stubble Fields to Hex \n", 73));
        else if (Summer()) v.push_back(B(62, 68, 230, 951, 'a', "Add Tilled Fields to Hex \n", 62));
        else v.push_back(B(76, 68, 230, 1021, 'a', "Add Red Sand Rough to Hex \n", 76));
        v.push_back(B(305, 4, 260, 885, 'p', "Add Impassable Terrain to hex\n", 52));
        v.push_back(B(301, 36, 260, 895, 'o', "Add Orchards in this hex\n", 48));
        v.push_back(B(307, 68, 260, 675, 'b', "Add Descriptive Text to hex\n", 54));
        v.push_back(B(78, 4, 290, 1036, 'b', "Add Bare Earth to Hex \n", 78));
        v.push_back(B(79, 36, 290, 1041, 'b', "Add Beach Sand to Hex \n", 79));
        v.push_back(B(306, 68, 290, 890, 'c', "Add Muddy Terrain to hex\n", 53));
        // Picture and help describe what a press will do, not the present state: with jungle on,
        // the button offers to turn the palms off.
        v.push_back(B(121, 4, 320, jungle ? 660 : 665, 'j',
                      jungle ? "Toggle Palm Trees Off \n" : "Toggle Palm Trees On \n"));
        v.push_back(B(111, 36, 320, 625, 'f', "Fill Area with Current Terrain \n"));
        v.push_back(B(112, 68, 320, 630, 'f', "Set Terrain Fill Range \n"));
    }
    v.push_back(B(33, 4, 350, 445, 'e', "Save the Current Map to Disk [F]\n"));
    v.push_back(B(26, 36, 350, 440, 'q', "Quit the Map Edit Menu [Q]\n"));
    v.push_back(B(300, 68, 350, 850, 'n', "Go to the next editor button page (n)\n"));
    MapEditButton help = B(333, 25, 380, 20, '?', "Goto the Help Screen\n");
    help.label = "Help";
    help.menuSheet = true;
    v.push_back(help);
    return v;
}

void CopyEditorPendingValue()
{
    // A last layout of -1 means there is none to copy, and the present lock is then kept.
    if (LastHouseLayout != -1) LockedHouseLayout = LastHouseLayout;
}

// The editor's state is local, so the tool, page and unfinished lines are gone after the visit. On
// the way out the text editor is unregistered and the shading cleared, which also removes the mark
// of a line that was started but not finished.
void RunMapEditor()
{
    Screen s;
    Enter(s);
    while (!s.leave && ScreenInputAvailable()) Pass(s);
    SetMapTextEditor(nullptr);
    FillPaneRecorded(kPaneSidePanel, 0);
    ClearHexShading();
    ClosePanel(&SharedPanel);
    ResetPointer();
    DrawTiledBackground(0);
}

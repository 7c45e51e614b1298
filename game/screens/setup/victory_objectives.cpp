/*
 * Runs an editor loop for the scenario's victory hexes, writing straight into
 * ScenarioState.VictoryHexTable, so an edit counts at once and leaving does not undo it. Each pass
 * redraws if asked, pumps the window, polls the buttons and hands a button id to Act; without one,
 * KeyOrMap looks at the keyboard and mouse. Handled input from either path sets the redraw flag
 * for the next pass. CursorX and CursorY are shared with the map view and name the hex where the
 * next placing goes.
 */
#include "game/screens/setup/victory_objectives.h"

#include <cctype>
#include <cstdint>

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/victory_hexes.h"

#include "game/view/battle/deployment_map.h"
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
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

constexpr std::int16_t kNext = 7, kPrevious = 8, kFind = 9, kControl = 13, kAdd = 11, kSubtract = 12, kZoomIn = 2,
                       kZoomOut = 3, kClearAll = 14, kQuit = 10;

struct ObjectiveButton {
    std::int16_t id, key, x, y, frame;
    const char* help;
};
constexpr ObjectiveButton kButtons[] = {
    {kNext, 'n', 4, 20, 200, "Move Cursor to the Next Victory Objective [n]\n"},
    {kPrevious, 'p', 36, 20, 210, "Move Cursor to the Previous Victory Objective [p]\n"},
    {kFind, 'o', 68, 20, 285, "Move Cursor to Victory Objective Location [o]\n"},
    {kControl, 'v', 4, 50, 650, "Change Victory Objective Control [v]\n"},
    {kAdd, 'a', 36, 50, 640, "Add to Victory Objective Point Value [a]\n"},
    {kSubtract, 's', 68, 50, 645,
     "Subtract from Victory Objective Point Value [s]. <50 point V hexes will be ignored by the AI\n"},
    {kZoomIn, '+', 4, 80, 300, "Zoom the Map [+]\n"},
    {kZoomOut, '-', 36, 80, 305, "Unzoom the Map [-]\n"},
    {kClearAll, 'c', 68, 80, 310, "Clear all objectives and/or set all objective values"},
    {kQuit, 'q', 4, 110, 440, "Return to the Scenario Edit Menu [q]\n"},
};

// State of one visit to the screen. k is the objective being edited, from 0 to kVictoryHexes - 1.
// The marked hex starts at -1, -1 because no placing has been shaded yet.
struct ObjectiveEditor {
    int k = 0;
    int markedX = -1, markedY = -1;  // the hex whose shading marks the last placing
    bool redraw = true;
    bool leave = false;
};

VictoryHexTableRecord& Table() { return ScenarioState.VictoryHexTable; }

void CentreOnObjective(int k)
{
    CursorX = Table().X[k];
    CursorY = Table().Y[k];
    CentreMapOnHex(CursorX, CursorY, 0, ViewingSide);
}

void Draw(const ObjectiveEditor& e)
{
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("newbut.shp");
    RedrawTacticalMap(0, ViewingSide);
    CurrentPane = kPaneSidePanel;
    CreatePanel(&SharedPanel, 0, 0, -1, "SET OBJ\n");
    for (const ObjectiveButton& b : kButtons) {
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    DrawMinimap(ViewingSide, 0);
    DrawStatusLine();
    ClearMessageBar();
    SelectFont(kQdFont4);
    SetPlainInk(13);
    PrintAt(160, 2, "Objective %d", e.k);
    PrintAt(160, 12, "MOVE CURSOR TO NEW OBJECTIVE");
    PrintAt(160, 22, "Objective Value: %d ", Table().Value[e.k]);
    PumpAndRefresh();
}

void ShowMarkers()
{
    // The preference is overwritten, not saved, so this screen does not put back the setting the
    // player had before.
    gPref[PREF_OBJ_FLAGS] = 1;
    UpdateVictoryHexMarkers(0, false);
}

void SetShading(int x, int y, std::uint8_t value)
{
    // The previous mark may still be -1, -1, so the bounds test must come before the block is
    // indexed.
    if (IsInMapArrays(x, y)) gBlock[HexIndex(x, y)].Shading = value;
}

// Objective k goes to the cursor hex; its owner and value stay.
void PlaceObjective(ObjectiveEditor& e)
{
    // The old mark goes before the new one is set; the other way round, placing twice on the same
    // hex would leave it unshaded.
    SetShading(e.markedX, e.markedY, 0);
    SetShading(CursorX, CursorY, 1);
    e.markedX = CursorX;
    e.markedY = CursorY;
    Table().X[e.k] = static_cast<std::uint8_t>(CursorX);
    Table().Y[e.k] = static_cast<std::uint8_t>(CursorY);
    // Each objective has its own map object, numbered from kVictoryFlagObjects: objective 3 uses
    // kVictoryFlagObjects + 3.
    PlaceMapObject(static_cast<std::int16_t>(kVictoryFlagObjects + e.k), CursorX, CursorY);
    ShowMarkers();
    RedrawTacticalMap(0, ViewingSide);
}

bool AskYes(const char* question)
{
    ClearMessageBar();
    PrintAt(2, 10, "%s", question);
    PresentScreen();
    ResetPointer();
    // Any key left from before is dropped, so it cannot answer the question. A click leaves
    // lastKey at 0 and therefore counts as no.
    gInputState.lastKey = 0;
    WaitForKeyOrClick();
    const int key = gInputState.lastKey;
    gInputState.lastKey = 0;
    return key == 'y' || key == 'Y';
}

// Three separate steps: answering no to the clearing still leads on to the value and owner
// questions.
void ClearOrSetAll()
{
    if (AskYes("Clear all Victory hexes (Y/N)?")) {
        // Clearing does not empty the slots: each objective is moved to hex 2, 2 and keeps its
        // value and owner unless the next answers change them.
        for (int i = 0; i < kVictoryHexes; ++i) Table().X[i] = Table().Y[i] = 2;
        ClearHexShading();
        CursorX = CursorY = 2;
        CentreMapOnHex(CursorX, CursorY, 0, ViewingSide);
    }
    ClearMessageBar();
    const std::int16_t value = InputNumber(kPaneMessageBar, "Enter a value for ALL Victory Hexes (0..250) (> 250 leaves unaltered) ");
    // Numbers outside 0 to 250 change nothing, so 251 or a negative entry keeps every value; the
    // limit also fits the byte each value is stored in.
    if (value >= 0 && value <= 250)
        for (auto& v : Table().Value) v = static_cast<std::uint8_t>(value);
    ClearMessageBar();
    const std::int16_t owner =
        InputNumber(kPaneMessageBar, "Enter 0 to set all to Player 1, 1 for P2, 2 as neutral, 3 to leave as is ");
    if (owner >= 0 && owner <= 2)
        for (auto& o : Table().Owner) o = static_cast<std::uint8_t>(owner);
    ShowMarkers();
}

void Zoom(int by)
{
    // Zoom levels run from 0 to 5; a step past either end is ignored and the view stays where it
    // is.
    const int level = ViewState.ZoomLevel + by;
    if (level < 0 || level > 5) return;
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnHex(CursorX, CursorY, 0, ViewingSide);
}

void Act(ObjectiveEditor& e, std::int16_t id)
{
    // Bound to the objective current on entry. Next and previous change e.k afterwards, so those
    // cases must not use this reference.
    std::uint8_t& value = Table().Value[e.k];
    switch (id) {
    // Next and previous wrap round, so stepping on from the last objective shows objective 0.
    case kNext: e.k = e.k == kVictoryHexes - 1 ? 0 : e.k + 1; CentreOnObjective(e.k); break;
    case kPrevious: e.k = e.k == 0 ? kVictoryHexes - 1 : e.k - 1; CentreOnObjective(e.k); break;
    case kFind: CentreOnObjective(e.k); break;
    case kControl:
        // Owner cycles 0, 1, 2 and back to 0: Player 1, Player 2, neutral, as the set-all question
        // numbers them.
        Table().Owner[e.k] = static_cast<std::uint8_t>((Table().Owner[e.k] + 1) % 3);
        ShowMarkers();
        RedrawTacticalMap(0, ViewingSide);
        break;
    case kAdd:
        // Buttons stop at 245: 240 becomes 245, and 245 is refused. Only the set-all question can
        // enter a value above that.
        if (value <= 240) value = static_cast<std::uint8_t>(value + 5);
        break;
    case kSubtract:
        // Buttons stop at 5: 10 becomes 5, while a value below 10 is left alone and never wraps
        // below zero.
        if (value >= 10) value = static_cast<std::uint8_t>(value - 5);
        break;
    case kZoomIn: Zoom(1); break;
    case kZoomOut: Zoom(-1); break;
    case kClearAll: ClearOrSetAll(); break;
    case kQuit:
    case kEscapeButtonId: e.leave = true; break;
    // An unknown id returns before the redraw flag is set, so it costs no redraw.
    default: return;
    }
    e.redraw = true;
}

// The number-pad keys move the map cursor: 8 and 2 a row, the others a hex.
bool CursorKey(int key)
{
    static constexpr struct {
        char key;
        std::int16_t direction;
    } kDirections[] = {{'6', 0}, {'3', 1}, {'1', 2}, {'4', 3}, {'7', 4}, {'9', 5}};
    if (key == '8' || key == '2') {
        const int y = CursorY + (key == '2' ? 1 : -1);
        // At the top or bottom edge the key still counts as handled, so it is not passed on to map
        // scrolling.
        if (y < 0 || y >= MapHeight) return true;
        CursorY = static_cast<std::int16_t>(y);
        ScrollViewToCursorInner();
        return true;
    }
    for (const auto& d : kDirections)
        if (key == d.key) {
            MoveMapCursor(d.direction, 0, 0, 1);
            ScrollViewToCursorInner();
            return true;
        }
    return false;
}

// A left or right click on the map moves the cursor there and places the objective.
bool MapClick(ObjectiveEditor& e)
{
    if (!gInputState.left && !gInputState.right) return false;
    std::int16_t x = -1, y = -1, band = 0;
    const bool hit = PixelToHex(kPaneMapView, gInputState.mouseX, gInputState.mouseY, x, y, band);
    // The click is used up before the hit test, so one that misses the map is not tried again on
    // the next pass.
    ResetPointer();
    if (!hit || !IsOnMap(x, y)) return false;
    CursorX = x;
    CursorY = y;
    PlaceObjective(e);
    return true;
}

// Returns true when the input changed something on show. A key used here is cleared so it acts
// once; an unused key stays in gInputState for ScrollMapByInput.
bool KeyOrMap(ObjectiveEditor& e)
{
    const int key = gInputState.lastKey;
    if (key == '\r') {
        gInputState.lastKey = 0;
        PlaceObjective(e);
        return true;
    }
    if (key != 0 && CursorKey(key)) {
        gInputState.lastKey = 0;
        return true;
    }
    // The order sets priority: a click taken by the minimap scrolls the view and never reaches
    // MapClick, which would place the objective.
    return MinimapClickScroll(ViewingSide, 1) || MapClick(e) || ScrollMapByInput();
}

} // namespace

void EditVictoryObjectives()
{
    ClosePanel(&SharedPanel);
    UpdateVictoryHexMarkers(0, false);
    ObjectiveEditor e;
    CentreOnObjective(e.k);
    ClearButtonHelp();
    // The loop also ends when screen input is no longer available, not just when the player quits.
    while (ScreenInputAvailable() && !e.leave) {
        if (e.redraw) Draw(e);
        e.redraw = false;
        GameWindowLayer().Pump();
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 1);
        if (id > 0) Act(e, id);
        else if (KeyOrMap(e)) e.redraw = true;
        PresentScreen();
        // The short sleep keeps the loop from using a whole processor core while nothing happens.
        plat::SleepMs(5);
    }
    ResetPointer();
    // The placing mark lives in the map blocks, not in the editor, so it has to be cleared here or
    // it would outlast the screen.
    ClearHexShading();
    ClosePanel(&SharedPanel);
}

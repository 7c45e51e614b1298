/*
 * Runs a modal loop around one local Build record: each pass repaints if asked, polls the buttons
 * and then handles a single input, taken in the order button, key, map scroll, minimap, mouse on
 * the map. Handlers ask for a repaint through the redraw flag rather than painting the screen
 * afresh themselves. Field works act on the build hex, so a hex has to be chosen before a work
 * button does anything, while a trench takes two map clicks, its start and its end. CurrentSide is
 * swapped for the length of the visit.
 */
#include "game/screens/battle/build_menu.h"

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/field_works.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/editor/trench_tools.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_passes.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

namespace {

// MapClick compares the tool only with kTrenchTool, so any other value lets a click choose the
// build hex.
constexpr std::int16_t kNoTool = -1;
constexpr std::int16_t kEnter = 13;

struct Build {
    std::int16_t side = 0;
    std::int16_t hexX = -1, hexY = -1;   // the build hex; none until chosen
    bool trenchMode = false;
    std::int16_t tool = kNoTool;
    // A negative startX means no trench is begun, and the next trench click becomes its start.
    std::int16_t startX = -1, startY = -1;
    // Handed to BuildTrenchLine with each line; only toggling trench mode puts it back to -1.
    std::int16_t direction = -1;
    bool redraw = true, leave = false;
};

struct Button {
    std::int16_t id;
    std::int16_t x, y, frame;
    char key;
    bool newbut;
    const char* help;
};

// The ids are those Command and Works switch on. They start at 2 because the main loop passes on
// only ids above 1.
constexpr Button kButtons[] = {
    {2, 4, 20, 144, 'a', false, "Add a Minefield at the Cursor Location\n"},
    {3, 36, 20, 148, 's', false, "Subtract a Minefield from the Cursor Location\n"},
    {6, 68, 20, 300, '+', true, "Zoom the Map\n"},
    {4, 4, 50, 152, 'd', false, "Add Dragon's Teeth to the Cursor Location\n"},
    {5, 36, 50, 156, 'x', false, "Subtract Dragon's Teeth from the Cursor Location\n"},
    {7, 68, 50, 305, '-', true, "Unzoom the Map\n"},
    {9, 4, 80, 160, 't', false, "Add a fire trench - set start & end points"},
    {10, 36, 80, 164, 'y', false, "Remove any fire trench from hex"},
    {11, 4, 110, 168, 'w', false, "Add barbed wire to hex"},
    {12, 36, 110, 172, 'r', false, "Remove any barbed wire from hex"},
    {8, 36, 140, 440, 'q', true, "Quit the Build Menu\n"},
};

void AddButtons()
{
    for (const Button& b : kButtons) {
        // The sheet has to be selected before CurrentButtonShapes is read, since frame is a number
        // within that sheet and the two sheets alternate in the table.
        SelectButtonSheet(b.newbut ? "newbut.shp" : "pzbut.shp");
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.frame, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
}

void Redraw(Build& b)
{
    ApplyScreenLayout();
    ActivatePanel(&SharedPanel);
    if (gScreenLayout.width == kLayoutWidth) DrawActionIcon(kPaneWholeScreen, 1, 0);
    RedrawTacticalMap(0, b.side);
    FillPaneRecorded(kPaneSidePanel, 0);
    CurrentPane = kPaneSidePanel;
    // A key typed while the screen redrew is kept for the next poll.
    const std::int16_t typed = gInputState.lastKey;
    CreatePanel(&SharedPanel, 4, 1, -1, " ");
    // The saved key goes back only if none is waiting, so a newer key press is not overwritten.
    if (gInputState.lastKey == 0) gInputState.lastKey = typed;
    SetPlainInk(14);
    PrintAt(38, 4, "BUILD");
    AddButtons();
    DrawMinimap(b.side, 0);
    ClearMessageBar();
    SetPlainInk(14);
    PrintAt(20, 4, "%s", b.trenchMode ? "Laying Trenches - select start & end points" : "MOVE CURSOR TO BUILD HEX");
    PrintAt(20, 14, "Build Points %u", static_cast<unsigned>(BuildPoints[b.side]));
    PresentScreen();
    b.redraw = false;
}

void TerrainPasses()
{
    RemapTerrainPictures();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
}

// A trench hex takes the piece that joins its neighbours; a hex left undug
// (no points) gets no trench picture.
void Refit(std::int16_t x, std::int16_t y)
{
    const int i = HexIndex(x, y);
    if (!(static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Trench)) return;
    // The direction starts at 0 and is dropped afterwards; only the returned piece is stored.
    std::int16_t direction = 0;
    gRiver[i] = TrenchLineHexStep(x, y, direction);
}

// The first click stores the start. A second click on the same hex digs that hex alone, and one
// elsewhere digs a line: (5,7) twice gives one hex, (5,7) then (8,7) a line between them. Both
// endings clear the start.
void TrenchPoint(Build& b, std::int16_t x, std::int16_t y)
{
    if (b.startX < 0) {
        b.startX = x;
        b.startY = y;
        b.hexX = x;
        b.hexY = y;
    } else if (x == b.startX && y == b.startY) {
        ApplyEditorTerrainTool(x, y, kTrenchTool);
        Refit(x, y);
        b.startX = b.startY = -1;
        b.tool = 0;
    } else {
        const std::int16_t last = BuildTrenchLine(b.startX, b.startY, x, y, b.direction);
        // Both ends are fitted after the line is laid, so that their pieces can take the newly dug
        // neighbours into account.
        Refit(x, y);
        Refit(b.startX, b.startY);
        TerrainPasses();
        b.hexX = x;
        b.hexY = y;
        b.startX = b.startY = -1;
        // A result of -1 puts the trench tool away; after any other result the next click starts
        // another line.
        if (last == -1) b.tool = 0;
    }
    b.redraw = true;
}

// Serves both the mouse and the Enter key, which is why it reads the cursor hex and takes no
// position.
void MapClick(Build& b)
{
    const std::int16_t x = CursorX, y = CursorY;
    if (b.tool == kTrenchTool) {
        TrenchPoint(b, x, y);
        return;
    }
    if (!IsInsideMapBorder(x, y)) return;
    b.hexX = x;
    b.hexY = y;
    // Slot 0 is a unit like any other.
    if (ClickedUnit >= 0 && ClickedUnit < kMaxUnits) {
        DrawUnitPanel(ClickedUnit, 1);
        // The pause keeps the unit panel in view before the repaint requested below.
        CombatMessageDelay();
    }
    b.redraw = true;
}

void ToggleTrenchMode(Build& b)
{
    // A column below 1 covers both the unset -1 and the map's edge column. The same test applies
    // to switching the mode on and off.
    if (b.hexX < 1 || !InOwnHalf(b.side, b.hexX) || BuildPoints[b.side] == 0) return;
    b.trenchMode = !b.trenchMode;
    b.tool = b.trenchMode ? kTrenchTool : kNoTool;
    b.startX = b.startY = -1;
    b.direction = -1;
}

// True tells Command to leave trench mode. Removing a trench leaves the mode by itself and returns
// false, because RemoveFireTrench's outcome is not used here.
bool Works(Build& b, std::int16_t id)
{
    if (b.hexX < 1) return false;
    const std::int16_t s = b.side, x = b.hexX, y = b.hexY;
    switch (id) {
    case 2: return AddMinefield(s, x, y);
    case 3: return RemoveMinefield(s, x, y);
    case 4: return AddDragonsTeeth(s, x, y);
    case 5: return RemoveDragonsTeeth(s, x, y);
    case 10: {
        if (!InOwnHalf(s, x)) return false;
        b.trenchMode = false;
        b.tool = kNoTool;
        RemoveFireTrench(s, x, y);
        return false;
    }
    case 11: return AddBarbedWire(s, x, y);
    case 12: return RemoveBarbedWire(s, x, y);
    default: return false;
    }
}

void Command(Build& b, std::int16_t id)
{
    switch (id) {
    case 6:
        // Zoom stays within 0 and kZoomLevelCount - 1. At either limit the command still recentres
        // the map on the cursor.
        if (ViewState.ZoomLevel < kZoomLevelCount - 1) SetZoomLevel(static_cast<std::int16_t>(ViewState.ZoomLevel + 1));
        CentreMapOnHex(CursorX, CursorY, 0, b.side);
        break;
    case 7:
        if (ViewState.ZoomLevel > 0) SetZoomLevel(static_cast<std::int16_t>(ViewState.ZoomLevel - 1));
        CentreMapOnHex(CursorX, CursorY, 0, b.side);
        break;
    case 8: b.leave = true; break;
    case 9: ToggleTrenchMode(b); break;
    default:
        if (Works(b, id)) {
            b.trenchMode = false;
            b.tool = kNoTool;
        }
        break;
    }
    b.redraw = true;
}

void Key(Build& b, std::int16_t key)
{
    if (key == 27) {
        b.leave = true;
        return;
    }
    if (key == kEnter) {
        MapClick(b);
        return;
    }
    // Keys 8 and 2 move the cursor by one row and leave the build hex alone. With CursorY at 0, an
    // 8 falls through to the direction table, matches nothing there and moves nothing.
    if (key == '8' && CursorY > 0) --CursorY;
    else if (key == '2' && CursorY < MapHeight - 1) ++CursorY;
    else {
        // The place in the table is the direction number: 6 is 0, 1 is 2 and 9 is 5. These moves
        // also carry the build hex along with the cursor.
        static constexpr char kDirections[] = {'6', '3', '1', '4', '7', '9'};
        for (std::int16_t d = 0; d < 6; ++d)
            if (key == kDirections[d]) {
                MoveMapCursor(d, 0, 0, 1);
                b.hexX = CursorX;
                b.hexY = CursorY;
            }
    }
    b.redraw = true;
}

} // namespace

void BuildMenu()
{
    Build b;
    // The side indexes BuildPoints, so a viewing side above 1 builds as side 0.
    b.side = ViewingSide <= 1 ? static_cast<std::int16_t>(ViewingSide) : std::int16_t{0};
    // The trench tools charge the side that builds.
    const std::int16_t savedSide = CurrentSide;
    CurrentSide = b.side;
    ApplyScreenLayout();
    ClearActivePanels();
    ClearButtonHelp();
    FillPaneRecorded(kPaneSidePanel, 0);
    while (!b.leave && ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        if (b.redraw) Redraw(b);
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 1);
        if (id == 9999) {
            b.leave = true;
        } else if (id > 1) {
            Command(b, id);
            ResetPointer();
        } else if (gInputState.lastKey != 0) {
            const std::int16_t key = gInputState.lastKey;
            // Cleared before the key is handled, so one press acts once.
            gInputState.lastKey = 0;
            Key(b, key);
        } else if (ScrollMapByInput()) {
            b.redraw = true;
        } else if (MinimapClickScroll(b.side, 1)) {
            b.redraw = true;
        } else if (TrackMouseHex()) {
            MapClick(b);
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    // The loop has no return inside it, so quitting and loss of input both restore the side here.
    CurrentSide = savedSide;
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}

/*
 * Shows a unit in two ways: a full page with its own command loop, and a small box over the map
 * that closes on a key or mouse button. Page commands change the unit record directly and ask for
 * a redraw; altitude changes also charge moves and set the result handed back to the caller. From
 * either view the type sheet can be opened, which swaps the loaded OB file for the time it is
 * shown. The box tells nothing about a hidden unit except in the scenario editor.
 */
#include "game/screens/battle/unit_info_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/units/unit_moves.h"

#include "game/rules/battle/leader_titles.h"
#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_page.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/pages/unit_type_sheet.h"

namespace {

// A unit of this OB entry cannot be renamed; see case 1 of Act.
constexpr std::int16_t kBailedOutCrewEntry = 249;

// State of one visit. The result starts at 0, and the altitude commands set it for the caller;
// armourView runs from 0 to 2.
struct InfoVisit {
    std::int16_t unit = 0;
    int ox = 0, oy = 0;
    int armourView = 0;
    bool redraw = true;
    std::uint8_t result = 0;
};

// Both tests must pass: a helicopter class alone is not enough without the aircraft mark on the
// unit itself.
bool CanFly(const UnitRecord& u) { return HelicopterClasses(u.UnitClass) && u.IsAircraft != 0; }

// Moves cost nothing while the editor runs or before the first turn.
bool FreeMoves() { return InScenarioEditor == 1 || ScenarioState.Turn == 0; }

void Climb(InfoVisit& v)
{
    UnitRecord& u = gUnit[v.unit];
    // Altitude runs from 0 to 2. Outside free moves, a climb needs at least 10 moves left.
    if (u.Altitude < 2) {
        if (FreeMoves()) {
            ++u.Altitude;
        } else if (u.Speed - u.MovesUsed > 9) {
            ++u.Altitude;
            ++u.MoveCount;
            // The level has already been raised here, so the test for 1 means lifting off. With a
            // speed of 40 that costs 20 moves, and going on from 1 to 2 costs 10.
            SpendMoves(u, u.Altitude == 1 ? u.Speed / 2 : 10);
        }
    }
    UnitFlightHeight(v.unit, false);
    v.result = 1;
    v.redraw = true;
}

bool LandingRefused(std::int16_t unit)
{
    const MapObjectRecord& o = gLoc[unit];
    // A unit off the map has no hex to look up, so the index is never formed and landing is not
    // refused.
    if (o.X < 0 || o.X >= kMapColumns || o.Y < 0 || o.Y >= kMapRows) return false;
    const auto flags = static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags);
    using namespace Terrain;
    // One of these features in the hex is enough to refuse.
    return (flags & (Trees | Stream | Water | StoneBuilding | WoodBuilding)) != 0;
}

void Descend(InfoVisit& v)
{
    UnitRecord& u = gUnit[v.unit];
    // Coming down takes two steps. From 2 to 1 costs a single move and ignores the ground below;
    // only the last step checks the terrain.
    if (u.Altitude == 2) {
        u.Altitude = 1;
        if (!FreeMoves()) {
            SpendMoves(u, 1);
            ++u.MoveCount;
        }
    } else if (u.Altitude == 1) {
        if (LandingRefused(v.unit)) {
            ShowOrderMessage(v.unit, "<<<YOU CANNOT LAND HERE>>>");
            v.result = 0;
            return;
        }
        u.Altitude = 0;
        if (!FreeMoves()) {
            // Landing uses up the rest of the turn's moves: with a speed of 40 and 15 used, the
            // count goes to 40. A count already above the speed is not lowered.
            u.MovesUsed = std::max(u.MovesUsed, u.Speed);
            ++u.MoveCount;
        }
    } else {
        return;
    }
    UnitFlightHeight(v.unit, false);
    v.result = 1;
    v.redraw = true;
}

// The top status line becomes a line editor for a new name.
void EditName(InfoVisit& v, const char* prompt, char (&name)[16])
{
    plat::FillPane(gPanes[kPaneStatusLine], 12);
    CurrentPane = kPaneStatusLine;
    PrintAt(8, 2, "%s", prompt);
    PresentScreen();
    char entry[32] = {};
    EditLineAtCursor(kPaneStatusLine, entry, 1, 16);
    std::memset(name, 0, sizeof name);
    // At most 15 characters are copied into the zeroed field, so its sixteenth byte stays as the
    // terminator.
    std::memcpy(name, entry, std::min<std::size_t>(std::strlen(entry), 15));
    v.redraw = true;
}

void ShowTypeSheet(std::int16_t unit)
{
    // The loaded OB file is shared state, and the unit may come from another one. The earlier
    // number is noted so that file can be loaded again afterwards; a negative number means there
    // is none to go back to.
    const std::int16_t before = gObFileNumber;
    const UnitRecord& u = gUnit[unit];
    LoadObFile(u.ObNumber);
    ShowUnitTypeInfo(u.ObIndex, u.ObNumber);
    if (before >= 0) LoadObFile(before);
}

void Act(InfoVisit& v, std::int16_t id, bool& leave)
{
    UnitRecord& u = gUnit[v.unit];
    // Only the viewing side (or the editor) may fly its helicopters: an enemy's
    // screen offers no altitude buttons and ignores their keys.
    const bool mayFly = CanFly(u) && UnitInfoShowsAll(v.unit);
    switch (id) {
    case 1:
        if (u.ObIndex != kBailedOutCrewEntry) EditName(v, "New Unit Name : ", u.Name);
        break;
    case 2:
        // The link is checked before it is used as an index, so a unit without a leader ignores
        // this command.
        if (IsUnitSlot(u.LeaderLink)) EditName(v, "New Leader Name : ", gLeader[u.LeaderLink].Name);
        break;
    case 10: case 11: case 12: case 13:
        // Ids 10 to 13 stand for weapon slots 0 to 3. A non-zero mark becomes 0 and 0 becomes 1,
        // so a second press undoes the first.
        u.WeaponActive[id - 10] = u.WeaponActive[id - 10] != 0 ? 0 : 1;
        v.redraw = true;
        break;
    case 25: ShowTypeSheet(v.unit); v.redraw = true; break;
    case 50: u.SmokeDischargersOff = u.SmokeDischargersOff != 0 ? 0 : 1; v.redraw = true; break;
    // Steps through three views and wraps: 0, 1, 2, then 0 again.
    case 51: v.armourView = (v.armourView + 1) % 3; v.redraw = true; break;
    case 100: if (mayFly) Climb(v); break;
    case 200: if (mayFly) Descend(v); break;
    case kEscapeButtonId: leave = true; break;
    default: break;
    }
}

} // namespace

std::uint8_t UnitInfoScreen(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return 0;
    InfoVisit v;
    v.unit = unit;
    // A side byte from a file may be anything: only 0 and 1 index the nations.
    const int side = gLoc[unit].Side >= 0 && gLoc[unit].Side < 2 ? gLoc[unit].Side : gUnit[unit].Side == 1;
    // The file of the unit's nation is loaded before the loop, so it is in place when the page is
    // first drawn.
    LoadObFile(ScenarioState.Nation[side]);
    bool leave = false;
    while (ScreenInputAvailable() && !leave) {
        GameWindowLayer().Pump();
        if (v.redraw) {
            DrawUnitInfoPage(unit, v.ox, v.oy, v.armourView);
            v.redraw = false;
        }
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 0);
        // Id 1 is a real command here, renaming the unit, so the test lets in everything above 0.
        if (id > 0) {
            Act(v, id, leave);
            ResetPointer();
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    ClosePanel(&SharedPanel);
    return v.result;
}

namespace {

void SummaryText(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    // Its lines end and start with line feeds: they return to the box's text
    // column, not to the pane's edge under the box's frame ("ress I for more info").
    const std::int16_t margin = LeftMargin;
    LeftMargin = 8;
    PrintAt(8, 100, "%.15s \n", u.Name);
    PrintAt(8, 108, "%s \n\n", UnitStatusText(unit, true));
    PrintAt(8, TextCursorY, "WEAPON\n\n");
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = u.WeaponSlot[s];
        // Only the weapon number decides between name and dash here; whether the weapon is
        // switched on is not looked at.
        if (w >= 0 && w < kWeaponSlots)
            PrintAt(8, TextCursorY, "%.15s \n", WeaponCache[w].Name);
        else
            PrintAt(8, TextCursorY, "  -                  \n");
    }
    PrintAt(8, TextCursorY, "\n\n");
    // The label has no line feed, so the value prints on the same row at column 90, and the feed
    // in its format moves on to the next.
    auto value = [](const char* label, const char* format, int v) {
        PrintAt(8, TextCursorY, "%s", label);
        PrintAt(90, TextCursorY, format, v);
    };
    value("Speed ", " %3d \n", u.Speed);
    value("Men ", " %3d \n", u.Strength);
    value("Size ", " %3d \n", u.Size);
    value("Cost ", " %3d \n", u.Cost);
    const int moveType = UnitClassMoveType[u.UnitClass];
    PrintAt(8, TextCursorY, "Class ");
    // A move type outside 0 to 7 prints as an empty name, so the table is not read past its eight
    // entries.
    PrintAt(90, TextCursorY, " %s \n\n", moveType >= 0 && moveType < 8 ? MoveTypeNames[moveType] : "");
    if (moveType != 0 || u.UnitClass == kFortificationClass) {
        PrintAt(8, TextCursorY, "\n");
        DrawUnitDataPanel(8, TextCursorY, unit, 0, 0);
        // The rest of the text belongs in the map pane, so it is selected again after the panel
        // has been drawn.
        CurrentPane = kPaneMapView;
    }
    SetPlainInk(14);
    PrintAt(12, TextCursorY, "\nPress I for more info\n");
    SetPlainInk(10);
    LeftMargin = margin;
    // The picture is placed from the map pane's own corner, 40 across and 30 down, while the text
    // above uses coordinates within the pane.
    ShowMissionPicture(u.Photo, static_cast<std::int16_t>(gPaneRects[kPaneMapView].x0 + 40),
                       static_cast<std::int16_t>(gPaneRects[kPaneMapView].y0 + 30));
}

} // namespace

void ShowUnitSummary(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    ClearHexShading();
    // The map is drawn before the box, since drawing it later would cover the box.
    RedrawTacticalMap(0, CurrentSide);
    const plat::Pane& map = gPanes[kPaneMapView];
    plat::FillRect(map, {3, 3, 261, 401}, 0);
    plat::DrawLine(map, 3, 3, 260, 3, 14);
    plat::DrawLine(map, 3, 400, 260, 400, 14);
    plat::DrawLine(map, 3, 3, 3, 400, 14);
    plat::DrawLine(map, 260, 3, 260, 400, 14);
    CurrentPane = kPaneMapView;
    SelectFont(kFont1);
    TextBackground = -1;
    // For a hidden unit the frame stays empty, so the box gives nothing away; the editor shows
    // everything.
    if (gLoc[unit].Hidden == 0 || InScenarioEditor == 1) SummaryText(unit);
    // The key that opened the box must not close it again at once.
    gInputState.lastKey = 0;
    ResetPointer();
    while (ScreenInputAvailable()) {
        PumpAndRefresh();
        if (gInputState.lastKey != 0 || gInputState.left || gInputState.right) break;
        plat::SleepMs(5);
    }
    // The key is kept before it is cleared, so that it can still be tested below without reaching
    // the map screen as a command.
    const std::int16_t key = gInputState.lastKey;
    gInputState.lastKey = 0;
    ResetPointer();
    if ((key == 'i' || key == 'I') && (gLoc[unit].Hidden == 0 || InScenarioEditor == 1)) ShowTypeSheet(unit);
    // Drawing the map again removes the box.
    RedrawTacticalMap(0, CurrentSide);
}

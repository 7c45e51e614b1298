/*
 * Draws the landing-zone, observation and bombardment pages on the shared panel. An entry point
 * first rebuilds the mission lists for the unit's side, then fetches a page of listed units from
 * firstRow, draws their rows, and adds the paging and, on request, the air zone buttons. The lists
 * must be built before the rows, which read them to disable buttons and may take a marked unit off
 * them. A row button's id is a thousands base for the action plus the unit index. The result is
 * the number of rows drawn.
 */
#include "game/view/battle/bombard_panels.h"

#include <cstdio>

#include "game/core/files/data_files.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/bombard_lists.h"

#include "game/view/battle/hover_help.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

namespace {

// The help texts that tell the three pages apart.
struct PageTexts {
    // gotoHelp and infoHelp are formatted with the unit's name alone.
    const char* gotoHelp;
    const char* infoHelp;
    // pickHelp and cancelHelp receive the formation letters, the formation slot and the name, in
    // that order, so a new text must keep the same placeholders.
    const char* pickHelp;
    const char* cancelHelp;
    // Read by the air rows only; DrawBombardRow passes its own 525, so a new bombard frame has to
    // be changed there too.
    std::int16_t pickFrame;
};

constexpr PageTexts kLandingTexts{"Goto Landing Zone hex of %.15s", "Show information about %.15s",
                                  "%s%d> %.15s pick a Landing Zone", "%s%d> %.15s Cancel this Landing Zone", 916};
constexpr PageTexts kObservationTexts{"Goto Observation Area of %.15s", "Show information about %.15s",
                                      "%s%d> %.15s pick an area to Observe",
                                      "%s%d> %.15s Cancel this Observation Pass", 921};
constexpr PageTexts kBombardTexts{"Goto target hex of %.15s", "Show data for %.15s",
                                  "%s%d> %.15s bombard the target hex", "%s%d> %.15s Cancel bombard or smoke mission",
                                  525};

const fmt::ShapeSheet* MenuBut1() { return &gResources.sheets[kMenuBut1]; }
const fmt::ShapeSheet* MenuBut3() { return &gResources.sheets[kMenuBut3]; }

// A missing sheet or a frame outside it gives 0, so a caller that needs a real size must bring its
// own fallback, as RowHeight does.
std::int16_t FrameWidth(const fmt::ShapeSheet* sheet, int frame)
{
    if (sheet == nullptr || frame < 0 || static_cast<std::size_t>(frame) >= sheet->size()) return 0;
    return static_cast<std::int16_t>((*sheet)[static_cast<std::size_t>(frame)].width);
}

std::int16_t FrameHeight(const fmt::ShapeSheet* sheet, int frame)
{
    if (sheet == nullptr || frame < 0 || static_cast<std::size_t>(frame) >= sheet->size()) return 0;
    return static_cast<std::int16_t>((*sheet)[static_cast<std::size_t>(frame)].height);
}

std::int16_t RowHeight()
{
    const std::int16_t h = FrameHeight(MenuBut1(), 40);
    return h > 0 ? h : 13;  // a sheet without the frame still keeps its rows apart
}

void ShowPressed(std::int16_t id)
{
    ShowButtonChosen(&SharedPanel, id);
}

// Turns an existing button into a plain label and redraws it. It has to follow the call that adds
// the button, and it never enables one again.
void ShowDisabled(std::int16_t id, bool disabled)
{
    if (!disabled) return;
    SetButtonState(&SharedPanel, id, kButtonLabel);
    RedrawButton(&SharedPanel, id);
}

// Adds a picture button at x and returns the x just right of it.
std::int16_t AddRowButton(std::int16_t id, std::int16_t x, std::int16_t y, const fmt::ShapeSheet* sheet,
                          std::int16_t frame, const char* label)
{
    AddShapeTextButton(&SharedPanel, id, x, y, sheet, frame, "%s", label);
    const ButtonRecord* b = FindButton(&SharedPanel, id);
    // Takes the width from the button as it was made, and from the picture frame only when no
    // button with this id is found.
    const std::int16_t w = b != nullptr ? static_cast<std::int16_t>(b->X1 - b->X0) : FrameWidth(sheet, frame);
    return static_cast<std::int16_t>(x + w);
}

// u refers to the live unit record, while letters is a copy cut to 15 characters.
struct RowContext {
    std::int16_t i;
    const UnitRecord& u;
    char letters[16];
};

// The one shift button works both ways, so its help offers to cancel for the unit already chosen
// for shifting and to shift for the others.
void ShiftHelp(const RowContext& c, std::int16_t shiftUnit)
{
    const char* format = c.i == shiftUnit ? "%s%d> %.15s press to cancel shift fire mission"
                                          : "%s%d> %.15s press to shift the fire mission";
    SetButtonHelp(static_cast<std::int16_t>(6000 + c.i), format, c.letters, c.u.FormationSlot, c.u.Name);
}

std::int16_t RowLabelButton(const RowContext& c, std::int16_t y, const PageTexts& texts)
{
    char label[32];
    char full[64];
    std::snprintf(full, sizeof full, "%s%d> %.15s", c.letters, c.u.FormationSlot, c.u.Name);
    // Pads or cuts the label to 19 characters so the rows line up: "AB2> Rifle Squad" has 16 and
    // gains three spaces.
    std::snprintf(label, sizeof label, "%-19.19s", full);
    const auto id = static_cast<std::int16_t>(1000 + c.i);
    const std::int16_t x = AddRowButton(id, 14, y, MenuBut1(), 40, label);
    // The label appears pressed when the unit's target is the cursor hex.
    if (c.u.TargetX == CursorX && c.u.TargetY == CursorY) ShowPressed(id);
    SetButtonHelp(id, texts.gotoHelp, c.u.Name);
    return x;
}

// Times count in sixths, and the digit after the point is the sixths left over, not tenths: 14
// prints as 2.2.
void PrintTime(std::int16_t x, std::int16_t y, int time) { PrintAt(static_cast<std::int16_t>(x + 8), static_cast<std::int16_t>(y + 3), "%d.%d", time / 6, time % 6); }

RowContext Context(std::int16_t i)
{
    RowContext c{i, gUnit[i], {}};
    std::snprintf(c.letters, sizeof c.letters, "%s", FormationLetters(c.u.Formation));
    return c;
}

// Builds the row from left to right; AddRowButton returns the right edge of its button, which is
// where the next one starts and where the time is printed in the end.
void DrawAirRow(std::int16_t r, std::int16_t i, std::int16_t shiftUnit, const PageTexts& texts)
{
    const RowContext c = Context(i);
    // Rows start at 30: with the fallback height of 13, row 2 lies at 56.
    const auto y = static_cast<std::int16_t>(30 + r * RowHeight());
    std::int16_t x = RowLabelButton(c, y, texts);
    const auto info = static_cast<std::int16_t>(5000 + i), pick = static_cast<std::int16_t>(2000 + i);
    const auto cancel = static_cast<std::int16_t>(4000 + i), shift = static_cast<std::int16_t>(6000 + i);
    x = AddRowButton(info, x, y, CurrentButtonShapes(), 505, "");
    SetButtonHelp(info, texts.infoHelp, c.u.Name);
    x = AddRowButton(pick, x, y, CurrentButtonShapes(), texts.pickFrame, "");
    ShowDisabled(pick, !BombardMissionList[i]);
    SetButtonHelp(pick, texts.pickHelp, c.letters, c.u.FormationSlot, c.u.Name);
    x = AddRowButton(cancel, x, y, CurrentButtonShapes(), 535, "");
    SetButtonHelp(cancel, texts.cancelHelp, c.letters, c.u.FormationSlot, c.u.Name);
    x = AddRowButton(shift, x, y, MenuBut3(), 10, "");
    ShiftHelp(c, shiftUnit);
    PrintTime(x, y, c.u.ArtilleryDelay);
    // A mark of 0 or more is the id of the button to show pressed; a negative one means there is
    // none.
    const std::int16_t mark = AirRowMark(i);
    if (mark >= 0) {
        ShowPressed(mark);  // only the pick button of these pages exists
        // Comes after the pick button was drawn, so the list entry decides that button's state
        // before it is removed.
        TakeOffMissionLists(i, false);
    }
    if (i == shiftUnit) ShowPressed(shift);
}

// Works like DrawAirRow, with smoke and cluster buttons added, each disabled by its own mission
// list. It also needs the unit the page was opened for, because the row's mark, time and reach are
// worked out against it.
void DrawBombardRow(std::int16_t r, std::int16_t i, std::int16_t unit, std::int16_t shiftUnit)
{
    const RowContext c = Context(i);
    const auto y = static_cast<std::int16_t>(30 + r * RowHeight());
    const auto info = static_cast<std::int16_t>(5000 + i), pick = static_cast<std::int16_t>(2000 + i);
    const auto smoke = static_cast<std::int16_t>(3000 + i), cancel = static_cast<std::int16_t>(4000 + i);
    const auto shift = static_cast<std::int16_t>(6000 + i), cluster = static_cast<std::int16_t>(7000 + i);
    std::int16_t x = RowLabelButton(c, y, kBombardTexts);
    x = AddRowButton(info, x, y, CurrentButtonShapes(), 505, "");
    SetButtonHelp(info, kBombardTexts.infoHelp, c.u.Name);
    x = AddRowButton(pick, x, y, CurrentButtonShapes(), 525, "");
    ShowDisabled(pick, !BombardMissionList[i]);
    SetButtonHelp(pick, kBombardTexts.pickHelp, c.letters, c.u.FormationSlot, c.u.Name);
    x = AddRowButton(smoke, x, y, CurrentButtonShapes(), 530, "");
    ShowDisabled(smoke, !SmokeMissionList[i]);
    SetButtonHelp(smoke, "%s%d> %.15s fire smoke at the target hex", c.letters, c.u.FormationSlot, c.u.Name);
    x = AddRowButton(cancel, x, y, CurrentButtonShapes(), 535, "");
    SetButtonHelp(cancel, kBombardTexts.cancelHelp, c.letters, c.u.FormationSlot, c.u.Name);
    x = AddRowButton(shift, x, y, MenuBut3(), 10, "");
    ShiftHelp(c, shiftUnit);
    x = AddRowButton(cluster, x, y, MenuBut3(), 15, "");
    ShowDisabled(cluster, !ClusterMissionList[i]);
    SetButtonHelp(cluster, "%s%d> %.15s Bombard target hex with Cluster munitions", c.letters, c.u.FormationSlot,
                  c.u.Name);
    const BombardRowState s = BombardRowOf(i, unit);
    // Uses the same id as the ordinary cancel help, so it must come after that call to be the text
    // that remains.
    if (s.cannotTarget) SetButtonHelp(cancel, "%.15s Can not target this hex", c.u.Name);
    PrintTime(x, y, s.time);
    if (s.mark >= 0) {
        ShowPressed(s.mark);
        // Must stay below the three ShowDisabled calls, which read the lists this changes.
        TakeOffMissionLists(i, true);
    }
    if (i == shiftUnit) ShowPressed(shift);
}

// The two buttons keep separate places below the last row, whether or not both are present: with 5
// rows of height 13, "First page" lies at 95 and "Next page" at 108.
void PageButtons(const BombardListPage& page, std::int16_t firstRow)
{
    const std::int16_t h = RowHeight();
    if (page.more) {
        AddShapeTextButton(&SharedPanel, 8001, 14, static_cast<std::int16_t>(30 + (page.rows + 1) * h), MenuBut1(),
                           40, "%s", "Next page");
        SetButtonHelp(8001, "%s", "Show the next page of units");
    }
    if (firstRow > 0) {
        AddShapeTextButton(&SharedPanel, 8000, 14, static_cast<std::int16_t>(30 + page.rows * h), MenuBut1(), 40,
                           "%s", "First page");
        SetButtonHelp(8000, "%s", "Show the first page of units");
    }
}

// Ties an air zone to an edge and height of the minimap and gives the frames for its entry and
// exit buttons.
struct ZoneAnchor {
    std::int16_t zone;
    bool right;  // anchored on the minimap's right edge
    int yKind;   // 0 top, 1 middle, 2 bottom
    std::int16_t entryFrame, exitFrame;
};
// Zones on opposite sides swap their frames: zone 1 enters with 35 and leaves with 45, zone 5 the
// reverse. The same holds for 2 with 6 and 3 with 7.
constexpr ZoneAnchor kZones[] = {
    {1, true, 0, 35, 45}, {2, true, 1, 30, 20}, {3, true, 2, 40, 25},
    {5, false, 2, 45, 35}, {6, false, 1, 20, 30}, {7, false, 0, 25, 40},
};

void ZoneButtons()
{
    const LayoutRect& m = gScreenLayout.pane[kPaneMinimap];
    const std::int32_t ym = (m.y0 + m.y1) / 2 - 7;
    const std::int16_t wE = FrameWidth(MenuBut3(), 0), wX = FrameWidth(MenuBut3(), 5);
    // The minimap's x values are measured on the screen and the panel's buttons from its own left
    // edge, so this is subtracted below.
    const std::int32_t left = gPaneRects[static_cast<std::size_t>(SharedPanel.Pane)].x0;
    for (const ZoneAnchor& z : kZones) {
        const std::int32_t ax = z.right ? m.x1 : m.x0;
        const std::int32_t ay = z.yKind == 0 ? m.y0 : (z.yKind == 1 ? ym : m.y1 - 15);
        const auto y = static_cast<std::int16_t>(ay);
        // Entry sits against the minimap's edge and exit lies one button further in. With both
        // widths 20, left at 400 and a minimap from 450 to 600, the right side gets entry 180 and
        // exit 160, the left side entry 50 and exit 70.
        const auto entryX = static_cast<std::int16_t>((z.right ? ax - wE : ax) - left);
        const auto exitX = static_cast<std::int16_t>((z.right ? ax - 2 * wX : ax + wX) - left);
        const auto entry = static_cast<std::int16_t>(10000 + z.zone), exit = static_cast<std::int16_t>(10600 + z.zone);
        AddShapeTextButton(&SharedPanel, entry, entryX, y, MenuBut3(), z.entryFrame, "%s", "");
        AddShapeTextButton(&SharedPanel, exit, exitX, y, MenuBut3(), z.exitFrame, "%s", "");
        // Entry and exit are compared separately, so one zone can show both buttons pressed.
        if (z.zone == AirEntryZone) {
            ShowPressed(entry);
            SetButtonHelp(entry, "%s", "Current air entry zone");
        } else {
            SetButtonHelp(entry, "%s", "Choose this to be the air entry zone");
        }
        if (z.zone == AirExitZone) {
            ShowPressed(exit);
            SetButtonHelp(exit, "%s", "Current air exit zone");
        } else {
            SetButtonHelp(exit, "%s", "Choose this to be the air exit zone");
        }
    }
}

// Shared by the landing-zone and observation pages, which differ in their texts and in the test
// that picks the listed units. The caller must have built the lists already, since that test and
// the rows depend on them.
std::int16_t AirPage(std::uint8_t showZones, std::int16_t shiftUnit, std::int16_t firstRow, const PageTexts& texts,
                     bool (*listed)(std::int16_t))
{
    const BombardListPage page = PageOfListedUnits(firstRow, listed, false);
    for (std::int16_t r = 0; r < page.rows; ++r) DrawAirRow(r, page.unit[static_cast<std::size_t>(r)], shiftUnit, texts);
    PageButtons(page, firstRow);
    if (showZones) ZoneButtons();
    return page.rows;
}

} // namespace

// The unit serves only to find the side whose lists are built; the rows come from those lists.
std::int16_t ShowLandingZoneMenu(std::int16_t unit, std::uint8_t showZones, std::int16_t shiftUnit,
                                 std::int16_t firstRow)
{
    BuildLandingZoneLists(BombardListSide(unit));
    return AirPage(showZones, shiftUnit, firstRow, kLandingTexts, InAnyMissionList);
}

std::int16_t ShowObservationMenu(std::int16_t unit, std::uint8_t showZones, std::int16_t shiftUnit,
                                 std::int16_t firstRow)
{
    BuildObservationLists(BombardListSide(unit));
    // Picks its rows with InBombardMissionList, where the landing-zone page uses InAnyMissionList.
    return AirPage(showZones, shiftUnit, firstRow, kObservationTexts, InBombardMissionList);
}

// Does not go through AirPage, because its rows carry more buttons and need the unit itself for
// their state.
std::int16_t BombardPanelList(std::int16_t unit, std::uint8_t showZones, std::int16_t shiftUnit,
                              std::int16_t firstRow)
{
    BuildBombardLists(BombardListSide(unit));
    const BombardListPage page = PageOfListedUnits(firstRow, InAnyMissionList, true);
    for (std::int16_t r = 0; r < page.rows; ++r)
        DrawBombardRow(r, page.unit[static_cast<std::size_t>(r)], unit, shiftUnit);
    PageButtons(page, firstRow);
    if (showZones) ZoneButtons();
    return page.rows;
}

/*
 * Keeps the status line in step with the mouse, showing help for the hovered button or a
 * description of the unit or hex under the pointer. ShowHoverInfo is the entry point: when the
 * mouse has moved it tries button help first and then, in map mode, the map, each reporting
 * whether the old text must be wiped. The Shown and LastHover variables remember what was last
 * drawn, so that unchanged content is not repainted. Help texts are registered by button id with
 * SetButtonHelp and dropped by ClearButtonHelp. The status pane can be moved, and the text height
 * follows it.
 */
#include "game/view/battle/hover_help.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/draw_primitives.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/air_support.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/units/unit_status.h"

#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/terrain_text.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/unit_photos.h"

// An entry with ButtonId 0 is free for SetButtonHelp to take.
std::array<ButtonHelpRecord, kButtonHelpEntries> ButtonHelpTable{};
// One past the highest used entry, not the number in use, so lookups also cover gaps.
std::int16_t ButtonHelpCount = 0;
std::int16_t LastHoverX = -1;
std::int16_t LastHoverY = -1;
// Button whose help is on the line; -1 means none.
std::int16_t ShownHelpId = -1;
std::int16_t ShownUnit = -1;
std::uint8_t MapHoverActive = 0;
std::uint8_t HoverPhotoMode = 0;
std::uint8_t HoverDataPageMode = 0;
std::uint8_t LargeDataPage = 0;
std::uint8_t DataPageInk = 0;
std::array<std::int16_t, kHoverTableSize> HoverPhotoTable{};
std::array<std::int16_t, kHoverTableSize> HoverTypeTable{};
std::int16_t DataPageX = 210;
std::int16_t DataPageY = 120;
std::uint8_t MapHoverInfoOn = 0;

namespace {

constexpr int kHelpFormatBuffer = 512;
constexpr std::uint8_t kDataPageBackground = 0;

const plat::Pane& StatusPane() { return gPanes[kPaneStatusLine]; }
std::int16_t LineHeight() { return static_cast<std::int16_t>(StatusPane().Height()); }

// Draws the type data page for the hovered button at DataPageX, DataPageY plus the screen origin.
// The large page is 220 by 320; the small one starts 15 further left and 13 lower.
void ShowDataPage(std::int16_t background)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    if (LargeDataPage)
        DefinePane(kPanePicture, DataPageX + ox, DataPageY + oy, DataPageX + ox + 220, DataPageY + oy + 320);
    else
        DefinePane(kPanePicture, DataPageX + ox - 15, DataPageY + oy + 13, DataPageX + ox + 220, DataPageY + oy + 236);
    plat::FillPane(gPanes[kPanePicture], kDataPageBackground);
    if (LargeDataPage) {
        SelectFont(kFont1);
        SetPlainInk(11);
    } else if (DataPageInk) {
        SetPlainInk(11);
    }
    TextBackground = -1;
    CurrentPane = kPaneWholeScreen;
    // Ids below 2 or beyond the table have no entry, and kNoHoverType marks one without a page;
    // the cleared pane then stays blank.
    if (HoveredId >= 2 && HoveredId < kHoverTableSize && HoverTypeTable[static_cast<std::size_t>(HoveredId)] != kNoHoverType)
        DrawUnitTypeDataPage(HoverTypeTable[static_cast<std::size_t>(HoveredId)], -1, 0);
    // Puts back the status line's text settings, which the page drawing replaced.
    TextBackground = background;
    SelectFont(kQdFont4);
    SetPlainInk(10);
    PumpAndRefreshPane(kPaneWholeScreen);
}

// Returns true when the line needs clearing.
bool ShowButtonHelp(std::int16_t background)
{
    const char* help = HoveredId != -1 ? FindButtonHelp(HoveredId) : nullptr;
    if (help == nullptr) {
        // With no help to show, a wipe is requested once, and later calls return false until
        // something is shown again.
        if (ShownHelpId == -1) return false;
        ShownHelpId = -1;
        return true;
    }
    if (ShownHelpId == HoveredId) return false;
    plat::FillPane(StatusPane(), static_cast<std::uint8_t>(background));
    TextBackground = background;
    PrintCentred(-4, 0, 0, LineHeight(), "%s", help);
    PumpAndRefresh();
    ShownHelpId = HoveredId;
    // The photo and the data page follow only when the help text has just changed, so moving
    // within one button does not redraw them.
    if (HoverPhotoMode == 1 && HoveredId >= 2 && HoveredId < kHoverTableSize) {
        const std::int16_t photo = HoverPhotoTable[static_cast<std::size_t>(HoveredId)];
        if (photo != 0) ShowUnitPhotoAtCursor(photo);
    }
    if (HoverDataPageMode == 1) ShowDataPage(background);
    return false;
}

// Decides whether the pointer becomes a gunsight over a unit. Picking a priority hex depends on
// weapon range alone. Otherwise an enemy qualifies if it is in range, has status 3 or less, can be
// hit and the current unit can fire; failing that, its hex may still qualify as a target hex.
bool GunsightOnUnit(std::int16_t u)
{
    if (PickingPriorityHex) return WeaponRangeCheck(CurrentUnit, u, 999) < 99;
    const MapObjectRecord& o = gLoc[static_cast<std::size_t>(u)];
    if (o.Side != CurrentSide && RangeToTarget(CurrentUnit, u, UnitSightRange(CurrentUnit)) < 999 &&
        gUnit[static_cast<std::size_t>(u)].Status <= 3 && BestHitChanceAgainst(CurrentUnit, u) > 0 &&
        CurrentUnitCanFire)
        return true;
    // The range functions take a unit index or, as here, a negated column with the row beside it:
    // hex 12,7 is passed as -12, 7.
    const auto x = static_cast<std::int16_t>(-o.X);
    return PickingTargetHex && (!TargetHexNeedsRange || RangeToTarget(CurrentUnit, x, o.Y) < 99);
}

bool GunsightOnHex(std::int16_t x, std::int16_t y)
{
    if (!PickingTargetHex) return false;
    if (!TargetHexNeedsRange) return true;
    const auto column = static_cast<std::int16_t>(-x);
    const std::int16_t range =
        PickingPriorityHex ? WeaponRangeCheck(CurrentUnit, column, y) : RangeToTarget(CurrentUnit, column, y);
    return range <= 99;
}

// Repaints the line for a unit and records it in ShownUnit, which stops ShowMapHover repeating the
// work while the pointer stays on it.
void DescribeUnit(std::int16_t u, std::int16_t x, std::int16_t y, std::int16_t background)
{
    ShownUnit = u;
    plat::FillPane(StatusPane(), static_cast<std::uint8_t>(background));
    TextBackground = background;
    const UnitRecord& unit = gUnit[static_cast<std::size_t>(u)];
    // The formation label is given only for the current side's units or in the scenario editor; an
    // enemy shows just its name and status.
    if (gLoc[static_cast<std::size_t>(u)].Side == CurrentSide || InScenarioEditor == 1)
        PrintCentred(-4, 0, 0, LineHeight(), "%s%d>  ", FormationLetters(unit.Formation), unit.FormationSlot);
    PrintCentred(-35, 0, 0, LineHeight(), "%-15.15s  %s", unit.Name, UnitStatusText(u, true));
    PrintCentred(-280, 0, 0, LineHeight(), "Height %d  ", gBlock[HexIndex(x, y)].Level);
    HexTerrainText(x, y);
    PumpAndRefresh();
    StandOffAttackFlag = 0;
    SetGameCursor(nullptr, GunsightOnUnit(u) ? kCursorGunsight : kCursorArrow);
}

void DescribeHex(std::int16_t x, std::int16_t y, std::int16_t background)
{
    plat::FillPane(StatusPane(), static_cast<std::uint8_t>(background));
    TextBackground = -1;
    PrintCentred(-220, 0, 0, LineHeight(), "Hex %d,%d  ", x, y);
    PrintCentred(-280, 0, 0, LineHeight(), "Height %d  ", gBlock[HexIndex(x, y)].Level);
    HexTerrainText(x, y);
    PumpAndRefresh();
    SetGameCursor(nullptr, GunsightOnHex(x, y) ? kCursorGunsight : kCursorArrow);
}

// Returns true when the line needs clearing.
bool ShowMapHover(std::int16_t background, bool clearLine)
{
    std::int16_t x = -1, y = -1, band = 0;
    if (!PixelToHex(kPaneMapView, gInputState.mouseX, gInputState.mouseY, x, y, band) || x < 0 || y < 0) {
        // Leaving the map requests one wipe; further moves outside it pass on the caller's request
        // unchanged.
        if (MapHoverActive) {
            MapHoverActive = 0;
            ShownUnit = -1;
            clearLine = true;
        }
        SetGameCursor(nullptr, kCursorArrow);
        return clearLine;
    }
    MapHoverActive = 1;
    const std::int16_t u = UnitUnderPointer(x, y, band);
    if (u >= 0) {
        if (u != ShownUnit && MapHoverInfoOn == 1) DescribeUnit(u, x, y, background);
        // A unit under the pointer cancels any wipe requested by the button help, which would
        // otherwise erase the description just drawn.
        return false;
    }
    if (CurrentPane == kPaneStatusLine && MapHoverInfoOn == 1) {
        DescribeHex(x, y, background);
        // Forgetting the unit makes its description appear again when the pointer returns to it.
        ShownUnit = -1;
        return false;
    }
    return clearLine;
}

} // namespace

// Returns the lowest-numbered unit in the hex whose place in the stack covers the band, or -1.
std::int16_t UnitUnderPointer(std::int16_t x, std::int16_t y, std::int16_t band)
{
    for (int u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const MapObjectRecord& o = gLoc[static_cast<std::size_t>(u)];
        if (o.X != x || o.Y != y || !gUnit[static_cast<std::size_t>(u)].InUse) continue;
        // Hidden units of the other side are passed over, so hovering does not reveal them.
        if (o.Hidden != 0 && o.Side != CurrentSide) continue;
        if (StackBandHolds(o.StackIndex, o.StackCount, band)) return static_cast<std::int16_t>(u);
    }
    return -1;
}

// Formats the text, then overwrites the entry with the same id or else takes the first free one.
// When the table is full and the id is new, the text is dropped.
void SetButtonHelp(std::int16_t id, const char* format, ...)
{
    char text[kHelpFormatBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format != nullptr ? format : "", args);
    va_end(args);
    ButtonHelpRecord* entry = nullptr;
    for (ButtonHelpRecord& e : ButtonHelpTable) {
        if (e.ButtonId == id) {
            entry = &e;
            break;
        }
    }
    if (entry == nullptr) {
        for (ButtonHelpRecord& e : ButtonHelpTable) {
            if (e.ButtonId == 0) {
                entry = &e;
                break;
            }
        }
    }
    if (entry != nullptr) {
        std::memset(entry->HelpText, 0, sizeof entry->HelpText);
        // Copies at most one byte less than the field, so the zero fill above always leaves a
        // terminator.
        std::memcpy(entry->HelpText, text, std::min(std::strlen(text), sizeof entry->HelpText - 1));
        entry->ButtonId = id;
    }
    int highest = -1;
    for (int i = 0; i < kButtonHelpEntries; ++i)
        if (ButtonHelpTable[static_cast<std::size_t>(i)].ButtonId != 0) highest = i;
    ButtonHelpCount = static_cast<std::int16_t>(highest + 1);
}

void ClearButtonHelp()
{
    ShownUnit = -1;
    // No longer matches a mouse position on screen, so the next ShowHoverInfo call runs even if
    // the mouse has not moved.
    LastHoverX = -1;
    // Differs from -1, so the next hover without help wipes the old text.
    ShownHelpId = 0;
    for (ButtonHelpRecord& e : ButtonHelpTable) e = ButtonHelpRecord{};
}

const char* FindButtonHelp(std::int16_t id)
{
    const int count = ButtonHelpCount < kButtonHelpEntries ? ButtonHelpCount : kButtonHelpEntries;
    for (int i = 0; i < count; ++i) {
        const ButtonHelpRecord& e = ButtonHelpTable[static_cast<std::size_t>(i)];
        // An entry registered with empty text counts as having no help.
        if (e.ButtonId == id && e.HelpText[0] != '\0') return e.HelpText;
    }
    return nullptr;
}

void ShowHoverInfo(std::int16_t background, std::uint8_t mapMode)
{
    const std::int16_t savedBackground = TextBackground;
    const std::int32_t savedPane = CurrentPane;
    // ShowMapHover describes bare hexes only while this pane is current, so it must be set before
    // that call.
    CurrentPane = kPaneStatusLine;
    bool clearLine = false;
    const auto x = static_cast<std::int16_t>(gInputState.mouseX), y = static_cast<std::int16_t>(gInputState.mouseY);
    if (x != LastHoverX || y != LastHoverY) {
        LastHoverX = x;
        LastHoverY = y;
        clearLine = ShowButtonHelp(background);
        // The button's wipe request is handed to the map step, which may keep, raise or cancel it.
        if (mapMode) clearLine = ShowMapHover(background, clearLine);
    }
    if (clearLine) {
        plat::FillPane(StatusPane(), static_cast<std::uint8_t>(background));
        PumpAndRefresh();
    }
    CurrentPane = savedPane;
    TextBackground = savedBackground;
}

void SetStatusLinePane(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    DefinePane(kPaneStatusLine, x0, y0, x1, y1);
}

void SetStatusLineAtTop()
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    SetStatusLinePane(static_cast<std::int16_t>(ox + 66), static_cast<std::int16_t>(oy + 4),
                      static_cast<std::int16_t>(ox + 572), static_cast<std::int16_t>(oy + 20));
}

void RestoreStatusLinePane()
{
    const LayoutRect& r = gScreenLayout.pane[kPaneStatusLine];
    DefinePane(kPaneStatusLine, r.x0, r.y0, r.x1, r.y1);
}

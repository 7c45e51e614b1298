/*
 * Shows help for the hovered button on the status line and, in data-page mode, the data page of a
 * unit type. Screens fill a fixed table by button id; the hover poll searches it once the mouse
 * has moved and repaints when the id differs from the one last shown. The current pane and text
 * background are shared with other drawing code, so the poll saves them first and puts them back
 * at the end.
 */
#include "game/shell/hover_help.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/screens/unit_panels.h"
#include "game/shell/drawing_surfaces.h"
#include "game/shell/game_resources.h"
#include "game/shell/input_state.h"
#include "game/shell/panels.h"
#include "game/shell/pump.h"
#include "game/shell/text_output.h"
#include "platform/draw_primitives.h"

std::array<ButtonHelpRecord, kButtonHelpEntries> ButtonHelpTable{};
std::int16_t ButtonHelpCount = 0;
std::int16_t LastHoverX = -1;
std::int16_t LastHoverY = -1;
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

void ShowDataPage(std::int16_t background)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    // With the screen origin at 0, 0 and the default position 210, 120, the large page spans 210,
    // 120 to 430, 440 and the small one 195, 133 to 430, 356.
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
    // The pane is not put back here; ShowHoverInfo restores the one it saved once this returns.
    CurrentPane = kPaneWholeScreen;
    // The test also guards the table index. Ids below 2 or past the table leave the pane filled
    // but without a page.
    if (HoveredId >= 2 && HoveredId < kHoverTableSize)
        DrawUnitTypeDataPage(HoverTypeTable[static_cast<std::size_t>(HoveredId)], -1, 0);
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
        // A wipe is asked for once after help was shown; later polls without help then leave the
        // line alone.
        if (ShownHelpId == -1) return false;
        ShownHelpId = -1;
        return true;
    }
    if (ShownHelpId == HoveredId) return false;
    plat::FillPane(StatusPane(), static_cast<std::uint8_t>(background));
    TextBackground = background;
    PrintCentred(-4, 0, 0, static_cast<std::int16_t>(StatusPane().Height()), "%s", help);
    PumpAndRefresh();
    ShownHelpId = HoveredId;
    // not yet built: the hovered unit's photo (HoverPhotoMode) waits for the photo pictures.
    if (HoverDataPageMode == 1) ShowDataPage(background);
    return false;
}

} // namespace

// Reuses the entry that already has this id, else takes the first with id 0, so a second call
// replaces the text. Id 0 marks a free entry and cannot stand for a button. When the table is full
// and the id is new, no entry changes. A null format counts as empty text.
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
        // Copies at most one byte less than the field holds; the zero fill before it then supplies
        // the terminator for a text that is cut.
        std::memcpy(entry->HelpText, text, std::min(std::strlen(text), sizeof entry->HelpText - 1));
        entry->ButtonId = id;
    }
    // The count is one past the highest used entry, not the number of used ones: with entries 0
    // and 4 in use it is 5, so the lookup still reaches entry 4.
    int highest = -1;
    for (int i = 0; i < kButtonHelpEntries; ++i)
        if (ButtonHelpTable[static_cast<std::size_t>(i)].ButtonId != 0) highest = i;
    ButtonHelpCount = static_cast<std::int16_t>(highest + 1);
}

void ClearButtonHelp()
{
    ShownUnit = -1;
    // No longer matches the pointer's position, so the next poll looks the button up again even if
    // the mouse has not moved.
    LastHoverX = -1;
    // 0 rather than -1 counts as help still on show, which makes the next poll without help wipe
    // the old text off the line.
    ShownHelpId = 0;
    for (ButtonHelpRecord& e : ButtonHelpTable) e = ButtonHelpRecord{};
}

// An entry with empty text counts as no help. The result points into the table, so it holds only
// until that entry is set again or cleared.
const char* FindButtonHelp(std::int16_t id)
{
    const int count = ButtonHelpCount < kButtonHelpEntries ? ButtonHelpCount : kButtonHelpEntries;
    for (int i = 0; i < count; ++i) {
        const ButtonHelpRecord& e = ButtonHelpTable[static_cast<std::size_t>(i)];
        if (e.ButtonId == id && e.HelpText[0] != '\0') return e.HelpText;
    }
    return nullptr;
}

void ShowHoverInfo(std::int16_t background, std::uint8_t mapMode)
{
    const std::int16_t savedBackground = TextBackground;
    const std::int32_t savedPane = CurrentPane;
    CurrentPane = kPaneStatusLine;
    bool clearLine = false;
    const auto x = static_cast<std::int16_t>(gInputState.mouseX), y = static_cast<std::int16_t>(gInputState.mouseY);
    if (x != LastHoverX || y != LastHoverY) {
        LastHoverX = x;
        LastHoverY = y;
        clearLine = ShowButtonHelp(background);
        // not yet built: the map line (unit and hex under the pointer, the
        // gunsight) waits for the map view's hex picking.
        (void)mapMode;
    }
    if (clearLine) {
        plat::FillPane(StatusPane(), static_cast<std::uint8_t>(background));
        PumpAndRefresh();
    }
    CurrentPane = savedPane;
    TextBackground = savedBackground;
}

// Moves the help line to another rectangle until RestoreStatusLinePane brings back the one in the
// screen layout.
void SetStatusLinePane(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    DefinePane(kPaneStatusLine, x0, y0, x1, y1);
}

void RestoreStatusLinePane()
{
    const LayoutRect& r = gScreenLayout.pane[kPaneStatusLine];
    DefinePane(kPaneStatusLine, r.x0, r.y0, r.x1, r.y1);
}

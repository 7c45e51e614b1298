/*
 * Builds, draws and polls panels of buttons. CreatePanel claims a slot in PanelSlotTable and adds
 * the title, and the adders then chain ButtonRecords onto the panel; text and picture buttons are
 * drawn as they are added. ActivatePanel puts the panel on the list headed by gActiveHead, which
 * is where hit tests, hot keys and hover look, so a panel that is not activated gets no input.
 * PollButtons turns the latched click, pointer and last key in gInputState into a button id.
 * LayoutX, LayoutY and NextButtonId carry position and numbering from one added text button to the
 * next.
 */
#include "game/view/toolkit/panels.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/clock.h"
#include "platform/draw_primitives.h"
#include "platform/draw_shapes.h"

#include "game/core/shell/main_window.h"

#include "game/view/sound/sound_channels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

// Each slot in use holds the head of one panel's button chain, which FreeSlot deletes through it.
// The panel's FirstButton points to the same records, so both must be reset together.
std::array<PanelSlot, kPanelSlots> PanelSlotTable{};
PanelRecord SharedPanel;
ButtonStyleRecord ButtonStyle;
std::int16_t MinButtonWidth = 0;

std::int16_t NextButtonId = 0;
std::int16_t HoveredId = -1;
std::int16_t PressedId = -1;
std::int16_t LayoutX = 0;
std::int16_t LayoutY = 0;
void (*ClickHook)() = PlayInterfaceClick;
void (*PaintDoneHook)() = SetDefaultTextColours;

namespace {

constexpr int kBevelInset = 3;
constexpr std::size_t kShapeLabelBuffer = 120;

// Linked through Next and Prev inside the panels themselves. The list does not own the panels, so
// a panel must be taken off it before its storage goes away.
PanelRecord* gActiveHead = nullptr;

struct ButtonDefaults {
    std::uint8_t fixedPitch, centred, bevelled;
};
constexpr ButtonDefaults kTitleDefaults{0, 0, 1};
constexpr ButtonDefaults kTextDefaults{1, 0, 1};
// The bevel flag has no visible effect on a picture, because DrawButton draws bevels in its text
// branch only.
constexpr ButtonDefaults kPictureDefaults{0, 1, 1};

// Deletes the slot's whole chain and marks the slot free. The panel still points at the deleted
// records afterwards, so callers reset Slot and FirstButton themselves. An out-of-range slot such
// as -1 is ignored.
void FreeSlot(std::int16_t slot)
{
    if (slot < 0 || slot >= kPanelSlots) return;
    PanelSlot& s = PanelSlotTable[static_cast<std::size_t>(slot)];
    for (ButtonRecord* b = s.Buttons; b != nullptr;) {
        // Next is read before the delete, since the record is gone after it.
        ButtonRecord* next = b->Next;
        delete b;
        b = next;
    }
    s.Buttons = nullptr;
    s.InUse = 0;
}

// Must run before the button is measured or drawn: FixedPitch and Bevelled decide its size, and
// the paint callback already runs at the first draw. The style record replaces all seven values at
// once and is never mixed with the defaults.
void ApplyStyle(ButtonRecord& b, const ButtonDefaults& defaults)
{
    if (ButtonStyle.Enabled == 1) {
        b.FixedPitch = ButtonStyle.FixedPitch;
        b.Centred = ButtonStyle.Centred;
        b.Bevelled = ButtonStyle.Bevelled;
        b.TextDx = ButtonStyle.TextDx;
        b.TextDy = ButtonStyle.TextDy;
        b.PaintCallback = ButtonStyle.PaintCallback;
        b.LabelLimit = ButtonStyle.LabelLimit;
        return;
    }
    b.FixedPitch = defaults.fixedPitch;
    b.Centred = defaults.centred;
    b.Bevelled = defaults.bevelled;
    b.TextDx = b.TextDy = 0;
    b.PaintCallback = nullptr;
    b.LabelLimit = 0;
}

// A new record appended to the panel's chain; null when the panel cannot take one.
ButtonRecord* NewButton(PanelRecord* panel)
{
    // Slot is -1 when CreatePanel found no free slot, so every later add to such a panel is
    // refused here. The count includes the title, which leaves 998 places for others.
    if (panel == nullptr || panel->ButtonCount >= kMaxPanelButtons || panel->Slot < 0) return nullptr;
    auto* b = new (std::nothrow) ButtonRecord;
    if (b == nullptr) return nullptr;
    // Walking to the end keeps creation order, which decides which button wins where rectangles or
    // ids coincide.
    ButtonRecord** link = &panel->FirstButton;
    while (*link != nullptr) link = &(*link)->Next;
    *link = b;
    // The slot needs the head of the chain, or FreeSlot could not reach the buttons.
    PanelSlotTable[static_cast<std::size_t>(panel->Slot)].Buttons = panel->FirstButton;
    ++panel->ButtonCount;
    b->Font = SelectedFont();
    return b;
}

void CopyLabel(ButtonRecord& b, const char* text)
{
    // Cuts the label to 79 characters and a terminator; a null text becomes an empty label.
    std::snprintf(b.Label, sizeof b.Label, "%s", text != nullptr ? text : "");
}

// Font made current for the measurement, as the button will be drawn.
void SizeTextButton(ButtonRecord& b, std::int16_t x, std::int16_t y, std::int16_t id, const char* text)
{
    b.X0 = x;
    b.Y0 = y;
    b.Id = id;
    CopyLabel(b, text);
    const int previous = SelectedFont();
    SelectFont(b.Font);
    const fmt::Font& font = CurrentFont();
    int width = 0;
    if (b.FixedPitch) {
        width = static_cast<int>(std::strlen(text != nullptr ? text : "")) * plat::GlyphWidth(font, 'W');
    } else {
        for (const char* p = b.Label; *p != '\0'; ++p) width += plat::GlyphWidth(font, static_cast<std::uint8_t>(*p));
    }
    if (b.Bevelled) width += 2 * kBevelInset;
    if (width < MinButtonWidth) width = MinButtonWidth;
    const int height = font.lineHeight + (b.Bevelled ? 2 * kBevelInset : 0);
    // The font is a global selection, so the caller's choice is put back.
    SelectFont(previous);
    b.X1 = static_cast<std::int16_t>(b.X0 + width);
    b.Y1 = static_cast<std::int16_t>(b.Y0 + height);
}

// Turns the text position left by the last label into the origin for the next text button, so it
// must follow DrawButton.
void MoveLayout(PanelRecord& panel, const ButtonRecord& b)
{
    panel.NextX = LayoutX;
    panel.NextY = LayoutY;
    if (!b.Bevelled) return;
    // A cursor away from the left margin means the label ended mid-line, and the inset is added
    // across. A label ending in a newline leaves the cursor at the margin one line down, and the
    // inset goes downwards: with Y0 10 and line height 8 the text stands at 13, the cursor at 21,
    // and NextY becomes 24, which is the button's Y1.
    if (panel.NextX != LeftMargin)
        panel.NextX = static_cast<std::int16_t>(panel.NextX + kBevelInset);
    else
        panel.NextY = static_cast<std::int16_t>(panel.NextY + kBevelInset);
}

void AddText(std::int16_t id, std::int16_t x, std::int16_t y, PanelRecord* panel, const char* text)
{
    ButtonRecord* b = NewButton(panel);
    if (b == nullptr) return;
    // A negative id makes plain text: the label state keeps it out of hover, and ids of 0 or below
    // cannot be pressed.
    if (id < 0) b->State = kButtonLabel;
    ApplyStyle(*b, kTextDefaults);
    // x and y are offsets from the running layout position, not pane coordinates; AddTextButtonAt
    // zeroes that position first to make them absolute.
    SizeTextButton(*b, static_cast<std::int16_t>(x + panel->NextX), static_cast<std::int16_t>(y + panel->NextY), id,
                   text);
    DrawButton(*panel, *b);
    MoveLayout(*panel, *b);
}

const char* FormatInto(char* buffer, std::size_t size, const char* format, va_list args)
{
    if (format == nullptr) {
        buffer[0] = '\0';
        return buffer;
    }
    std::vsnprintf(buffer, size, format, args);
    return buffer;
}

// The shared print buffer of text output is where the text adders format.
char gTextButtonBuffer[kPrintBufferSize];

bool AddPicture(PanelRecord* panel, std::int16_t id, std::int16_t x, std::int16_t y, const fmt::ShapeSheet* table,
                std::int16_t frame, std::int16_t hotKey, const char* label)
{
    if (table == nullptr) return false;
    ButtonRecord* b = NewButton(panel);
    if (b == nullptr) return false;
    // The first frame alone sets the button's size. The sheet is kept by pointer, so it must
    // outlive the button.
    const plat::ShapeSize size = plat::GetShapeSize(*table, frame);
    b->ShapeTable = table;
    b->Id = id;
    b->X0 = x;
    b->Y0 = y;
    b->X1 = static_cast<std::int16_t>(x + size.width);
    b->Y1 = static_cast<std::int16_t>(y + size.height);
    // One frame per button state, in the order of ButtonStateValue: with frame 10, normal draws
    // 10, highlighted 11, pressed 12, both together 13 and label 14.
    for (int i = 0; i < 5; ++i) b->Frames[i] = static_cast<std::int16_t>(frame + i);
    b->HotKey = hotKey;
    ApplyStyle(*b, kPictureDefaults);
    CopyLabel(*b, label);
    DrawButton(*panel, *b);
    return true;
}

const plat::Pane* PaneOf(std::int32_t n)
{
    if (n < 0 || n >= kPaneCount) return nullptr;
    return &gPanes[static_cast<std::size_t>(n)];
}

void HLine(const plat::Pane& pane, int x0, int x1, int y, std::uint8_t colour)
{
    plat::DrawLine(pane, x0, y, x1, y, colour);
}

void DrawBevel(const plat::Pane& pane, const ButtonRecord& b)
{
    // Raised edges are two pixels thick and pressed ones a single pixel. With Y0 10 and Y1 24 the
    // raised top edge takes rows 10 and 11 and the bottom edge rows 22 and 23; pressed, they take
    // rows 10 and 22.
    const int p = (b.State & kButtonPressed) ? 1 : 0;
    const int t = 2 - p;
    for (int y = b.Y0; y < b.Y1; ++y) HLine(pane, b.X0, b.X1 - 1, y, p ? 4 : 6);
    for (int y = b.Y0; y <= b.Y0 + t - 1; ++y) HLine(pane, b.X0, b.X1 - 1, y, p ? 6 : 8);
    for (int y = b.Y1 - 2; y <= b.Y1 - 3 + t; ++y) HLine(pane, b.X0, b.X1 - 1, y, p ? 1 : 3);
    // Each pass moves one pixel inwards and shortens the line, which mitres the corners.
    for (int i = 0; i < t; ++i) {
        plat::DrawLine(pane, b.X0 + i, b.Y0 + i + 1, b.X0 + i, b.Y1 - i - 1, p ? 7 : 9);
        plat::DrawLine(pane, b.X1 - i, b.Y0 + i, b.X1 - i, b.Y1 - i - 1, p ? 2 : 4);
    }
}

// Measures with the global font and pitch, so DrawButton must have set both for this button.
// Centring takes precedence over TextDx and TextDy, which apply to pictures, and over the inset.
void DrawLabel(std::int32_t pane, const ButtonRecord& b, const plat::GlyphColourTable& table, int inset)
{
    int x = b.X0 + inset, y = b.Y0 + inset;
    if (b.Centred) {
        x = (b.X0 + b.X1 - TextWidth(b.Label)) / 2;
        y = (b.Y0 + b.Y1 - TextLineHeight()) / 2;
    } else if (b.ShapeTable != nullptr) {
        x = b.X0 + b.TextDx;
        y = b.Y0 + b.TextDy;
    }
    // A label longer than its place is cut, not drawn over what stands beside it.
    const int limit = b.LabelLimit > 0 ? b.LabelLimit : b.ShapeTable != nullptr ? b.X1 : 0;
    // The cut is made on a copy, so the button keeps its full label for the next draw.
    char shown[kButtonLabelSize];
    std::snprintf(shown, sizeof shown, "%s", b.Label);
    if (limit > 0) {
        const int start = b.Centred ? b.X0 : x;
        // Characters come off the end until the text fits. With X0 10, limit 50 and ten characters
        // of 6 pixels, the loop stops at six: 10 + 36 is within 50, while seven would reach 52.
        // Centred with X1 50, the text then starts at (10 + 50 - 36) / 2 = 12.
        for (std::size_t n = std::strlen(shown); n > 0 && start + TextWidth(shown) > limit;) shown[--n] = '\0';
        if (b.Centred) x = std::max<int>(b.X0, (b.X0 + std::min<int>(b.X1, limit) - TextWidth(shown)) / 2);
    }
    DrawString(pane, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), table, shown);
    // Kept here because DrawButton restores the text cursor afterwards, and MoveLayout still needs
    // the end of this label.
    LayoutX = TextCursorX;
    LayoutY = TextCursorY;
}

bool Holds(const ButtonRecord& b, std::int32_t x, std::int32_t y)
{
    // The right and bottom edges are outside, so two buttons that share an edge never both hold a
    // point.
    return x >= b.X0 && x < b.X1 && y >= b.Y0 && y < b.Y1;
}

// The point relative to the panel's pane.
void ToPane(const PanelRecord& panel, std::int32_t& x, std::int32_t& y)
{
    // Without a valid pane the point stays in screen coordinates. Otherwise the pane's origin is
    // taken off: (130, 60) in a pane at (100, 50) becomes (30, 10).
    if (panel.Pane < 0 || panel.Pane >= kPaneCount) return;
    const PaneRect& r = gPaneRects[static_cast<std::size_t>(panel.Pane)];
    x -= r.x0;
    y -= r.y0;
}

ButtonRecord* HoverButtonAt(std::int32_t sx, std::int32_t sy)
{
    for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next) {
        // A fresh copy for each panel, because ToPane changes the point in place and panels may
        // lie in different panes.
        std::int32_t x = sx, y = sy;
        ToPane(*p, x, y);
        for (ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->State != kButtonLabel && Holds(*b, x, y)) return b;
    }
    return nullptr;
}

// The panel a button of the active list belongs to.
PanelRecord* PanelOf(const ButtonRecord* button)
{
    for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next)
        for (ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b == button) return p;
    return nullptr;
}

std::int16_t LowerCase(std::int16_t key) { return key >= 'A' && key <= 'Z' ? static_cast<std::int16_t>(key + 32) : key; }
std::int16_t UpperCase(std::int16_t key) { return key >= 'a' && key <= 'z' ? static_cast<std::int16_t>(key - 32) : key; }

// Moves a latched click into PressedId, where it waits until PollButtons consumes it. A click that
// hits no pressable button is dropped and leaves PressedId as it was.
void TakeLatchedClick()
{
    if (!gInputState.clickLatched) return;
    for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next) {
        std::int32_t x = gInputState.latchX, y = gInputState.latchY;
        ToPane(*p, x, y);
        for (ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next) {
            if (b->Id > 0 && Holds(*b, x, y)) {
                PressedId = b->Id;
                // Ends the search in this panel only; a hit in a later panel would replace this
                // one.
                break;
            }
        }
    }
    gInputState.clickLatched = 0;
}

// Redraws only when the hovered id changes, so a resting pointer costs no drawing. The new button
// is lit first, then those with the old id are put back.
void UpdateHover()
{
    ButtonRecord* hovered = HoverButtonAt(gInputState.mouseX, gInputState.mouseY);
    const std::int16_t id = hovered != nullptr ? hovered->Id : -1;
    if (hovered != nullptr && id != HoveredId) {
        hovered->State |= kButtonHighlighted;
        // PanelOf cannot return null here, since the button was just found on the active list.
        DrawButton(*PanelOf(hovered), *hovered);
    }
    if (id != HoveredId && HoveredId != -1) {
        for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next) {
            for (ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next) {
                if (b->Id != HoveredId || b->State == kButtonLabel) continue;
                b->State &= ~kButtonHighlighted;
                DrawButton(*p, *b);
            }
        }
    }
    HoveredId = id;
}

bool AnyArrowPending()
{
    return gInputState.arrowLeft > 0 || gInputState.arrowRight > 0 || gInputState.arrowUp > 0 ||
           gInputState.arrowDown > 0;
}

// Shows the first active button with the id pressed, then released. Clearing just the pressed bit
// keeps a highlight: state 1 goes to 3 and back to 1. Without a matching button, as when Esc gives
// an id no button has, there is no click sound either.
void FlashPressed(std::int16_t id)
{
    for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next) {
        ButtonRecord* b = FindButton(p, id);
        if (b == nullptr) continue;
        b->State |= kButtonPressed;
        if (ClickHook != nullptr) ClickHook();
        DrawButton(*p, *b);
        b->State &= ~kButtonPressed;
        DrawButton(*p, *b);
        return;
    }
}

} // namespace

void CreatePanel(PanelRecord* panel, std::int16_t x, std::int16_t y, std::int16_t titleId, const char* title)
{
    if (panel == nullptr) return;
    // A click latched before this panel existed must not press one of its buttons.
    gInputState.clickLatched = 0;
    // Re-creating a panel frees its earlier buttons, so ButtonRecord pointers taken from it before
    // are no longer valid.
    if (panel->Slot >= 0) FreeSlot(panel->Slot);
    panel->Slot = -1;
    panel->FirstButton = nullptr;
    for (int s = 0; s < kPanelSlots; ++s) {
        if (PanelSlotTable[static_cast<std::size_t>(s)].InUse) continue;
        PanelSlotTable[static_cast<std::size_t>(s)].InUse = 1;
        panel->Slot = static_cast<std::int16_t>(s);
        break;
    }
    // With all slots taken the panel stays empty, and the adders refuse it because Slot is -1.
    if (panel->Slot < 0) return;
    panel->Pane = static_cast<std::int16_t>(CurrentPane);
    panel->ButtonCount = 0;  // the title below makes it 1
    ButtonRecord* b = NewButton(panel);
    if (b == nullptr) return;
    b->State = kButtonLabel;
    ApplyStyle(*b, kTitleDefaults);
    SizeTextButton(*b, x, y, titleId, title);
    DrawButton(*panel, *b);
    MoveLayout(*panel, *b);
    // Screens pass -1 for the title, and their first numbered button is 1.
    NextButtonId = static_cast<std::int16_t>(std::abs(titleId) - 1);
    HoveredId = -1;
    gInputState.lastKey = 0;
    ResetPointer();
}

// Replaces the whole list, so this panel becomes the only active one; null leaves none active.
void ActivatePanel(PanelRecord* panel)
{
    ClearActivePanels();
    if (panel == nullptr) return;
    panel->Next = panel->Prev = nullptr;
    gActiveHead = panel;
}

// Only unlinks the panels. Their slots and buttons stay until ClosePanel or another CreatePanel.
void ClearActivePanels()
{
    for (PanelRecord* p = gActiveHead; p != nullptr;) {
        PanelRecord* next = p->Next;
        p->Next = p->Prev = nullptr;
        p = next;
    }
    gActiveHead = nullptr;
}

PanelRecord* ActivePanels() { return gActiveHead; }

void ClosePanel(PanelRecord* panel)
{
    if (panel == nullptr) return;
    bool active = false;
    for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next) active = active || p == panel;
    // A panel that is not on the active list keeps its slot and buttons, so closing has to come
    // before ClearActivePanels.
    if (!active) return;
    FreeSlot(panel->Slot);
    panel->Slot = -1;
    if (panel->Prev != nullptr) panel->Prev->Next = panel->Next;
    if (panel->Next != nullptr) panel->Next->Prev = panel->Prev;
    if (gActiveHead == panel) gActiveHead = panel->Next;
    panel->Next = panel->Prev = nullptr;
    panel->FirstButton = nullptr;
}

void AddTextButton(std::int16_t id, PanelRecord* panel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatInto(gTextButtonBuffer, sizeof gTextButtonBuffer, format, args);
    va_end(args);
    AddText(id, 0, 0, panel, text);
    // An explicit id also moves the numbering: after id 5 the next numbered button gets 6.
    // Pictures and hot areas do not change it.
    NextButtonId = id;
}

void AddNumberedTextButton(PanelRecord* panel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatInto(gTextButtonBuffer, sizeof gTextButtonBuffer, format, args);
    va_end(args);
    // Counts on before adding, so the number is used up even if the panel refuses the button.
    NextButtonId = static_cast<std::int16_t>(NextButtonId + 1);
    AddText(NextButtonId, 0, 0, panel, text);
}

void AddTextButtonAt(std::int16_t id, std::int16_t x, std::int16_t y, PanelRecord* panel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatInto(gTextButtonBuffer, sizeof gTextButtonBuffer, format, args);
    va_end(args);
    if (panel != nullptr) panel->NextX = panel->NextY = 0;
    AddText(id, x, y, panel, text);
    NextButtonId = id;
}

// Has neither label nor sheet, so DrawButton paints nothing for it beyond running a paint
// callback, yet it takes hover and clicks like other buttons. x1 and y1 lie just outside the area.
bool AddHotArea(PanelRecord* panel, std::int16_t id, std::int16_t x0, std::int16_t y0, std::int16_t x1,
                std::int16_t y1)
{
    ButtonRecord* b = NewButton(panel);
    if (b == nullptr) return false;
    b->Id = id;
    b->X0 = x0;
    b->Y0 = y0;
    b->X1 = x1;
    b->Y1 = y1;
    ApplyStyle(*b, kPictureDefaults);
    return true;
}

bool AddShapeButton(PanelRecord* panel, std::int16_t id, std::int16_t x, std::int16_t y,
                    const fmt::ShapeSheet* table, std::int16_t frame, std::int16_t hotKey)
{
    return AddPicture(panel, id, x, y, table, frame, hotKey, "");
}

bool AddShapeTextButton(PanelRecord* panel, std::int16_t id, std::int16_t x, std::int16_t y,
                        const fmt::ShapeSheet* table, std::int16_t frame, const char* format, ...)
{
    // Formatted text is cut to this buffer, then again to the label size when AddPicture copies
    // it.
    char label[kShapeLabelBuffer];
    va_list args;
    va_start(args, format);
    FormatInto(label, sizeof label, format, args);
    va_end(args);
    return AddPicture(panel, id, x, y, table, frame, 0, label);
}

bool AddShapeTextButtonKey(PanelRecord* panel, std::int16_t id, std::int16_t x, std::int16_t y,
                           const fmt::ShapeSheet* table, std::int16_t frame, std::int16_t hotKey,
                           const char* format, ...)
{
    char label[kShapeLabelBuffer];
    va_list args;
    va_start(args, format);
    FormatInto(label, sizeof label, format, args);
    va_end(args);
    return AddPicture(panel, id, x, y, table, frame, hotKey, label);
}

ButtonRecord* FindButton(PanelRecord* panel, std::int16_t id)
{
    if (panel == nullptr) return nullptr;
    for (ButtonRecord* b = panel->FirstButton; b != nullptr; b = b->Next)
        if (b->Id == id) return b;
    return nullptr;
}

// Changes the record only; the screen shows the new state at the next draw of the button.
bool SetButtonState(PanelRecord* panel, std::int16_t id, std::int32_t state)
{
    ButtonRecord* b = FindButton(panel, id);
    if (b == nullptr) return false;
    b->State = state;
    return true;
}

bool SetButtonMark(PanelRecord* panel, std::int16_t id, std::uint8_t mark)
{
    ButtonRecord* b = FindButton(panel, id);
    if (b == nullptr) return false;
    b->Mark = mark;
    return true;
}

bool ShowButtonChosen(PanelRecord* panel, std::int16_t id)
{
    if (!SetButtonState(panel, id, kButtonPressed)) return false;
    SetButtonMark(panel, id, 1);
    return RedrawButton(panel, id);
}

bool SetButtonPaintCallback(PanelRecord* panel, std::int16_t id, ButtonPaintCallback callback)
{
    ButtonRecord* b = FindButton(panel, id);
    if (b == nullptr) return false;
    b->PaintCallback = callback;
    DrawButton(*panel, *b);
    return true;
}

bool RedrawButton(PanelRecord* panel, std::int16_t id)
{
    ButtonRecord* b = FindButton(panel, id);
    if (b == nullptr) return false;
    DrawButton(*panel, *b);
    return true;
}

// Draws a button in its current state. Font, pitch, background and cursor are globals, so they are
// saved, set for the button and restored, which lets screens print text around button redraws.
void DrawButton(const PanelRecord& panel, ButtonRecord& b)
{
    const plat::Pane* pane = PaneOf(panel.Pane);
    const int previousFont = SelectedFont();
    const std::int16_t cursorX = TextCursorX, cursorY = TextCursorY;
    const std::uint8_t fixedPitch = FixedPitchText;
    const std::int16_t background = TextBackground;
    SelectFont(b.Font);
    TextBackground = -1;
    FixedPitchText = b.FixedPitch;
    // The state indexes Frames and kTextSchemeList, both five long, so a value outside 0 to 4 is
    // drawn as normal.
    std::int32_t state = b.State >= kButtonNormal && b.State <= kButtonLabel ? b.State : kButtonNormal;
    // Sets the pressed bit in the local copy: normal 0 becomes 2, highlighted 1 becomes 3. The
    // record keeps its own state.
    if (b.Mark != 0 && state != kButtonLabel) state |= kButtonPressed;
    if (b.PaintCallback != nullptr) b.PaintCallback();
    // The callback may change the inks, so the table is taken after it.
    const plat::GlyphColourTable& table = gTextColourTables[static_cast<std::size_t>(kTextSchemeList[state])];
    if (pane != nullptr && b.ShapeTable == nullptr && b.Label[0] != '\0') {
        int inset = 0;
        if (b.Bevelled) {
            DrawBevel(*pane, b);
            inset = kBevelInset;
        }
        DrawLabel(panel.Pane, b, table, inset);
    } else if (pane != nullptr && b.ShapeTable != nullptr) {
        const int frame = b.Frames[state];
        if (frame >= 0 && plat::ShapeCount(*b.ShapeTable) > frame && !pane->IsNull()) {
            // The clip pane is the button's rectangle in buffer coordinates, so a state frame
            // larger than the first one cannot spill over its neighbours.
            const plat::Pane clip = plat::MakePane(*pane->buffer, pane->rect.x0 + b.X0, pane->rect.y0 + b.Y0,
                                                   pane->rect.x0 + b.X1, pane->rect.y0 + b.Y1);
            plat::DrawShape(clip, *b.ShapeTable, frame, 0, 0);
        }
        if (b.Label[0] != '\0') DrawLabel(panel.Pane, b, table, 0);
    }
    // Runs after the drawing because the table is a reference: resetting the inks earlier would
    // lose the callback's colours.
    if (b.PaintCallback != nullptr && PaintDoneHook != nullptr) PaintDoneHook();
    TextBackground = background;
    FixedPitchText = fixedPitch;
    TextCursorX = cursorX;
    TextCursorY = cursorY;
    SelectFont(previousFont);
}

// Tests the id and not the state, unlike the hover search, which skips the label state.
ButtonRecord* PressableButtonAt(std::int32_t sx, std::int32_t sy)
{
    for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next) {
        std::int32_t x = sx, y = sy;
        ToPane(*p, x, y);
        for (ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id > 0 && Holds(*b, x, y)) return b;
    }
    return nullptr;
}

std::int16_t FindHotKey(std::int16_t key)
{
    // Esc is answered before the list is searched, so it works with no active panel and cannot be
    // claimed as a hot key.
    if (key == 27) return kEscapeButtonId;
    const std::int16_t lower = LowerCase(key), upper = UpperCase(key);
    for (PanelRecord* p = gActiveHead; p != nullptr; p = p->Next)
        for (ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id > 0 && b->HotKey != 0 && (b->HotKey == lower || b->HotKey == upper)) return b->Id;
    return -1;
}

// The order sets the priority: a click beats a key, and a pending arrow discards the last key.
std::int16_t PollButtons(std::uint8_t consume)
{
    std::int16_t result = -1;
    TakeLatchedClick();
    UpdateHover();
    if (!consume) return -1;
    if (PressedId > 0) {
        result = PressedId;
        PressedId = -1;
    } else if (AnyArrowPending()) {
        gInputState.lastKey = 0;
    } else if (gInputState.lastKey > 0) {
        gInputState.lastKey = LowerCase(gInputState.lastKey);
        result = FindHotKey(gInputState.lastKey);
        // A key that matches no button stays in lastKey, in lower case, so the screen can read it
        // itself.
        if (result != -1) gInputState.lastKey = 0;
    }
    if (result != -1) FlashPressed(result);
    return result;
}

bool ScreenInputAvailable()
{
    const plat::WindowLayer& layer = GameWindowLayer();
    return layer.HasWindow() || layer.HasScriptedInput();
}

void WaitForKeyOrClick()
{
    // Keys typed before the prompt answer nothing: the wait is for a new one.
    ClearPendingKeys();
    // Buttons already down would otherwise end the wait at once.
    gInputState.left = gInputState.right = 0;
    // Scripted input that has sent its close brings nothing more to wait for.
    while (gInputState.lastKey == 0 && !gInputState.left && !gInputState.right &&
           !GameWindowLayer().ScriptedInputEnded()) {
        GameWindowLayer().Pump();
        // The pause keeps the wait from spinning at full processor load.
        plat::SleepMs(10);
        PresentScreen();
    }
    ResetPointer();
    PlayInterfaceClick();
}

void DrawShapeFrame(std::int32_t pane, const fmt::ShapeSheet* table, std::int16_t frame, std::int16_t x,
                    std::int16_t y)
{
    const plat::Pane* target = PaneOf(pane);
    // Draws nothing for a bad pane, a null sheet or a frame the sheet does not have.
    if (target == nullptr || table == nullptr || frame < 0 || plat::ShapeCount(*table) <= frame) return;
    plat::DrawShape(*target, *table, frame, x, y);
}

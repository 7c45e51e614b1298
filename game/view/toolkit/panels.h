// Button panels: the toolkit every screen loop is built on. A screen creates
// its panel, adds text buttons, picture buttons and invisible hot areas,
// activates it and then polls for the pressed button each pass.
#pragma once

#include <array>
#include <cstdint>

#include "formats/picture.h"

using ButtonPaintCallback = void (*)();

// Button states.
enum ButtonStateValue : std::int32_t {
    kButtonNormal = 0,
    kButtonHighlighted = 1,
    kButtonPressed = 2,
    kButtonHighlightedPressed = 3,
    kButtonLabel = 4,
};

// Esc reaches every screen as this id.
inline constexpr std::int16_t kEscapeButtonId = 9999;
inline constexpr int kPanelSlots = 20;
inline constexpr int kMaxPanelButtons = 999;
inline constexpr int kButtonLabelSize = 80;

struct ButtonRecord {
    char Label[kButtonLabelSize] = {};
    const fmt::ShapeSheet* ShapeTable = nullptr;
    std::int16_t Frames[5] = {};
    std::int16_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // X1 and Y1 exclusive
    std::int16_t HotKey = 0;
    std::int16_t Id = 0;
    std::int32_t State = kButtonNormal;
    std::uint8_t FixedPitch = 0;
    std::uint8_t Centred = 0;
    std::uint8_t Bevelled = 0;
    std::uint8_t Mark = 0;  // 1: drawn as chosen, whatever the pointer and the click flash do to State
    ButtonRecord* Next = nullptr;
    int Font = 0;  // the game font current at creation
    std::int16_t TextDx = 0, TextDy = 0;
    ButtonPaintCallback PaintCallback = nullptr;
    // The label is drawn only left of this x of the pane; 0: a picture
    // button's right edge, and no limit for a text button (sized from its label).
    std::int16_t LabelLimit = 0;
};

struct PanelRecord {
    std::int16_t Pane = 0;
    PanelRecord* Next = nullptr;
    PanelRecord* Prev = nullptr;
    std::int16_t ButtonCount = 0;
    std::int16_t NextX = 0, NextY = 0;
    ButtonRecord* FirstButton = nullptr;
    std::int16_t Slot = -1;
};

struct PanelSlot {
    std::uint8_t InUse = 0;
    ButtonRecord* Buttons = nullptr;
};
extern std::array<PanelSlot, kPanelSlots> PanelSlotTable;

// The one panel every screen re-creates.
extern PanelRecord SharedPanel;

// While Enabled is 1 new buttons take these values instead of their kind's defaults.
struct ButtonStyleRecord {
    std::uint8_t Enabled = 0;
    std::uint8_t FixedPitch = 0;
    std::uint8_t Centred = 0;
    std::uint8_t Bevelled = 0;
    std::int16_t TextDx = 0, TextDy = 0;
    ButtonPaintCallback PaintCallback = nullptr;
    std::int16_t LabelLimit = 0;  // see ButtonRecord
};
extern ButtonStyleRecord ButtonStyle;
extern std::int16_t MinButtonWidth;

// Toolkit state.
extern std::int16_t NextButtonId;
extern std::int16_t HoveredId;  // -1 none
extern std::int16_t PressedId;  // -1 none
extern std::int16_t LayoutX;    // text position right after the last label drawn
extern std::int16_t LayoutY;
extern void (*ClickHook)();
extern void (*PaintDoneHook)();

void CreatePanel(PanelRecord* panel, std::int16_t x, std::int16_t y, std::int16_t titleId, const char* title);
void ActivatePanel(PanelRecord* panel);
void ClearActivePanels();
void ClosePanel(PanelRecord* panel);
// The head of the active-panel list (null when none is active).
PanelRecord* ActivePanels();

void AddTextButton(std::int16_t id, PanelRecord* panel, const char* format, ...) __attribute__((format(printf, 3, 4)));
void AddNumberedTextButton(PanelRecord* panel, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AddTextButtonAt(std::int16_t id, std::int16_t x, std::int16_t y, PanelRecord* panel, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
bool AddHotArea(PanelRecord* panel, std::int16_t id, std::int16_t x0, std::int16_t y0, std::int16_t x1,
                std::int16_t y1);
bool AddShapeButton(PanelRecord* panel, std::int16_t id, std::int16_t x, std::int16_t y,
                    const fmt::ShapeSheet* table, std::int16_t frame, std::int16_t hotKey);
bool AddShapeTextButton(PanelRecord* panel, std::int16_t id, std::int16_t x, std::int16_t y,
                        const fmt::ShapeSheet* table, std::int16_t frame, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
bool AddShapeTextButtonKey(PanelRecord* panel, std::int16_t id, std::int16_t x, std::int16_t y,
                           const fmt::ShapeSheet* table, std::int16_t frame, std::int16_t hotKey,
                           const char* format, ...) __attribute__((format(printf, 8, 9)));

bool SetButtonState(PanelRecord* panel, std::int16_t id, std::int32_t state);
bool SetButtonMark(PanelRecord* panel, std::int16_t id, std::uint8_t mark);
// A chosen button: pressed and marked, redrawn at once; false when the panel has no such button.
bool ShowButtonChosen(PanelRecord* panel, std::int16_t id);
bool SetButtonPaintCallback(PanelRecord* panel, std::int16_t id, ButtonPaintCallback callback);
bool RedrawButton(PanelRecord* panel, std::int16_t id);
// The first button of the panel with the id, in creation order; null when none.
ButtonRecord* FindButton(PanelRecord* panel, std::int16_t id);
void DrawButton(const PanelRecord& panel, ButtonRecord& button);

// Hit test in screen pixels: the first pressable button (Id above 0) of the
// active panels whose rectangle holds the point; null when none.
ButtonRecord* PressableButtonAt(std::int32_t x, std::int32_t y);
// The id of the key: 9999 for Esc, else the first pressable button whose
// hot key is the key's lower- or upper-case form; -1 when none.
std::int16_t FindHotKey(std::int16_t key);

// The pressed button's id, 9999 for Esc, or -1. With consume 0 it only
// highlights, and clicks and keys stay pending.
std::int16_t PollButtons(std::uint8_t consume);

// True when a window or an input script can answer a modal screen. Without
// either (rules run headless) the full-screen lists return as if left at once.
bool ScreenInputAvailable();

// Waits for a key or a left or right click; a key stays readable afterwards.
void WaitForKeyOrClick();
// Frame n of the table at (x, y) of the pane, when the table has it.
void DrawShapeFrame(std::int32_t pane, const fmt::ShapeSheet* table, std::int16_t frame, std::int16_t x,
                    std::int16_t y);

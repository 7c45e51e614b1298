// What the movement, transport, destruction and obstacle rules show: their
// messages in the bottom message bar, the map view following the action,
// animations, sounds and the unit panel. The rules reach the screen only
// through these hooks; the presentation layer installs the real ones
// (InstallRuleDisplay) and tests install recorders. A missing hook does
// nothing, except the step display, which then moves the map object plainly.
#pragma once

#include <cstdint>

struct RuleDisplay {
    void (*CentreMapOnHex)(std::int16_t x, std::int16_t y, std::int16_t side) = nullptr;  // side -1: the viewing side
    void (*CursorToHex)(std::int16_t x, std::int16_t y) = nullptr;  // the map cursor there; the view scrolls to it
    void (*ScrollViewToCursor)() = nullptr;
    void (*ClearMessageBar)() = nullptr;
    void (*PrintAt)(std::int16_t x, std::int16_t y, const char* text) = nullptr;  // in the current pane and ink
    void (*SetInk)(std::uint8_t colour) = nullptr;
    void (*Refresh)() = nullptr;   // one pump with the frame presented
    void (*Present)() = nullptr;   // the frame only
    void (*PlaySound)(std::int16_t effect) = nullptr;
    void (*AnimateShot)(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                        std::int16_t picture, std::int16_t weapon) = nullptr;
    // Moves the unit's object onto the hex, showing the step; true when shown.
    bool (*ShowStep)(std::int16_t unit, std::int16_t x, std::int16_t y) = nullptr;
    void (*DrawUnitPanel)(std::int16_t unit) = nullptr;
    void (*PlaceUnitMarkers)() = nullptr;
    void (*SetUnitDisplayIcon)(std::int16_t side, std::int16_t unit) = nullptr;
    void (*DrawHexCircle)(std::int16_t x, std::int16_t y, std::int16_t radius, std::int16_t colour) = nullptr;
};

void SetRuleDisplay(const RuleDisplay& display);
const RuleDisplay& CurrentRuleDisplay();

// Front ends of the hooks.
void RuleCentreMapOnHex(std::int16_t x, std::int16_t y, std::int16_t side);
void RuleCursorToHex(std::int16_t x, std::int16_t y);
void RuleScrollViewToCursor();
void RuleClearMessageBar();
void RulePrintAt(std::int16_t x, std::int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void RuleSetInk(std::uint8_t colour);
void RuleRefresh();
void RulePresent();
void RulePlaySound(std::int16_t effect);
void RuleAnimateShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                     std::int16_t picture, std::int16_t weapon);
void RuleShowStep(std::int16_t unit, std::int16_t x, std::int16_t y);
void RuleDrawUnitPanel(std::int16_t unit);
void RulePlaceUnitMarkers();
void RuleSetUnitDisplayIcon(std::int16_t side, std::int16_t unit);
void RuleDrawHexCircle(std::int16_t x, std::int16_t y, std::int16_t radius, std::int16_t colour);

// Ink of the rule messages, and the plain ink they go back to.
inline constexpr std::uint8_t kMessageInk = 14;
inline constexpr std::uint8_t kPlainInk = 10;

// What the movement, transport, destruction and obstacle rules show. The
// message bar, ink, refresh, sounds, shot animations and the map cursor go
// through the combat rules' display hooks (combat_display.h); the hooks here
// are the ones only these rules need: centring for a chosen side, the step
// display, the unit panel, markers, icons and blast circles. The
// presentation layer installs the real ones (InstallRuleDisplay) and tests
// install recorders. A missing hook does nothing, except the step display,
// which then moves the map object plainly.
#pragma once

#include <cstdint>

struct RuleDisplay {
    void (*CentreMapOnHex)(std::int16_t x, std::int16_t y, std::int16_t side) = nullptr;  // side -1: the viewing side
    void (*Present)() = nullptr;  // the frame only, no pump
    // Moves the unit's object onto the hex, showing the step; true when shown.
    bool (*ShowStep)(std::int16_t unit, std::int16_t x, std::int16_t y) = nullptr;
    void (*DrawUnitPanel)(std::int16_t unit) = nullptr;
    void (*PlaceUnitMarkers)() = nullptr;
    void (*SetUnitDisplayIcon)(std::int16_t side, std::int16_t unit) = nullptr;
    void (*DrawHexCircle)(std::int16_t x, std::int16_t y, std::int16_t radius, std::int16_t colour) = nullptr;
    // The message bar made ready for an engineer's report: the action icon on
    // a 640-wide screen, else a cleared bar. Without it the bar is cleared.
    void (*PrepareEngineerBar)() = nullptr;
};

void SetRuleDisplay(const RuleDisplay& display);
const RuleDisplay& CurrentRuleDisplay();

// Front ends: the first group forwards to the combat display hooks.
void RuleCursorToHex(std::int16_t x, std::int16_t y);
void RuleClearMessageBar();
void RulePrintAt(std::int16_t x, std::int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void RuleSetInk(std::uint8_t colour);
void RuleRefresh();
void RulePlaySound(std::int16_t effect);
void RuleAnimateShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                     std::int16_t picture, std::int16_t weapon);
void RuleScrollViewToCursor();
// The replay records the messages printed between on and off (calls nest).
void RuleRecordDrawing(bool on);

void RuleCentreMapOnHex(std::int16_t x, std::int16_t y, std::int16_t side);
void RulePresent();
void RuleShowStep(std::int16_t unit, std::int16_t x, std::int16_t y);
void RuleDrawUnitPanel(std::int16_t unit);
void RulePlaceUnitMarkers();
void RuleSetUnitDisplayIcon(std::int16_t side, std::int16_t unit);
void RuleDrawHexCircle(std::int16_t x, std::int16_t y, std::int16_t radius, std::int16_t colour);
void RulePrepareEngineerBar();

// Ink of the rule messages, and the plain ink they go back to.
inline constexpr std::uint8_t kMessageInk = 14;
inline constexpr std::uint8_t kPlainInk = 10;

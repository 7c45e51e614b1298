// What the movement, transport, destruction and obstacle rules show: front
// ends of the installed Display (game/data/shell/display.h). The message
// bar, ink, refresh, sounds, shot animations and the map cursor are the
// combat rules' (combat_display.h); without a step display the map object
// is moved plainly.
#pragma once

#include <cstdint>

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
// The same without the full redraw: the next refresh shows the map.
void RuleCentreMapOnHexQuietly(std::int16_t x, std::int16_t y, std::int16_t side);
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

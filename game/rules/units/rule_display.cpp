/*
 * Gives the rules one set of calls for showing things. One part forwards to the combat display
 * functions, so both kinds of rules share the message bar, ink and sounds; the rest goes to the
 * Display installed at the time of the call. Two calls do more than forward: RulePrintAt formats
 * its text first, and RuleShowStep has a fallback.
 */
#include "game/rules/units/rule_display.h"

#include <cstdarg>
#include <cstdio>

#include "game/rules/combat/combat_display.h"
#include "game/data/shell/display.h"
#include "game/data/map/mapobjects.h"

void RuleCursorToHex(std::int16_t x, std::int16_t y) { CombatFollowHex(x, y); }
void RuleClearMessageBar() { CombatClearMessageBar(); }

void RulePrintAt(std::int16_t x, std::int16_t y, const char* format, ...)
{
    char text[512];  // the longest message is a formatted order refusal of at most 500
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer text to fit and still ends it with a zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes through "%s", so a percent sign in it is printed and not read as a
    // format again.
    CombatPrintAt(x, y, "%s", text);
}

void RuleSetInk(std::uint8_t colour) { CombatSetInk(colour); }
void RuleRefresh() { CombatRefresh(); }
void RulePlaySound(std::int16_t effect) { CombatPlaySound(effect); }

void RuleAnimateShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                     std::int16_t picture, std::int16_t weapon)
{
    CombatAnimateShot(x0, y0, x1, y1, exact, picture, weapon);
}

void RuleCentreMapOnHex(std::int16_t x, std::int16_t y, std::int16_t side)
{
    CurrentDisplay().CentreMapOnHex(x, y, 1, side);
}

void RuleCentreMapOnHexQuietly(std::int16_t x, std::int16_t y, std::int16_t side)
{
    CurrentDisplay().CentreMapOnHex(x, y, 0, side);
}

void RuleScrollViewToCursor() { CombatScrollViewToCursor(); }
void RuleRecordDrawing(bool on) { CombatRecordDrawing(on); }

void RulePresent()
{
    CurrentDisplay().Present();
}

void RuleShowStep(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    // A true result means the display has shown the step itself; otherwise the map object is put
    // straight on the new hex.
    if (CurrentDisplay().ShowStep(unit, x, y)) return;
    PlaceMapObject(unit, x, y);
}

void RuleDrawUnitPanel(std::int16_t unit)
{
    CurrentDisplay().DrawUnitPanel(unit);
}

void RulePlaceUnitMarkers()
{
    CurrentDisplay().PlaceUnitMarkers();
}

void RuleSetUnitDisplayIcon(std::int16_t side, std::int16_t unit)
{
    CurrentDisplay().SetUnitDisplayIcon(side, unit);
}

void RuleDrawHexCircle(std::int16_t x, std::int16_t y, std::int16_t radius, std::int16_t colour)
{
    CurrentDisplay().DrawHexCircle(x, y, radius, colour);
}

void RulePrepareEngineerBar()
{
    CurrentDisplay().PrepareEngineerBar();
}

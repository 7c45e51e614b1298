/*
 * Formats a report and shows it in the message bar, holding the program for the waits before
 * restoring the plain ink.
 */
#include "game/rules/combat/rule_messages.h"

#include <cstdarg>
#include <cstdio>

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/units/rule_display.h"
#include "game/data/shell/waits.h"

void ShowRuleMessage(std::int16_t x, std::int16_t y, std::uint32_t waitBefore, std::uint32_t waitAfter,
                     const char* format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    RuleClearMessageBar();
    RuleSetInk(kMessageInk);
    // The finished text goes through %s, so a percent sign in it is not read as a format.
    RulePrintAt(x, y, "%s", text);
    RuleRefresh();
    if (waitBefore > 0) WaitMs(waitBefore);
    CombatMessageDelay();
    if (waitAfter > 0) WaitMs(waitAfter);
    RuleSetInk(kPlainInk);
}

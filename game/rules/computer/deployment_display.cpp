/*
 * Passes the landing-craft question to the current display and narrows its answer.
 */
#include "game/rules/computer/deployment_display.h"

#include "game/data/shell/display.h"

std::int16_t AskLandingCraft(const char* nation)
{
    return static_cast<std::int16_t>(CurrentDisplay().AskLandingCraft(nation));
}

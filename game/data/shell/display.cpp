/*
 * Keeps one current display, never null, and passes every change on to the display roles.
 */
#include "game/data/shell/display.h"

#include "game/data/display/display_roles.h"

namespace {
Display gHeadless;
Display* gDisplay = &gHeadless;
} // namespace

Display& CurrentDisplay() { return *gDisplay; }

Display* InstallDisplay(Display* display)
{
    Display* previous = gDisplay;
    gDisplay = display != nullptr ? display : &gHeadless;
    InstallDisplayRoles({gDisplay, gDisplay, gDisplay, gDisplay, gDisplay});
    // The built-in display is reported as nullptr, so handing the result back to InstallDisplay
    // restores the earlier state.
    return previous == &gHeadless ? nullptr : previous;
}

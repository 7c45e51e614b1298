#include "game/data/shell/display.h"

namespace {
Display gHeadless;
Display* gDisplay = &gHeadless;
} // namespace

Display& CurrentDisplay() { return *gDisplay; }

Display* InstallDisplay(Display* display)
{
    Display* previous = gDisplay;
    gDisplay = display != nullptr ? display : &gHeadless;
    return previous == &gHeadless ? nullptr : previous;
}

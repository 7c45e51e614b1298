/*
 * Reports Shift as held only once the option has been enabled, reading the key's state at the
 * moment of the call.
 */
#include "game/shell/state/shift_option.h"

#include "game/shell/core/main_window.h"
#include "platform/window_messages.h"

namespace {
bool gShiftOptionEnabled = false;
} // namespace

void EnableShiftOption() { gShiftOptionEnabled = true; }

bool IsShiftOptionActive()
{
    return gShiftOptionEnabled && GameWindowLayer().AsyncKeyState(plat::vk::kShift) != 0;
}

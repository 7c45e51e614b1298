/*
 * Reports the Shift key only after the option is enabled; once enabled, it stays so.
 */
#include "game/data/shell/shift_option.h"

#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

namespace {
bool gShiftOptionEnabled = false;
} // namespace

void EnableShiftOption() { gShiftOptionEnabled = true; }

bool IsShiftOptionActive()
{
    return gShiftOptionEnabled && GameWindowLayer().AsyncKeyState(plat::vk::kShift) != 0;
}

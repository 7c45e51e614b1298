/*
 * Forwards the busy flag to the one installed hook, if any.
 */
#include "game/core/shell/busy_cursor.h"

namespace {
BusyCursorHook gHook = nullptr;
} // namespace

void SetBusyCursorHook(BusyCursorHook hook) { gHook = hook; }

void ShowBusyCursor(bool busy)
{
    if (gHook) gHook(busy);
}

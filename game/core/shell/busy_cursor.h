// The hourglass that long rule passes show. The rules call ShowBusyCursor;
// the drawing layer installs what it does, so a rule never reaches a screen.
#pragma once

using BusyCursorHook = void (*)(bool busy);
void SetBusyCursorHook(BusyCursorHook hook);
// Hourglass while busy, the arrow afterwards; nothing until a hook is installed.
void ShowBusyCursor(bool busy);

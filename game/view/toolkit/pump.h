// One event step of a screen loop: dispatch the pending window messages
// (this is when InputState changes), let the refresh hook draw, present.
#pragma once

#include <cstdint>

// Installed by the battle recorder; called with a pane number each step.
using RefreshHook = void (*)(std::int32_t pane);
extern RefreshHook gRefreshHook;

void PumpAndRefresh();
void PumpAndRefreshPane(std::int32_t pane);

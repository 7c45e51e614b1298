/*
 * Handles window messages, passes the pane to the refresh hook if screen updates are on, then
 * presents the screen either way.
 */
#include "game/shell/ui/pump.h"

#include "game/shell/ui/drawing_surfaces.h"
#include "game/shell/core/main_window.h"

RefreshHook gRefreshHook = nullptr;

void PumpAndRefreshPane(std::int32_t pane)
{
    GameWindowLayer().Pump();
    if (ScreenUpdatesOn && gRefreshHook != nullptr) gRefreshHook(pane);
    PresentScreen();
}

void PumpAndRefresh() { PumpAndRefreshPane(CurrentPane); }

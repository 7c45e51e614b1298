/*
 * Pumps window messages, calls the refresh hook if one is set and updates are on, and presents
 * either way.
 */
#include "game/view/toolkit/pump.h"

#include "game/core/shell/main_window.h"

#include "game/view/toolkit/drawing_surfaces.h"

RefreshHook gRefreshHook = nullptr;

void PumpAndRefreshPane(std::int32_t pane)
{
    GameWindowLayer().Pump();
    if (ScreenUpdatesOn && gRefreshHook != nullptr) gRefreshHook(pane);
    PresentScreen();
}

void PumpAndRefresh() { PumpAndRefreshPane(CurrentPane); }

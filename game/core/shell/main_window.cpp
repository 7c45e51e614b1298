/*
 * Builds the window layer on first use and shares it afterwards.
 */
#include "game/core/shell/main_window.h"

plat::WindowLayer& GameWindowLayer()
{
    static plat::WindowLayer layer;
    return layer;
}

/*
 * Builds the one window layer on the first call, so callers do not depend on the order in which
 * globals are constructed.
 */
#include "game/shell/core/main_window.h"

plat::WindowLayer& GameWindowLayer()
{
    static plat::WindowLayer layer;
    return layer;
}

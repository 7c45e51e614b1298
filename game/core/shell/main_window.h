// The game's one window layer and its main window.
#pragma once

#include "platform/window_layer.h"

plat::WindowLayer& GameWindowLayer();

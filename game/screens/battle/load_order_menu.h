// The load order of the orders-phase and deployment screens: a carrier
// unloads its chain, anyone else picks a unit on the map to load onto (or
// into), or mounts up a hex or a whole platoon.
#pragma once

#include <cstdint>

// Button identifiers of the "Load Unit" panel.
enum LoadPanelButton : std::int16_t {
    kLoadZoomIn = 2,
    kLoadZoomOut = 3,
    kLoadCentre = 4,
    kLoadCancel = 5,
    kLoadMountHex = 6,
    kLoadMountPlatoon = 7,
};

// The unit to keep selected: the carrier after a load, the last unit off
// after an unload, else the unit itself.
std::int16_t LoadOrderMenu(std::int16_t unit);

// The click of the menu on a unit of the map: the carrier when the two were
// loaded, else -1 after the refusal's message.
std::int16_t LoadOntoClickedUnit(std::int16_t unit, std::int16_t clicked);

// What the computer's half-turn shows and reads of the screen: the turn's
// screen, the mission banner, the frame, the minimap, the map cursor and the
// keys a watching player may press. The presentation layer installs the real
// hooks at start-up (InstallComputerDisplay); tests install recorders. A
// missing hook does nothing (a missing key hook reads no key).
#pragma once

#include <cstdint>

struct ComputerDisplay {
    // The hourglass, the battle layout, the bars and map cleared, the map centred on its middle.
    void (*PrepareTurnScreen)() = nullptr;
    void (*ShowMissionBanner)(std::int16_t side, std::int16_t mission) = nullptr;
    void (*Present)() = nullptr;
    // One window-message pump; the last key (cleared), 0 for none.
    int (*PumpAndTakeKey)() = nullptr;
    void (*Pump)() = nullptr;
    void (*CentreMapOnHex)(std::int16_t x, std::int16_t y, std::uint8_t redraw, std::int16_t side) = nullptr;
    void (*DrawMinimap)(std::int16_t side, std::uint8_t present) = nullptr;
    void (*SetMapCursorHidden)(std::uint8_t hidden) = nullptr;
    void (*ArrowCursor)() = nullptr;
    // Panels and help cleared, the battle button sheet selected.
    void (*PanelsForTurn)() = nullptr;
    void (*ClearHexShading)() = nullptr;
    // The keys' work on the screen.
    void (*NextZoomLevel)() = nullptr;
    void (*ToggleSmokeLayer)() = nullptr;
    void (*PreferencesScreen)() = nullptr;  // then the battle screen rebuilt
    void (*ToggleVictoryMarkers)() = nullptr;
    // The opening plans: the action picture on a 640-wide screen, else the
    // whole screen cleared; and the whole screen cleared after the air plan.
    void (*PlanningScreen)() = nullptr;
    void (*ClearWholeScreen)() = nullptr;
    // A key message in the bottom message bar at (18, 4).
    void (*KeyMessage)(const char* text) = nullptr;
};

void SetComputerDisplay(const ComputerDisplay& display);
const ComputerDisplay& CurrentComputerDisplay();

// The deployment screen's own state and parts, shared by its source files.
#pragma once

#include <cstdint>

#include "game/data/editor/generator_state.h"

namespace deployment {

inline constexpr std::int16_t kNoClick = 222;
inline constexpr std::int16_t kQuitId = 21;

struct Screen {
    std::int16_t side = 0;          // 0 or 1 deploys; 2 or more views the map
    std::int16_t unit = -1;         // the unit the commands apply to
    std::uint8_t homeEdge = 0;      // of the side the screen was opened for
    std::int16_t lineOffset = 0;
    std::int16_t line = 0;
    bool amphibiousAttacker = false;
    std::int16_t lastClickX = kNoClick;
    std::int16_t lastClickY = kNoClick;
    bool redraw = true;
    bool leave = false;
    // The generator's one-shot options as the map was last made, put back
    // before the map is made again for the same location.
    GeneratorOptions generatorOptions = LastGeneratorOptions;
    bool ViewMap() const { return side >= 2; }
};

// Builds the mode's buttons and help texts on the shared panel.
void AddDeploymentButtons(const Screen& s);
void AddViewMapButtons();
// Runs a pressed button's command; false when the id is not one of the mode's.
bool RunDeploymentCommand(Screen& s, std::int16_t id);
bool RunViewMapCommand(Screen& s, std::int16_t id);
// The keys that have no button.
void RunDeploymentKey(Screen& s, std::int16_t key);
// Zoom one step in (+1) or out (-1) and centre on the cursor.
void ZoomMap(std::int16_t side, int step);
// Makes the unit current and its formation the current formation.
void SelectUnit(Screen& s, std::int16_t unit);
// The message bar cleared with one line at (x, y), then a wait.
void BarMessage(std::int16_t x, std::int16_t y, std::uint32_t ms, const char* text);

} // namespace deployment

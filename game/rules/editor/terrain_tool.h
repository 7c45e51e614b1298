// The map editor's terrain tools: one tool applied to one hex, to an area of
// hexes, and the free map-text slot. The MAP EDIT screen applies its current
// tool where the user clicks; the deployment's BUILD menu digs trenches with
// tool 56, paid from the side's build points. A tool rewrites only its hex's
// terrain: the caller redraws and runs the whole-map passes.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kEmptyTool = 6;  // the MAP EDIT screen's "no tool"
inline constexpr std::int16_t kTrenchTool = 56;

// The special building the editor's special-building button stands at:
// 0 government, 1 factory, 2 airfield building, 3 miscellaneous. Kept for the
// whole run of the game.
extern std::int16_t SpecialBuildingKind;

// The climate's codes that the tools paint, derived from the scenario's
// season, month, theme and location and the climate switches.
struct ClimateCodes {
    std::int16_t rough = 5;        // rough family
    std::int16_t trees = 17;       // tree code
    std::int16_t wheat = 55;       // first field code
    std::int16_t crops = 9;        // second field code
    std::int16_t orchard = 262;
};
ClimateCodes CurrentClimateCodes();

// Applies the tool to the hex; the border ring and unknown tools are ignored.
void ApplyEditorTerrainTool(std::int16_t x, std::int16_t y, std::int16_t tool);
// Applies the tool to every inner hex whose distance from the centre is below
// range, both taken as unsigned 16-bit numbers (a negative range is the map).
void ApplyToolInRadius(std::int16_t cx, std::int16_t cy, std::int16_t tool, std::int16_t range);
// The first map-text slot 1..99 with no text, or -1.
std::int16_t FindFreeHexLabel();
// The name the MAP EDIT screen shows for a tool; "" for an unknown one.
const char* EditorToolName(std::int16_t tool);

// How the map-text tool takes its text: the presentation installs an editor
// that prompts in the message bar and fills the 64-byte buffer (empty after
// Esc). Without one the map-text tool does nothing.
using MapTextEditor = void (*)(char* buffer, int size);
void SetMapTextEditor(MapTextEditor editor);

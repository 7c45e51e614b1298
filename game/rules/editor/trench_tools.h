// The map editor's trench tool, which the deployment's build menu also uses
// to dig fire trenches paid from the side's build points.
#pragma once

#include <cstdint>

#include "game/rules/editor/stream_lines.h"

inline constexpr std::int16_t kTrenchTool = 56;

// Applies a map-editor tool to one hex; tool 56 lays one fire-trench hex
// (outside the editor it charges CurrentSide one build point for a new
// trench hex, and does nothing when the side has none).
void ApplyEditorTerrainTool(std::int16_t x, std::int16_t y, std::int16_t tool);

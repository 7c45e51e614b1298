// The map editor's trench tools, which the deployment's build menu also uses
// to dig fire trenches paid from the side's build points.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kTrenchTool = 56;

// Applies a map-editor tool to one hex; tool 56 lays one fire-trench hex
// (outside the editor it charges CurrentSide one build point for a new
// trench hex, and does nothing when the side has none).
void ApplyEditorTerrainTool(std::int16_t x, std::int16_t y, std::int16_t tool);
// Picture of the trench piece of the hex from its trench neighbours; writes
// the single joining direction, or 99, through direction.
std::int16_t TrenchLineHexStep(std::int16_t x, std::int16_t y, std::int16_t& direction);
// Lays a fire trench from (x0, y0) to (x1, y1); outside the editor each new
// trench hex costs one build point of CurrentSide. Returns the last heading,
// or -1 when nothing (more) could be laid.
std::int16_t BuildTrenchLine(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                             std::int16_t& direction);

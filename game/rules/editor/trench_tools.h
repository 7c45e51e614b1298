// The map editor's trench tool, which the deployment's build menu also uses
// to dig fire trenches paid from the side's build points: ApplyEditorTerrainTool
// with kTrenchTool, and BuildTrenchLine for a line.
#pragma once

#include "game/rules/editor/stream_lines.h"
#include "game/rules/editor/terrain_tool.h"

#include "game/editor/rules/trench_tools.h"

// not yet built: the map editor's tools.
void ApplyEditorTerrainTool(std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: the trench pieces.
std::int16_t TrenchLineHexStep(std::int16_t, std::int16_t, std::int16_t& direction)
{
    direction = 99;
    return -1;
}

// not yet built: the trench line walk; nothing is laid.
std::int16_t BuildTrenchLine(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t& direction)
{
    direction = 99;
    return -1;
}

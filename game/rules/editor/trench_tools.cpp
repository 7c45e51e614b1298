#include "game/rules/editor/trench_tools.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/map_bounds.h"
#include "game/rules/map/terrain_flags.h"

namespace {

bool HasTrench(std::int16_t x, std::int16_t y)
{
    return (static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) & Terrain::Trench) != 0;
}

// Outside the editor a new trench hex costs CurrentSide one build point;
// false when the side has none left.
bool Charge(std::int16_t x, std::int16_t y)
{
    if (InScenarioEditor || CurrentSide < 0 || CurrentSide > 1) return true;
    std::uint16_t& points = gMineBuy2[CurrentSide];
    if (points == 0) return false;
    if (!HasTrench(x, y)) --points;
    return true;
}

void Dig(std::int16_t x, std::int16_t y)
{
    const int i = HexIndex(x, y);
    gRoad[i] = -1;
    gField[i] = -1;
    gBlock[i].TerrainFlags = static_cast<std::int32_t>(Terrain::Trench);
}

} // namespace

void ApplyEditorTerrainTool(std::int16_t x, std::int16_t y, std::int16_t tool)
{
    // not yet built: the map editor's other tools.
    if (tool != kTrenchTool || IsOffMap(x, y) || !Charge(x, y)) return;
    Dig(x, y);
    std::int16_t direction = 0;
    gRiver[HexIndex(x, y)] = TrenchLineHexStep(x, y, direction);
}

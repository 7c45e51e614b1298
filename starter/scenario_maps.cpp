/*
 * Paints a scenario's ground into the game's global map state through the map editor's own
 * routines. OpenEditorMap comes first, as it sets the size, season and base terrain that the other
 * calls paint over. The ridge, line, wood and house calls then add features, and FinishEditorMap
 * runs its whole-map passes last.
 */
#include "starter/scenario_maps.h"

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/road_lines.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/editor/terrain_tool.h"
#include "game/rules/map/terrain_passes.h"

namespace starter_maps {

namespace {

// The map editor's tool numbers.
constexpr std::int16_t kLowHill = 9, kHill = 10, kHighHill = 29, kTrees = 13, kSecondaryRoad = 14, kPavedRoad = 15,
                       kStream = 16, kHouse = 17;

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

// The editor lays a line by its walk and then fits the pieces at both ends.
void FitEnds(std::int16_t tool, int x0, int y0, int x1, int y1)
{
    std::int16_t out = 0;
    for (const auto& h : {std::array<int, 2>{x0, y0}, std::array<int, 2>{x1, y1}}) {
        // Tested before HexIndex, so an end off the map never indexes the arrays; the other end is
        // still fitted.
        if (IsOffMap(S16(h[0]), S16(h[1]))) continue;
        const int i = HexIndex(h[0], h[1]);
        const std::int16_t x = S16(h[0]), y = S16(h[1]);
        if (tool == kStream) {
            gRiver[i] = StreamHexStep(x, y, out);
            continue;
        }
        // A road hex where no piece fits keeps its own.
        const std::int16_t piece = tool == kPavedRoad ? PavedRoadHexStep(x, y, out) : SecondaryRoadHexStep(x, y, out);
        if (piece != -1) (tool == kPavedRoad ? gPaved : gRoad)[i] = piece;
    }
}

} // namespace

void OpenEditorMap(int columns, int rows, std::uint32_t seed)
{
    // Seed, size and base terrain are all set before the clear, which fills the map from them.
    SeedRandom(seed);
    MapWidth = columns;
    MapHeight = rows;
    ScenarioState.Season = 1;
    BaseTerrainCode = TerrainCodes::SummerClear;
    ClearMapToBaseTerrain();
}

void LayRidge(int column, int row0, int row1)
{
    static constexpr std::int16_t kByDistance[3] = {kHighHill, kHill, kLowHill};
    // The distance from the crest picks the tool: column 10 gets kHighHill, 9 and 11 kHill, 8 and
    // 12 kLowHill. Nothing is laid if row0 exceeds row1.
    for (int y = row0; y <= row1; ++y)
        for (int d = -2; d <= 2; ++d) ApplyEditorTerrainTool(S16(column + d), S16(y), kByDistance[d < 0 ? -d : d]);
}

void LaySecondaryRoad(int x0, int y0, int x1, int y1)
{
    BuildSecondaryRoad(S16(x0), S16(y0), S16(x1), S16(y1), -1);
    FitEnds(kSecondaryRoad, x0, y0, x1, y1);
}

void LayPavedRoad(int x0, int y0, int x1, int y1)
{
    BuildPavedRoad(S16(x0), S16(y0), S16(x1), S16(y1), -1);
    FitEnds(kPavedRoad, x0, y0, x1, y1);
}

void LayStream(int x0, int y0, int x1, int y1)
{
    std::int16_t out = -1;
    BuildStream(S16(x0), S16(y0), S16(x1), S16(y1), out);
    FitEnds(kStream, x0, y0, x1, y1);
}

void PlantWood(int cx, int cy, int radius) { ApplyToolInRadius(S16(cx), S16(cy), kTrees, S16(radius + 1)); }

void PlaceHouses(std::initializer_list<std::array<int, 2>> hexes)
{
    for (const auto& h : hexes) ApplyEditorTerrainTool(S16(h[0]), S16(h[1]), kHouse);
}

void FinishEditorMap()
{
    RefitLinePieces();
    FinishLineFeatures();
    RemapTerrainPictures();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
}

bool FindHexWithFlags(std::uint32_t flags, int& x, int& y)
{
    // The outputs are the loop counters, so a hit leaves them on the lowest matching column, then
    // row, inside the border; after a miss they hold no valid result. Flags of 0 match the first
    // hex tried, 1,1.
    for (x = 1; x < MapWidth - 1; ++x)
        for (y = 1; y < MapHeight - 1; ++y)
            if ((static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) & flags) == flags) return true;
    return false;
}

} // namespace starter_maps

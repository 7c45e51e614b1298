// The terrain tests' fixture: the battle state and the generator's shared
// values reset, a summer map of the given size wiped to its base ground.
#pragma once

#include <cstdint>
#include <utility>

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

#include "tests/common/battle_test.h"

namespace terrain_test {

inline HexCell& At(int x, int y) { return gBlock[HexIndex(x, y)]; }
inline std::int16_t& CodeAt(int x, int y) { return gTerId[HexIndex(x, y)]; }
inline std::uint32_t FlagsAt(int x, int y) { return static_cast<std::uint32_t>(At(x, y).TerrainFlags); }
inline int BankOf(std::int16_t picture) { return picture / kPictureBank; }
inline int FrameOf(std::int16_t picture) { return picture % kPictureBank; }
// The neighbour of a hex in a direction.
std::pair<int, int> Step(int d, int x, int y);

// The planes and record of one hex, compared byte for byte.
struct HexSnapshot {
    HexCell cell;
    HexEdgeRecord edge;
    std::int16_t planes[7];
    static HexSnapshot Of(int x, int y)
    {
        const int i = HexIndex(x, y);
        return {gBlock[i], gEdge[i], {gTerrain[i], gRiver[i], gRoad[i], gPaved[i], gField[i], gSmoke[i], gTerId[i]}};
    }
};
bool SameBytes(const HexSnapshot& a, const HexSnapshot& b);

class TerrainTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ResetGeneratorState();
        OpenMap(20, 20, 1, 6);
    }
    // A map of the size in that season and month, wiped to its base ground.
    static void OpenMap(int width, int height, int season, int month)
    {
        MapWidth = width;
        MapHeight = height;
        ScenarioState.Season = static_cast<std::uint8_t>(season);
        ScenarioState.Month = static_cast<std::uint8_t>(month);
        ScenarioState.Theme = 1;
        BaseTerrainCode = season == 0 ? TerrainCodes::DesertGround
                          : season == 2 ? TerrainCodes::WinterGround
                                        : TerrainCodes::SummerClear;
        ClearMapToBaseTerrain();
    }
    // A dry hex of plain ground at a level.
    static void Ground(int x, int y, int level, std::int16_t family = TerrainCodes::SummerClear)
    {
        At(x, y).Level = static_cast<std::int16_t>(level);
        At(x, y).TerrainFlags = 0;
        CodeAt(x, y) = FamilyCode(family, HeightClassOfLevel(level));
    }
};

} // namespace terrain_test

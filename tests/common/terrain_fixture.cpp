/*
 * Steps to a neighbouring hex with the game's own StepHex, and compares hex snapshots as raw
 * bytes.
 */
#include "tests/common/terrain_fixture.h"

#include <cstring>

#include "game/core/hex/hexgeom.h"

namespace terrain_test {

std::pair<int, int> Step(int d, int x, int y)
{
    std::int16_t nx = 0, ny = 0;
    StepHex(static_cast<std::int16_t>(d), 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
    return {nx, ny};
}

bool SameBytes(const HexSnapshot& a, const HexSnapshot& b)
{
    // Compared member by member, so padding between the members cannot matter, though any inside
    // HexCell or HexEdgeRecord would.
    return std::memcmp(&a.cell, &b.cell, sizeof a.cell) == 0 && std::memcmp(&a.edge, &b.edge, sizeof a.edge) == 0 &&
           std::memcmp(a.planes, b.planes, sizeof a.planes) == 0;
}

} // namespace terrain_test

/*
 * Compares two HexSnapshots byte for byte across cell, edge and planes, so any padding counts too.
 */
#include "terrain_fixture.h"

#include <cstring>

namespace terrain_test {

bool SameBytes(const HexSnapshot& a, const HexSnapshot& b)
{
    return std::memcmp(&a.cell, &b.cell, sizeof a.cell) == 0 && std::memcmp(&a.edge, &b.edge, sizeof a.edge) == 0 &&
           std::memcmp(a.planes, b.planes, sizeof a.planes) == 0;
}

} // namespace terrain_test

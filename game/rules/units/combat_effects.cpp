#include "game/rules/units/combat_effects.h"

#include <algorithm>

#include "game/data/records/records_tables.h"
#include "game/shell/core/hexgeom.h"
#include "game/shell/core/random.h"

// not yet built: the experience tallies of units and leaders.
void AddUnitExperience(std::int16_t) {}
// not yet built: the experience tallies of units and leaders.
void AddKillExperience(std::int16_t) {}

// not yet built: the explosion of a carried load; nothing goes off yet.
std::int16_t DetonateCarriedLoad(std::int16_t)
{
    return 0;
}

void AddSmokeToHex(std::int16_t x, std::int16_t y, std::int16_t amount)
{
    if (x < 1 || x > MapWidth - 2 || y < 0 || y > MapHeight - 1 || x >= kMapColumns || y >= kMapRows) return;
    HexCell& cell = gBlock[HexIndex(x, y)];
    if (cell.SmokeFire > 100) return;
    cell.SmokeFire = static_cast<std::uint8_t>(std::clamp(cell.SmokeFire + amount, 0, 100));
    // not yet built: the smoke picture variant of the hex and the redraw flag.
}

void ScatterShot(std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t& outX, std::int16_t& outY)
{
    outX = x;
    outY = y;
    if (IsOffMap(x, y)) return;
    for (int i = 0; i < n; ++i)
        StepHex(Random(6), 1, outX, outY, outX, outY);
    if (outX < 0) outX = 1;
    if (outX >= MapWidth) outX = static_cast<std::int16_t>(MapWidth - 1);
    if (outY < 0) outY = 0;
    if (outY >= MapHeight) outY = static_cast<std::int16_t>(MapHeight - 1);
}

// not yet built: blast damage to terrain, buildings and units around the hex.
void ExplosionAtHex(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

bool HexIsWater(std::int16_t x, std::int16_t y)
{
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return false;
    return (gBlock[HexIndex(x, y)].TerrainFlags & 0x800) != 0;
}

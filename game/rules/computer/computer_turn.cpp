#include "game/rules/computer/computer_turn.h"

#include "game/rules/computer/computer_state.h"

#include <algorithm>

#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/distances.h"
#include "game/data/ob/ob_cache.h"
#include "game/core/shell/random.h"
#include "game/rules/combat/reinforcements.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/class_sets.h"
#include "game/core/shell/hexgeom.h"


namespace {

// A battery of the side that could take a new bombardment at the hex.
bool FreeBattery(std::int16_t u, int side, std::int16_t x, std::int16_t y)
{
    const UnitRecord& r = gUnit[u];
    if (!r.InUse || r.Side != side || !r.IndirectFire || r.IsAircraft || (r.NotYetArrived && !r.OffMap)) return false;
    if (r.Status > StatusPinned || r.Target == kTargetBombardHex || r.Target == kTargetFireSmoke ||
        r.Target == kTargetClusterHex)
        return false;
    const std::int16_t w = r.WeaponSlot[0];
    if (w < 0 || w >= kWeaponSlots || r.Ammo[0][AmmoHE] == 0) return false;
    if (r.OffMap) return true;
    return gLoc[u].X >= 0 && HexDistance(gLoc[u].X, gLoc[u].Y, x, y) <= WeaponCache[w].Range;
}

} // namespace

void ReactToActivityAtHex(std::int16_t x, std::int16_t y, std::int16_t chance, std::int16_t side)
{
    const int reacting = side == 0 ? 1 : 0;
    // not yet built: the scenario's "no artillery" setting; every battle allows it.
    if (!ComputerPlaysSide(reacting) || chance < 1) return;
    if (x < 1 || y < 1 || x >= MapWidth - 1 || y >= MapHeight - 1) return;
    if (!(Random(100) <= chance)) return;
    int c = chance;
    if (c < 33 && Random(99) > 50) c = 33;
    int assigned = 0;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        if (!FreeBattery(u, reacting, x, y) || !(Random(100) < c)) continue;
        UnitRecord& r = gUnit[u];
        r.Target = kTargetBombardHex;
        r.TargetX = static_cast<std::uint8_t>(x);
        r.TargetY = static_cast<std::uint8_t>(y);
        r.Spotter = u;
        r.ShotsAtTarget = 0;
        r.ArtilleryDelay = static_cast<std::uint8_t>(std::clamp<int>(FireMissionResponseTime(u, u, 0), 0, 255));
        ++assigned;
        c = std::max(c - 10, 1);
        if (assigned > 3) c = std::min(c, 20);
    }
}


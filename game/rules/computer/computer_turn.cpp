#include "game/rules/computer/computer_turn.h"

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

// not yet built: choosing opening bombardment targets.
void AssignOpeningBombardment(std::int16_t) {}

// not yet built: the hotkeys of the computer's turn.
void HandleBattleHotkeys() {}

std::int16_t NearestEnemyDistance(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return 999;
    std::int16_t best = 999;
    for (std::int16_t e = 0; e < UnitCount; ++e) {
        const UnitRecord& r = gUnit[e];
        // Demolition charges are not enemies anyone keeps away from.
        if (!r.InUse || r.Side == gUnit[unit].Side || r.NotYetArrived || r.Status >= StatusAbandoned ||
            r.UnitClass == kDemolitionClass)
            continue;
        const MapObjectRecord& a = gLoc[unit];
        const MapObjectRecord& b = gLoc[e];
        // Units at their own hexes on the map need no carrier walk.
        const bool plain = gUnit[unit].Carrier == -1 && r.Carrier == -1 && a.X >= 0 && b.X >= 0;
        const auto d = plain ? HexDistance(a.X, a.Y, b.X, b.Y) : static_cast<std::int16_t>(UnitDistance(unit, e));
        if (d < best) best = d;
    }
    return best;
}

namespace {

bool ComputerPlays(int side) { return ControlMode == side || ControlMode == 3; }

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
    if (!ComputerPlays(reacting) || chance < 1) return;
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

// not yet built: the computer's moves and fire; only its reinforcements come in.
void RunComputerTurn(std::int16_t side)
{
    StartRecording(side);  // the watching player sees the computer's turn from a full snapshot
    ArriveReinforcements(side);
}

#include "game/rules/computer/computer_turn.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/support_planning.h"

namespace {

// May unit j of the reacting side shell the hex? Guns and mortars on the map
// within range, off-map artillery at any distance; the chance is drawn after
// the unit's own tests and before the range.
bool Reacts(std::int16_t j, int side, std::int16_t x, std::int16_t y, int n)
{
    const UnitRecord& u = gUnit[j];
    if (!u.InUse || u.Side != side || u.ReinforcementTurn != 0) return false;
    const std::int16_t w = u.WeaponSlot[0];
    const bool armed = w >= 0 && w < kWeaponSlots && u.Ammo[0][AmmoHE] > 0 && u.Status <= StatusPinned;
    if (IsMortarClass(j) || IsGunClass(j)) {
        if (!armed || u.Target >= 1001 || gLoc[j].X < 0 || gLoc[j].Y < 0 || !(Random(100) <= n)) return false;
        return HexDistance(gLoc[j].X, gLoc[j].Y, x, y) < WeaponCache[w].Range;
    }
    if (IsOffMapArtilleryClass(j)) return armed && u.Target <= 1000 && Random(100) <= n;
    return false;
}

// Lets a computer side bombard a hex where activity was noticed.
void ReactToActivity(std::int16_t x, std::int16_t y, std::int16_t chance, std::int16_t side)
{
    const int reacting = side == 0 ? 1 : 0;
    if (!ComputerPlaysSide(reacting) || ScenarioState.Turn == 0 || chance < 1) return;
    if (!IsInsideMapBorder(x, y)) return;
    if (!(Random(100) <= chance)) return;
    int n = chance;
    if (n < 33 && Random(99) > 50) n = 33;
    int fired = 0;
    for (std::int16_t j = 0; j < UnitCount && j < kMaxUnits; ++j) {
        if (!Reacts(j, reacting, x, y, n)) continue;
        UnitRecord& r = gUnit[j];
        r.Target = kTargetBombardHex;
        r.TargetX = static_cast<std::uint8_t>(x);
        r.TargetY = static_cast<std::uint8_t>(y);
        r.Spotter = j;
        r.ArtilleryDelay = static_cast<std::uint8_t>(std::clamp<int>(FireMissionResponseTime(j, j, 0), 0, 255));
        n = n - 10 < 0 ? 1 : n - 10;
        if (++fired > 3) n = std::min(n, 20);
    }
}

} // namespace

void InstallComputerHooks()
{
    ComputerHooks hooks;
    hooks.reactToActivity = &ReactToActivity;
    SetComputerHooks(hooks);
}

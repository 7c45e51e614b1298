// Smoke shells at a hex, and the minelets that cluster weapons scatter.
#include <algorithm>

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_display.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/indirect_fire.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/range_to_target.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/rules/combat/minefields.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/data/flow/battle_state.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"
#include "game/core/numbers/random.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"

namespace {

// Puts smoke on the map one shell at a time and lays the small minefields left by scattered
// minelets. FireSmoke checks the order, works out the scatter, then charges, animates and adds the
// smoke. Shells of one salvo are tied together by ShotFiredFlag and the stored last impact: the
// first shell to land sets both, and later ones build on them. ScatterMinelets stands apart and
// keeps the hex's mine flags and its map marker in step.
constexpr std::int16_t kSmokeSlotOffsets[4] = {0, -1, 1, 2};
constexpr std::int16_t kSmokePicture = 1500;
constexpr std::int16_t kMinefieldPicture = 1426;
constexpr int kMaxMineDensity = 30;

// Returns the scatter in hexes before range and sight reduce it. Rockets, a missing observer, or a
// separate observer while the unit has yet to fire give 9. Otherwise both experience rolls must
// succeed for 2, and one failure gives 4.
std::int16_t SmokeScatter(std::int16_t u, std::int16_t o)
{
    const UnitRecord& U = gUnit[u];
    if ((o != u && U.ShotsFired == 0) || RocketClasses(U.UnitClass) || o < 0) return 9;
    return (Random(100) > U.Experience || Random(100) > gUnit[o].Experience) ? 4 : 2;
}

void AnimateSmoke(std::int16_t u, std::int16_t slot, std::int16_t ix, std::int16_t iy)
{
    // Shells after slot 0 are drawn only when the animation level is above 0.
    if (slot != 0 && gPref[PREF_ANIM_LEVEL] <= 0) return;
    std::int16_t fx = ix, fy = iy;
    if (gPref[PREF_ANIM_LEVEL] >= 2) {
        // From the firer's own hex, or where an off-map battery's fire enters the map.
        fx = gLoc[u].X;
        fy = gLoc[u].Y;
        OffMapEntryHex(u, fx, fy);
    }
    if (gPref[PREF_FAST_ART] == 0) {
        CombatAnimateShot(fx, fy, ix, iy, 1, kSmokePicture, -1);
        return;
    }
    const std::int16_t saved = gPref[PREF_ANIMATION];
    // Animation is switched off just for this call, so the player's setting must be put back
    // afterwards.
    gPref[PREF_ANIMATION] = 0;
    CombatAnimateShot(fx, fy, ix, iy, 1, kSmokePicture, 0);
    gPref[PREF_ANIMATION] = saved;
}

// The last free marker slot (off the map), or -1.
std::int16_t FreeMarkerSlot()
{
    for (int n = kObstacleLast; n >= kObstacleFirst; --n)
        if (gLoc[n].X < 1 && gLoc[n].Y < 1) return static_cast<std::int16_t>(n);
    return -1;
}

} // namespace

void FireSmoke(std::int16_t u, std::int16_t slot, std::int16_t x, std::int16_t y)
{
    if (u < 0 || u >= kMaxUnits || slot < 0 || slot > 3) return;
    UnitRecord& U = gUnit[u];
    // The shot limit is tested for slot 0 only, so a salvo that raises the count to 4 can still
    // finish its other slots.
    if (U.SmokeAmmo == 0 || (slot == 0 && U.ShotsAtTarget > 3)) {
        U.Target = -1;
        U.ShotsAtTarget = 0;
        return;
    }
    const std::int16_t w = U.WeaponSlot[slot];
    if (w < 0 || w >= kWeaponSlots) return;
    const WeaponRecord& W = WeaponCache[w];
    // Warhead 2 gives 60, 4 gives 80, and 5 is cut from 100 to 90.
    const auto density = static_cast<std::int16_t>(std::clamp(W.Warhead * 20, 60, 90));
    const std::int16_t o = ObserverOf(u);
    int S = SmokeScatter(u, o);
    // An off-map battery keeps this distance, so it gets no reduction and its first shell is
    // always scattered.
    int d = 99;
    if (!U.OffMap) {
        const bool line = o >= 0 && RangeToTarget(o, static_cast<std::int16_t>(-x), y) < 999;
        if (line) S /= 2;
        d = HexDistance(x, y, gLoc[u].X, gLoc[u].Y);
        if (d < 30) S /= 2;
        // A scatter of 9 seen by the observer from under 30 hexes goes 9, 4, 2. Only the direct
        // smoke order below can go under 2.
        S = std::max(S, 2);
        if (U.Target == kTargetLaySmoke && line && !MortarClasses(U.UnitClass) && d < W.Accuracy)
            S = (Random(static_cast<std::int16_t>(d + 100)) < U.Experience || d < 6) ? 0 : 1;
        AddSmokeToHex(gLoc[u].X, gLoc[u].Y, W.Warhead);
    }
    std::int16_t ix = x, iy = y;
    if (!ShotFiredFlag) {
        if (d > 1 && S > 0) ScatterShot(static_cast<std::int16_t>(S), x, y, ix, iy);
        ClampImpactToMap(ix, iy);
        gCombatMarks.LastImpactX = ix;
        gCombatMarks.LastImpactY = iy;
    } else {
        ix = gCombatMarks.LastImpactX;
        // With a first impact in row 20, slots 1, 2 and 3 land in rows 19, 21 and 22.
        iy = static_cast<std::int16_t>(gCombatMarks.LastImpactY + kSmokeSlotOffsets[slot]);
        // Later shells move the row off the first impact: keep them on the map like every impact.
        ClampImpactToMap(ix, iy);
    }
    if (ShownToViewer(u)) {
        CombatClearMessageBar();
        CombatPrintAt(4, 4, UnitClassKind[U.UnitClass] == 4 ? "%.15s making SMOKE\n" : "%.15s firing SMOKE\n", U.Name);
        CombatRefresh();
    }
    AddShotsFired(u, slot, 1, true);
    // Shots are counted for each shell, but smoke ammunition and the target count change once a
    // salvo.
    if (!ShotFiredFlag) {
        U.SmokeAmmo = static_cast<std::uint8_t>(U.SmokeAmmo - 1);
        U.ShotsAtTarget = static_cast<std::uint8_t>(std::min(255, U.ShotsAtTarget + 1));
        ShotFiredFlag = 1;
    }
    AnimateSmoke(u, slot, ix, iy);
    AddSmokeToHex(ix, iy, density);
    CombatScrollViewToCursor();
}

void ScatterMinelets(std::int16_t x, std::int16_t y)
{
    if (IsOffMap(x, y)) return;
    const int hex = HexIndex(x, y);
    if (gWire[hex]) return;
    std::int16_t marker = FindMinefieldObject(x, y);
    int density = 0;
    if (marker >= kObstacleFirst && marker <= kObstacleLast) {
        density = std::min<int>(gLoc[marker].TurretFacing, kMaxMineDensity);
    } else {
        marker = FreeMarkerSlot();
    }
    // An old field of 12 with a roll of 3 becomes 19, and repeated hits stop at 30.
    density = std::min(density + Random(7) + 4, kMaxMineDensity);
    gMine[hex] = 1;
    gMineDetect[hex] = 1;
    // With no free marker the hex is still mined and detected, but no strength or picture is
    // stored.
    if (marker < 0) return;
    MapObjectRecord& m = gLoc[marker];
    // The minefield rules read a field's strength from this word.
    m.TurretFacing = static_cast<std::int16_t>(density);
    PlaceMapObject(marker, x, y);
    m.Side = ViewingSide;
    m.Hidden = 0;
    // Densities below 20 use picture 1426, 20 to 29 use 1427, and 30 uses 1428.
    m.HullPicture = static_cast<std::int16_t>(kMinefieldPicture + std::clamp(density / 10 - 1, 0, 3));
    m.HullFacing = 5;
    m.TurretPicture = -1;
}

void MaybeScatterMinelets(std::int16_t x, std::int16_t y)
{
    if (Random(100) > 95) ScatterMinelets(x, y);
}

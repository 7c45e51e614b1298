/*
 * Carries one shell at a hex from the firing check to its effects. IndirectFireAtHex builds a
 * Shell record and passes it through the steps in a fixed order: readiness, observer, scatter
 * level, origin and distance, impact hex, display, explosion and hits, each reading what earlier
 * ones left in it. ClusterFireAtHex wraps that path for cluster rounds and pays for their
 * ammunition itself. ShotFiredFlag, ClusterRoundFlag and AmmoCountedFlag live outside the record
 * and tell a volley's first shell from its followers, so the moment they are set matters. Under
 * fast artillery, impacts go to ImpactQueue instead of the screen.
 */
#include "game/rules/combat/indirect_fire.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/battle/priority_targets.h"
#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/engineers.h"
#include "game/rules/combat/indirect_hits.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/units/combat_effects.h"
#include "game/rules/units/unit_status.h"

ImpactQueueRecord ImpactQueue;

namespace {

const battle_reset::Registrar kReset([] {
    ImpactQueue = ImpactQueueRecord{};
});

constexpr ClassGroup kFieldGuns{9, 184, 21, 39};
constexpr ClassGroup kVolleyRockets{31, 137, 43, 151, 236};
constexpr int kMessageX = 4;
constexpr int kMessageY = 4;

bool IsFlame(int c) { return c == 8 || c == 9; }

void Message(std::int16_t u, const char* format)
{
    if (!ShownToViewer(u)) return;
    CurrentMessages().ClearMessageBar();
    CurrentMessages().Print(kMessageX, kMessageY, format, gUnit[u].Name);
    CurrentMessages().Refresh();
}

// The off-map firer's origin: half way from its home edge to the hex.
void OffMapOrigin(const UnitRecord& U, std::int16_t x, std::int16_t y, std::int16_t& ox, std::int16_t& oy)
{
    oy = y;
    const int edge = U.Side < 2 ? ScenarioState.HomeEdge[U.Side] : 0;
    // With a map 100 columns wide and a target in column 40, home edge 0 gives column 20 and any
    // other edge gives 70. A Side of 2 or more is treated as edge 0.
    ox = static_cast<std::int16_t>(edge == 0 ? x / 2 : (x + MapWidth) / 2);
}

// The working state of one shell. x and y are the aim hex, which UnobservedFirstShell may move; S
// is the scatter level, where higher lands wider, and d the distance to the target, left at 99 for
// an off-map firer.
struct Shell {
    std::int16_t u, slot, x, y;
    std::int16_t kind = 0, w = -1, wh = 0, wclass = 0;
    std::int16_t o = -1;           // observer, -1 none
    // 999 stands for no line of sight, whether there is no observer or the observer cannot see the
    // hex.
    std::int16_t obsLine = 999;
    std::int16_t S = 0, d = 99;
    std::int16_t ox = 0, oy = 0;   // origin
    std::int16_t ix = 0, iy = 0;   // impact
    // Set by AreaFireScatter alone, so it stays 0 for other kinds of fire; the hit code halves its
    // chances on it.
    std::int16_t noLine = 0;
    bool pri = false, laser = false, aircraft = false, first = false;
};

// The first matching rule wins. After turn 0, an opening shot through a separate observer gets 4,
// and rockets get 4 at any time. A unit with fewer than three shots gets 3, unless it has an
// observer and both pass an experience roll. The rest, including non-rocket fire on turn 0, get 2.
std::int16_t ScatterLevel(Shell& s)
{
    const UnitRecord& U = gUnit[s.u];
    const bool obs = s.o >= 0;
    const int turn = ScenarioState.Turn;
    if (obs && s.o != s.u && U.ShotsAtTarget == 0 && turn > 0) return 4;
    if (RocketClasses(U.UnitClass)) return 4;
    if (U.ShotsAtTarget < 3 && turn > 0 &&
        (!obs || Random(100) > U.Experience || Random(100) > gUnit[s.o].Experience))
        return 3;
    return 2;
}

// Applies to the opening shot through a separate observer only, so it must run before
// IndirectFireAtHex raises ShotsAtTarget. The less experienced the observer, the more often the
// firer learns.
void ObserverLearning(const Shell& s)
{
    UnitRecord& U = gUnit[s.u];
    if (U.ShotsAtTarget != 0 || s.o < 0 || s.o == s.u) return;
    const UnitRecord& O = gUnit[s.o];
    if (Random(99) <= O.Experience) return;
    AddKillExperience(s.u);
    // A formation whose commander died leaves the link at -1: no leader learns then.
    const int leader = O.LeaderLink;
    if (leader < 0 || leader >= kMaxUnits) return;
    // The higher the rating, the rarer a gain; the test against 255 keeps the byte from wrapping
    // to 0.
    std::uint8_t& rating = gLeader[leader].Command[1];
    if (Random(80) > rating && rating < 255) rating = static_cast<std::uint8_t>(rating + 1);
}

// Adjusts the level from ScatterLevel, and the order counts: a priority hex sets 2, then field
// guns take one off, so a field gun on a priority hex starts at 1. Aircraft are set to 0 after
// both. Observer equipment is applied last and only for observer classes.
void PriorityAndAids(Shell& s)
{
    const UnitRecord& U = gUnit[s.u];
    s.pri = IsPriorityTargetHex(U.Side, s.x, s.y) != 0;
    // A hex with visible units can count as priority too. With an observer of experience 100, that
    // happens about half the time.
    if (CountUnhiddenUnitsAtHex(s.x, s.y) > 0 && s.o >= 0 && Random(200) <= gUnit[s.o].Experience) s.pri = true;
    if (s.pri) s.S = 2;
    if (kFieldGuns(U.UnitClass)) s.S = static_cast<std::int16_t>(s.S - 1);
    if (s.aircraft) s.S = 0;
    if (s.o < 0 || !ObserverClasses(gUnit[s.o].UnitClass)) return;
    const UnitRecord& O = gUnit[s.o];
    const bool designator = O.Equipment == 15;
    if (s.obsLine < 999 && s.o != s.u) {
        if (designator) {
            s.S = 1;
            s.laser = true;
        }
        // A range finder of 20 caps the level at 2, and within 39 hexes at 1, or at 0 when the
        // laser is also on.
        if (O.RangeFinder >= 20) {
            s.S = std::min<std::int16_t>(s.S, 2);
            if (HexDistance(gLoc[s.o].X, gLoc[s.o].Y, s.x, s.y) < 2 * O.RangeFinder)
                s.S = std::min<std::int16_t>(s.S, s.laser ? 0 : 1);
        }
    } else if (designator) {
        s.laser = true;
        s.S = std::min<std::int16_t>(s.S, 2);
    }
    if (s.laser && s.pri) s.S = 1;
}

// The first shell without an observer's line wanders off the aim hex.
void UnobservedFirstShell(Shell& s)
{
    UnitRecord& U = gUnit[s.u];
    if (s.obsLine != 999 || s.slot != 0 || U.ShotsAtTarget != 0 || s.aircraft) return;
    Message(s.u, s.o < 0 ? "%.15s has no spotter\n" : "%.15s spotter has no LOS\n");
    WaitMs(1000);
    CombatMessageDelay();
    // With an observer, both experience rolls must fail for the wide scatter; without one, the
    // firer's failure is enough. Otherwise the level from PriorityAndAids stands.
    if (Random(100) > U.Experience && (s.o < 0 || Random(100) > gUnit[s.o].Experience)) {
        if (s.laser) {
            s.S = s.pri ? 3 : 4;
            if (Random(99) > 70) s.S = static_cast<std::int16_t>(s.S - 1);
        } else {
            s.S = s.pri ? 4 : 6;
        }
    }
    ScatterShot(s.S, s.x, s.y, s.x, s.y);
    // The clamp has to come before the casts below, because a negative column stored in an
    // unsigned byte would become a large one.
    ClampImpactToMap(s.x, s.y);
    U.TargetX = static_cast<std::uint8_t>(s.x);
    U.TargetY = static_cast<std::uint8_t>(s.y);
    gCombatMarks.LastImpactX = s.x;
    gCombatMarks.LastImpactY = s.y;
    // The error is now part of the aim hex and the stored target, so the level is lowered to keep
    // it from being applied twice.
    s.S = 1;
}

void OriginAndDistance(Shell& s)
{
    UnitRecord& U = gUnit[s.u];
    if (U.OffMap) {
        OffMapOrigin(U, s.x, s.y, s.ox, s.oy);
        // Returning here skips the distance adjustments and the firing smoke, which make sense
        // only for a firer on the map.
        s.d = 99;
        return;
    }
    s.ox = gLoc[s.u].X;
    s.oy = gLoc[s.u].Y;
    // For the first bomb of an aircraft, the origin is moved onto the target. The distance then
    // comes out 0, no smoke is added at the origin, and ImpactHex starts from the aim hex and puts
    // the real origin back.
    if (BombCarryingAircraftClasses(U.UnitClass) && WeaponCache[s.w].Range < 2 && !ClusterRoundFlag && !ShotFiredFlag) {
        CurrentMessages().ClearMessageBar();
        CurrentMessages().Print(kMessageX, kMessageY, "BOMBING AREA");
        CurrentMessages().RefreshPane(3);
        WaitMs(500);
        std::int16_t mx = 0, my = 0;
        StepHex(static_cast<std::int16_t>(gLoc[s.u].HullFacing), 1, s.ox, s.oy, mx, my);
        CurrentMapEffects().PlaceMarker(mx, my);
        U.Target = kTargetAreaFire;
        CurrentMapEffects().ScrollViewToCursor();
        s.ox = U.TargetX;
        s.oy = U.TargetY;
        s.S = 0;
    }
    s.d = HexDistanceInt(U.TargetX, U.TargetY, s.ox, s.oy);
    // A firer that sees the hex itself, or is closer than six hexes, shoots tighter: no scatter up
    // to three hexes, one level less beyond.
    if (RangeToTarget(s.u, static_cast<std::int16_t>(-s.x), s.y) < 999 || s.d < 6) {
        if (s.d <= 3) s.S = 0;
        else if (s.S >= 2) s.S = static_cast<std::int16_t>(s.S - 1);
    }
    if (s.S < 2) {
        if (U.Target == kTargetAreaFire) {
            if (Random(99) < 86) s.S = 1;
        } else {
            // Up to 10 hexes this gives 0, since d - 10 is not positive. At 30 hexes the first
            // roll passes for 20 of 40 values, so level 1 comes up in roughly 43 of 100 cases.
            s.S = (Random(40) < s.d - 10 && Random(99) < 86 && s.d > 2) ? 1 : 0;
        }
    }
    if (s.ox != U.TargetX || s.oy != U.TargetY) AddSmokeToHex(s.ox, s.oy, s.wh);
}

// Offsets each axis by the difference of two rolls, which favours small shifts around the target.
// A k of 2 shifts by at most one, and 3 by at most two. When the shot count divides by three, k
// drops by one unless the rocket or class 210 rule applied; a k of 1 means no shift.
void Spread(Shell& s)
{
    const UnitRecord& U = gUnit[s.u];
    int k = (Random(99) > 66 || U.UnitClass == 211) ? 3 : 2;
    if (RocketClasses(U.UnitClass) || U.UnitClass == 210) k = 4;
    else if (U.ShotsAtTarget % 3 == 0) k -= 1;
    if (s.o < 0 && RandomRange1(3) == 1) k += 1;
    const auto n = static_cast<std::int16_t>(k);
    s.iy = static_cast<std::int16_t>(s.iy + Random(n) - Random(n));
    s.ix = static_cast<std::int16_t>(s.ix + Random(n) - Random(n));
}

// Replaces the impact chosen so far, working from the hex the caller asked for rather than the one
// UnobservedFirstShell may have moved to. At 40 hexes without a line, the level is 2 + 1 + 1 + 1 =
// 5.
void AreaFireScatter(Shell& s, std::int16_t x0, std::int16_t y0)
{
    const UnitRecord& U = gUnit[s.u];
    const int d = HexDistance(gLoc[s.u].X, gLoc[s.u].Y, x0, y0);
    const bool noLine = RangeToTarget(s.u, static_cast<std::int16_t>(-x0), y0) == 999;
    s.noLine = noLine ? 1 : 0;
    int S = 0;
    if (d < 2) S = 0;
    else if (d == 2) S = noLine ? 1 : 0;
    else if (d <= 10) S = (Random(99) > 76 || noLine) ? 2 : 1;
    else {
        S = 2;
        if (d > 15) ++S;
        if (d > 30) ++S;
        if (noLine || Random(99) >= 50) ++S;
    }
    S = std::min(S, 5);
    // A line of sight under 30 hexes limits the level to 2, and an experience roll can then remove
    // the scatter altogether.
    if (!noLine && d < 30) S = std::min(S, 2);
    if (!noLine && RandomBelow(200) < U.Experience) S = 0;
    ScatterShot(static_cast<std::int16_t>(S), x0, y0, s.ix, s.iy);
}

void ImpactHex(Shell& s, std::int16_t x0, std::int16_t y0)
{
    UnitRecord& U = gUnit[s.u];
    s.ix = U.TargetX;
    s.iy = U.TargetY;
    if (IsFlame(s.wclass) || s.d < 2) {
        s.ix = s.x;
        s.iy = s.y;
        // Clearing the flag makes s.first true below, so a flame or point-blank shell is counted
        // and shown as the start of a volley.
        ShotFiredFlag = 0;
        gCombatMarks.LastImpactX = s.x;
        gCombatMarks.LastImpactY = s.y;
        s.ox = gLoc[s.u].X;
        // Undoes the origin that OriginAndDistance may have moved onto the target for a bombing
        // aircraft.
        s.oy = gLoc[s.u].Y;
    } else if (s.d > 1 && s.S > 0 && !ShotFiredFlag && U.ShotsAtTarget == 0) {
        // The opening shell scatters by its level; later shells of the volley spread around the
        // stored target instead. An aircraft's later bombs stay on the target.
        ScatterShot(s.S, U.TargetX, U.TargetY, s.ix, s.iy);
    } else if ((!s.aircraft && ShotFiredFlag) || (!ShotFiredFlag && s.S > 0)) {
        Spread(s);
    }
    // One shell in five falls exactly on the target, except for rockets and for levels of 4 or
    // more.
    if (s.S < 4 && !RocketClasses(U.UnitClass) && RandomRange1(5) == 1) {
        s.ix = U.TargetX;
        s.iy = U.TargetY;
    }
    if (AreaFireFlag) AreaFireScatter(s, x0, y0);
    // Keeps a bombardment from striking the same hex twice in a row by stepping to a random
    // neighbour; priority hexes are exempt. It comes before the clamp because the step may leave
    // the inner band.
    if (!s.aircraft && (U.Target == kTargetBombardHex || U.Target == kTargetClusterHex) && !s.pri &&
        s.ix == gCombatMarks.LastBombardImpactX && s.iy == gCombatMarks.LastBombardImpactY)
        StepHex(Random(6), 1, s.ix, s.iy, s.ix, s.iy);
    ClampImpactToMap(s.ix, s.iy);
    gCombatMarks.LastBombardImpactX = s.ix;
    gCombatMarks.LastBombardImpactY = s.iy;
    // Saved now because IndirectFireAtHex sets ShotFiredFlag before ShowShell asks whether this
    // was the first shell.
    s.first = !ShotFiredFlag;
}

bool FastArtillery() { return gPref[PREF_FAST_ART] != 0; }

void ShowShell(Shell& s)
{
    const UnitRecord& U = gUnit[s.u];
    const bool fromOrigin = (gPref[PREF_ANIM_LEVEL] >= 2 || s.aircraft) && !ClusterRoundFlag &&
                            !(s.aircraft && HexDistance(s.ox, s.oy, s.ix, s.iy) < 2);
    // Without a flight to draw, the shot starts and ends at the impact hex, so only the burst is
    // seen.
    std::int16_t fx = fromOrigin ? s.ox : s.ix, fy = fromOrigin ? s.oy : s.iy;
    if (fromOrigin && IsOffMap(fx, fy)) OffMapEntryHex(s.u, fx, fy);
    if (!(s.first || gPref[PREF_ANIM_LEVEL] > 0)) return;
    // Aircraft are animated at once even under fast artillery; other impacts are queued for later.
    const bool atOnce = !FastArtillery() || U.IsAircraft;
    if (!ClusterRoundFlag) {
        const std::int16_t picture = ImpactPicture(s.wclass, s.wh);
        if (atOnce) {
            CurrentMapEffects().AnimateShot(fx, fy, s.ix, s.iy, 1, picture, -1);
            CurrentMapEffects().ScrollViewToCursor();
        } else {
            QueueImpact(s.ix, s.iy, picture, 1, 0);
        }
        return;
    }
    const bool burst = s.wclass == 14 || (s.wclass == 15 && U.UnitClass != 211);
    const std::int16_t bursts = burst ? 6 : 1, spread = burst ? 2 : 0;
    if (atOnce) CurrentMapEffects().AnimateImpact(s.ix, s.iy, 6415, bursts, spread, true);
    else QueueImpact(s.ix, s.iy, 6415, bursts, spread);
}

void Explode(const Shell& s)
{
    const UnitRecord& U = gUnit[s.u];
    const bool force = U.Target == kTargetClusterHex || U.Target == kTargetBombardHex ||
                       (U.Target == kTargetAreaFire && IsEngineerClass(s.u) && s.d <= 3 &&
                        WeaponCache[s.w].Range < 4 && s.wh >= 10);
    ExplosionAtHex(s.ix, s.iy, s.w, force);
}

void HitUnits(const Shell& s)
{
    const UnitRecord& U = gUnit[s.u];
    // A kill value of 0 is raised to 1 so that a shell always carries some effect into the hit
    // code.
    const auto kill = static_cast<std::int16_t>(std::max<int>(1, WeaponCache[s.w].Kill[s.kind]));
    LastShotRange = 99;
    HitEffectAtHex(s.ix, s.iy, -1, s.u, s.w, s.kind);
    // Class 14 hands the six neighbours of the impact hex to the hit code, while other classes
    // hand over the impact hex itself.
    if (s.wclass == 14) {
        for (std::int16_t dir = 0; dir < 6; ++dir) {
            std::int16_t nx = 0, ny = 0;
            StepHex(dir, 1, s.ix, s.iy, nx, ny);
            IndirectHitUnitsAtHex(s.u, s.slot, nx, ny, kill, s.w, s.wh, s.wclass, s.noLine, U.UnitClass, s.kind);
        }
    } else {
        IndirectHitUnitsAtHex(s.u, s.slot, s.ix, s.iy, kill, s.w, s.wh, s.wclass, s.noLine, U.UnitClass, s.kind);
    }
    if (ClusterRoundFlag && s.wclass == 15) {
        ScatterMinelets(s.ix, s.iy);
        // Class 210 lays minelets on the six surrounding hexes as well, seven in all.
        if (U.UnitClass == 210)
            for (std::int16_t dir = 0; dir < 6; ++dir) {
                std::int16_t nx = 0, ny = 0;
                StepHex(dir, 1, s.ix, s.iy, nx, ny);
                ScatterMinelets(nx, ny);
            }
    }
}

// Steps 1..6: false when the shell is not fired.
bool Ready(Shell& s)
{
    CurrentFrames().WatcherKeys();
    if (!IsUnitSlot(s.u) || s.slot < 0 || s.slot > 3) return false;
    UnitRecord& U = gUnit[s.u];
    // Chosen before the ammunition test below, which looks at the stock of this kind: a cluster
    // order draws on the AmmoAP stock.
    s.kind = U.Target == kTargetClusterHex ? AmmoAP : AmmoHE;
    if (U.Status == StatusRetreating || U.Status == StatusRouted || U.Status >= StatusAbandoned) return false;
    s.aircraft = StrikeAircraftClasses(U.UnitClass);
    const bool fighter = U.UnitClass == kFighterBomberClass || U.UnitClass == 223;
    // Past its volley limit, the unit loses its target and its count, which ends the order. Only
    // the first weapon slot is held to this; cluster rounds and the two fighter classes are
    // exempt.
    if (U.ShotsAtTarget > VolleysPerTurn(s.u) && s.slot == 0 && !ClusterRoundFlag && !fighter) {
        U.Target = -1;
        U.ShotsAtTarget = 0;
        return false;
    }
    if (U.Ammo[s.slot][s.kind] == 0 && !fighter && !ClusterRoundFlag) {
        // An empty secondary weapon, or a volley already begun, only skips this shell. An empty
        // first slot at the start of a volley cancels the order.
        if (ShotFiredFlag || s.slot != 0) return false;
        U.Target = -1;
        U.ShotsAtTarget = 0;
        return false;
    }
    s.w = U.WeaponSlot[s.slot];
    if (s.w < 0 || s.w >= kWeaponSlots) return false;
    s.wh = WeaponCache[s.w].Warhead;
    s.wclass = WeaponCache[s.w].WeaponClass;
    return true;
}

} // namespace

void ClampImpactToMap(std::int16_t& x, std::int16_t& y)
{
    // The inner max keeps the upper bound from falling below 1 on a tiny map, since std::clamp is
    // undefined when its bounds are reversed.
    x = static_cast<std::int16_t>(std::clamp<int>(x, 1, std::max(1, LastInnerColumn())));
    y = static_cast<std::int16_t>(std::clamp<int>(y, 1, std::max(1, LastInnerRow())));
}

std::int16_t ObserverOf(std::int16_t u)
{
    if (!IsUnitSlot(u)) return -1;
    UnitRecord& U = gUnit[u];
    // Records hold -1 for none; any number outside the units in use is none too.
    if (U.Spotter < 0 || U.Spotter >= UnitCount || U.Spotter >= kMaxUnits) return -1;
    // An observer that is Retreating or worse is dropped for good.
    if (gUnit[U.Spotter].Status >= StatusRetreating) {
        U.Spotter = -1;
        return -1;
    }
    return U.Spotter;
}

void ClearImpactQueue() { ImpactQueue.Count = 0; }

void QueueImpact(std::int16_t x, std::int16_t y, std::int16_t picture, std::int16_t bursts, std::int16_t spread)
{
    // With 50 entries queued, n is 49, so the last one is replaced and Count returns to 50, never
    // past the array.
    const int n = std::min<int>(ImpactQueue.Count, kImpactQueueSize - 1);
    ImpactQueue.Entry[n] = QueuedImpact{x, y, picture, bursts, spread};
    ImpactQueue.Count = static_cast<std::int16_t>(n + 1);
}

std::int16_t ImpactPicture(int weaponClass, int warhead)
{
    // The weapon class is tested before the size, so a flame weapon keeps its own picture whatever
    // its warhead. Of the sizes, 4 gives 1513, 5 gives 1548 and 8 or more gives 1526.
    if (weaponClass == 18) return 6400;
    if (IsFlame(weaponClass)) return 1539;
    if (warhead < 2) return 1561;
    if (warhead < 5) return 1513;
    if (warhead < 8) return 1548;
    return 1526;
}

void IndirectFireAtHex(std::int16_t u, std::int16_t slot, std::int16_t x, std::int16_t y)
{
    Shell s{u, slot, x, y};
    if (!Ready(s)) return;
    UnitRecord& U = gUnit[u];
    // Nothing below returns early, so the preference and IndirectFireActive are restored at the
    // end. A new early return would have to restore both.
    const std::int16_t savedFast = gPref[PREF_FAST_ART];
    // Area fire is shown shell by shell, so fast artillery is switched off for this call.
    if (U.Target == kTargetAreaFire) gPref[PREF_FAST_ART] = 0;
    IndirectFireActive = 1;
    const WeaponRecord& W = WeaponCache[s.w];
    if ((s.wh > 3 && W.Range > 4 && !s.aircraft) || IsMissileClass(s.wclass)) {
        CurrentSounds().PlaySound(25);
        RecordEvent(13, 25);
    }
    s.o = ObserverOf(u);
    s.obsLine = s.o >= 0 ? RangeToTarget(s.o, static_cast<std::int16_t>(-x), y) : 999;
    s.S = ScatterLevel(s);
    ObserverLearning(s);
    PriorityAndAids(s);
    UnobservedFirstShell(s);
    // Set before the steps that test it: OriginAndDistance, ShowShell and HitUnits. Ready has
    // already run and saw the caller's value.
    if (s.wclass == 14 || s.wclass == 15) ClusterRoundFlag = 1;
    OriginAndDistance(s);
    ImpactHex(s, x, y);
    Message(u, (UnitClassKind[U.UnitClass] != 4 && !s.aircraft && s.d > 4) ? "%.15s firing BOMBARDMENT\n"
                                                                           : "%.15s attacking hex\n");
    AddShotsFired(u, slot, 1, true);
    // An on-map firer loses its concealment on one roll value in a hundred.
    if (!U.OffMap && Random(100) == 20) gLoc[u].Hidden = 0;
    if (s.first) {
        // Only a volley's first shell raises the count. It stops at 255 because a byte wrapping to
        // 0 would look like an opening shot again.
        U.ShotsAtTarget = static_cast<std::uint8_t>(std::min(255, U.ShotsAtTarget + 1));
        ShotFiredFlag = 1;
    }
    ShowShell(s);
    if (Random(3) < 2) AddSmokeToHex(s.ix, s.iy, s.wh);
    Explode(s);
    // A volley uses ammunition once, however many shells it has. Cluster rounds are left out
    // because ClusterFireAtHex charges for them.
    if (!AmmoCountedFlag && s.wclass != 14 && s.wclass != 15 && U.Target != kTargetClusterHex) {
        UseAmmo(u, slot, s.kind);
        AmmoCountedFlag = 1;
    }
    HitUnits(s);
    gPref[PREF_FAST_ART] = savedFast;
    IndirectFireActive = 0;
}

void ClusterFireAtHex(std::int16_t u, std::int16_t slot, std::int16_t x, std::int16_t y)
{
    if (!IsUnitSlot(u) || slot < 0 || slot > 3) return;
    UnitRecord& U = gUnit[u];
    const std::int16_t w = U.WeaponSlot[slot];
    if (w < 0 || w >= kWeaponSlots) return;
    const std::int16_t kind =
        ((U.Target == kTargetClusterHex && U.Ammo[slot][AmmoAP] > 0) || WeaponCache[w].WeaponClass == kOneUseWeaponClass) ? AmmoAP
                                                                                                             : AmmoHE;
    SelectedAmmoKind = kind;
    // The marker hex ahead of the target is worked out first, because the aim hex is then moved
    // one step back against the heading. Heading 4 gives 7, which wraps to direction 1.
    if (BombCarryingAircraftClasses(U.UnitClass)) {
        const auto dir = static_cast<std::int16_t>(gLoc[u].HullFacing);
        std::int16_t px = 0, py = 0;
        StepHex(dir, 1, x, y, px, py);
        PlaceMapObject(u, px, py);
        StepHex(WrapDirection(static_cast<std::int16_t>(dir + 3)), 1, x, y, x, y);
        CurrentMapEffects().ScrollViewToCursor();
    } else {
        ClusterRoundFlag = 1;
    }
    // Set before the call so that IndirectFireAtHex does not charge for the round as well.
    AmmoCountedFlag = 1;
    IndirectFireAtHex(u, slot, x, y);
    UseAmmo(u, slot, kind);
    MaybeScatterMinelets(x, y);
    ClusterRoundFlag = 0;
    CurrentMapEffects().ScrollViewToCursor();
}

// Asking can change the unit: a light aircraft with no rate of fire is given 9 for good. Class 211
// fires half its rate rounded up, within 1 to 3, so 5 gives 3 and 9 also gives 3. Mortars above 4
// gain one volley, so 6 gives 7.
std::int16_t VolleysPerTurn(std::int16_t u)
{
    if (!IsUnitSlot(u)) return 0;
    UnitRecord& U = gUnit[u];
    if (U.UnitClass == kLightAircraftClass && U.RateOfFire == 0) U.RateOfFire = 9;
    const int r = U.RateOfFire;
    int v = r;
    if (U.UnitClass == 210) v = 1;
    else if (U.UnitClass == 211) v = static_cast<int>((r + 1) * 0.5);
    else if (kVolleyRockets(U.UnitClass)) v = r;
    else if (MortarClasses(U.UnitClass) && r > 4) v = r + 1;
    if (U.UnitClass == 210 || U.UnitClass == 211) v = std::clamp(v, 1, 3);
    return static_cast<std::int16_t>(v);
}

// Level and COIN bombers: a straight run over a scattered aim point.
#include "game/rules/combat/bomb_run.h"

#include <algorithm>

#include "game/rules/combat/air_display.h"
#include "game/rules/combat/air_attack.h"
#include "game/rules/combat/combat_display.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/flight_common.h"
#include "game/rules/combat/spotting.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"
#include "game/core/numbers/random.h"
#include "game/data/shell/waits.h"
#include "game/core/numbers/narrowing.h"
#include "game/data/map/map_bounds.h"

namespace {

int Rnd(int n) { return Random(S16(n)); }
int Rnd1(int n) { return RandomRange1(S16(n)); }
// The difference of two draws centres on 0, so small offsets come up more often than large ones.
int Spread(int n)
{
    const int a = Rnd(n);
    return a - Rnd(n);
}

// State of one run. The h field is height, lost through damage or breaking off. The ax and ay
// fields hold the hex where the next drop is due, and ax is set to kNoAimHex once no further drop
// is wanted.
struct BombRun {
    Flight f;
    int h = 500, ax = 0, ay = 0;
    bool brokenOff = false;
};

// Where the bombs are aimed: the target hex scattered by skill, visibility and era.
void AimPoint(BombRun& b)
{
    const UnitRecord& A = b.f.A();
    const int vis = ScenarioState.Visibility, year = ScenarioState.Year;
    const int roll = Rnd1(2 * vis + 20);
    int n = 8;
    if (roll >= std::min<int>(A.Experience, 95))
        n = 4;
    else if (vis < 10 && year < 80)
        n = 20;
    else if (vis < 20 && year < 60)
        n = 12;
    b.ax = A.TargetX + Spread(n);
    b.ay = A.TargetY + Spread(n);
    // This redraws from the plotted hex rather than adding to the first scatter, so the tighter
    // result replaces the earlier one.
    if (year >= 95 && A.Experience >= 75 && Rnd(99) > 50) {
        b.ax = A.TargetX + Spread(3);
        b.ay = A.TargetY + Spread(4);
    }
    // BombStep drops only when the flight's hex equals the aim hex exactly, so the scattered point
    // is pulled back onto the map.
    b.ax = std::clamp<int>(b.ax, 1, MapWidth - 1);
    b.ay = std::clamp<int>(b.ay, 1, MapHeight - 1);
}

void NextAimAlongCourse(BombRun& b)
{
    std::int16_t nx = 0, ny = 0;
    StepHex(b.f.d, 1, b.f.x, b.f.y, nx, ny);
    b.ax = nx;
    b.ay = ny;
}

// One hex of the run; false when the bomber crashed.
bool BombStep(BombRun& b, int& eighths)
{
    Flight& f = b.f;
    UnitRecord& A = f.A();
    if (StepFlight(f, S16(b.h))) {
        PlayEngineSound(f);
        if (++eighths % 2 == 0) RefreshAircraftSightings(f.u);
    }
    WaitMs(20);
    CheckReactionFire(f, A.Speed, true);
    if (AtDamageCapacity(A)) {
        GoDown(f, 40, true);
        b.ax = kNoAimHex;
        b.brokenOff = true;
    }
    if (!b.brokenOff && Rnd1(4) <= A.Damage) AbortRun(f, b.ax, b.brokenOff);
    // At damage capacity each call costs 10, so a fall from 500 reaches 0, and the crash, after 50
    // calls. A bomber that merely broke off sinks slowly and stops at 3, so it never crashes from
    // this.
    if (AtDamageCapacity(A))
        b.h -= 10;
    else if (b.brokenOff && b.h > 3 && Rnd1(4) == 1)
        b.h -= 1;
    if (b.h < 1 && AtDamageCapacity(A)) {
        CrashFlight(f, 1000, 1000);
        return false;
    }
    if (!b.brokenOff && f.x == b.ax && f.y == b.ay) {
        // The result tells whether rounds were left before the drop. The drop that uses the last
        // one still moves the aim on, and the bomber turns for home one hex later.
        if (DropBombsAtHex(f.u, f.x, f.y)) {
            NextAimAlongCourse(b);  // carpet bombing while bombs last
        } else {
            PlayEngineSound(f);
            FlightMessage(12, 4, "%.15s returns to base ", A.Name);
            TurnToExit(f);
            b.ax = kNoAimHex;
        }
    }
    return true;
}

} // namespace

bool DropBombsAtHex(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    if (unit < 0 || unit >= kMaxUnits) return false;
    UnitRecord& A = gUnit[unit];
    // FireAtTarget must run with PREF_AMMO at 1 whatever the player chose, so the setting is saved
    // here and put back on both paths below.
    const std::int16_t savedAmmo = gPref[PREF_AMMO];
    gPref[PREF_AMMO] = 1;
    bool has = false;
    for (int s = 0; s < 4; ++s) has = has || A.Ammo[s][AmmoHE] > 0;
    if (has) {
        A.Target = kTargetBombardHex;
        // This overwrites the plotted target with the hex actually bombed, which is why AimPoint
        // has to read the plot before the first drop.
        A.TargetX = static_cast<std::uint8_t>(x);
        A.TargetY = static_cast<std::uint8_t>(y);
        FireAtTarget(unit, -1);
        A.Target = -1;
    }
    gPref[PREF_AMMO] = savedAmmo;
    return has;
}

void FlyBombRun(std::int16_t unit)
{
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits) return;
    BombRun b;
    b.f.u = unit;
    Flight& f = b.f;
    UnitRecord& A = f.A();
    StartFlight(f, 3, FlightView::Enemy);
    A.OffMap = 0;
    AimPoint(b);
    EnterTowards(f, S16(b.ax), S16(b.ay), S16(5 * b.h), true);
    A.IsAircraft = 1;
    FlightMessage(18, 4, "%.15s begins bomb run for target hex %d:%d", A.Name, b.ax, b.ay);
    CombatRefreshPane(5);
    CombatMessageDelay();
    PlayEngineSound(f);
    StandOffAttackFlag = 1;
    UpdateSpottingAndReactionFire(unit, kSpotAfterMove, 0);
    StandOffAttackFlag = 0;
    int eighths = 0;
    do {
        if (!BombStep(b, eighths)) {
            AirSetMapCursorHidden(false);  // a crash must not leave the map cursor hidden
            return;
        }
    } while (IsInsideMapBorder(f.x, f.y));
    EndFlight(f, true);
    A.OffMap = 1;
    A.NotYetArrived = 1;
    // A completed run leaves at least 1 Damage, while damage already taken is kept. A crash
    // returns earlier and skips this and the off-map marks.
    if (A.Damage == 0) A.Damage = 1;
}
